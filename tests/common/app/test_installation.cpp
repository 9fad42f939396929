/*
 * Builds a throwaway installation on disk for tests and takes it away again. The members
 * install_paths_ and settings_ hold the wanted state; the registry store and the settings file are
 * rewritten whole from them after a change, and Restore resets both before rewriting. The settings
 * also reach this process through UseSettings, while a program started by RunProgram learns the
 * same file names from its environment. Calls to the application server come back the other way: a
 * shell script appends them to a text file, which ServerCalls parses.
 */
#include "common/app/test_installation.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <thread>

#include "app/module_table.h"
#include "common/support/seven_zip_tool.h"
#include "platform/firebird/database.h"
#include "platform/registry_helpers.h"
#include "platform/registry_store.h"
#include "support/cipher/cipher_text.h"
#include "support/config/ini_file.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

// The installation's own cipher key and package password, unlike the product's.
constexpr char kCipherKey[] = "0F1E2D3C4B5A69788796A5B4C3D2E1F0";
// MakePackage encrypts with this text and Restore enciphers it into the settings, so the two must
// stay the same for a package to open.
constexpr char kPackagePassword[] = "Vantrel-Test-Pass1";
// The discard port: nothing listens, so a request is refused at once and no
// test reaches outside the machine.
constexpr char kNowhere[] = "http://127.0.0.1:9";

// An unset variable gives nullopt and an empty one gives "", so RestoreEnvironment can tell which
// of the two to put back.
std::optional<std::string> Environment(const char* name) {
  const char* value = getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void RestoreEnvironment(const char* name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

// Doubles each apostrophe so that it does not end the SQL literal: O'Neil becomes 'O''Neil'.
std::string SqlText(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

// Escapes in one pass over the input, so the ampersand of an entity just added is not escaped
// again: a<b&c becomes a&lt;b&amp;c. Quotes stay as they are, which is enough for element content
// but not for an attribute. Other bytes pass through unchanged.
std::string XmlText(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// Only the text is escaped; the name goes in as it is and must be a legal tag.
std::string Element(const std::string& name, const std::string& text) {
  return "<" + name + ">" + XmlText(text) + "</" + name + ">";
}

// The id is tested for presence, not for zero, so an id of 0 is still written. An empty string
// counts as no value.
std::string ProductXml(const CatalogueProduct& product) {
  std::string xml = "<product>" + Element("subid", std::to_string(product.subid)) + Element("version", product.version);
  if (!product.required.empty()) xml += Element("required", product.required);
  if (product.id) xml += Element("id", std::to_string(*product.id));
  if (!product.name.empty()) xml += Element("name", product.name);
  if (!product.last_release.empty()) xml += Element("last-release", product.last_release);
  if (!product.info_url.empty()) xml += Element("info-url", product.info_url);
  if (!product.changes.empty()) {
    xml += "<changes>";
    for (const auto& line : product.changes) xml += Element("line", line);
    xml += "</changes>";
  }
  return xml + "</product>";
}

// The application server's stand-in: it records each call and ends.
std::string ServerScript(const std::string& record_file) {
  // "$*" joins the arguments with blanks, and pwd -P gives the folder with links resolved, to
  // which a "/" is added. A call with start min in /tmp/t/server leaves "start min", a tab and
  // "/tmp/t/server/". Appending creates the file when it is missing.
  return "#!/bin/sh\nprintf '%s\\t%s/\\n' \"$*\" \"$(pwd -P)\" >> '" + record_file + "'\n";
}

}  // namespace

// The process's settings and both variables are saved in the initializer list, before the body
// changes them.
TestInstallation::TestInstallation()
    : saved_settings_(AppSettings()),
      saved_registry_(Environment("VANTREL_REGISTRY")),
      saved_config_(Environment("VANTREL_CONFIG")) {
  // The database server may run as another user: it must reach data/ and write there.
  fs::permissions(Root(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  // Creates the server's folder too, as data/ lies inside it. Restore iterates over that folder
  // and would throw if it did not exist.
  fs::create_directories(DataDir());
  // Set by a call of its own because the mode a new folder gets is cut down by the umask.
  fs::permissions(DataDir(), fs::perms::all);
  setenv("VANTREL_REGISTRY", RegistryFile().c_str(), 1);
  setenv("VANTREL_CONFIG", SettingsFile().c_str(), 1);
  Restore();
}

void TestInstallation::Restore() {
  for (const auto& entry : fs::directory_iterator(InstallDir())) {
    // A link is removed without touching its target, so the system's libraries survive. data/
    // stays because the databases in databases_ have their files there.
    if (entry.path().filename() != "data") fs::remove_all(entry.path());
  }
  WriteFileBytes(ServerExePath(), ServerScript(ServerCallsFile()));
  fs::permissions(ServerExePath(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
  // Laid before SetDatabasePath, which loads this file. Without a system database the section
  // stays without a Path, and a text that a test had set is gone.
  WriteFileBytes(ServerIniPath(), "[Database]\r\n");
  if (!system_database_file_.empty()) SetDatabasePath(system_database_file_);
  // create_symlink fails on an existing name, so both links rely on the clearing above.
  fs::create_symlink(testing::kClientLibraryPath, InstallDir() + "libfbclient.so");
  fs::create_symlink(kArchiveLibraryPath, InstallDir() + "7z.so");
  fs::remove(ServerCallsFile());

  // Replaces the whole map, so paths added for other module types disappear and a removed entry
  // for type 0 comes back.
  install_paths_ = {{0, InstallDir()}};
  WriteRegistry();

  // Starts from the defaults so that a field not set below also loses what a test gave it.
  settings_ = Settings{};
  settings_.AdministratorPassword = testing::TestPassword();
  // A vendor server that is already running is kept, with its catalogue, files and recorded
  // requests; the endpoints keep pointing at it.
  settings_.CatalogueEndpoint = (vendor_server_ ? vendor_server_->CatalogueEndpoint()
                                                : std::string(kNowhere) + VendorServer::kCataloguePath);
  settings_.LogEndpoint =
      (vendor_server_ ? vendor_server_->LogEndpoint() : std::string(kNowhere) + VendorServer::kLogPath);
  settings_.CipherKey = kCipherKey;
  // Enciphered under the same key that goes into CipherKey. A test that changes one of the two
  // settings has to change the other to match.
  settings_.PackagePasswordText = EncipherText(kPackagePassword, ParseCipherKey(kCipherKey));
  WriteSettings();
}

// The server and the databases go first, while the settings and variables of this installation
// still hold. root_ is destroyed after the body, so the database files still have their folder
// when they are dropped.
TestInstallation::~TestInstallation() {
  vendor_server_.reset();
  databases_.clear();
  UseSettings(saved_settings_);
  RestoreEnvironment("VANTREL_REGISTRY", saved_registry_);
  RestoreEnvironment("VANTREL_CONFIG", saved_config_);
}

// Callers append file names directly, so the final "/" is needed.
std::string TestInstallation::InstallDir() const { return (Root() / "server").string() + "/"; }

std::string TestInstallation::DataDir() const { return InstallDir() + "data/"; }

std::string TestInstallation::RegistryFile() const { return (Root() / "registry.reg").string(); }

std::string TestInstallation::ServerCallsFile() const { return (Root() / "server-calls.txt").string(); }

void TestInstallation::SetInstallPath(int module_type, const std::string& text) {
  install_paths_[module_type] = text;
  WriteRegistry();
}

void TestInstallation::RemoveInstallPath(int module_type) {
  install_paths_.erase(module_type);
  WriteRegistry();
}

// Opens the store from disk instead of looking in install_paths_, which knows nothing of values
// written by a program under test. A missing value and an empty one both give "".
std::string TestInstallation::ReadInstallPath(int module_type) const {
  return RegistryStore(RegistryFile())
      .ReadString(RootKey::LocalMachine, MakerKey, InstallPathValueName(module_type))
      .value_or("");
}

void TestInstallation::WriteRegistry() const {
  // The loop below only adds values, so an entry erased from the map would stay in the store if
  // the old file were kept.
  fs::remove(RegistryFile());
  RegistryStore store(RegistryFile());
  for (const auto& [module_type, text] : install_paths_) {
    store.WriteString(RootKey::LocalMachine, MakerKey, InstallPathValueName(module_type), text);
  }
}

// Changes Path within the file as it stands. The text is not remembered: Restore goes back to
// system_database_file_.
void TestInstallation::SetDatabasePath(const std::string& text) {
  IniFile ini;
  ini.Load(ServerIniPath());
  ini.Write("Database", "Path", text);
  if (!ini.Save(ServerIniPath())) throw std::runtime_error("cannot write " + ServerIniPath());
}

std::vector<ServerCall> TestInstallation::ServerCalls() const {
  std::vector<ServerCall> calls;
  std::ifstream record(ServerCallsFile());
  // Before the first call there is no file; the stream then fails at once and the result is empty.
  for (std::string line; std::getline(record, line);) {
    const auto tab = line.find('\t');
    if (tab != std::string::npos) calls.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return calls;
}

// A multiset keeps repeats, so two "quit" calls do not pass for one.
std::multiset<std::string> ArgumentsOf(const std::vector<ServerCall>& calls) {
  std::multiset<std::string> arguments;
  for (const auto& call : calls) arguments.insert(call.arguments);
  return arguments;
}

// Reads the record once before looking at the clock, so a zero timeout still gives the calls so
// far. The result may be shorter than count after a timeout, or longer if more calls came; the
// caller has to check.
std::vector<ServerCall> TestInstallation::WaitForServerCalls(std::size_t count,
                                                             std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  auto calls = ServerCalls();
  while (calls.size() < count && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    calls = ServerCalls();
  }
  return calls;
}

const testing::TempDatabase& TestInstallation::CreateSystemDatabase(const std::vector<CompanyRow>& rows) {
  const std::string file = DataDir() + "system.fdb";
  // The vector holds pointers, so the returned reference stays valid when later databases make the
  // vector grow.
  auto& created = *databases_.emplace_back(std::make_unique<testing::TempDatabase>(testing::TempDatabase::AtFile{file}));
  fb::Database database;
  testing::ConfigureDatabase(database, created.Connection());
  database.Open();
  testing::ExecSql(database,
                "create table GETBASEYEARSDIRECTORY (EXIST integer, MODULETYPE integer, VER1 varchar(20), "
                "DIRECTORY varchar(255))");
  for (const auto& row : rows) {
    // Text goes through SqlText, numbers go in plain. The column widths above limit a version to
    // 20 characters and a directory to 255.
    testing::ExecSql(database, "insert into GETBASEYEARSDIRECTORY (EXIST, MODULETYPE, VER1, DIRECTORY) values (" +
                                std::to_string(row.exist) + ", " + std::to_string(row.module_type) + ", " +
                                SqlText(row.version) + ", " + SqlText(row.directory) + ")");
  }
  database.Close();
  // Set after the table is filled, so a failure above leaves the configuration as it was. Restore
  // uses it to write Path again.
  system_database_file_ = file;
  SetDatabasePath(file);
  return created;
}

// Does not enter the database in GETBASEYEARSDIRECTORY; a test lists it through a CompanyRow.
const testing::TempDatabase& TestInstallation::CreateCompanyDatabase(const std::string& name) {
  return *databases_.emplace_back(std::make_unique<testing::TempDatabase>(testing::TempDatabase::AtFile{DataDir() + name + ".fdb"}));
}

std::string TestInstallation::SettingsFile() const { return (Root() / "vantrel.conf").string(); }

// Edits settings_ in place, so changes from several calls add up until Restore.
void TestInstallation::ChangeSettings(const std::function<void(Settings&)>& change) {
  change(settings_);
  WriteSettings();
}

// A setting left out of this list would still reach this process through UseSettings, but not a
// child process, which is given the file.
void TestInstallation::WriteSettings() {
  IniFile ini;
  ini.Write("Settings", "AdministratorPassword", settings_.AdministratorPassword);
  ini.Write("Settings", "CatalogueEndpoint", settings_.CatalogueEndpoint);
  ini.Write("Settings", "LogEndpoint", settings_.LogEndpoint);
  ini.Write("Settings", "VendorEmailAddress", settings_.VendorEmailAddress);
  ini.Write("Settings", "VendorWebAddress", settings_.VendorWebAddress);
  ini.Write("Settings", "CipherKey", settings_.CipherKey);
  ini.Write("Settings", "PackagePasswordText", settings_.PackagePasswordText);
  ini.Write("Settings", "ClientLines", settings_.ClientLines);
  ini.Write("Settings", "TrustedPackageKeys", settings_.TrustedPackageKeys);
  ini.Write("Settings", "RequireSignedPackages", settings_.RequireSignedPackages ? "on" : "off");
  ini.Write("Settings", "DownloadStallSeconds", std::to_string(settings_.DownloadStallSeconds));
  ini.Write("Settings", "DatabaseBackup", settings_.DatabaseBackup ? "on" : "off");
  ini.Write("Settings", "DatabaseBackupFolder", settings_.DatabaseBackupFolder);
  ini.Write("Settings", "DatabaseBackupKeep", settings_.DatabaseBackupKeep ? "on" : "off");
  ini.Write("Settings", "DatabaseInUse", settings_.DatabaseInUseForce ? "force" : "wait");
  ini.Write("Settings", "DatabaseInUseWait", std::to_string(settings_.DatabaseInUseWait));
  if (!ini.Save(SettingsFile())) throw std::runtime_error("cannot write " + SettingsFile());
  // Comes after the save, so if writing fails the process keeps the settings it had.
  UseSettings(settings_);
}

std::string TestInstallation::PackagePassword() { return kPackagePassword; }

// Later calls return the same server and leave the settings alone, even if a test has changed the
// endpoints since. The server is constructed before the settings change because its URLs contain
// the port it was given.
VendorServer& TestInstallation::StartVendorServer() {
  if (!vendor_server_) {
    vendor_server_ = std::make_unique<VendorServer>();
    ChangeSettings([this](Settings& settings) {
      settings.CatalogueEndpoint = vendor_server_->CatalogueEndpoint();
      settings.LogEndpoint = vendor_server_->LogEndpoint();
    });
  }
  return *vendor_server_;
}

std::string TestInstallation::MakePackage(const std::string& name, const std::vector<PackageMember>& members,
                                          bool encrypt_headers) {
  const fs::path staging = Root() / "staging" / name;
  // Clears what an interrupted earlier run under this name may have left behind.
  fs::remove_all(staging);
  std::vector<std::string> paths;
  for (const auto& member : members) {
    WriteFileBytes(staging / member.path, member.bytes);
    paths.push_back(member.path);
  }
  const fs::path package = Root() / "packages" / name;
  fs::create_directories(package.parent_path());
  // Makes the new archive start from nothing rather than from an older package of the same name.
  fs::remove(package);
  Make7zArchive(package, staging, paths, {.password = kPackagePassword, .encrypt_headers = encrypt_headers});
  fs::remove_all(staging);
  return package.string();
}

// Uses the current CipherKey and vendor address, so it follows ChangeSettings. Text is not
// converted to the declared encoding: names and changes must already be Windows-1251 bytes. The
// result is only returned; a test hands it to the vendor server itself.
std::string TestInstallation::MakeCatalogue(const std::vector<CatalogueProduct>& products,
                                            const std::string& format_key) const {
  std::string xml = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<update><vendor>" +
                    Element("name", "Quill Mark") + Element("email", settings_.VendorEmailAddress) +
                    Element("key", EncipherText(format_key, ParseCipherKey(settings_.CipherKey))) + "</vendor>";
  for (const auto& product : products) xml += ProductXml(product);
  return xml + "</update>\r\n";
}

std::string TestInstallation::InstallProgram(const std::string& folder, const std::string& name) const {
  fs::create_directories(folder);
  const fs::path program = fs::path(folder) / name;
  // Replaces an earlier copy of the same name, which copy_file would otherwise report as an error.
  fs::copy_file(VANTREL_PROGRAM_PATH, program, fs::copy_options::overwrite_existing);
  return program.string();
}

ChildResult TestInstallation::RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                                         const std::string& current_dir, std::chrono::milliseconds timeout) const {
  std::vector<std::string> command = {program};
  command.insert(command.end(), arguments.begin(), arguments.end());
  // The child is pointed at the files on disk, so a change made by ChangeSettings before this call
  // counts for it.
  return RunChild(command, current_dir,
                  {"VANTREL_UI=console", "VANTREL_REGISTRY=" + RegistryFile(), "VANTREL_CONFIG=" + SettingsFile(),
                   // The desktop's file type goes to the installation, not to the user's home.
                   "XDG_DATA_HOME=" + (Root() / "desktop-data").string(),
                   "XDG_CONFIG_HOME=" + (Root() / "desktop-config").string()},
                  timeout);
}

}  // namespace vantrel::testing
