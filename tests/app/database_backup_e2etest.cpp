// Whole runs of the built program with copies of the company databases: a
// package that fails on a database leaves it exactly as it was before the run,
// a copy that cannot be taken keeps the package off the database, and a
// successful run leaves no copy behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/app/test_installation.h"
#include "common/platform/isql_tool.h"
#include "platform/firebird/database_header.h"
#include "support/text/text_codec.h"
#include "support/text/texts.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::ChildResult;
using testing::TestInstallation;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// One attachment runs the whole list in order, so a later statement can use a table or procedure
// an earlier one made.
void Exec(const std::string& connection, const std::vector<std::string>& statements) {
  fb::Database database;
  testing::ConfigureDatabase(database, connection);
  database.Open();
  for (const std::string& statement : statements) testing::ExecSql(database, statement);
}

// Everything a database holds as the server's tool shows it: the extract of
// its schema, then every row of every table.
std::string Contents(const std::string& connection, const fs::path& scratch) {
  // The query leaves out system tables and views and gives the names sorted. With the order of
  // tables and rows fixed, two dumps of an unchanged database can be compared as plain text.
  std::string script = "SET LIST ON;\n";
  for (const std::string& table :
       testing::QueryTexts(connection,
              "select trim(RDB$RELATION_NAME) as T from RDB$RELATIONS "
              "where RDB$SYSTEM_FLAG = 0 and RDB$VIEW_BLR is null order by 1",
              "T")) {
    // Column 1 of the result is the table's name as a constant, so ORDER BY 2 sorts by the table's
    // own first column: ID for CUSTOMERS, STEP for RUN_LOG.
    script += "SELECT '" + table + "' AS TABLE_NAME, T.* FROM " + table + " T ORDER BY 2;\n";
  }
  testing::WriteFileBytes(scratch / "rows.sql", script);
  return testing::SchemaExtract(connection) + testing::RunIsql(connection, (scratch / "rows.sql").string());
}

// The error_code overload turns a missing folder into an empty list instead of an exception. An
// empty result therefore does not show that the folder exists; a test that cares must ask
// fs::exists.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename().string());
  return names;
}

// Two company databases of module 2 with tables, a procedure, a trigger and
// rows; only the second has the table BLOCKER, on which a script can fail.
class DatabaseBackupRunTest : public ::testing::Test {
 protected:
  // After these statements CUSTOMERS holds (1, 'one', null) and (2, 'two!', 1), the last 1 coming
  // from the trigger, so a restore has to bring back data, a procedure and a trigger. The system
  // database lists the companies in the order of companies_, and the tests rely on "first" being
  // updated before "second".
  void SetUp() override {
    for (const char* name : {"first", "second"}) {
      companies_.push_back(installation_.CreateCompanyDatabase(name).Connection());
      Exec(companies_.back(),
           {"create table CUSTOMERS (ID integer not null primary key, NAME varchar(40), CHANGED integer)",
            "create table RUN_LOG (STEP varchar(20))",
            "create procedure ADD_CUSTOMER (AID integer, ANAME varchar(40)) as "
            "begin insert into CUSTOMERS (ID, NAME) values (:AID, :ANAME); end",
            "create trigger CUSTOMERS_BU for CUSTOMERS before update as begin NEW.CHANGED = 1; end",
            "execute procedure ADD_CUSTOMER 1, 'one'", "execute procedure ADD_CUSTOMER 2, 'two'",
            "update CUSTOMERS set NAME = NAME || '!' where ID = 2"});
    }
    Exec(companies_[1], {"create table BLOCKER (X integer)"});
    installation_.CreateSystemDatabase({{.module_type = 2, .version = "1.0.0.0", .directory = companies_[0]},
                                        {.module_type = 2, .version = "1.0.0.0", .directory = companies_[1]}});
    program_ = installation_.InstallProgram(ProgramDir());
  }

  std::string ProgramDir() const { return (installation_.Root() / "program").string() + "/"; }
  std::string BackupDir() const { return installation_.InstallDir() + "update/backup/"; }
  std::string TraceFile() const { return (installation_.Root() / "trace.log").string(); }

  std::vector<testing::PackageMember> Package(const std::string& before, const std::string& script,
                                              const std::string& after) const {
    return {{"UPDATE.XML", installation_.MakeCatalogue({{.subid = 2, .version = "2.1.0.0"}})},
            {"BEFORESQL.TXT", before},
            {"update.sql", script},
            {"AFTERSQL.TXT", after}};
  }

  ChildResult Run(const std::string& name, const std::vector<testing::PackageMember>& members) {
    // Removes the trace of the run before, so the lines found afterwards belong to this run.
    fs::remove(TraceFile());
    return installation_.RunProgram(program_, {"--trace", TraceFile(), installation_.MakePackage(name, members)},
                                    ProgramDir());
  }

  std::string ContentsOf(int company) {
    return Contents(companies_.at(static_cast<std::size_t>(company)), installation_.Root());
  }

  TestInstallation installation_;
  std::vector<std::string> companies_;
  std::string program_;
};

// Each part of a package leaves its own row in RUN_LOG: 'before', 'script' or 'after'. Reading the
// table back shows how far an update got and whether it ran more than once.
const std::string kBefore = "insert into RUN_LOG values ('before')\r\n";
const std::string kAfter = "insert into RUN_LOG values ('after')\r\n";
// Halfway through, on the second database only, a statement the database rejects.
const std::string kScriptFailingOnSecond =
    "SET SQL DIALECT 3;\r\n"
    "CREATE TABLE ORDERS (ID INTEGER NOT NULL PRIMARY KEY, CUSTOMER INTEGER);\r\n"
    "SET TERM ^ ;\r\n"
    "CREATE PROCEDURE ADD_ORDER (AID INTEGER) AS BEGIN INSERT INTO ORDERS (ID) VALUES (:AID); END^\r\n"
    "SET TERM ; ^\r\n"
    "COMMIT WORK;\r\n"
    "EXECUTE PROCEDURE ADD_ORDER 7;\r\n"
    "UPDATE CUSTOMERS SET NAME = 'renamed';\r\n"
    "DELETE FROM CUSTOMERS WHERE ID = 1;\r\n"
    "CREATE TABLE BLOCKER (X INTEGER);\r\n"
    "ALTER TABLE CUSTOMERS ADD NOTE VARCHAR(10);\r\n"
    "INSERT INTO RUN_LOG VALUES ('script');\r\n";
const std::string kScriptSucceeding = "INSERT INTO RUN_LOG VALUES ('script');\r\n";

TEST_F(DatabaseBackupRunTest, APackageThatFailsLeavesTheDatabaseAsItWasAndSaysSo) {
  struct Case {
    const char* name;
    std::string before, script, after;
    int code;
    const char* detail;
    int failing;  // the company database it fails on; the first is updated when it is the second
  };
  // In the first case the row 'before' is already in when the next statement fails; in the second,
  // RUN_LOG has one column and is given two values; in the third, CREATE TABLE BLOCKER meets the
  // table that only the second database has. Each run has thus changed the database by the time it
  // fails, so unchanged contents afterwards mean that it was restored.
  const Case cases[] = {
      {"an initial statement fails", kBefore + "insert into NO_SUCH_TABLE values (1)\r\n", kScriptSucceeding, kAfter,
       404, "NO_SUCH_TABLE", 0},
      {"a final statement fails", kBefore, kScriptSucceeding, kAfter + "insert into RUN_LOG values (1, 2)\r\n", 407,
       "Count of read-write columns does not equal count of values", 0},
      // Last: the first database keeps its update.
      {"a script fails halfway on the second database", kBefore, kScriptFailingOnSecond, kAfter, 406,
       "unsuccessful metadata update", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string first_before = ContentsOf(0);
    const std::string second_before = ContentsOf(1);
    const ChildResult result = Run(std::string(c.name) + ".qvr", Package(c.before, c.script, c.after));
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_TRUE(Contains(result.output, AnsiToUtf8(ErrorCodeText(c.code)))) << result.output;
    EXPECT_TRUE(Contains(result.output, c.detail)) << result.output;
    EXPECT_TRUE(Contains(result.output, AnsiToUtf8(Text(TextId::DatabaseRestored)) + ": " +
                                            companies_[static_cast<std::size_t>(c.failing)]))
        << result.output;
    // This holds in each case: when the first database fails, the second does not get the package,
    // and when the second fails, it is put back.
    EXPECT_EQ(ContentsOf(1), second_before);
    if (c.failing == 0) {
      EXPECT_EQ(ContentsOf(0), first_before);
    } else {
      EXPECT_EQ(testing::QueryTexts(companies_[0], "select STEP from RUN_LOG", "STEP"),
                (std::vector<std::string>{"before", "script", "after"}));
      // The script renames both customers and then deletes ID 1, so a single "renamed" row is
      // left. Restoring the second database must not undo this update of the first.
      EXPECT_EQ(testing::QueryTexts(companies_[0], "select NAME from CUSTOMERS", "NAME"), std::vector<std::string>{"renamed"});
    }
    EXPECT_TRUE(FilesIn(BackupDir()).empty()) << ::testing::PrintToString(FilesIn(BackupDir()));
    const std::string trace = testing::ReadFileBytes(TraceFile());
    for (const char* line : {"database backup done in ", "database restore of ", "database restore done in ",
                             "database backup removed: "}) {
      EXPECT_TRUE(Contains(trace, line)) << line;
    }
    installation_.Restore();
  }
}

TEST_F(DatabaseBackupRunTest, ACopyThatCannotBeWrittenKeepsThePackageOffTheDatabase) {
  // An ordinary file stands where the second case needs a parent folder, so the backup folder
  // cannot be created. /proc does exist, but files cannot be created in it.
  testing::WriteFileBytes(installation_.Root() / "a-file", "");
  const struct {
    const char* name;
    std::string folder;
  } cases[] = {
      {"the server cannot write into the folder", "/proc"},
      {"the folder cannot be made", (installation_.Root() / "a-file" / "backup").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    installation_.ChangeSettings([&](Settings& settings) { settings.DatabaseBackupFolder = c.folder; });
    const std::string first_before = ContentsOf(0);
    const ChildResult result = Run("p.qvr", Package(kBefore, kScriptSucceeding, kAfter));
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_TRUE(Contains(result.output, AnsiToUtf8(ErrorCodeText(408)))) << result.output;
    EXPECT_TRUE(Contains(result.output, c.folder)) << result.output;
    EXPECT_TRUE(Contains(result.output, companies_[0])) << result.output;
    // The initial statements would add the row 'before' to RUN_LOG, so unchanged contents show
    // that the copy is attempted ahead of them. The empty log of the second database shows that
    // the run does not go on to the next company.
    EXPECT_EQ(ContentsOf(0), first_before);
    EXPECT_TRUE(testing::QueryTexts(companies_[1], "select STEP from RUN_LOG", "STEP").empty());
    installation_.Restore();
  }
}

TEST_F(DatabaseBackupRunTest, ASuccessfulRunLeavesNoCopyUnlessCopiesAreKept) {
  const ChildResult result = Run("p.qvr", Package(kBefore, kScriptSucceeding, kAfter));
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_TRUE(FilesIn(BackupDir()).empty()) << ::testing::PrintToString(FilesIn(BackupDir()));
  EXPECT_TRUE(Contains(testing::ReadFileBytes(TraceFile()), "database backup removed: " + BackupDir() + "first."));
  for (const std::string& company : companies_) {
    Exec(company, {"delete from RUN_LOG"});
  }
  installation_.Restore();

  // Kept copies are named after their database and the run.
  installation_.ChangeSettings([](Settings& settings) { settings.DatabaseBackupKeep = true; });
  EXPECT_EQ(Run("p.qvr", Package(kBefore, kScriptSucceeding, kAfter)).status, 0);
  std::vector<std::string> kept = FilesIn(BackupDir());
  // directory_iterator gives no fixed order, and the checks below go by position.
  std::sort(kept.begin(), kept.end());
  ASSERT_EQ(kept.size(), 2u) << ::testing::PrintToString(kept);
  EXPECT_TRUE(kept[0].starts_with("first.") && kept[0].ends_with(".fdb")) << kept[0];
  EXPECT_TRUE(kept[1].starts_with("second.") && kept[1].ends_with(".fdb")) << kept[1];
  // "first." has 6 characters and "second." has 7, so both calls cut off the database's name:
  // "first.R.fdb" and "second.R.fdb" both leave "R.fdb".
  EXPECT_EQ(kept[0].substr(6), kept[1].substr(7)) << "one run, one name";
}

TEST_F(DatabaseBackupRunTest, WithCopiesOffAFailureLeavesTheDatabaseHalfUpdatedAsBefore) {
  installation_.ChangeSettings([](Settings& settings) { settings.DatabaseBackup = false; });
  const ChildResult result = Run("p.qvr", Package(kBefore, kScriptFailingOnSecond, kAfter));
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_TRUE(Contains(result.output, AnsiToUtf8(ErrorCodeText(406)))) << result.output;
  EXPECT_FALSE(Contains(result.output, AnsiToUtf8(Text(TextId::DatabaseRestored)))) << result.output;
  // In the script the 'script' row comes after the rejected CREATE TABLE BLOCKER, so its presence
  // shows that statements behind a failing one still run. The missing 'after' shows that the final
  // statements do not.
  EXPECT_EQ(testing::QueryTexts(companies_[1], "select STEP from RUN_LOG", "STEP"),
            (std::vector<std::string>{"before", "script"}));
  EXPECT_FALSE(fs::exists(BackupDir()));
  EXPECT_FALSE(Contains(testing::ReadFileBytes(TraceFile()), "database backup"));
}

// A run killed while it puts a database back leaves a whole database at the
// database's path and the copy beside it; the next run puts the database back
// and brings it online before anything else.
TEST_F(DatabaseBackupRunTest, ARunKilledDuringTheRestoreLeavesTheDatabaseOrItsCopy) {
  // Large enough that the restore takes a moment.
  Exec(companies_[0], {"create table BULK (PAYLOAD varchar(1000))",
                       "execute block as declare i integer = 0; begin while (i < 20000) do begin "
                       "insert into BULK values (lpad('', 1000, 'x')); i = i + 1; end end"});
  // The insert into a missing table makes the update of the first database fail, which is what
  // starts the restore that gets interrupted.
  const std::string package = installation_.MakePackage(
      "p.qvr", Package(kBefore + "insert into NO_SUCH_TABLE values (1)\r\n", kScriptSucceeding, kAfter));
  // The shell polls this file every 0.01 seconds for the restore line and then sends SIGKILL,
  // which a process cannot catch, so none of the program's own clean-up runs after it.
  const std::string trace = TraceFile();
  // The program runs in the background; the shell kills it as soon as the
  // trace says the restore began.
  const ChildResult result = testing::RunChild(
      {"sh", "-c",
       "\"$0\" --trace \"$1\" \"$2\" & pid=$!; "
       "while ! grep -q 'database restore of' \"$1\" 2>/dev/null; do "
       "  kill -0 $pid 2>/dev/null || exit 3; sleep 0.01; done; "
       "kill -9 $pid; wait $pid; exit 0",
       program_, trace, package},
      ProgramDir(),
      {"VANTREL_UI=console", "XDG_DATA_HOME=" + (installation_.Root() / "desktop-data").string(),
       "XDG_CONFIG_HOME=" + (installation_.Root() / "desktop-config").string()});
  // Exit code 3 means the program ended before the restore line was seen, so nothing was
  // interrupted and the rest of the test would prove nothing; 0 means the kill was sent.
  ASSERT_EQ(result.status, 0) << result.output << testing::ReadFileBytes(trace);
  std::vector<std::string> copies;
  for (const std::string& name : FilesIn(BackupDir()))
    if (name.ends_with(".fdb")) copies.push_back(name);
  EXPECT_EQ(copies.size(), 1u) << ::testing::PrintToString(FilesIn(BackupDir()));
  const std::string file = companies_[0].substr(std::string("127.0.0.1:").size());
  EXPECT_TRUE(fb::DatabaseHeader::OfFile(file)) << "a whole database at the path";

  const ChildResult next = Run("next.qvr", Package(kBefore, kScriptSucceeding, kAfter));
  EXPECT_EQ(next.status, 0) << next.output;
  EXPECT_TRUE(Contains(testing::ReadFileBytes(TraceFile()),
                       "an interrupted update of " + companies_[0] + ": the database put back from its copy"));
  EXPECT_TRUE(FilesIn(BackupDir()).empty()) << ::testing::PrintToString(FilesIn(BackupDir()));
  // The killed run had already logged 'before'. Had this run carried on from that state, the row
  // would appear twice; exactly three rows mean the copy was put back first and the package then
  // ran from its start.
  EXPECT_EQ(testing::QueryTexts(companies_[0], "select STEP from RUN_LOG", "STEP"),
            (std::vector<std::string>{"before", "script", "after"}))
      << "the package ran once, on the database as it was";
}

}  // namespace
}  // namespace vantrel
