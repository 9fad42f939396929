#include "app/installation_discovery.h"

#include <filesystem>

#include "app/installation_paths.h"
#include "app/module_table.h"
#include "platform/firebird/database.h"
#include "platform/firebird/dataset.h"
#include "platform/firebird/transaction.h"
#include "platform/launcher.h"
#include "platform/registry_helpers.h"
#include "support/config/ini_file.h"
#include "support/config/settings.h"
#include "support/files/relative_path.h"
#include "support/locale/locale_setup.h"
#include "support/text/database_path.h"
#include "support/text/query_encoding.h"

namespace vantrel {
namespace {

// The updater's own module type, under which it records where it lives.
constexpr int kUpdaterModuleType = 13;
constexpr int kServerModuleType = 0;

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The package named on the command line: beside the program first, then in the
// current folder; an argument that names no file is dropped.
std::string ResolvePackageFile(const std::string& argument, const std::string& exe_dir,
                               const std::string& current_dir) {
  if (argument.empty()) return {};
  const std::string beside_program = ExpandRelativePath(argument, exe_dir);
  if (IsFile(beside_program)) return beside_program;
  const std::string in_current_dir =
      argument.starts_with('/') ? argument : WithTrailingDelimiter(current_dir) + argument;
  if (IsFile(in_current_dir)) return in_current_dir;
  return {};
}

// The server's executable with ".ini" in place of its extension, found
// whatever the letter case.
std::string ServerIniFor(const std::string& server_exe) {
  const std::filesystem::path exe(server_exe);
  return FileInFolder(FolderOf(server_exe), exe.stem().string() + ".ini");
}

// The configured path of the system database, made absolute against the
// installation folder when it is a relative local path. Connection strings that
// name a host are left alone: their path belongs to that host. A path with a
// drive letter is absolute on the Windows machine it was written for; it stays
// as it is and is then missing here.
std::string ResolveSystemDatabasePath(const std::string& configured, const std::string& install_dir) {
  int kind = -1;
  std::string host, file;
  const bool local = ParseDatabasePath(configured, kind, host, file) && kind == 0;
  if (local && configured.find(':') == std::string::npos) return ExpandRelativePath(configured, install_dir);
  return configured;
}

void ConnectSystemDatabase(const InstallationDiscovery& found, const SystemDatabaseObjects& objects,
                           const Settings& settings) {
  fb::Database& database = objects.FBDatabase;
  database.SetDatabaseName(found.FSystemDatabase);
  database.SetLibraryName(found.FClientLibrary);
  database.SetSQLDialect(3);
  database.DBParams().Clear();
  database.DBParams().SetValue("user_name", "SYSDBA");
  database.DBParams().SetValue("password", settings.AdministratorPassword);
  database.DBParams().SetValue("lc_ctype", "WIN1251");
  database.Open();

  fb::Transaction& transaction = objects.trInfo;
  transaction.SetDefaultDatabase(&database);
  transaction.TRParams().Clear();
  for (const char* line : {"read", "nowait", "rec_version", "read_committed"}) transaction.TRParams().Add(line);
  transaction.SetTimeoutAction(fb::TransactionAction::Rollback);
  transaction.StartTransaction();
}

void OpenCompanyList(const SystemDatabaseObjects& objects) {
  fb::Dataset& dataset = objects.dsetVers;
  dataset.SetDatabase(&objects.FBDatabase);
  dataset.SetTransaction(&objects.trInfo);
  dataset.SetSQL(kCompanyListQuery);
  dataset.Prepare();
  dataset.Open();
}

// Discovery proper. Leaves `step` at the failing sub-step, or at 0 on success.
void Discover(InstallationDiscovery& found, const SystemDatabaseObjects& objects, const Settings& settings,
              bool look_only, int& step) {
  found.FInstallDir = WithTrailingDelimiter(ReadInstallPath(InstallPathValueName(kServerModuleType)));
  step = 1;
  if (found.FInstallDir.empty()) return;

  const std::string& dir = found.FInstallDir;
  found.FServerExe = FileInFolder(dir, std::string(ModuleExecutable(kServerModuleType)));
  found.FUpdateDir = dir + "update/";
  found.FClientLibrary = FileInFolder(dir, kClientLibraryName);
  found.FArchiveLibrary = FileInFolder(dir, kArchiveLibraryName);
  step = 2;
  if (!IsFile(found.FServerExe) || !IsFile(found.FClientLibrary) || !IsFile(found.FArchiveLibrary)) {
    found.FServerExe.clear();
    return;
  }

  if (!look_only) {
    // A second run would restart the server under the first, and undo its
    // restores: it ends here, before it asks the server for anything.
    step = kAnotherRunHoldsTheInstallation;
    std::optional<RunLock> lock = RunLock::TryTake(dir);
    if (!lock) {
      found.FServerExe.clear();
      return;
    }
    found.run_lock = std::make_shared<const RunLock>(std::move(*lock));
    // The server must not hold the databases while they are updated. It is not
    // waited for: it closes its connections itself.
    LaunchProgram(found.FServerExe, "quit", dir);
  }

  found.FServerIni = ServerIniFor(found.FServerExe);
  step = 3;
  if (!IsFile(found.FServerIni)) return;

  IniFile ini;
  ini.Load(found.FServerIni);
  found.FSystemDatabase = ini.Read("Database", "Path").value_or("");
  step = 6;
  if (found.FSystemDatabase.empty()) return;

  step = 7;
  found.FSystemDatabase = ResolveSystemDatabasePath(found.FSystemDatabase, dir);
  found.FClientLines = SplitClientLines(settings.ClientLines);
  found.FCatalogueURL = CatalogueQueryURL(settings.CatalogueEndpoint, found.FClientLines);

  step = 10;
  int kind = -1;
  std::string host, file;
  if (!ParseDatabasePath(found.FSystemDatabase, kind, host, file)) return;

  step = 11;
  switch (kind) {
    case 0:
      if (!IsFile(file)) return;
      // Always through the local server, never the embedded engine.
      found.FSystemDatabase = "127.0.0.1:" + file;
      break;
    case 1:
    case 2:
      found.FSystemDatabase = file;
      break;
    default:
      if (IsThisMachine(host) && !IsFile(file)) return;
      break;
  }

  step = 12;
  ConnectSystemDatabase(found, objects, settings);
  step = 13;
  OpenCompanyList(objects);
  step = 0;
}

}  // namespace

std::vector<std::string> SplitClientLines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::string::size_type start = 0;
  for (auto bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
    lines.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::string CatalogueQueryURL(const std::string& endpoint, const std::vector<std::string>& client_lines) {
  if (client_lines.empty()) return endpoint;
  std::string joined;
  for (const auto& line : client_lines) {
    joined += line;
    joined += '@';
  }
  return endpoint + "?client=" + EncodeQueryValue(joined);
}

InstallationDiscovery DiscoverInstallation(const DiscoveryRequest& request, const SystemDatabaseObjects& objects,
                                           const Settings& settings) {
  InstallationDiscovery found;
  found.ExeDir = FolderOf(request.executable);
  found.FPackageFile = ResolvePackageFile(request.package_argument, found.ExeDir, request.current_dir);
  found.FCatalogueURL = settings.CatalogueEndpoint;
  found.outcome = RunStageBody(kDiscoveryCodeBase, [&](int& step) {
    // A registry store that fails while being written ends the run with code 0
    // and its message, like any failure before the server's folder is known.
    if (!request.look_only) WriteInstallPath(InstallPathValueName(kUpdaterModuleType), request.executable);
    SetupLocale(false);
    Discover(found, objects, settings, request.look_only, step);
  });
  return found;
}

}  // namespace vantrel
