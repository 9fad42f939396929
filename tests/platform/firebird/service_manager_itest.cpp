// Backups and restores through the local server's services manager: what the
// server writes is a database with the same rows. Failures of the actions
// themselves are left out on purpose: Firebird 3 mishandles a physical backup
// that cannot create its file (its clean-up closes a descriptor it never
// opened, which can be the server's listening socket), and this server is
// shared by every test on the machine.
#include "platform/firebird/service_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/platform/firebird_fixture.h"

namespace vantrel {
namespace {

using testing::kClientLibraryPath;

fb::ServiceManager LocalServer() {
  return fb::ServiceManager(kClientLibraryPath, "127.0.0.1:service_mgr", "SYSDBA", testing::TestPassword());
}

std::vector<std::string> Rows(const std::string& connection) {
  fb::Database database;
  testing::ConfigureDatabase(database, connection);
  database.Open();
  return testing::QueryTexts(database, "select NAME from ITEMS order by NAME", "NAME");
}

class ServiceManagerTest : public ::testing::Test {
 protected:
  ServiceManagerTest() {
    fb::Database database;
    testing::ConfigureDatabase(database, source_.Connection());
    database.Open();
    testing::ExecSql(database, "create table ITEMS (NAME varchar(20))");
    testing::ExecSql(database, "insert into ITEMS values ('one')");
    testing::ExecSql(database, "insert into ITEMS values ('two')");
  }
  ~ServiceManagerTest() override {
    for (const std::string& restored : restored_) {
      if (!std::filesystem::exists(restored)) continue;
      fb::Database database;
      testing::ConfigureDatabase(database, "127.0.0.1:" + restored);
      database.Open();
      database.DropDatabase();
    }
  }

  std::string Beside(const std::string& name) const {
    return (std::filesystem::path(source_.File()).parent_path() / name).string();
  }

  testing::TempDatabase source_{"service_source"};
  std::vector<std::string> restored_;
};

TEST_F(ServiceManagerTest, BackupsOfBothKindsRestoreToTheSameRowsWhileTheDatabaseIsInUse) {
  // The run keeps its own attachment while the copy is taken.
  fb::Database in_use;
  testing::ConfigureDatabase(in_use, source_.Connection());
  in_use.Open();
  fb::ServiceManager server = LocalServer();
  const fb::ServiceProgress progress;

  server.PhysicalBackup(source_.File(), Beside("copy.nbk"), progress);
  server.LogicalBackup(source_.File(), Beside("copy.fbk"), progress);
  restored_ = {Beside("from-nbk.fdb"), Beside("from-fbk.fdb")};
  server.PhysicalRestore(Beside("copy.nbk"), restored_[0], progress);
  server.LogicalRestore(Beside("copy.fbk"), restored_[1], progress);
  for (const std::string& restored : restored_) {
    SCOPED_TRACE(restored);
    EXPECT_EQ(Rows("127.0.0.1:" + restored), (std::vector<std::string>{"one", "two"}));
  }
}

TEST(ServiceManagerLogin, AWrongPasswordIsRefusedAtAttach) {
  EXPECT_THROW(fb::ServiceManager(kClientLibraryPath, "127.0.0.1:service_mgr", "SYSDBA", "wrong password"),
               fb::FbError);
}

}  // namespace
}  // namespace vantrel
