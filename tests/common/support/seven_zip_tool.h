#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vantrel::testing {

// The archive library the integration tests load (from the p7zip-full package).
inline constexpr const char* kArchiveLibraryPath = "/usr/lib/p7zip/7z.so";

struct SevenZipOptions {
  std::string password;          // UTF-8; empty for no encryption
  bool encrypt_headers = false;  // -mhe=on: member names need the password too
  bool full_paths = false;       // -spf: members keep their paths as given, ".." and absolute ones too
};

// Packs `members` (paths relative to `source_folder`, UTF-8) into a new 7z
// archive at `archive` with the 7z command, in that order. Throws when the
// command fails.
void Make7zArchive(const std::filesystem::path& archive,
                   const std::filesystem::path& source_folder,
                   const std::vector<std::string>& members, const SevenZipOptions& options = {});

}  // namespace vantrel::testing
