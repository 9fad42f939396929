// Whole runs of the built program over a test installation: a package named on
// the command line, and packages the catalogue names on the vendor's site.
#include <gtest/gtest.h>

#include <set>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/app/test_installation.h"
#include "common/support/scoped_environment.h"
#include "support/config/ini_file.h"

namespace vantrel {
namespace {

using testing::CatalogueProduct;
using testing::ChildResult;
using testing::ReadFileBytes;
using testing::ScopedEnvironment;
using testing::TestInstallation;
using testing::WriteFileBytes;

TEST(PackageRun, PackagesFromDiskOrTheSiteReplaceTheInstalledExecutable) {
  struct Case {
    const char* name;
    // Prepares the packages; gives the program's arguments.
    std::function<std::vector<std::string>(TestInstallation&)> arrange;
    std::vector<std::string> downloads;
    const char* installed;  // Tillora.exe afterwards
    std::vector<std::string> versions;  // of the packages, in the order they are installed
  };
  const std::vector<Case> cases = {
      {"a package named on the command line",
       [](TestInstallation& installation) {
         const std::string catalogue = installation.MakeCatalogue({{.subid = 2, .version = "2.1.0.0"}});
         return std::vector<std::string>{installation.MakePackage(
             "p.qvr", {{"UPDATE.XML", catalogue}, {"Tillora.exe", "Tillora 2.1"}})};
       },
       {}, "Tillora 2.1", {"2.1.0.0"}},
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
       {"/packages/first.qvr", "/packages/second.qvr"}, "Tillora 2.2", {"2.1.0.0", "2.2.0.0"}},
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
    // Each package is said to the vendor to go in unsigned: no key is trusted.
    std::vector<std::string> expected_logs;
    for (const std::string& version : c.versions)
      expected_logs.push_back("installing an unsigned package for module type 2 version " + version +
                              ": no trusted key is set, nothing of it is checked");
    expected_logs.push_back("update success");
    EXPECT_EQ(logs, expected_logs);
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

// The files an install was writing when its program was killed.
std::size_t StagedFilesIn(std::initializer_list<std::string> folders) {
  std::size_t count = 0;
  for (const auto& folder : folders) {
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      count += entry.path().filename().string().find(".vantrel-") != std::string::npos;
    }
  }
  return count;
}

// The program killed before each system call by which it renames or links a
// file (its own, not those of the programs it starts): the executable's name always names a complete file, the old one or the new, and
// the next run completes the update and removes what the killed one was
// writing. The ".tmp" keeps the old executable and is listed once.
TEST(PackageRun, KilledAtAnyStepOfAnInstallTheExecutableIsWholeAndTheNextRunTidiesUp) {
  TestInstallation installation;
  installation.StartVendorServer();
  installation.CreateSystemDatabase({{.module_type = 2, .version = "1.0.0.0", .directory = "127.0.0.1:/none.fdb"}});
  const std::string old_bytes(1 << 20, 'o'), new_bytes(1 << 20, 'n');
  const std::string package = installation.MakePackage(
      "p.qvr", {{"UPDATE.XML", installation.MakeCatalogue({{.subid = 2, .version = "2.1.0.0"}})},
                {"Tillora.exe", new_bytes}});
  const std::string program_dir = (installation.Root() / "program").string();
  const std::string program = installation.InstallProgram(program_dir);
  const std::string tillora = installation.InstallDir() + "Tillora.exe";
  const std::string aside = installation.InstallDir() + "Tillora.tmp";
  const std::string update_dir = installation.InstallDir() + "update";
  const std::string calls = "link,linkat,rename,renameat,renameat2";

  // A sanitizer build's leak check cannot run here: it traces the program, which
  // strace already does, and in the runs after a kill its tracer faults on a
  // garbage range of dynamic TLS. The other runs of the program check for leaks.
  const ScopedEnvironment no_leak_check("ASAN_OPTIONS", "detect_leaks=0");
  std::size_t most_left = 0;
  for (int kill_at = 1;; ++kill_at) {
    ASSERT_LT(kill_at, 40) << "the run never got through";
    SCOPED_TRACE("killed at call " + std::to_string(kill_at));
    installation.Restore();
    WriteFileBytes(tillora, old_bytes);
    const ChildResult killed = installation.RunProgram(
        "strace", {"-qq", "-o", "/dev/null", "-e", "trace=" + calls, "-e",
                   "inject=" + calls + ":signal=SIGKILL:when=" + std::to_string(kill_at), program, package},
        program_dir);
    ASSERT_TRUE(std::filesystem::is_regular_file(tillora)) << "the executable's name names nothing";
    const std::string left = ReadFileBytes(tillora);
    EXPECT_TRUE(left == old_bytes || left == new_bytes) << left.size() << " bytes";
    if (killed.status == 0) break;  // no such call was left to kill it at
    most_left = std::max(most_left, StagedFilesIn({installation.InstallDir(), update_dir}));

    const ChildResult next = installation.RunProgram(program, {package}, program_dir);
    EXPECT_EQ(next.status, 0) << next.output;
    EXPECT_EQ(ReadFileBytes(tillora), new_bytes);
    EXPECT_EQ(ReadFileBytes(aside), old_bytes);
    IniFile ini;
    ASSERT_TRUE(ini.Load(installation.ServerIniPath()));
    EXPECT_EQ(ini.Keys("DeleteFiles"), std::vector<std::string>{"FileName1"});
    EXPECT_EQ(ini.Read("DeleteFiles", "FileName1"), aside);
    EXPECT_EQ(StagedFilesIn({installation.InstallDir(), update_dir}), 0u);
  }
  EXPECT_GT(most_left, 0u);  // a killed run did leave its new executable behind
}

// A package named on the command line is read once in a run: catalogue loading
// maps the file, and the update takes its bytes from that mapping.
TEST(PackageRun, APackageNamedOnTheCommandLineIsOpenedOnce) {
  TestInstallation installation;
  installation.StartVendorServer();
  installation.CreateSystemDatabase({{.module_type = 2, .version = "1.0.0.0", .directory = "127.0.0.1:/none.fdb"}});
  const std::string package = installation.MakePackage(
      "p.qvr", {{"UPDATE.XML", installation.MakeCatalogue({{.subid = 2, .version = "2.1.0.0"}})},
                {"Tillora.exe", "Tillora 2.1"}});
  const std::string program_dir = (installation.Root() / "program").string();
  const std::string opens = (installation.Root() / "opens.txt").string();
  // A sanitizer build's leak check traces the program, which strace already does.
  const ScopedEnvironment no_leak_check("ASAN_OPTIONS", "detect_leaks=0");
  const ChildResult result = installation.RunProgram(
      "strace", {"-f", "-qq", "-o", opens, "-e", "trace=open,openat,openat2", "-e", "signal=none", "-P", package,
                 installation.InstallProgram(program_dir), package},
      program_dir);
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(ReadFileBytes(installation.InstallDir() + "Tillora.exe"), "Tillora 2.1");
  const std::string trace = ReadFileBytes(opens);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 1) << trace;
}

}  // namespace
}  // namespace vantrel
