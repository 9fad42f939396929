#include "app/installation_discovery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/company_list.h"
#include "common/app/test_installation.h"
#include "common/support/temp_folder.h"
#include "platform/firebird/database.h"
#include "platform/firebird/dataset.h"
#include "platform/firebird/transaction.h"
#include "support/config/settings.h"
#include "support/text/text_codec.h"
#include "support/text/texts.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::CompanyRow;
using testing::TestInstallation;

// The objects the run controller owns, in the order it frees them.
struct SystemDatabase {
  // Members are destroyed in reverse order: the dataset goes first, then the transaction, and the
  // connection they need goes last.
  fb::Database FBDatabase;
  fb::Transaction trInfo;
  fb::Dataset dsetVers;
  // Discovery works on these members themselves, which is why tests can look at FBDatabase and
  // dsetVers afterwards.
  SystemDatabaseObjects Objects() { return {FBDatabase, trInfo, dsetVers}; }
};

// The third row has EXIST = 0 and must be missing from the list. The others mix a host with a
// path, a bare path and a host with a drive letter, which have to come through unchanged.
const std::vector<CompanyRow> kRows = {
    {.module_type = 2, .version = "1.0.0.0", .directory = "127.0.0.1:/srv/a2023.fdb"},
    {.module_type = 3, .version = "2.1.0.0", .directory = "/srv/b2023.fdb"},
    {.module_type = 2, .version = "0.9.0.0", .directory = "/srv/gone.fdb", .exist = 0},
    {.module_type = 7, .version = "3.0.0.1", .directory = "server:C:\\data\\c.fdb"},
};

// One installation with its system database for the whole suite: databases are
// slow to create. Every test starts from TestInstallation::Restore().
class InstallationDiscoveryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    installation_ = std::make_unique<TestInstallation>();
    installation_->CreateSystemDatabase(kRows);
  }
  // Frees the installation when the suite ends instead of leaving it to the destruction of statics
  // at process exit.
  static void TearDownTestSuite() { installation_.reset(); }
  void SetUp() override { installation_->Restore(); }

  static TestInstallation& Installation() { return *installation_; }
  static std::string ProgramDir() { return (Installation().Root() / "program").string() + "/"; }
  // The name is appended directly, so DataDir() has to end with a separator, as ProgramDir() does.
  static std::string SystemFile() { return Installation().DataDir() + "system.fdb"; }

  // AppSettings() is read at the call, so a test has to change settings before it. The current
  // folder is passed in as "cwd" below the root, which keeps the test process's own folder out of
  // it.
  InstallationDiscovery Discover(SystemDatabase& database, const std::string& package_argument = "") {
    return DiscoverInstallation({.executable = ProgramDir() + "vantrel",
                                 .package_argument = package_argument,
                                 .current_dir = (Installation().Root() / "cwd").string()},
                                database.Objects(), AppSettings());
  }

  // Whether the stand-in server was asked to quit, once, in the server's folder.
  // It is started without waiting, so a call that is not expected gets a moment
  // to show up before it is taken as missing.
  static void ExpectQuitAsked(bool asked) {
    // Waiting for zero calls has nothing to wait for, so without this pause a late, unwanted call
    // would go unnoticed.
    if (!asked) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto calls = Installation().WaitForServerCalls(asked ? 1 : 0);
    // Guards the access to calls[0]. Being in a helper, a failure here leaves the helper but not
    // the test that called it.
    ASSERT_EQ(calls.size(), asked ? 1u : 0u);
    if (asked) {
      EXPECT_EQ(calls[0].arguments, "quit");
      EXPECT_EQ(calls[0].working_dir, Installation().InstallDir());
    }
  }

  static std::unique_ptr<TestInstallation> installation_;
};
std::unique_ptr<TestInstallation> InstallationDiscoveryTest::installation_;

// Compared byte for byte with last_error; the tests convert that text to UTF-8 just to print it.
std::string ErrorPrefix() { return Text(TextId::ErrorWord) + ": "; }

// The full path through discovery with nothing broken: paths, registry, server, connection and
// company list.
TEST_F(InstallationDiscoveryTest, FindsTheInstallationConnectsAndOpensTheCompanyList) {
  SystemDatabase database;
  const InstallationDiscovery found = Discover(database);

  ASSERT_TRUE(found.outcome.Succeeded()) << AnsiToUtf8(found.outcome.last_error);
  EXPECT_EQ(found.outcome.code, 0);
  const std::string dir = Installation().InstallDir();
  EXPECT_EQ(found.ExeDir, ProgramDir());
  EXPECT_EQ(found.FPackageFile, "");
  EXPECT_EQ(found.FInstallDir, dir);
  EXPECT_EQ(found.FServerExe, dir + "Halvard.exe");
  EXPECT_EQ(found.FUpdateDir, dir + "update/");
  EXPECT_EQ(found.FServerIni, dir + "Halvard.ini");
  EXPECT_EQ(found.FClientLibrary, dir + "libfbclient.so");
  EXPECT_EQ(found.FArchiveLibrary, dir + "7z.so");
  EXPECT_EQ(found.FSystemDatabase, "127.0.0.1:" + SystemFile());
  // With no client lines the address is the bare endpoint, without a "?client=" part.
  EXPECT_EQ(found.FCatalogueURL, Installation().CurrentSettings().CatalogueEndpoint);
  EXPECT_TRUE(found.FClientLines.empty());
  // The updater records its own path under number 13, with the file name, whereas number 0 names
  // the server's folder.
  EXPECT_EQ(Installation().ReadInstallPath(13), ProgramDir() + "vantrel");
  ExpectQuitAsked(true);

  EXPECT_TRUE(database.FBDatabase.Connected());
  // The client library must be the installation's own, not one the system would find by name.
  EXPECT_EQ(database.FBDatabase.LibraryName(), dir + "libfbclient.so");
  EXPECT_TRUE(database.trInfo.Active());
  // An assertion that ends the test, because the walks below read from this dataset.
  ASSERT_TRUE(database.dsetVers.Active());

  // Catalogue evaluation walks the list once per product: every walk gives the
  // same rows, those with EXIST = 1.
  DatasetCompanyList companies(database.dsetVers);
  std::vector<std::string> walks[2];
  for (auto& walk : walks) {
    // The second walk works only if First() goes back to the start after the list has reached its
    // end.
    for (companies.First(); !companies.Eof(); companies.Next()) {
      walk.push_back(std::to_string(companies.ModuleType()) + " " + companies.Version() + " " +
                     companies.Directory());
    }
  }
  const std::vector<std::string> expected = {"2 1.0.0.0 127.0.0.1:/srv/a2023.fdb", "3 2.1.0.0 /srv/b2023.fdb",
                                             "7 3.0.0.1 server:C:\\data\\c.fdb"};
  EXPECT_EQ(walks[0], expected);
  EXPECT_EQ(walks[1], expected);
}

// Renames the files to other spellings and expects the names as they stand on disk, since on a
// case-sensitive file system the usual spelling would open nothing.
TEST_F(InstallationDiscoveryTest, FindsTheInstallationsFilesWhateverTheirLetterCase) {
  const std::string dir = Installation().InstallDir();
  for (const auto& [from, to] : {std::pair{"Halvard.exe", "HALVARD.EXE"}, std::pair{"Halvard.ini", "halvard.INI"},
                                 std::pair{"libfbclient.so", "LibFbClient.so"}, std::pair{"7z.so", "7Z.SO"}}) {
    fs::rename(dir + from, dir + to);
  }
  SystemDatabase database;
  const InstallationDiscovery found = Discover(database);

  ASSERT_EQ(found.outcome.code, 0) << AnsiToUtf8(found.outcome.last_error);
  EXPECT_EQ(found.FServerExe, dir + "HALVARD.EXE");
  EXPECT_EQ(found.FServerIni, dir + "halvard.INI");
  EXPECT_EQ(found.FClientLibrary, dir + "LibFbClient.so");
  EXPECT_EQ(found.FArchiveLibrary, dir + "7Z.SO");
  ExpectQuitAsked(true);
}

// The codes rise with the steps: 1 for the registry value, 2 for the folder and its program files,
// 3 for the INI file, 6 for its Path entry, 10 to 12 for the connection string, the local file and
// the connection. A new row needs the code of the first step that its change breaks.
TEST_F(InstallationDiscoveryTest, FailuresGiveTheirCodeAndTheServerIsAskedToQuitFromCodeThreeOn) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    int code;
    bool quit_asked;
    bool detail;  // FLastError holds the error word and the database's message
  };
  TestInstallation& installation = Installation();
  const std::string dir = installation.InstallDir();
  const std::vector<Case> cases = {
      {"no InstallPath0", [&] { installation.RemoveInstallPath(0); }, 1, false, false},
      {"empty InstallPath0", [&] { installation.SetInstallPath(0, ""); }, 1, false, false},
      {"InstallPath0 names no folder", [&] { installation.SetInstallPath(0, "/nonexistent/server/"); }, 2, false,
       false},
      {"no server", [&] { fs::remove(dir + "Halvard.exe"); }, 2, false, false},
      {"no client library", [&] { fs::remove(dir + "libfbclient.so"); }, 2, false, false},
      {"no archive library", [&] { fs::remove(dir + "7z.so"); }, 2, false, false},
      {"no configuration", [&] { fs::remove(dir + "Halvard.ini"); }, 3, true, false},
      {"empty Path", [&] { installation.SetDatabasePath(""); }, 6, true, false},
      {"no Database section", [&] { testing::WriteFileBytes(dir + "Halvard.ini", "[Other]\r\nPath=x.fdb\r\n"); },
       6, true, false},
      {"unrecognised connection string", [&] { installation.SetDatabasePath("\\\\server"); }, 10, true, false},
      {"local file missing", [&] { installation.SetDatabasePath("data/missing.fdb"); }, 11, true, false},
      {"Windows drive path", [&] { installation.SetDatabasePath("C:\\data\\sys.fdb"); }, 11, true, false},
      {"127.0.0.1 with the file missing", [&] { installation.SetDatabasePath("127.0.0.1:/nonexistent/s.fdb"); },
       11, true, false},
      {"localhost with the file missing", [&] { installation.SetDatabasePath("LocalHost:/nonexistent/s.fdb"); },
       11, true, false},
      {"another host is tried whatever the local files",
       [&] { installation.SetDatabasePath("127.0.0.2/3059:/nonexistent/s.fdb"); }, 12, true, true},
      {"wrong administrator password",
       [&] { installation.ChangeSettings([](Settings& settings) { settings.AdministratorPassword = "wrong"; }); },
       12, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once per test, not per row, so the files, settings and registry values changed by
    // the previous row are put back here.
    installation.Restore();
    c.arrange();
    SystemDatabase database;
    const InstallationDiscovery found = Discover(database);

    EXPECT_FALSE(found.outcome.Succeeded());
    EXPECT_EQ(found.outcome.code, c.code);
    if (c.detail) {
      EXPECT_TRUE(found.outcome.last_error.starts_with(ErrorPrefix())) << AnsiToUtf8(found.outcome.last_error);
      // Something has to follow the prefix, so an error word without a message fails.
      EXPECT_GT(found.outcome.last_error.size(), ErrorPrefix().size());
    } else {
      EXPECT_EQ(found.outcome.last_error, "");
    }
    // FServerExe is filled in only when the whole set of program files was found. In the row
    // without 7z.so, Halvard.exe is there, yet the field stays empty and no quit is sent.
    EXPECT_EQ(found.FServerExe.empty(), !c.quit_asked);
    ExpectQuitAsked(c.quit_asked);
    EXPECT_FALSE(database.dsetVers.Active());
  }
}

// Code 0 is also what success gives, so callers have to ask Succeeded() and not compare the code
// alone.
TEST_F(InstallationDiscoveryTest, RegistryFailureBeforeTheServersFolderGivesCode0) {
  // The registry store cannot hold a line break, so recording this path fails.
  SystemDatabase database;
  const InstallationDiscovery found =
      DiscoverInstallation({.executable = ProgramDir() + "van\ntrel"}, database.Objects(), AppSettings());

  EXPECT_FALSE(found.outcome.Succeeded());
  EXPECT_EQ(found.outcome.code, 0);
  EXPECT_TRUE(found.outcome.last_error.starts_with(ErrorPrefix())) << AnsiToUtf8(found.outcome.last_error);
  // Still empty, which shows that the updater's path is recorded before the server's folder is
  // read.
  EXPECT_EQ(found.FInstallDir, "");
  ExpectQuitAsked(false);
}

// The connection succeeds and opening the list fails, which separates 13 from the failed
// connection of code 12.
TEST_F(InstallationDiscoveryTest, CompanyListThatCannotBeOpenedGivesCode13) {
  // A database without the list's table.
  Installation().SetDatabasePath(Installation().CreateCompanyDatabase("no_list").File());
  SystemDatabase database;
  const InstallationDiscovery found = Discover(database);

  EXPECT_EQ(found.outcome.code, 13);
  EXPECT_TRUE(found.outcome.last_error.starts_with(ErrorPrefix()));
  // The table's name shows that the database's own message is passed on.
  EXPECT_NE(found.outcome.last_error.find("GETBASEYEARSDIRECTORY"), std::string::npos)
      << AnsiToUtf8(found.outcome.last_error);
  // A failure at this step leaves the caller's connection open.
  EXPECT_TRUE(database.FBDatabase.Connected());
  ExpectQuitAsked(true);
}

TEST_F(InstallationDiscoveryTest, SystemDatabasePathForms) {
  struct Case {
    const char* name;
    std::string configured;
    std::string connection;
  };
  const std::string file = SystemFile();
  const std::vector<Case> cases = {
      {"absolute local path goes through the local server", file, "127.0.0.1:" + file},
      {"relative path is taken from the server's folder", "data/system.fdb", "127.0.0.1:" + file},
      {"127.0.0.1 stays", "127.0.0.1:" + file, "127.0.0.1:" + file},
      {"localhost stays", "localhost:" + file, "localhost:" + file},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Installation().Restore();
    Installation().SetDatabasePath(c.configured);
    SystemDatabase database;
    const InstallationDiscovery found = Discover(database);
    EXPECT_EQ(found.outcome.code, 0) << AnsiToUtf8(found.outcome.last_error);
    EXPECT_EQ(found.FSystemDatabase, c.connection);
    EXPECT_TRUE(database.dsetVers.Active());
    // Takes in this row's quit call, which could otherwise arrive after the next Restore() and be
    // counted there.
    Installation().WaitForServerCalls(1);
  }
}

// The file both.qvr exists in both folders to show which is searched first, and folder.qvr is a
// folder, which must not pass for a package.
TEST_F(InstallationDiscoveryTest, PackageArgumentIsLookedForBesideTheProgramThenInTheCurrentFolder) {
  TestInstallation& installation = Installation();
  const std::string cwd = (installation.Root() / "cwd").string() + "/";
  testing::WriteFileBytes(ProgramDir() + "both.qvr", "p");
  testing::WriteFileBytes(cwd + "both.qvr", "c");
  testing::WriteFileBytes(cwd + "here.qvr", "c");
  testing::WriteFileBytes(ProgramDir() + "sub/deep.qvr", "p");
  fs::create_directories(ProgramDir() + "folder.qvr");
  struct Case {
    std::string argument;
    std::string package_file;
  };
  // A leading backslash is still taken as relative to the program's folder, a full path is used as
  // it is, and an argument that names no file gives an empty FPackageFile without an error code of
  // its own.
  const std::vector<Case> cases = {
      {"both.qvr", ProgramDir() + "both.qvr"},
      {"\\both.qvr", ProgramDir() + "both.qvr"},
      {"sub/deep.qvr", ProgramDir() + "sub/deep.qvr"},
      {"here.qvr", cwd + "here.qvr"},
      {cwd + "here.qvr", cwd + "here.qvr"},
      {"missing.qvr", ""},
      {"folder.qvr", ""},
      {"", ""},
  };
  // No server folder: discovery stops at once, after the package and the updater's path.
  installation.RemoveInstallPath(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    SystemDatabase database;
    const InstallationDiscovery found = Discover(database, c.argument);
    EXPECT_EQ(found.outcome.code, 1);
    EXPECT_EQ(found.FPackageFile, c.package_file);
    EXPECT_EQ(found.ExeDir, ProgramDir());
  }
  // The updater's path was recorded even though each of these runs ended with code 1.
  EXPECT_EQ(installation.ReadInstallPath(13), ProgramDir() + "vantrel");
}

TEST_F(InstallationDiscoveryTest, ClientLinesGoIntoTheCatalogueQuery) {
  Installation().ChangeSettings([](Settings& settings) { settings.ClientLines = "A|B"; });
  // A missing system database ends discovery after the query is built.
  Installation().SetDatabasePath("data/missing.fdb");
  SystemDatabase database;
  const InstallationDiscovery found = Discover(database);

  EXPECT_EQ(found.outcome.code, 11);
  EXPECT_EQ(found.FClientLines, (std::vector<std::string>{"A", "B"}));
  // "A|B" becomes "A@B@", whose bytes in hex are 41 40 42 40.
  EXPECT_EQ(found.FCatalogueURL, Installation().CurrentSettings().CatalogueEndpoint + "?client=41404240");
  Installation().WaitForServerCalls(1);
}

}  // namespace
}  // namespace vantrel
