// Copies of a company database on the local server: a copy puts the database
// back as it was, in the same file; the run's files are named after the
// database and the run; databases on other hosts and unusable folders are
// decided here, before the server is asked for anything.
#include "app/database_backup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/platform/firebird_fixture.h"
#include "common/support/temp_folder.h"
#include "support/error.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const std::string& connection) {
  fb::Database database;
  testing::ConfigureDatabase(database, connection);
  database.Open();
  return testing::QueryTexts(database, "select NAME from ITEMS order by NAME", "NAME");
}

void Exec(const std::string& connection, const std::string& sql) {
  fb::Database database;
  testing::ConfigureDatabase(database, connection);
  database.Open();
  testing::ExecSql(database, sql);
}

class DatabaseBackupsTest : public ::testing::Test {
 protected:
  DatabaseBackupsTest() {
    Exec(database_.Connection(), "create table ITEMS (NAME varchar(20))");
    Exec(database_.Connection(), "insert into ITEMS values ('kept')");
  }

  DatabaseBackups Backups(const std::string& folder, bool keep = false) {
    DatabaseBackupPlan plan = BackupPlanFromSettings(true, folder, keep, "/unused/");
    plan.user = "SYSDBA";
    plan.password = testing::TestPassword();
    plan.client_library = testing::kClientLibraryPath;
    return DatabaseBackups(plan, {.trace = [this](const std::string& line) { trace_.push_back(line); },
                                  .show_status = [this](const std::string& text) { captions_.push_back(text); },
                                  .stage_caption = "stage",
                                  .remote_log = [this](const std::string& line) { remote_log_.push_back(line); }});
  }

  testing::TempDatabase database_{"backup_source"};
  testing::TempFolder folder_;
  std::vector<std::string> trace_;
  std::vector<std::string> captions_;
  std::vector<std::string> remote_log_;
};

TEST_F(DatabaseBackupsTest, ARestorePutsTheDatabaseBackInItsOwnFile) {
  DatabaseBackups backups = Backups(folder_.path().string());
  const std::optional<DatabaseBackupCopy> copy = backups.Take(database_.Connection());
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->physical);
  const std::string name = fs::path(copy->file).filename().string();
  EXPECT_TRUE(name.starts_with("backup_source.") && name.ends_with(".nbk")) << name;
  EXPECT_EQ(fs::path(copy->file).parent_path(), folder_.path());

  Exec(database_.Connection(), "insert into ITEMS values ('half done')");
  Exec(database_.Connection(), "create table LATER (X integer)");
  backups.Restore(*copy);
  EXPECT_EQ(Names(database_.Connection()), std::vector<std::string>{"kept"});
  EXPECT_FALSE(fs::exists(copy->staged_file));
  EXPECT_TRUE(fs::exists(copy->file)) << "the copy stays until it is discarded";
  EXPECT_EQ(captions_.back(), "stage");

  backups.Discard(*copy);
  EXPECT_FALSE(fs::exists(copy->file));
  EXPECT_TRUE(remote_log_.empty());
}

TEST_F(DatabaseBackupsTest, CopiesOfOneRunNeverShareAFileAndKeptOnesStay) {
  DatabaseBackups backups = Backups(folder_.path().string(), /*keep=*/true);
  const auto first = backups.Take(database_.Connection());
  const auto second = backups.Take(database_.Connection());
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->file, second->file);
  backups.Discard(*first);
  backups.Discard(*second);
  EXPECT_TRUE(fs::exists(first->file) && fs::exists(second->file));
}

TEST_F(DatabaseBackupsTest, NoCopyOfADatabaseOnAnotherHostAndNoneIntoAFolderTheServerCannotWrite) {
  DatabaseBackups backups = Backups(folder_.path().string());
  EXPECT_FALSE(backups.Take("server1:/srv/data/company.fdb"));
  EXPECT_EQ(remote_log_, std::vector<std::string>{"database backup skipped: server1:/srv/data/company.fdb is on "
                                                  "another host"});

  testing::WriteFileBytes(folder_ / "a-file", "");
  for (const std::string& folder : {std::string("/proc"), (folder_ / "a-file" / "backup").string()}) {
    SCOPED_TRACE(folder);
    EXPECT_THROW(Backups(folder).Take(database_.Connection()), VantrelError);
  }
  EXPECT_EQ(Names(database_.Connection()), std::vector<std::string>{"kept"});
}

TEST(DatabaseBackupPlan, TheDefaultFolderIsInTheUpdateFolderAndTheRunNameIsOneOfThisProcess) {
  const DatabaseBackupPlan plan = BackupPlanFromSettings(true, "", false, "/srv/suite/update/");
  EXPECT_EQ(plan.folder, "/srv/suite/update/backup/");
  EXPECT_TRUE(plan.run_name.ends_with("-" + std::to_string(getpid()))) << plan.run_name;
  EXPECT_EQ(BackupPlanFromSettings(true, "/var/backups/suite", false, "/x/").folder, "/var/backups/suite/");
}

}  // namespace
}  // namespace vantrel
