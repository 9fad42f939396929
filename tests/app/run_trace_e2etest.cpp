// The trace of a whole run of the built program: what it holds, what it must
// never hold, and that nothing is written without asking for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/support/folder_snapshot.h"
#include "common/app/test_installation.h"
#include "common/support/scoped_environment.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::ChildResult;
using testing::ReadFileBytes;
using testing::TestInstallation;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The texts that must never reach a trace, as the settings and the package hold them.
std::vector<std::string> Secrets(const TestInstallation& installation) {
  // The last two are literals the tests plant themselves: client-secret as the ClientLines
  // setting, token-secret as a statement's password and as a query value. No entry may be empty,
  // since Contains finds an empty text in every trace.
  const Settings& settings = installation.CurrentSettings();
  return {settings.AdministratorPassword, settings.CipherKey, settings.PackagePasswordText,
          TestInstallation::PackagePassword(), "client-secret", "token-secret"};
}

class RunTraceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    company_ = installation_.CreateCompanyDatabase("company").Connection();
    installation_.CreateSystemDatabase({{.module_type = 2, .version = "1.0.0.0", .directory = company_}});
    fb::Database database;
    testing::ConfigureDatabase(database, company_);
    database.Open();
    testing::ExecSql(database, "create table SEEN (A integer)");
    testing::WriteFileBytes(installation_.InstallDir() + "Tillora.exe", "Tillora 1.0");
    program_ = installation_.InstallProgram(ProgramDir());
  }

  std::string ProgramDir() const { return (installation_.Root() / "program").string() + "/"; }

  TestInstallation installation_;
  std::string company_;
  std::string program_;
};

TEST_F(RunTraceTest, AWholeRunIsTracedStepByStepWithoutSecrets) {
  const std::string catalogue = installation_.MakeCatalogue({{.subid = 2, .version = "2.1.0.0"}});
  // One member for each kind of handling the trace names: the catalogue, the initial and final
  // statements, the module's executable, and a file that stays in the package.
  const std::string package = installation_.MakePackage(
      "p.qvr", {{"UPDATE.XML", catalogue},
                {"BEFORESQL.TXT", "insert into SEEN values (1)\r\n"},
                {"AFTERSQL.TXT", "create user TRACE_TEST_USER password 'token-secret'\r\n"},
                {"Tillora.exe", "Tillora 2.1"},
                {"readme.txt", "read me"}});
  const std::string trace_file = (installation_.Root() / "trace.log").string();
  const ChildResult result = installation_.RunProgram(program_, {"--trace", trace_file, package}, ProgramDir());
  // The final statement fails for want of rights or succeeds: either way it is traced.
  const std::string trace = ReadFileBytes(trace_file);
  // Each text is looked for anywhere in the trace, so their order is not checked. The blank after
  // a state number keeps "state 1 " from matching a state such as 10. The password statement is
  // expected with * in place of its value.
  for (const char* line : {"vantrel " VANTREL_VERSION " started in ", "discovery: updater folder ",
                           "LoadingXML::1::", "LoadingXML::3::UPDATE.XML", "state 1 ", "state 0 ", "state 2 ",
                           "state 3 ", "package  2.1.0.0 for module type 2 from ", "state 4 ",
                           "installing an unsigned package for module type 2 version 2.1.0.0: no trusted key is set",
                           "member BEFORESQL.TXT: initial statements, 1 lines",
                           "member AFTERSQL.TXT: final statements, 1 lines",
                           "member Tillora.exe: module executable, installed into ",
                           "member readme.txt: left in the package", "state 8 ",
                           "statement done in ", " ms: insert into SEEN values (1)",
                           " ms: create user TRACE_TEST_USER password *", "state 9 ",
                           "starting the server again: "}) {
    EXPECT_TRUE(Contains(trace, line)) << line << "\n" << trace;
  }
  EXPECT_TRUE(Contains(trace, "HTTP GET " + installation_.CurrentSettings().LogEndpoint + "?log=")) << trace;
  for (const std::string& secret : Secrets(installation_)) EXPECT_FALSE(Contains(trace, secret)) << secret;
  EXPECT_TRUE(Contains(result.output, "[")) << result.output;
  fs::remove(installation_.InstallDir() + "Tillora.tmp");

  // Without the option, the program writes no trace anywhere.
  installation_.Restore();
  const auto untraced = [] (const std::string& path) { return path.ends_with(".fdb"); };
  // Taken after Restore and before the run, so files that are already there do not count as
  // written by it. Database files are skipped.
  const testing::FolderSnapshot before = testing::TakeFolderSnapshot(installation_.Root(), untraced);
  installation_.RunProgram(program_, {package}, ProgramDir());
  // A new file is allowed as long as it does not hold the state line that a trace has.
  for (const auto& [path, bytes] : testing::TakeFolderSnapshot(installation_.Root(), untraced))
    EXPECT_TRUE(before.contains(path) || !Contains(bytes, "state 1 ")) << path;
}

TEST_F(RunTraceTest, TheEnvironmentNamesTheFileAndAddressesLoseTheirQueryValues) {
  installation_.ChangeSettings([](Settings& settings) { settings.ClientLines = "client-secret"; });
  auto& vendor = installation_.StartVendorServer();
  const std::string package = installation_.MakePackage("site.qvr", {{"Tillora.exe", "Tillora 2.2"}});
  // The query part is added after serving, so the file is stored under the plain path while the
  // catalogue hands out the address with the token.
  const std::string address = vendor.ServeFile("/packages/site.qvr", ReadFileBytes(package)) + "?token=token-secret";
  vendor.SetCatalogue(installation_.MakeCatalogue({{.subid = 2, .version = "2.2.0.0", .info_url = address}}));

  const std::string trace_file = (installation_.Root() / "env-trace.log").string();
  const ChildResult result = [&] {
    const testing::ScopedEnvironment trace("VANTREL_TRACE", trace_file);
    // With no package named, the run takes the catalogue and then the package from the vendor
    // server.
    return installation_.RunProgram(program_, {}, ProgramDir());
  }();
  EXPECT_EQ(result.status, 0) << result.output;
  // SetUp wrote Tillora 1.0 here, so the new bytes show that the download was installed.
  EXPECT_EQ(ReadFileBytes(installation_.InstallDir() + "Tillora.exe"), "Tillora 2.2");

  const std::string trace = ReadFileBytes(trace_file);
  EXPECT_TRUE(Contains(trace, installation_.CurrentSettings().CatalogueEndpoint + "?client=*")) << trace;
  EXPECT_TRUE(Contains(trace, "HTTP GET " + address.substr(0, address.find('?')) + "?token=*")) << trace;
  EXPECT_TRUE(Contains(trace, "downloaded ")) << trace;
  EXPECT_TRUE(Contains(trace, "member Tillora.exe: module executable, installed into ")) << trace;
  for (const std::string& secret : Secrets(installation_)) EXPECT_FALSE(Contains(trace, secret)) << secret;
}

}  // namespace
}  // namespace vantrel
