// Whole runs of the built program over a test installation: a package named on
// the command line, and packages the catalogue names on the vendor's site.
#include <gtest/gtest.h>

#include <set>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/app/test_installation.h"
#include "support/config/ini_file.h"

namespace vantrel {
namespace {

using testing::CatalogueProduct;
using testing::ChildResult;
using testing::ReadFileBytes;
using testing::TestInstallation;
using testing::WriteFileBytes;

TEST(PackageRun, PackagesFromDiskOrTheSiteReplaceTheInstalledExecutable) {
  struct Case {
    const char* name;
    // Prepares the packages; gives the program's arguments.
    std::function<std::vector<std::string>(TestInstallation&)> arrange;
    std::vector<std::string> downloads;
    const char* installed;  // Tillora.exe afterwards
  };
  const std::vector<Case> cases = {
      {"a package named on the command line",
       [](TestInstallation& installation) {
         const std::string catalogue = installation.MakeCatalogue({{.subid = 2, .version = "2.1.0.0"}});
         return std::vector<std::string>{installation.MakePackage(
             "p.qvr", {{"UPDATE.XML", catalogue}, {"Tillora.exe", "Tillora 2.1"}})};
       },
       {}, "Tillora 2.1"},
      {"two packages from the catalogue's info-url",
       [](TestInstallation& installation) {
         auto& vendor = installation.StartVendorServer();
         const auto serve = [&](const std::string& name, const char* content) {
           const std::string package = installation.MakePackage(name, {{"Tillora.exe", content}});
           return vendor.ServeFile("/packages/" + name, ReadFileBytes(package));
         };
         vendor.SetCatalogue(installation.MakeCatalogue(
             {{.subid = 2, .version = "2.2.0.0", .info_url = serve("second.qvr", "Tillora 2.2")},
              {.subid = 2, .version = "2.1.0.0", .info_url = serve("first.qvr", "Tillora 2.1")}}));
         return std::vector<std::string>{};
       },
       {"/packages/first.qvr", "/packages/second.qvr"}, "Tillora 2.2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestInstallation installation;
    auto& vendor = installation.StartVendorServer();
    installation.CreateSystemDatabase({{.module_type = 2, .version = "1.0.0.0", .directory = "127.0.0.1:/none.fdb"}});
    const std::string tillora = installation.InstallDir() + "Tillora.exe";
    WriteFileBytes(tillora, "installed Tillora");
    const std::vector<std::string> arguments = c.arrange(installation);
    const std::string program_dir = (installation.Root() / "program").string();
    const ChildResult result =
        installation.RunProgram(installation.InstallProgram(program_dir), arguments, program_dir);

    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("] Актуализирането завърши успешно!"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("[Грешка]"), std::string::npos) << result.output;
    std::vector<std::string> logs;
    for (const auto& request : vendor.LogRequests()) logs.push_back(request.query_value);
    EXPECT_EQ(logs, std::vector<std::string>{"update success"});
    EXPECT_EQ(vendor.FileRequests(), c.downloads);

    EXPECT_EQ(ReadFileBytes(tillora), c.installed);
    EXPECT_EQ(ReadFileBytes(installation.InstallDir() + "Tillora.tmp"), "installed Tillora");
    IniFile ini;
    ASSERT_TRUE(ini.Load(installation.ServerIniPath()));
    EXPECT_EQ(ini.Keys("DeleteFiles"), std::vector<std::string>{"FileName1"});
    EXPECT_EQ(ini.Read("DeleteFiles", "FileName1"), installation.InstallDir() + "Tillora.tmp");

    const auto calls = installation.WaitForServerCalls(2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(testing::ArgumentsOf(calls), (std::multiset<std::string>{"quit", "start min"}));
  }
}

}  // namespace
}  // namespace vantrel
