#include "support/config/settings.h"

#include <cstdlib>

#include "support/config/ini_file.h"

namespace vantrel {
namespace {

Settings& MutableSettings() {
  static Settings settings;
  return settings;
}

void ReadKey(const IniFile& ini, const char* key, std::string& value) {
  if (auto text = ini.Read("Settings", key)) value = *text;
}

}  // namespace

Settings LoadSettings(const std::string& path) {
  Settings settings;
  IniFile ini;
  if (!ini.Load(path)) return settings;
  ReadKey(ini, "AdministratorPassword", settings.AdministratorPassword);
  ReadKey(ini, "CatalogueEndpoint", settings.CatalogueEndpoint);
  ReadKey(ini, "LogEndpoint", settings.LogEndpoint);
  ReadKey(ini, "VendorEmailAddress", settings.VendorEmailAddress);
  ReadKey(ini, "VendorWebAddress", settings.VendorWebAddress);
  ReadKey(ini, "CipherKey", settings.CipherKey);
  ReadKey(ini, "PackagePasswordText", settings.PackagePasswordText);
  ReadKey(ini, "ClientLines", settings.ClientLines);
  return settings;
}

std::string SettingsPath(const std::string& exe_dir) {
  if (const char* path = std::getenv("VANTREL_CONFIG"); path && *path) return path;
  return exe_dir + "vantrel.conf";
}

const Settings& AppSettings() { return MutableSettings(); }

void UseSettings(Settings settings) { MutableSettings() = std::move(settings); }

}  // namespace vantrel
