// The safety net around one company database on the local server: the run
// gets the database to itself (waiting for the others, or ending them), takes
// a copy that the server records nowhere, and a restore puts the database back
// in its own path once the server has let go of the file; the database is
// online again afterwards. Databases on other hosts and unusable folders are
// decided before the server is asked for anything.
#include "app/database_backup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/database_exclusive_use.h"
#include "app/database_location.h"
#include "common/platform/firebird_fixture.h"
#include "common/support/temp_folder.h"
#include "platform/firebird/database_header.h"
#include "support/error.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const std::string& connection) {
  return testing::QueryTexts(connection, "select NAME from ITEMS order by NAME", "NAME");
}

void Exec(fb::Database& database, const std::string& sql) { testing::ExecSql(database, sql); }
void Exec(const std::string& connection, const std::string& sql) { testing::ExecSql(connection, sql); }

ServerLogin TestLogin() { return {.user = "SYSDBA", .password = testing::TestPassword(), .client_library = testing::kClientLibraryPath}; }

class DatabaseSafetyNetTest : public ::testing::Test {
 protected:
  // The table and its row exist before updater_ attaches, and the location is asked of the open
  // attachment. updater_ then stands for the run's own attachment, the one ExclusiveUse is given.
  DatabaseSafetyNetTest() {
    Exec(database_.Connection(), "create table ITEMS (NAME varchar(20))");
    // The users' text: Windows-1251 Cyrillic.
    Exec(database_.Connection(), "insert into ITEMS values ('\xCA\xEE\xEB\xE8\xF7\xE5\xF1\xF2\xE2\xEE')");
    testing::ConfigureDatabase(updater_, database_.Connection());
    updater_.Open();
    location_ = LocateDatabase(updater_);
  }

  // The callbacks append to the fixture's vectors, so the several BackupReporting objects of a
  // test share one record, with its lines in the order they came.
  BackupReporting Reporting() {
    return {.trace = [this](const std::string& line) { trace_.push_back(line); },
            .show_status = [this](const std::string& text) { captions_.push_back(text); },
            .stage_caption = "stage",
            .remote_log = [this](const std::string& line) { remote_log_.push_back(line); }};
  }

  DatabaseBackups Backups(const std::string& folder, bool keep = false) {
    // The last argument supplies the default place when `folder` is empty; the tests of this
    // fixture pass a folder each time, so "/unused/" does not show up in a path.
    DatabaseBackupPlan plan = BackupPlanFromSettings(true, folder, keep, "/unused/");
    plan.login = TestLogin();
    return DatabaseBackups(plan, Reporting());
  }

  ExclusiveUsePlan InUse(DatabaseInUsePolicy policy, int seconds) const {
    return {.policy = policy, .wait_seconds = seconds, .login = TestLogin()};
  }

  // Reads the state from the header in the database file. If the header cannot be read the answer
  // is Full, a mode no test here expects, so the failure shows up as a wrong mode.
  fb::DatabaseHeader::Shutdown ShutdownMode() const {
    const auto header = fb::DatabaseHeader::OfFile(database_.File());
    return header ? header->shutdown : fb::DatabaseHeader::Shutdown::Full;
  }

  // Members are destroyed in reverse order, so updater_ goes before the database it is attached
  // to. Keep database_ declared ahead of it.
  testing::TempDatabase database_{"backup_source"};
  testing::TempFolder folder_;
  fb::Database updater_;
  DatabaseLocation location_;
  std::vector<std::string> trace_;
  std::vector<std::string> captions_;
  std::vector<std::string> remote_log_;
};

TEST_F(DatabaseSafetyNetTest, TheServerNamesTheFileAndALinkIsResolved) {
  EXPECT_EQ(location_.server_file, database_.File());
  EXPECT_EQ(location_.local_file, fs::canonical(database_.File()).string());
  EXPECT_EQ(location_.service, "127.0.0.1:service_mgr");

  const fs::path link = folder_ / "company-link.fdb";
  // The server is given the link's name, yet local_file must be the real file. Renaming a restored
  // file onto the link would replace the link and leave the database behind it as it was.
  fs::create_symlink(database_.File(), link);
  fb::Database through_link;
  testing::ConfigureDatabase(through_link, "127.0.0.1:" + link.string());
  through_link.Open();
  EXPECT_EQ(LocateDatabase(through_link).local_file, fs::canonical(database_.File()).string());
}

TEST_F(DatabaseSafetyNetTest, ACopyLeavesNoBackupRecordAndARestorePutsTheDatabaseBackInItsOwnPath) {
  DatabaseBackups backups = Backups((folder_ / "backup").string());
  std::optional<DatabaseBackupCopy> copy;
  {
    // The block bounds the exclusive use: the single-user shutdown is in force once the
    // constructor returns, and the checks after the block look at the database when `use` is gone.
    // `copy` is declared outside because it is still needed then.
    ExclusiveUse use(updater_, location_, InUse(DatabaseInUsePolicy::Wait, 5), Reporting());
    EXPECT_EQ(ShutdownMode(), fb::DatabaseHeader::Shutdown::Single);
    copy = backups.PlanCopy(location_);
    ASSERT_TRUE(copy);
    backups.Take(updater_, *copy);
    const std::string name = fs::path(copy->file).filename().string();
    EXPECT_TRUE(name.starts_with("backup_source.") && name.ends_with(".fdb")) << name;
    EXPECT_TRUE(copy->physical);
    struct stat status {};
    ASSERT_EQ(::stat(copy->file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(::stat((folder_ / "backup").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & S_IRWXO, 0u) << "the copies' folder is closed to others";
    const auto header = fb::DatabaseHeader::OfFile(copy->file);
    ASSERT_TRUE(header);
    // A database file copied while the server diverts writes into a delta is marked so in its
    // header. Normal means that the copy can serve as an ordinary database.
    EXPECT_EQ(header->backup_state, fb::DatabaseHeader::BackupState::Normal);
    EXPECT_FALSE(fs::exists(database_.File() + ".delta")) << "the server merged its delta";

    Exec(updater_, "insert into ITEMS values ('half done')");
    Exec(updater_, "create table LATER (X integer)");
    // An open attachment keeps the server on the file, so the updater lets go before the file is
    // replaced. The row and the table made since the copy must be gone afterwards.
    updater_.Close();
    backups.Restore(*copy, use);
  }
  EXPECT_EQ(ShutdownMode(), fb::DatabaseHeader::Shutdown::None) << "online again";
  EXPECT_EQ(Names(database_.Connection()), std::vector<std::string>{"\xCA\xEE\xEB\xE8\xF7\xE5\xF1\xF2\xE2\xEE"});
  EXPECT_TRUE(testing::QueryTexts(database_.Connection(), "select RDB$BACKUP_ID as B from RDB$BACKUP_HISTORY", "B")
                  .empty());
  EXPECT_TRUE(fs::exists(copy->file)) << "the copy stays until it is discarded";
  EXPECT_EQ(captions_.back(), "stage");
  // Nothing staged is left beside the database.
  std::vector<std::string> beside;
  for (const auto& entry : fs::directory_iterator(fs::path(database_.File()).parent_path()))
    beside.push_back(entry.path().filename().string());
  EXPECT_EQ(beside, std::vector<std::string>{fs::path(database_.File()).filename().string()});

  backups.Discard(*copy);
  EXPECT_FALSE(fs::exists(copy->file));
  EXPECT_TRUE(remote_log_.empty());
}

TEST_F(DatabaseSafetyNetTest, WaitRefusesADatabaseOthersStayInAndForceEndsThem) {
  fb::Database other;
  testing::ConfigureDatabase(other, database_.Connection());
  other.Open();
  const auto started = std::chrono::steady_clock::now();
  try {
    ExclusiveUse use(updater_, location_, InUse(DatabaseInUsePolicy::Wait, 1), Reporting());
    ADD_FAILURE() << "the database was taken from under the other attachment";
  } catch (const DatabaseInUseError& in_use) {
    // Two attachments exist at this point, updater_ and `other`; one is reported, because the
    // run's own attachment is not in its own way.
    ASSERT_EQ(in_use.Attachments().size(), 1u);
    EXPECT_EQ(in_use.Attachments()[0].user, "SYSDBA");
    EXPECT_NE(in_use.Attachments()[0].pid, 0);
    EXPECT_NE(std::string(in_use.what()).find(database_.Connection()), std::string::npos) << in_use.what();
  }
  // The policy was given 1 second, so an earlier refusal would mean that the others did not get
  // their time. steady_clock is not moved by changes to the system time.
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  // The other user works on, and what it commits stays.
  Exec(other, "insert into ITEMS values ('other')");
  EXPECT_EQ(Names(database_.Connection()).size(), 2u);
  EXPECT_EQ(ShutdownMode(), fb::DatabaseHeader::Shutdown::None) << ::testing::PrintToString(remote_log_);

  {
    // With 0 seconds to wait, Force ends the other attachment at once, and its next statement
    // throws.
    ExclusiveUse use(updater_, location_, InUse(DatabaseInUsePolicy::Force, 0), Reporting());
    EXPECT_ANY_THROW(Exec(other, "insert into ITEMS values ('too late')"));
    ASSERT_FALSE(remote_log_.empty()) << "the vendor hears of the ended attachments";
    EXPECT_NE(remote_log_.back().find("ending the others' attachments"), std::string::npos) << remote_log_.back();
  }
  EXPECT_EQ(ShutdownMode(), fb::DatabaseHeader::Shutdown::None) << ::testing::PrintToString(remote_log_);
}

TEST_F(DatabaseSafetyNetTest, CopiesOfOneRunNeverShareAFileAndKeptOnesStay) {
  DatabaseBackups backups = Backups(folder_.path().string(), /*keep=*/true);
  ExclusiveUse use(updater_, location_, InUse(DatabaseInUsePolicy::Wait, 5), Reporting());
  auto first = backups.PlanCopy(location_);
  ASSERT_TRUE(first);
  backups.Take(updater_, *first);
  // Planned once the first copy exists, for the same database and in the same run, so the
  // database's name and the run's name alone cannot keep the two files apart.
  auto second = backups.PlanCopy(location_);
  ASSERT_TRUE(second);
  backups.Take(updater_, *second);
  EXPECT_NE(first->file, second->file);
  backups.Discard(*first);
  backups.Discard(*second);
  EXPECT_TRUE(fs::exists(first->file) && fs::exists(second->file));
}

TEST_F(DatabaseSafetyNetTest, NoCopyOfADatabaseOnAnotherHostAndNoneIntoAFolderThatCannotHoldIt) {
  DatabaseBackups backups = Backups(folder_.path().string());
  DatabaseLocation elsewhere = location_;
  elsewhere.connection = "server1:/srv/data/company.fdb";
  elsewhere.local_file.clear();
  // A database on another host gives an empty result and a line in the log, while a folder that
  // cannot be used throws. Both are decided in PlanCopy, before Take is called.
  EXPECT_FALSE(backups.PlanCopy(elsewhere));
  EXPECT_EQ(remote_log_, std::vector<std::string>{"database backup skipped: server1:/srv/data/company.fdb is on "
                                                  "another host"});

  testing::WriteFileBytes(folder_ / "a-file", "");
  for (const std::string& folder : {std::string("/proc"), (folder_ / "a-file" / "backup").string()}) {
    SCOPED_TRACE(folder);
    EXPECT_THROW(Backups(folder).PlanCopy(location_), VantrelError);
  }
  // A folder open to others is closed to them.
  fs::create_directory(folder_ / "open");
  fs::permissions(folder_ / "open", fs::perms::all);
  EXPECT_TRUE(Backups((folder_ / "open").string()).PlanCopy(location_));
  // The folder starts with mode 0777, so the bits for others go from 7 to 0. PlanCopy does this by
  // itself, to a folder that was already there.
  EXPECT_EQ(fs::status(folder_ / "open").permissions() & fs::perms::others_all, fs::perms::none);
}

TEST(DatabaseBackupPlan, TheDefaultFolderIsInTheUpdateFolderAndTheRunNameIsOneOfThisProcess) {
  const DatabaseBackupPlan plan = BackupPlanFromSettings(true, "", false, "/srv/suite/update/");
  EXPECT_EQ(plan.folder, "/srv/suite/update/backup/");
  EXPECT_TRUE(plan.run_name.ends_with("-" + std::to_string(getpid()))) << plan.run_name;
  // A given folder is used in place of the update folder and gets a closing slash; the update
  // folder counts only when the setting is empty.
  EXPECT_EQ(BackupPlanFromSettings(true, "/var/backups/suite", false, "/x/").folder, "/var/backups/suite/");
}

}  // namespace
}  // namespace vantrel
