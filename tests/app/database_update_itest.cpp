/*
 * Runs the database update stage in-process against two real temporary databases and reads back
 * what it left in them. A test hands rows, statement lists and scripts to the fixture, which wraps
 * them in the forms the stage takes and passes along its own connection, transaction, executor and
 * journal. Each executed step inserts a row into UPD_LOG, so the log read afterwards shows which
 * steps ran and in what order. Script errors arrive separately, through the executor's handler.
 * The tests check which databases are selected, where each failure stops, and how scripts run
 * between the two lists.
 */
#include "app/database_update.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/company_list.h"
#include "common/platform/firebird_fixture.h"
#include "common/support/temp_folder.h"
#include "platform/firebird/dataset.h"
#include "platform/firebird/transaction.h"
#include "sqlengine/connection/dbc_connection_fib.h"
#include "sqlengine/exec/ib_sql_exec.h"
#include "sqlengine/parser/ib_script_parser.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

using testing::TempFolder;
using testing::WriteFileBytes;

// Company databases as (module type, version, connection string) rows.
class CompanyRows final : public CompanyList {
 public:
  using Row = std::tuple<int, std::string, std::string>;
  explicit CompanyRows(std::vector<Row> rows) : rows_(std::move(rows)) {}

  void First() override { current_ = 0; }
  bool Eof() const override { return current_ >= rows_.size(); }
  void Next() override { ++current_; }
  // The three getters read the current row through at(), so a call once Eof() is true throws
  // instead of reading past the end.
  int ModuleType() const override { return std::get<0>(rows_.at(current_)); }
  std::string Version() const override { return std::get<1>(rows_.at(current_)); }
  std::string Directory() const override { return std::get<2>(rows_.at(current_)); }

 private:
  std::vector<Row> rows_;
  // Index of the current row; equal to rows_.size() at the end, which an empty list is from the
  // start.
  std::size_t current_ = 0;
};

const std::string kInit = "INSERT INTO UPD_LOG VALUES ('init')";
const std::string kFinal = "INSERT INTO UPD_LOG VALUES ('final')";

// Two company databases with a log table, and the system database's settings
// as discovery leaves them (it is never connected here: only its name and
// parameters are used).
class DatabaseUpdateTest : public ::testing::Test {
 protected:
  // Both databases get the log table before any test body runs. The connection is closed each
  // time, so the fixture keeps no attachment of its own when an update starts.
  DatabaseUpdateTest() {
    for (auto* database : {&a_, &b_}) {
      fb::Database connection;
      testing::ConfigureDatabase(connection, database->Connection());
      connection.Open();
      testing::ExecSql(connection, "create table UPD_LOG (STEP varchar(10))");
      connection.Close();
    }
    testing::ConfigureDatabase(system_, "127.0.0.1:/srv/system.fdb");
    // As the run controller wires them: the adapter over the company database,
    // the executor's errors kept for the failure's detail.
    connection_.SetDatabase(&company_);
    executor_.SetDBCConnection(&connection_);
    executor_.OnErrorMessage = [this](sqlengine::TObject&, const std::string& text) { script_errors_.push_back(text); };
  }

  StageOutcome Update(std::vector<CompanyRows::Row> rows, const std::vector<std::string>& init,
                      const std::vector<std::string>& final, const ScriptFileList& scripts = {}) {
    CompanyRows companies(std::move(rows));
    const TextLines init_lines = AsLines(init);
    const TextLines final_lines = AsLines(final);
    return RunDatabaseUpdate({.module_type = 2,
                              .target_version = "2.0.0.0",
                              .init_statements = init_lines,
                              .scripts = scripts,
                              .final_statements = final_lines,
                              .system_database = system_,
                              .companies = companies,
                              .company_database = company_,
                              .company_transaction = transaction_,
                              .script_executor = executor_,
                              .client_library = testing::kClientLibraryPath,
                              .process_messages = {},
                              .journal = journal_,
                              .exclusive_use = {.login = {.user = "SYSDBA",
                                                          .password = testing::TestPassword(),
                                                          .client_library = testing::kClientLibraryPath}}});
  }

  // The statement list a package would carry with these lines.
  static TextLines AsLines(const std::vector<std::string>& lines) {
    std::string text;
    // Every entry ends with a line break, so an empty string stays an empty line: {kInit, ""}
    // becomes the statement, a break and another break. The case expecting code 404 depends on
    // that.
    for (const std::string& line : lines) text += line + "\n";
    return TextLines(text);
  }

  // Reads through an attachment of its own, so it sees only what the update has committed.
  static std::vector<std::string> Log(const testing::TempDatabase& database) {
    fb::Database connection;
    testing::ConfigureDatabase(connection, database.Connection());
    connection.Open();
    return testing::QueryTexts(connection, "select STEP from UPD_LOG", "STEP");
  }

  testing::TempDatabase a_{"company_a"};
  testing::TempDatabase b_{"company_b"};
  fb::Database system_;
  // Declared before transaction_, which is built with its address and is destroyed first.
  fb::Database company_;
  fb::Transaction transaction_{&company_};
  sqlengine::TDBCConnectionFIB connection_;
  sqlengine::TIBSQLExec executor_{std::make_unique<sqlengine::TIbScriptParser>()};
  // Grows across updates, since the handler only appends; a test running several must clear it
  // between them.
  std::vector<std::string> script_errors_;
  // Must stay above journal_, whose path is built from this folder.
  testing::TempFolder journal_folder_;
  const UpdateJournal journal_{(journal_folder_ / "database.journal").string()};
};

// A package's script file in archive order.
void AddScript(ScriptFileList& scripts, const std::string& name, const std::string& text) {
  auto stream = std::make_unique<MemoryStream>();
  stream->Write(text);  // left at its end: the run rewinds it
  AddScriptFile(scripts, name, std::move(stream));
}

TEST_F(DatabaseUpdateTest, EveryOlderDatabaseOfTheModuleGetsBothListsOthersAreLeftAlone) {
  const StageOutcome outcome = Update({{2, "1.0.0.0", a_.Connection()},
                                       {3, "1.0.0.0", b_.Connection()},   // another module
                                       {2, "2.0.0.0", b_.Connection()},   // at the package's version
                                       {2, "2.1", b_.Connection()},       // newer
                                       {2, "1.9.9.9", b_.File()}},        // a local path
                                      {kInit}, {kFinal});
  ASSERT_EQ(outcome.code, 0) << AnsiToUtf8(outcome.last_error);
  EXPECT_EQ(Log(a_), (std::vector<std::string>{"init", "final"}));
  EXPECT_EQ(Log(b_), (std::vector<std::string>{"init", "final"}));
  EXPECT_FALSE(company_.Connected());
}

TEST_F(DatabaseUpdateTest, WithoutASelectedDatabaseNothingIsConnected) {
  // A connection attempt would fail on this library.
  system_.SetLibraryName("/nonexistent/libfbclient.so");
  // Neither row qualifies: the first is already at the target version, the second belongs to
  // module 7. Having nothing to update counts as success, code 0.
  const StageOutcome outcome = Update({{2, "2.0.0.0", a_.Connection()}, {7, "1.0.0.0", a_.Connection()}},
                                      {kInit}, {kFinal});
  EXPECT_EQ(outcome.code, 0) << AnsiToUtf8(outcome.last_error);
}

TEST_F(DatabaseUpdateTest, FailuresStopAtTheirCodesAndLeaveEarlierWorkInPlace) {
  TempFolder folder;
  // The file exists but holds no database, so it gets past the missing-file check (402) and fails
  // on connecting (403).
  WriteFileBytes(folder / "not-a-database.fdb", "plain text");
  ScriptFileList unparsable;
  AddScript(unparsable, "SCRIPTS\\A.SQL", "INSERT INTO UPD_LOG VALUES ('script');\r\nCREATE TABLE (;\r\n");
  ScriptFileList rejected;
  // UPD_LOG already exists, so the server rejects the CREATE TABLE although it parses. The insert
  // after it still runs, which is why "script" is expected in the log.
  AddScript(rejected, "SCRIPTS\\A.SQL",
            "CREATE TABLE UPD_LOG (X INTEGER);\r\nINSERT INTO UPD_LOG VALUES ('script');\r\n");
  struct Case {
    const char* name;
    std::vector<CompanyRows::Row> rows;
    std::vector<std::string> init;
    std::vector<std::string> final;
    // Points at one of the lists declared above, which must outlive the table of cases.
    const ScriptFileList* scripts;
    int code;
    bool detail;                   // FLastError gets a text
    std::vector<std::string> log;  // of database a afterwards
  };
  const ScriptFileList none;
  // All rows carry version 1.0, below the target, so each is selected and the failure comes from
  // what follows. The rejected final statement is valid SQL whose 19-character text does not fit
  // the varchar(10) column; by then "init" has been committed and stays.
  const std::vector<Case> cases = {
      {"missing local file", {{2, "1.0", "/nonexistent/a.fdb"}}, {kInit}, {kFinal}, &none, 402, false, {}},
      {"missing file on localhost", {{2, "1.0", "LocalHost:/nonexistent/a.fdb"}}, {kInit}, {kFinal}, &none, 402,
       false, {}},
      {"null DIRECTORY", {{2, "1.0", ""}}, {kInit}, {kFinal}, &none, 402, false, {}},
      {"not a database",
       {{2, "1.0", "127.0.0.1:" + (folder / "not-a-database.fdb").string()}}, {kInit}, {kFinal}, &none, 403, true,
       {}},
      {"empty line in the initial list", {{2, "1.0", a_.Connection()}}, {kInit, ""}, {kFinal}, &none, 404, false,
       {"init"}},
      {"rejected final statement after the initial ones ran",
       {{2, "1.0", a_.Connection()}, {2, "1.0", b_.Connection()}},
       {kInit}, {"INSERT INTO UPD_LOG VALUES ('far too long a text')"}, &none, 407, true, {"init"}},
      // The script is not run at all; the second database is not touched.
      {"a script that does not parse", {{2, "1.0", a_.Connection()}, {2, "1.0", b_.Connection()}}, {kInit},
       {kFinal}, &unparsable, 405, true, {"init"}},
      // The script's other statements run and stay; the final list does not run.
      {"a script statement the database rejects", {{2, "1.0", a_.Connection()}, {2, "1.0", b_.Connection()}},
       {kInit}, {kFinal}, &rejected, 406, true, {"init", "script"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script_errors_.clear();
    const StageOutcome outcome = Update(c.rows, c.init, c.final, *c.scripts);
    EXPECT_EQ(outcome.code, c.code);
    // A script's errors reach the run's detail through the executor's handler.
    const bool script_failure = c.code == 405 || c.code == 406;
    // Where the detail is looked for depends on the code: for 405 and 406 in the executor's
    // collected errors, otherwise in last_error. Case 403 therefore needs a text in last_error,
    // while 404 needs it empty.
    EXPECT_EQ(!(script_failure ? script_errors_.empty() : outcome.last_error.empty()), c.detail)
        << AnsiToUtf8(outcome.last_error);
    EXPECT_EQ(Log(a_), c.log);
    // Holds for the cases that list b too: the failure on a ends the whole stage before b is
    // reached.
    EXPECT_TRUE(Log(b_).empty());
    EXPECT_FALSE(company_.Connected());
    // Empties both logs, because the next case compares the whole log and would otherwise count
    // this one's rows.
    for (auto* database : {&a_, &b_}) {
      fb::Database connection;
      testing::ConfigureDatabase(connection, database->Connection());
      connection.Open();
      testing::ExecSql(connection, "delete from UPD_LOG");
      connection.Close();
    }
  }
}

TEST_F(DatabaseUpdateTest, ScriptsRunBetweenTheListsOnEveryDatabaseInArchiveOrder) {
  ScriptFileList scripts;
  // SET TERM makes ^ the terminator, so the semicolons inside the procedure and trigger bodies do
  // not end those statements; the second SET TERM restores the semicolon for the rest.
  AddScript(scripts, "SCRIPTS\\1.SQL",
            "SET SQL DIALECT 3;\r\n"
            "CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), CHANGED INTEGER);\r\n"
            "SET TERM ^ ;\r\n"
            "CREATE PROCEDURE ADD_ITEM (AID INTEGER, ANAME VARCHAR(20)) AS\r\n"
            "BEGIN\r\n"
            "  INSERT INTO ITEMS (ID, NAME) VALUES (:AID, :ANAME);\r\n"
            "END^\r\n"
            "CREATE TRIGGER ITEMS_BU FOR ITEMS BEFORE UPDATE AS\r\n"
            "BEGIN\r\n"
            "  NEW.CHANGED = 1;\r\n"
            "END^\r\n"
            "SET TERM ; ^\r\n"
            "COMMIT WORK;\r\n"
            "INSERT INTO UPD_LOG VALUES ('script 1');\r\n");
  // Works only after the first script: it calls the procedure created there, and its UPDATE fires
  // the trigger that sets CHANGED.
  AddScript(scripts, "SCRIPTS\\2.SQL",
            "EXECUTE PROCEDURE ADD_ITEM 1, '\xC0\xE1\xE2';\r\n"  // Windows-1251 text
            "UPDATE ITEMS SET NAME = NAME || '!' WHERE ID = 1;\r\n"
            "INSERT INTO UPD_LOG VALUES ('script 2');\r\n");
  // The same script list serves both databases, so each stream is read twice and has to be rewound
  // for the second.
  const StageOutcome outcome =
      Update({{2, "1.0.0.0", a_.Connection()}, {2, "1.5", b_.Connection()}}, {kInit}, {kFinal}, scripts);
  ASSERT_EQ(outcome.code, 0) << AnsiToUtf8(outcome.last_error) << ::testing::PrintToString(script_errors_);
  for (auto* database : {&a_, &b_}) {
    EXPECT_EQ(Log(*database), (std::vector<std::string>{"init", "script 1", "script 2", "final"}));
    fb::Database connection;
    testing::ConfigureDatabase(connection, database->Connection());
    connection.Open();
    // One string checks three things: the procedure inserted ID 1, the name's bytes came through
    // unchanged with "!" appended, and the trigger set CHANGED to 1. Without the trigger CHANGED
    // would be null, and so would the whole concatenation.
    EXPECT_EQ(testing::QueryTexts(connection, "select ID || ' ' || NAME || ' ' || CHANGED as R from ITEMS", "R"),
              std::vector<std::string>{"1 \xC0\xE1\xE2! 1"});
  }
  EXPECT_TRUE(script_errors_.empty());
  EXPECT_FALSE(company_.Connected());
}

}  // namespace
}  // namespace vantrel
