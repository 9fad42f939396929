/*
 * Records a directory tree as a map from relative paths to file contents.
 */
#include "common/support/folder_snapshot.h"

#include "common/support/temp_folder.h"

namespace vantrel::testing {

FolderSnapshot TakeFolderSnapshot(const std::filesystem::path& folder,
                                  const std::function<bool(const std::string&)>& skip) {
  FolderSnapshot snapshot;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string relative = entry.path().lexically_relative(folder).string();
    // Skipping a folder leaves out its own entry alone: the iterator still descends, and `skip` is
    // asked about each path inside.
    if (skip && skip(relative)) continue;
    if (entry.is_directory()) {
      snapshot[relative + "/"] = "";
    } else {
      snapshot[relative] = ReadFileBytes(entry.path());
    }
  }
  return snapshot;
}

}  // namespace vantrel::testing
