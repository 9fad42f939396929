#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/net/vendor_server.h"
#include "common/platform/firebird_fixture.h"
#include "common/support/child_process.h"
#include "common/support/temp_folder.h"
#include "support/config/settings.h"

namespace vantrel::testing {

// One row of the system database's list of company databases.
struct CompanyRow {
  int module_type = 0;    // MODULETYPE
  std::string version{};    // VER1
  std::string directory{};  // DIRECTORY: the company database's connection string
  int exist = 1;          // EXIST: only rows with 1 are the installation's
};

// One call of the stand-in application server.
struct ServerCall {
  std::string arguments;  // as it received them, joined with blanks ("quit", "start min")
  std::string working_dir;
};

// The arguments of `calls` without their order: each call is recorded by a process
// of its own that the launcher does not wait for, so two calls made close together
// ("quit" and "start min" of a run that fails early) may be recorded either way round.
std::multiset<std::string> ArgumentsOf(const std::vector<ServerCall>& calls);

// One member of an update package.
struct PackageMember {
  std::string path;   // inside the archive, "/" between folders
  std::string bytes;
};

// A product of a catalogue. Only the elements with a value are written, in the
// order of the fields (subid and version always).
struct CatalogueProduct {
  int subid = 0;
  std::string version{};
  std::string required{};
  std::optional<int> id{};
  std::string name{};          // Windows-1251
  std::string last_release{};  // YYYYMMDD
  std::string info_url{};
  std::vector<std::string> changes{};  // Windows-1251 lines
};

// An installation of the suite in a temporary folder, for tests of the run and
// of the built program:
//   - the server's folder (InstallDir) with the stand-in server Halvard.exe, which
//     records its calls; its configuration file Halvard.ini; libfbclient.so and
//     7z.so linked to the system's libraries; data/ for databases;
//   - a registry store with InstallPath0 = InstallDir();
//   - a settings file with a cipher key, package password and endpoints of the
//     installation's own (endpoints refuse connections until StartVendorServer).
// While it exists, VANTREL_REGISTRY and VANTREL_CONFIG name its files and
// AppSettings() holds its settings; the destructor puts back what was there and
// drops the databases it created. One at a time per process. Databases are slow
// to create, so none is made until a test asks.
class TestInstallation {
 public:
  static constexpr char kServerExe[] = "Halvard.exe";
  static constexpr char kServerIni[] = "Halvard.ini";

  TestInstallation();
  ~TestInstallation();
  TestInstallation(const TestInstallation&) = delete;
  TestInstallation& operator=(const TestInstallation&) = delete;

  // Puts the server's folder, the registry and the settings back as the
  // constructor laid them, and forgets the server's calls, so that tests can
  // share one installation. Databases stay; the configuration names the system
  // database when there is one.
  void Restore();

  // Everything lives below Root(); tests may put files of their own there.
  const std::filesystem::path& Root() const { return root_.path(); }
  std::string InstallDir() const;  // ends with "/"
  std::string DataDir() const;     // InstallDir() + "data/"
  std::string ServerExePath() const { return InstallDir() + kServerExe; }
  std::string ServerIniPath() const { return InstallDir() + kServerIni; }

  // Registry store. Values named "InstallPath" + module type, written anew
  // (values the program wrote itself are dropped by a change).
  std::string RegistryFile() const;
  void SetInstallPath(int module_type, const std::string& text);
  void RemoveInstallPath(int module_type);
  // What the store holds now (the program writes InstallPath13).
  std::string ReadInstallPath(int module_type) const;

  // The server's configuration file: [Database] Path. CreateSystemDatabase sets it
  // to the database's local path; tests set any text.
  void SetDatabasePath(const std::string& text);
  // The stand-in server's calls so far; the launcher does not wait for them, so
  // WaitForServerCalls waits until `count` have arrived or `timeout` passed.
  std::vector<ServerCall> ServerCalls() const;
  std::vector<ServerCall> WaitForServerCalls(std::size_t count,
                                             std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

  // The system database DataDir() + "system.fdb" with GETBASEYEARSDIRECTORY
  // holding `rows`; the server's configuration names it. Once per installation.
  const testing::TempDatabase& CreateSystemDatabase(const std::vector<CompanyRow>& rows);
  // An empty WIN1251 database DataDir() + name + ".fdb"; its connection string
  // is "127.0.0.1:" + File().
  const testing::TempDatabase& CreateCompanyDatabase(const std::string& name);

  // Settings, as written to SettingsFile() and installed with UseSettings.
  std::string SettingsFile() const;
  const Settings& CurrentSettings() const { return settings_; }
  void ChangeSettings(const std::function<void(Settings&)>& change);
  // The package password that the settings' PackagePasswordText enciphers.
  static std::string PackagePassword();

  // The loopback vendor server; started on the first call, and the settings'
  // CatalogueEndpoint and LogEndpoint then point at it.
  VendorServer& StartVendorServer();

  // A package Root()/packages/<name> with `members`, encrypted with
  // PackagePassword(); gives its path.
  std::string MakePackage(const std::string& name, const std::vector<PackageMember>& members,
                          bool encrypt_headers = true);
  // A catalogue (Windows-1251 declared) with the vendor element, whose key is
  // `format_key` enciphered under the settings' key, and `products`.
  std::string MakeCatalogue(const std::vector<CatalogueProduct>& products,
                            const std::string& format_key = "1.0.0.0") const;

  // A copy of the built program in `folder` (created when missing) as `name`;
  // gives its path. A copy, not a link: the program finds its own folder
  // through the link's target.
  std::string InstallProgram(const std::string& folder, const std::string& name = "vantrel") const;
  // Runs a program of the installation in `current_dir` with the console host;
  // the installation's registry and settings reach it through the environment.
  ChildResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& current_dir,
                         std::chrono::milliseconds timeout = std::chrono::seconds(120)) const;

 private:
  std::string ServerCallsFile() const;
  void WriteRegistry() const;
  void WriteSettings();

  TempFolder root_;
  std::map<int, std::string> install_paths_;
  Settings settings_;
  Settings saved_settings_;
  std::optional<std::string> saved_registry_;
  std::optional<std::string> saved_config_;
  std::unique_ptr<VendorServer> vendor_server_;
  std::string system_database_file_;
  std::vector<std::unique_ptr<testing::TempDatabase>> databases_;  // dropped before root_ goes
};

}  // namespace vantrel::testing
