#pragma once

#include <string>

namespace vantrel {

// Product configuration, read from the [Settings] section of one INI file.
// A missing key keeps its built-in default. The secrets here are never logged,
// shown or put into a URL.
struct Settings {
  std::string AdministratorPassword = "masterkey";  // SYSDBA; the server's factory default
  std::string CatalogueEndpoint = "https://update.quillmark.example/update/getupdate.php";
  std::string LogEndpoint = "https://update.quillmark.example/update/logging.php";
  std::string VendorEmailAddress = "support@quillmark.example";
  std::string VendorWebAddress = "https://www.quillmark.example";
  std::string CipherKey = "5A3C9E17B2D84F60A1C7E93B28D56F04";  // 32 hexadecimal digits
  // The default package password enciphered under the default CipherKey (made
  // with tools/vantrel_cipher); Base64 of the enciphered package password.
  std::string PackagePasswordText = "AbS9RWl3UgRJsvMBNGpICjKOsEBEJj84";
  // The client identification lines sent with the catalogue query, separated by
  // "|" (the lines themselves never hold one); empty for none, which leaves the
  // query off.
  std::string ClientLines;
  // Seconds a package download may receive nothing before it fails, so that a
  // site that stops sending cannot keep the application server stopped.
  int DownloadStallSeconds = 60;
  // A copy of each company database is taken through its server before a
  // package's statements run on it, and put back when one of them fails.
  bool DatabaseBackup = true;
  // Where the copies go, a folder on this machine that the database server
  // writes to; empty for the folder "backup" in the installation's update folder.
  std::string DatabaseBackupFolder;
  // Keeps the copy after the package succeeded (or after it was put back).
  bool DatabaseBackupKeep = false;
  // What the run does when others are attached to a company database it is to
  // update: "wait" for them to leave, at most DatabaseInUseWait seconds, and
  // refuse the database if they stay; or "force": end their attachments after
  // DatabaseInUseWait seconds, as an administrator's shutdown does (they lose
  // what they had not committed).
  bool DatabaseInUseForce = false;
  int DatabaseInUseWait = 60;
  // The vendor's Ed25519 public keys (Base64), separated by "|"; empty for none.
  // With a key, a package is installed only when its manifest is signed by one
  // of them and its members match the manifest.
  std::string TrustedPackageKeys;
  // Installs no package unless it is signed by a trusted key: a key setting
  // that is empty or cannot be read, or a settings file that cannot be read,
  // then refuses every package rather than run one unchecked. On whenever
  // TrustedPackageKeys is not empty, whatever the file says.
  bool RequireSignedPackages = false;
  // Whether the settings came from a file that was read; false for the
  // built-in defaults.
  bool FileRead = false;
};

// Reads the settings file at `path`; a missing or unreadable file gives the defaults.
Settings LoadSettings(const std::string& path);

// The file the program reads: $VANTREL_CONFIG, else vantrel.conf in `exe_dir`
// (which ends with "/").
std::string SettingsPath(const std::string& exe_dir);

// The process-wide settings. UseSettings() installs them (the program does so at
// start-up, tests with their own values); before that the defaults hold.
const Settings& AppSettings();
void UseSettings(Settings settings);

}  // namespace vantrel
