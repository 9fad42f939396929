/*
 * Builds a TestInstallation in each test and hands what it makes to the code that must read it:
 * packages to ArchiveReader, the databases and the catalogue to discovery and evaluation, the
 * endpoints to an HTTP client, and the environment to a child process. Creating an installation
 * replaces the process-wide settings, so AppSettings() means the installation's own while it
 * lives, and its destruction puts the earlier ones back. Readers and clients that depend on it are
 * therefore used inside its lifetime.
 */
#include "common/app/test_installation.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/catalogue_document.h"
#include "app/catalogue_evaluation.h"
#include "app/company_list.h"
#include "app/installation_discovery.h"
#include "platform/firebird/database.h"
#include "platform/firebird/dataset.h"
#include "platform/firebird/transaction.h"
#include "platform/sevenzip/archive_reader.h"
#include "support/cipher/cipher_text.h"
#include "support/config/settings.h"
#include "support/text/text_codec.h"
#include "support/update/update_table.h"

// The test installation is what the end-to-end tests stand on: these check that
// its parts fit the program's own readers.
namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::TestInstallation;

TEST(TestInstallationTest, PackagesOpenWithTheInstallationsLibraryAndTheSettingsPassword) {
  TestInstallation installation;
  // The second member has a folder in its path and a zero byte in its content; the length 4 is
  // given because a plain literal would end at the zero.
  const std::vector<testing::PackageMember> members = {{"BEFORESQL.TXT", "delete from t\r\n"},
                                                       {"scripts/Upgrade.sql", std::string("\xC0\xE1\0x", 4)}};
  // With encrypted headers the list of members also needs the password, otherwise just their
  // contents do, so both kinds are opened.
  for (const bool encrypt_headers : {true, false}) {
    SCOPED_TRACE(encrypt_headers);
    const std::string package = testing::ReadFileBytes(installation.MakePackage("p.qvr", members, encrypt_headers));
    ArchiveReader reader(installation.InstallDir() + "7z.so");
    // Set before Open, since encrypted headers are read there.
    reader.SetPassword(PackagePassword(AppSettings()));  // from the installation's settings
    reader.Open(package);
    ASSERT_EQ(reader.MemberCount(), members.size());
    for (std::uint32_t i = 0; i < members.size(); ++i) {
      std::string content;
      reader.ExtractMember(i, content);
      EXPECT_EQ(reader.MemberPath(i), members[i].path);
      EXPECT_EQ(content, members[i].bytes);
    }
  }
}

TEST(TestInstallationTest, CatalogueAndSystemDatabaseFeedCatalogueEvaluation) {
  TestInstallation installation;
  installation.CreateSystemDatabase({{.module_type = 2, .version = "1.0.0.0", .directory = "127.0.0.1:/x.fdb"},
                                     {.module_type = 3, .version = "5.0.0.0", .directory = "127.0.0.1:/y.fdb"}});
  // The caller holds these three: discovery works on them and the company list then reads the same
  // dataset, so they must live until the evaluation is over.
  fb::Database database;
  fb::Transaction transaction;
  fb::Dataset dataset;
  const InstallationDiscovery found =
      DiscoverInstallation({.executable = installation.InstallDir() + "vantrel", .current_dir = "/"},
                           {database, transaction, dataset}, AppSettings());
  ASSERT_EQ(found.outcome.code, 0) << AnsiToUtf8(found.outcome.last_error);

  const std::string name = "\xCA\xED\xE8\xE3\xE8 & \xEE\xF2\xF7\xE5\xF2\xE8";  // Windows-1251, with an ampersand
  pugi::xml_document catalogue;
  LoadCatalogue(catalogue, installation.MakeCatalogue({
                               {.subid = 2, .version = "1.1.0.0", .id = 7, .name = name,
                                .info_url = "http://127.0.0.1:9/p2.qvr", .changes = {"one", "two"}},
                               {.subid = 3, .version = "4.0.0.0"},
                           }));
  DatasetCompanyList companies(dataset);
  UpdateTable updates;
  const StageOutcome outcome = RunCatalogueEvaluation({.catalogue = catalogue,
                                                       .companies = companies,
                                                       .package_file = "",
                                                       .process_messages = [] {},
                                                       .updates = updates,
                                                       .settings = AppSettings(),
                                                       .site_failure = ""});
  ASSERT_EQ(outcome.code, 0) << AnsiToUtf8(outcome.last_error);
  ASSERT_EQ(updates.Count(), 1u);
  EXPECT_EQ(updates.Current().fSubID, 2);
  EXPECT_EQ(updates.Current().fID, 7);
  EXPECT_EQ(updates.Current().fName, name);
  EXPECT_EQ(updates.Current().fURL, "http://127.0.0.1:9/p2.qvr");
  EXPECT_EQ(updates.Current().fChanges, "one\rtwo");
  // The server call made by discovery may arrive late, so the test waits for it before the
  // installation goes away.
  installation.WaitForServerCalls(1);
}

TEST(TestInstallationTest, VendorServerServesTheCatalogueAndFilesAndRecordsTheLog) {
  TestInstallation installation;
  EXPECT_EQ(AppSettings().CatalogueEndpoint, "http://127.0.0.1:9/update/getupdate.php");
  testing::VendorServer& vendor = installation.StartVendorServer();
  EXPECT_EQ(&installation.StartVendorServer(), &vendor);
  EXPECT_EQ(AppSettings().CatalogueEndpoint, vendor.CatalogueEndpoint());
  // The file is checked as well as the process settings, because a child program is given the
  // file's path in VANTREL_CONFIG.
  EXPECT_EQ(LoadSettings(installation.SettingsFile()).LogEndpoint, vendor.LogEndpoint());

  const std::string base = vendor.CatalogueEndpoint().substr(0, vendor.CatalogueEndpoint().find("/update/"));
  httplib::Client client(base);
  EXPECT_EQ(client.Get("/update/getupdate.php")->status, 404);  // no catalogue yet
  vendor.SetCatalogue("<update/>");
  const auto catalogue = client.Get("/update/getupdate.php?client=4140");
  EXPECT_EQ(catalogue->body, "<update/>");
  const std::string url = vendor.ServeFile("/packages/a.qvr", std::string("7z\0\x01", 4));
  EXPECT_EQ(url, base + "/packages/a.qvr");
  EXPECT_EQ(client.Get("/packages/a.qvr")->body, std::string("7z\0\x01", 4));
  EXPECT_EQ(client.Get("/packages/b.qvr")->status, 404);
  client.Get("/update/logging.php?log=update%20success", {{"User-Agent", "Vantrel"}});

  // The request answered with 404 before SetCatalogue is recorded too, so the one with the query
  // is at index 1. Missing files are recorded likewise.
  ASSERT_EQ(vendor.CatalogueRequests().size(), 2u);
  EXPECT_EQ(vendor.CatalogueRequests()[1].query_value, "4140");
  EXPECT_EQ(vendor.FileRequests(), (std::vector<std::string>{"/packages/a.qvr", "/packages/b.qvr"}));
  ASSERT_EQ(vendor.LogRequests().size(), 1u);
  EXPECT_EQ(vendor.LogRequests()[0].target, "/update/logging.php?log=update%20success");
  EXPECT_EQ(vendor.LogRequests()[0].query_value, "update success");
  EXPECT_EQ(vendor.LogRequests()[0].user_agent, "Vantrel");
}

TEST(TestInstallationTest, ProgramIsCopiedAndRunsWithTheInstallationsEnvironment) {
  TestInstallation installation;
  const std::string program = installation.InstallProgram(installation.InstallDir());
  // file_size follows links, so a link to the program would pass the size check; this rules it
  // out.
  EXPECT_FALSE(fs::is_symlink(program));
  EXPECT_EQ(fs::file_size(program), fs::file_size(VANTREL_PROGRAM_PATH));
  EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);

  // A shell takes the program's place, so that the child can print the variables and folder it was
  // given. Exit status 3 shows that a nonzero status comes back unchanged.
  const testing::ChildResult run = installation.RunProgram(
      "/bin/sh", {"-c", "printf '%s|%s|%s|%s' \"$VANTREL_REGISTRY\" \"$VANTREL_CONFIG\" \"$VANTREL_UI\" \"$(pwd)\"; exit 3"},
      installation.Root().string());
  EXPECT_EQ(run.status, 3);
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.output, installation.RegistryFile() + "|" + installation.SettingsFile() + "|console|" +
                            installation.Root().string());
}

TEST(TestInstallationTest, DestructionPutsTheProcessSettingsBack) {
  const std::string before = AppSettings().CipherKey;
  {
    // The block ends the installation before the last check.
    TestInstallation installation;
    EXPECT_NE(AppSettings().CipherKey, before);
    EXPECT_EQ(std::getenv("VANTREL_REGISTRY"), installation.RegistryFile());
  }
  EXPECT_EQ(AppSettings().CipherKey, before);
}

}  // namespace
}  // namespace vantrel
