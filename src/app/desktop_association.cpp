#include "app/desktop_association.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "app/desktop_files.h"
#include "platform/run_and_wait.h"
#include "support/error.h"
#include "support/files/file_reading.h"
#include "support/files/file_writing.h"
#include "support/config/ini_file.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// An absolute folder of the environment; the rules ignore a relative one.
std::string BaseFolder(const char* name, const std::string& fallback) {
  const std::string value = Environment(name);
  return value.starts_with('/') ? value : fallback;
}

// The Exec argument for `path`: in double quotes, with the characters that
// quoting reserves escaped, then escaped once more as a desktop entry string
// ("\" doubled); "%" doubled, as field codes start with it.
std::string ExecArgument(std::string_view path) {
  std::string quoted = "\"";
  for (const char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += "\\\\";
    if (c == '\\') quoted += "\\";
    if (c == '%') quoted += '%';
    quoted += c;
  }
  return quoted + "\"";
}

bool FileHolds(const std::string& path, std::string_view bytes) {
  try {
    return ReadWholeFile(path) == bytes;
  } catch (const VantrelError&) {
    return false;
  }
}

// Writes `bytes` to `path` unless it holds them already; true when it wrote.
bool WriteWhenDifferent(const std::string& path, std::string_view bytes) {
  if (FileHolds(path, bytes)) return false;
  std::error_code error;
  fs::create_directories(fs::path(path).parent_path(), error);
  WriteFileReplacing(path, bytes);
  return true;
}

bool SystemHasEntry(const DesktopPlaces& places) {
  std::error_code error;
  for (const std::string& dir : places.data_dirs)
    if (fs::exists(dir + "/applications/" + kDesktopEntryName, error)) return true;
  return false;
}

void ChooseDefaultApplication(const std::string& config_home) {
  const std::string list = config_home + "/mimeapps.list";
  IniFile ini;
  ini.Load(list);
  constexpr char kSection[] = "Default Applications";
  if (ini.Read(kSection, kPackageMimeType).value_or("").empty()) {
    std::error_code error;
    fs::create_directories(config_home, error);
    ini.Write(kSection, kPackageMimeType, std::string(kDesktopEntryName) + ";");
    ini.Save(list);
  }
}

}  // namespace

DesktopPlaces DesktopPlacesFromEnvironment() {
  const std::string home = Environment("HOME");
  DesktopPlaces places{.data_home = BaseFolder("XDG_DATA_HOME", home + "/.local/share"),
                       .config_home = BaseFolder("XDG_CONFIG_HOME", home + "/.config"),
                       .data_dirs = {}};
  std::string dirs = Environment("XDG_DATA_DIRS");
  if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t colon = dirs.find(':', start);
    if (colon == std::string::npos) colon = dirs.size();
    if (dirs[start] == '/') places.data_dirs.push_back(dirs.substr(start, colon - start));
    start = colon + 1;
  }
  return places;
}

std::string DesktopEntryFor(const std::string& executable) {
  std::string entry = kDesktopEntryTemplate;
  constexpr std::string_view kExec = "Exec=vantrel ";
  const std::size_t exec = entry.find(kExec);
  if (exec != std::string::npos) entry.replace(exec, kExec.size(), "Exec=" + ExecArgument(executable) + " ");
  return entry;
}

void RegisterDesktopFileType(const DesktopPlaces& places, const std::string& executable) {
  // Without a home there is no user to register for.
  if (places.data_home.empty() || places.config_home.empty() || SystemHasEntry(places)) return;
  try {
    const std::string mime = places.data_home + "/mime";
    if (WriteWhenDifferent(mime + "/packages/" + kMimePackageName, kMimeTypeDefinition))
      RunAndWait({"update-mime-database", mime});
    const std::string applications = places.data_home + "/applications";
    if (WriteWhenDifferent(applications + "/" + kDesktopEntryName, DesktopEntryFor(executable)))
      RunAndWait({"update-desktop-database", applications});
    ChooseDefaultApplication(places.config_home);
  } catch (const std::exception&) {
    // A desktop that cannot be written costs the association, not the update.
  }
}

}  // namespace vantrel
