// Whole runs of the built program on a company database that is not the run's
// alone: others attached (a user who left a window open), a customer's own
// incremental backups, a run killed at any step, a second run, a disk without
// room, a database reached through a link. What others committed is never
// lost, and the database is always whole and online afterwards.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/app/test_installation.h"
#include "common/platform/isql_tool.h"
#include "common/support/scoped_environment.h"
#include "platform/firebird/database_header.h"
#include "support/text/text_codec.h"
#include "support/text/texts.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::ChildResult;
using testing::ScopedEnvironment;
using testing::TestInstallation;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// "Склад" and "Доставка" in Windows-1251: the users' text.
const std::string kStore = "\xD1\xEA\xEB\xE0\xE4";
const std::string kDelivery = "\xC4\xEE\xF1\xF2\xE0\xE2\xEA\xE0";

const std::string kFailingScript =
    "CREATE TABLE ORDERS (ID INTEGER NOT NULL PRIMARY KEY);\r\n"
    "INSERT INTO RUN_LOG VALUES ('script');\r\n"
    "INSERT INTO NO_SUCH_TABLE VALUES (1);\r\n";
const std::string kScript = "INSERT INTO RUN_LOG VALUES ('script');\r\n";

void Exec(fb::Database& database, const std::string& sql) { testing::ExecSql(database, sql); }
void Exec(const std::string& connection, const std::string& sql) { testing::ExecSql(connection, sql); }

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Whether a process of the server still has a database file open that no
// longer has a name: writes to it would be lost.
bool ServerWritesToADeletedFile(const std::string& database_file) {
  std::error_code error;
  for (const auto& process : fs::directory_iterator("/proc", error)) {
    for (const auto& fd : fs::directory_iterator(process.path() / "fd", error)) {
      const std::string target = fs::read_symlink(fd.path(), error).string();
      if (target.starts_with(database_file) && target.ends_with("(deleted)")) return true;
    }
  }
  return false;
}

fb::DatabaseHeader::Shutdown ShutdownOf(const std::string& file) {
  const auto header = fb::DatabaseHeader::OfFile(file);
  return header ? header->shutdown : fb::DatabaseHeader::Shutdown::Full;
}

class DatabaseInUseTest : public ::testing::Test {
 protected:
  void SetUp() override { SetUpWith(installation_.CreateCompanyDatabase("company").File()); }

  // The company database at `file`, registered in the system database as
  // `registered` (its own path unless given).
  void SetUpWith(const std::string& file, const std::string& registered = {}) {
    file_ = file;
    connection_ = "127.0.0.1:" + file;
    Exec(connection_, "create table CUSTOMERS (ID integer not null primary key, NAME varchar(40))");
    Exec(connection_, "create table RUN_LOG (STEP varchar(20))");
    Exec(connection_, "insert into CUSTOMERS values (1, '" + kStore + "')");
    installation_.CreateSystemDatabase(
        {{.module_type = 2, .version = "1.0.0.0", .directory = registered.empty() ? connection_ : registered}});
    installation_.ChangeSettings([](Settings& settings) { settings.DatabaseInUseWait = 2; });
    program_ = installation_.InstallProgram(ProgramDir());
  }

  std::string ProgramDir() const { return (installation_.Root() / "program").string() + "/"; }
  std::string BackupDir() const { return installation_.InstallDir() + "update/backup/"; }
  std::string JournalFile() const { return installation_.InstallDir() + "update/database.journal"; }
  std::string TraceFile() const { return (installation_.Root() / "trace.log").string(); }

  std::string Package(const std::string& script) {
    return installation_.MakePackage(
        "p.qvr", {{"UPDATE.XML", installation_.MakeCatalogue({{.subid = 2, .version = "2.1.0.0"}})},
                  {"BEFORESQL.TXT", "insert into RUN_LOG values ('before')\r\n"},
                  {"update.sql", script}});
  }

  ChildResult Run(const std::string& package) {
    fs::remove(TraceFile());
    return installation_.RunProgram(program_, {"--trace", TraceFile(), package}, ProgramDir());
  }

  // The schema and every row, as the server's own tool shows them.
  std::string Contents() const {
    return testing::SchemaExtract(connection_) +
           testing::RunIsql(connection_, (installation_.Root() / "rows.sql").string());
  }
  void PrepareContents() const {
    testing::WriteFileBytes(installation_.Root() / "rows.sql",
                            "SET LIST ON;\nSELECT * FROM CUSTOMERS ORDER BY ID;\nSELECT * FROM RUN_LOG;\n");
  }

  std::vector<std::string> Customers() const {
    return testing::QueryTexts(connection_, "select NAME from CUSTOMERS order by ID", "NAME");
  }
  std::vector<std::string> RunLog() const { return testing::QueryTexts(connection_, "select STEP from RUN_LOG", "STEP"); }

  // After any run: the database online and whole at its path, nothing of the
  // run's left beside it or among the copies.
  void ExpectTidy() const {
    EXPECT_EQ(ShutdownOf(file_), fb::DatabaseHeader::Shutdown::None);
    EXPECT_EQ(FilesIn(fs::path(file_).parent_path()),
              (std::vector<std::string>{"company.fdb", "system.fdb"}));
    EXPECT_TRUE(FilesIn(BackupDir()).empty()) << ::testing::PrintToString(FilesIn(BackupDir()));
    EXPECT_FALSE(fs::exists(JournalFile()));
  }

  TestInstallation installation_;
  std::string file_;
  std::string connection_;
  std::string program_;
};

TEST_F(DatabaseInUseTest, UnderWaitADatabaseOthersStayInIsLeftAloneAndTheirWorkKept) {
  fb::Database other;
  testing::ConfigureDatabase(other, connection_);
  other.Open();
  const ChildResult result = Run(Package(kFailingScript));
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_TRUE(Contains(result.output, AnsiToUtf8(ErrorCodeText(410)))) << result.output;
  EXPECT_TRUE(Contains(result.output, connection_)) << result.output;
  EXPECT_TRUE(Contains(result.output, "e2e_app (process " + std::to_string(getpid()) + ")")) << result.output;
  EXPECT_TRUE(Contains(testing::ReadFileBytes(TraceFile()), "database in use, waiting up to 2 s"));
  EXPECT_TRUE(RunLog().empty()) << "nothing ran on it";
  Exec(other, "insert into CUSTOMERS values (2, '" + kDelivery + "')");
  other.Close();
  EXPECT_EQ(Customers(), (std::vector<std::string>{kStore, kDelivery}));
  ExpectTidy();
}

// The others are ended, the package fails and the database is put back; the
// database lingers after its last detach, yet the server lets go of the old
// file, so what anyone commits afterwards is in the database.
TEST_F(DatabaseInUseTest, UnderForceTheOthersAreEndedAndWorkCommittedAfterTheRestoreIsKept) {
  Exec(connection_, "alter database set linger to 30");
  installation_.ChangeSettings([](Settings& settings) {
    settings.DatabaseInUseForce = true;
    settings.DatabaseInUseWait = 1;
  });
  PrepareContents();
  const std::string before = Contents();
  fb::Database other;
  testing::ConfigureDatabase(other, connection_);
  other.Open();
  const ChildResult result = Run(Package(kFailingScript));
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_TRUE(Contains(result.output, AnsiToUtf8(ErrorCodeText(406)))) << result.output;
  EXPECT_TRUE(Contains(result.output, AnsiToUtf8(Text(TextId::DatabaseRestored)))) << result.output;
  EXPECT_TRUE(Contains(testing::ReadFileBytes(TraceFile()), "ending the others' attachments")) << result.output;
  EXPECT_ANY_THROW(Exec(other, "insert into CUSTOMERS values (3, 'ended')"));
  EXPECT_EQ(Contents(), before);

  Exec(connection_, "insert into CUSTOMERS values (2, '" + kDelivery + "')");
  EXPECT_FALSE(ServerWritesToADeletedFile(file_));
  EXPECT_EQ(Customers(), (std::vector<std::string>{kStore, kDelivery}));
  ExpectTidy();
}

// The customer's level 0, an update, the customer's level 1: the chain
// restores, with the rows written after the update.
TEST_F(DatabaseInUseTest, TheCustomersIncrementalBackupsStayAChain) {
  const ScopedEnvironment user("ISC_USER", "SYSDBA");
  const ScopedEnvironment password("ISC_PASSWORD", testing::TestPassword());
  const fs::path own = installation_.Root() / "customer";
  fs::create_directories(own);
  const auto nbackup = [&](const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"nbackup"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const ChildResult result = testing::RunChild(command, own);
    EXPECT_EQ(result.status, 0) << result.output;
  };
  nbackup({"-B", "0", file_, (own / "level0.nbk").string()});
  const ChildResult result = Run(Package(kScript));
  ASSERT_EQ(result.status, 0) << result.output;
  Exec(connection_, "insert into CUSTOMERS values (2, '" + kDelivery + "')");
  nbackup({"-B", "1", file_, (own / "level1.nbk").string()});
  const std::string restored = (own / "restored.fdb").string();
  nbackup({"-R", restored, (own / "level0.nbk").string(), (own / "level1.nbk").string()});
  EXPECT_EQ(testing::QueryTexts("127.0.0.1:" + restored, "select NAME from CUSTOMERS order by ID", "NAME"),
            (std::vector<std::string>{kStore, kDelivery}));
  EXPECT_EQ(testing::QueryTexts("127.0.0.1:" + restored, "select STEP from RUN_LOG", "STEP"),
            (std::vector<std::string>{"before", "script"}));
  fb::Database restored_database;
  testing::ConfigureDatabase(restored_database, "127.0.0.1:" + restored);
  restored_database.Open();
  restored_database.DropDatabase();
  ExpectTidy();
}

// Killed at each rename of a run whose package fails (journal records, the
// copy, the restore's own), the next run first finishes or undoes what the
// dead one left, then runs the package, which fails again and is put back:
// the database ends as it was, and nothing is left behind.
TEST_F(DatabaseInUseTest, ARunKilledAtAnyStepIsFinishedByTheNextRun) {
  PrepareContents();
  const std::string before = Contents();
  const std::string package = Package(kFailingScript);
  const std::string calls = "rename,renameat,renameat2";
  const ScopedEnvironment no_leak_check("ASAN_OPTIONS", "detect_leaks=0");
  int recovered = 0;
  for (int kill_at = 1;; ++kill_at) {
    ASSERT_LT(kill_at, 30) << "the run never got through";
    SCOPED_TRACE("killed at call " + std::to_string(kill_at));
    const ChildResult killed = installation_.RunProgram(
        "strace", {"-qq", "-o", "/dev/null", "-e", "trace=" + calls, "-e",
                   "inject=" + calls + ":signal=SIGKILL:when=" + std::to_string(kill_at), program_, package},
        ProgramDir());
    if (killed.status == 1) break;  // no such call was left to kill it at: the run reported its failure
    const ChildResult next = Run(package);
    EXPECT_EQ(next.status, 1) << next.output;
    EXPECT_TRUE(Contains(next.output, AnsiToUtf8(ErrorCodeText(406)))) << next.output;
    if (Contains(testing::ReadFileBytes(TraceFile()), "an interrupted update of " + connection_)) ++recovered;
    EXPECT_EQ(Contents(), before);
    ExpectTidy();
    installation_.Restore();
  }
  EXPECT_GT(recovered, 3) << "runs killed with their database shut down, copied or half updated were recovered";
}

TEST_F(DatabaseInUseTest, ASecondRunEndsAtOnceWhileTheFirstWorks) {
  fb::Database other;
  testing::ConfigureDatabase(other, connection_);
  other.Open();
  installation_.ChangeSettings([](Settings& settings) { settings.DatabaseInUseWait = 30; });
  const std::string package = Package(kScript);
  const std::string second_output = (installation_.Root() / "second.txt").string();
  // The first run waits for the other attachment; the second starts meanwhile.
  const ChildResult result = testing::RunChild(
      {"sh", "-c",
       "\"$0\" --trace \"$1\" \"$2\" > /dev/null 2>&1 & first=$!; "
       "while ! grep -q 'database in use, waiting' \"$1\" 2>/dev/null; do "
       "  kill -0 $first 2>/dev/null || exit 9; sleep 0.05; done; "
       "\"$0\" \"$2\" > \"$3\" 2>&1; echo \"second: $?\"; kill -0 $first && echo 'first: working'; "
       "kill $first; wait $first",
       program_, TraceFile(), package, second_output},
      ProgramDir(),
      {"VANTREL_UI=console", "XDG_DATA_HOME=" + (installation_.Root() / "desktop-data").string(),
       "XDG_CONFIG_HOME=" + (installation_.Root() / "desktop-config").string()});
  EXPECT_TRUE(Contains(result.output, "second: 3")) << result.output;
  EXPECT_TRUE(Contains(result.output, "first: working")) << result.output;
  EXPECT_TRUE(Contains(testing::ReadFileBytes(second_output), AnsiToUtf8(ErrorCodeText(14))))
      << testing::ReadFileBytes(second_output);
  // The first run, ended by the shell, may still start the server again on
  // its way out; the second never asked it to quit.
  const std::vector<testing::ServerCall> calls = installation_.ServerCalls();
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const testing::ServerCall& call) { return call.arguments == "quit"; }),
            1);
}

// A small file system of its own, mounted for the test and gone with it.
class SmallFolder {
 public:
  SmallFolder(const fs::path& path, const char* size) : path_(path) {
    fs::create_directories(path);
    mounted_ = ::mount("tmpfs", path.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
  }
  ~SmallFolder() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }

 private:
  fs::path path_;
  bool mounted_ = false;
};

TEST_F(DatabaseInUseTest, NoRoomForTheCopyEndsWith408BeforeAnythingRuns) {
  const SmallFolder small(installation_.Root() / "small", "256k");
  if (!small.Mounted()) GTEST_SKIP() << "mounting a file system needs root";
  installation_.ChangeSettings([&](Settings& settings) {
    settings.DatabaseBackupFolder = (installation_.Root() / "small" / "backup").string();
  });
  const ChildResult result = Run(Package(kScript));
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_TRUE(Contains(result.output, AnsiToUtf8(ErrorCodeText(408)))) << result.output;
  EXPECT_TRUE(Contains(result.output, "not enough free space for the copy")) << result.output;
  EXPECT_TRUE(Contains(result.output, std::to_string(fs::file_size(file_)) + " bytes needed")) << result.output;
  EXPECT_TRUE(RunLog().empty());
  EXPECT_EQ(ShutdownOf(file_), fb::DatabaseHeader::Shutdown::None);
}

class DatabaseElsewhereTest : public DatabaseInUseTest {
 protected:
  void SetUp() override {}
};

TEST_F(DatabaseElsewhereTest, NoRoomBesideTheDatabaseForARestoreEndsWith408) {
  const SmallFolder small(installation_.Root() / "small", "2m");
  if (!small.Mounted()) GTEST_SKIP() << "mounting a file system needs root";
  const testing::TempDatabase database(testing::TempDatabase::AtFile{(installation_.Root() / "small" / "company.fdb").string()});
  SetUpWith(database.File());
  const ChildResult result = Run(Package(kScript));
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_TRUE(Contains(result.output, "not enough free space for a restore beside the database")) << result.output;
  EXPECT_TRUE(RunLog().empty());
}

// A database path that is a link: the restore replaces the file the link
// names, and the link stays.
TEST_F(DatabaseElsewhereTest, ADatabaseReachedThroughALinkIsPutBackWhereTheLinkPoints) {
  const testing::TempDatabase database(
      testing::TempDatabase::AtFile{(installation_.Root() / "real-company.fdb").string()});
  const std::string link = installation_.DataDir() + "company.fdb";
  fs::create_directories(installation_.DataDir());
  fs::create_symlink(database.File(), link);
  SetUpWith(database.File(), "127.0.0.1:" + link);
  PrepareContents();
  const std::string before = Contents();
  const ChildResult result = Run(Package(kFailingScript));
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_TRUE(Contains(result.output, AnsiToUtf8(Text(TextId::DatabaseRestored)))) << result.output;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Contents(), before);
  EXPECT_EQ(testing::QueryTexts("127.0.0.1:" + link, "select count(*) as N from RUN_LOG", "N"),
            std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace vantrel
