/*
 * Small path and host checks that tolerate missing files and differing letter case.
 */
#include "app/installation_paths.h"

#include <filesystem>
#include <system_error>

#include "support/files/find_file.h"
#include "support/text/text_codec.h"

namespace vantrel {

bool IsFile(const std::string& path) {
  std::error_code error;
  // The error_code overload turns a failed lookup, such as an unreadable folder, into false
  // instead of an exception.
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::string WithTrailingDelimiter(std::string folder) {
  // Adding the delimiter to an empty folder would turn "not set" into the root folder.
  if (!folder.empty() && !folder.ends_with('/')) folder += '/';
  return folder;
}

std::string FileInFolder(const std::string& folder, const std::string& name) {
  std::string found = FindFileIgnoringCase(folder, name);
  return found.empty() ? folder + name : found;
}

bool IsThisMachine(const std::string& host) { return host == "127.0.0.1" || SameTextAnsi(host, "localhost"); }

}  // namespace vantrel
