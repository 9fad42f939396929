// The local server's services manager: a transportable backup restores to the
// same rows; shutdowns end or refuse the other attachments and close the file,
// and the database comes back online.
#include "platform/firebird/service_manager.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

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

// Opens an attachment of its own on each call, so it also serves to find out whether the database
// admits one more.
std::vector<std::string> Rows(const std::string& connection) {
  fb::Database database;
  testing::ConfigureDatabase(database, connection);
  database.Open();
  return testing::QueryTexts(database, "select NAME from ITEMS order by NAME", "NAME");
}

class ServiceManagerTest : public ::testing::Test {
 protected:
  // The setup connection is local to the constructor, so the fixture itself holds no attachment
  // that could get in the way of a shutdown.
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
      // A test that failed before its restore has no file to drop, and opening a missing database
      // would throw here.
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

TEST_F(ServiceManagerTest, ATransportableBackupRestoresToTheSameRowsWhileTheDatabaseIsInUse) {
  // Stays open through both operations, since the backup has to work beside a connected user.
  fb::Database in_use;
  testing::ConfigureDatabase(in_use, source_.Connection());
  in_use.Open();
  fb::ServiceManager server = LocalServer();
  server.LogicalBackup(source_.File(), Beside("copy.fbk"), {});
  // Noted before the restore starts, so that a database left by a later failure is dropped as
  // well.
  restored_ = {Beside("from-fbk.fdb")};
  server.LogicalRestore(Beside("copy.fbk"), restored_[0], {});
  EXPECT_EQ(Rows("127.0.0.1:" + restored_[0]), (std::vector<std::string>{"one", "two"}));
}

// The server holds an exclusive lock on the file while it has it open.
bool ServerHoldsFile(const std::string& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  // A file that cannot be opened counts as not held, so a wrong path would read as released.
  if (fd < 0) return false;
  // LOCK_NB makes the call fail at once instead of waiting for the holder. If the lock is granted,
  // closing the descriptor gives it back.
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

TEST_F(ServiceManagerTest, ShutdownsRefuseOrEndOtherAttachmentsAndOnlineUndoesThem) {
  using Mode = fb::ServiceManager::ShutdownMode;
  using Others = fb::ServiceManager::Attachments;
  // The services connection is separate from the database, so it does not count among the
  // attachments that a shutdown refuses or ends.
  fb::ServiceManager server = LocalServer();
  {
    fb::Database other;
    testing::ConfigureDatabase(other, source_.Connection());
    other.Open();
    // The open attachment makes this shutdown fail, and the next check shows that a refused
    // shutdown changes nothing.
    EXPECT_THROW(server.Shutdown(source_.File(), Mode::Single, Others::Refuse, 0), fb::FbError);
    EXPECT_EQ(Rows(source_.Connection()).size(), 2u) << "still online";
    server.Shutdown(source_.File(), Mode::Single, Others::End, 0);
    // The object still exists on the client's side, but its attachment is gone, so the next query
    // has to fail.
    EXPECT_ANY_THROW(testing::QueryTexts(other, "select NAME from ITEMS", "NAME")) << "ended by the shutdown";
  }
  // Single: one attachment, no second one.
  fb::Database updater;
  testing::ConfigureDatabase(updater, source_.Connection());
  // Takes the only place that single mode leaves; the query after it needs a second one and is
  // turned away.
  updater.Open();
  EXPECT_ANY_THROW(Rows(source_.Connection()));
  // Full: the server lets go of the file even where the database lingers.
  testing::ExecSql(updater, "alter database set linger to 30");
  // Must come before the shutdown, which would otherwise be refused because of this attachment.
  updater.Close();
  server.Shutdown(source_.File(), Mode::Full, Others::Refuse, 0);
  EXPECT_FALSE(ServerHoldsFile(source_.File()));
  server.BringOnline(source_.File());
  EXPECT_EQ(Rows(source_.Connection()), (std::vector<std::string>{"one", "two"}));
  // The linger of 30 seconds set above keeps the file open although Rows has detached. It also
  // proves that the helper can report a held file, which gives its earlier false a meaning.
  EXPECT_TRUE(ServerHoldsFile(source_.File())) << "lingering after the last detach";
}

TEST(ServiceManagerLogin, AWrongPasswordIsRefusedAtAttach) {
  // The constructor itself attaches, so no call on the object is needed to meet the error.
  EXPECT_THROW(fb::ServiceManager(kClientLibraryPath, "127.0.0.1:service_mgr", "SYSDBA", "wrong password"),
               fb::FbError);
}

}  // namespace
}  // namespace vantrel
