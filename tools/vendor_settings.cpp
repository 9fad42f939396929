/*
 * Resolves the settings source, checking a named file before loading it.
 */
#include "vendor_settings.h"

#include <cstdlib>
#include <filesystem>

#include "support/error.h"

namespace vantrel {
namespace {

Settings SettingsFile(const std::string& path) {
  std::error_code error;
  // With `error` passed, a failed lookup yields false instead of throwing filesystem_error;
  // directories are refused too.
  if (!std::filesystem::is_regular_file(path, error)) throw VantrelError("cannot read the settings file " + path);
  return LoadSettings(path);
}

}  // namespace

Settings VendorSettings(const std::optional<std::string>& config) {
  if (config) return SettingsFile(*config);
  // Set but empty counts as unset.
  if (const char* path = std::getenv("VANTREL_CONFIG"); path && *path) return SettingsFile(path);
  return Settings{};
}

}  // namespace vantrel
