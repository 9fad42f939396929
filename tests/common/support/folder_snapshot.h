#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace vantrel::testing {

// Everything below a folder: each file's path relative to it with its bytes,
// each folder's with "/" at the end and no bytes. Comparing two snapshots shows
// any file or folder that was written, added or removed in between. Files that
// `skip` accepts (given the relative path) are left out.
using FolderSnapshot = std::map<std::string, std::string>;
FolderSnapshot TakeFolderSnapshot(const std::filesystem::path& folder,
                                  const std::function<bool(const std::string&)>& skip = {});

}  // namespace vantrel::testing
