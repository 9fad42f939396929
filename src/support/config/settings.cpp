/*
 * Reads the program's settings from an INI file over built-in defaults and holds the one set in
 * use. LoadSettings fills a fresh object and leaves the shared one alone; its result takes effect
 * only when passed to UseSettings, and AppSettings then shows it. The small readers keep the
 * default when a key is missing, and those for seconds and switches also when the value is
 * malformed.
 */
#include "support/config/settings.h"

#include <cstdlib>

#include "support/config/ini_file.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

Settings& MutableSettings() {
  // Created with the defaults at the first call, so AppSettings works before UseSettings has run.
  static Settings settings;
  return settings;
}

void ReadKey(const IniFile& ini, const char* key, std::string& value) {
  // A key that is present but empty still replaces the default with an empty text.
  if (auto text = ini.Read("Settings", key)) value = *text;
}

// A whole number of seconds from 1 to a day; anything else keeps the default.
void ReadSeconds(const IniFile& ini, const char* key, int& value) {
  const auto text = ini.Read("Settings", key);
  // Five digits are enough for a day (86400) and keep the sum below within an int; "000030" is
  // refused for its length.
  if (!text || text->empty() || text->size() > 5) return;
  int seconds = 0;
  for (const char c : *text) {
    if (c < '0' || c > '9') return;
    seconds = seconds * 10 + (c - '0');
  }
  constexpr int kDay = 24 * 60 * 60;
  if (seconds >= 1 && seconds <= kDay) value = seconds;
}

// "on" or "off" in any letter case; anything else keeps the default.
void ReadSwitch(const IniFile& ini, const char* key, bool& value) {
  const auto text = ini.Read("Settings", key);
  if (!text) return;
  if (SameTextAnsi(*text, "on")) value = true;
  if (SameTextAnsi(*text, "off")) value = false;
}

}  // namespace

Settings LoadSettings(const std::string& path) {
  Settings settings;
  IniFile ini;
  // An unreadable file gives the plain defaults, with FileRead not set here.
  if (!ini.Load(path)) return settings;
  ReadKey(ini, "AdministratorPassword", settings.AdministratorPassword);
  ReadKey(ini, "CatalogueEndpoint", settings.CatalogueEndpoint);
  ReadKey(ini, "LogEndpoint", settings.LogEndpoint);
  ReadKey(ini, "VendorEmailAddress", settings.VendorEmailAddress);
  ReadKey(ini, "VendorWebAddress", settings.VendorWebAddress);
  ReadKey(ini, "CipherKey", settings.CipherKey);
  ReadKey(ini, "PackagePasswordText", settings.PackagePasswordText);
  ReadKey(ini, "ClientLines", settings.ClientLines);
  ReadKey(ini, "TrustedPackageKeys", settings.TrustedPackageKeys);
  ReadSwitch(ini, "RequireSignedPackages", settings.RequireSignedPackages);
  // Must follow the switch above: any key listed, beyond blanks and tabs, turns the requirement on
  // even where the file says "off".
  if (settings.TrustedPackageKeys.find_first_not_of(" \t") != std::string::npos) settings.RequireSignedPackages = true;
  settings.FileRead = true;
  ReadSeconds(ini, "DownloadStallSeconds", settings.DownloadStallSeconds);
  ReadSwitch(ini, "DatabaseBackup", settings.DatabaseBackup);
  ReadKey(ini, "DatabaseBackupFolder", settings.DatabaseBackupFolder);
  ReadSwitch(ini, "DatabaseBackupKeep", settings.DatabaseBackupKeep);
  if (const auto policy = ini.Read("Settings", "DatabaseInUse")) {
    if (SameTextAnsi(*policy, "force")) settings.DatabaseInUseForce = true;
    if (SameTextAnsi(*policy, "wait")) settings.DatabaseInUseForce = false;
  }
  ReadSeconds(ini, "DatabaseInUseWait", settings.DatabaseInUseWait);
  return settings;
}

std::string SettingsPath(const std::string& exe_dir) {
  // A variable that is set but empty counts as unset. The fallback adds no separator, so exe_dir
  // must end with one.
  if (const char* path = std::getenv("VANTREL_CONFIG"); path && *path) return path;
  return exe_dir + "vantrel.conf";
}

const Settings& AppSettings() { return MutableSettings(); }

// Assigns into the same object, so references obtained from AppSettings earlier see the new
// values.
void UseSettings(Settings settings) { MutableSettings() = std::move(settings); }

}  // namespace vantrel
