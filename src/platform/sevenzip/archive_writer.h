#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// One member of an archive to make: a file with its bytes, or a folder.
struct ArchiveEntry {
  std::string path{};   // inside the archive, "/" between folders, Windows-1251
  std::string bytes{};  // the file's content; empty for a folder
  bool is_folder = false;
};

// How the archive is made.
struct ArchiveSettings {
  std::string password{};        // Windows-1251; empty: no encryption
  bool encrypt_headers = true;   // with a password: the member list is enciphered too
  std::uint64_t size_limit = std::uint64_t{4} << 30;  // the archive's largest size
};

// Makes a 7z archive of `entries` in memory through the archive library at
// `library_path` (7-Zip's own 7z.so) and gives its bytes. With a password the
// members are enciphered with AES-256, as the library does for 7z. Throws
// VantrelError when the library cannot be loaded or the archive cannot be made.
std::string Make7zArchive(const std::string& library_path, const std::vector<ArchiveEntry>& entries,
                          const ArchiveSettings& settings);

}  // namespace vantrel
