#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vantrel::fb {

// The header page of a Firebird database file (its first page), as far as a
// copy of the file needs it. Numbers on the page are little-endian.
struct DatabaseHeader {
  // The part of the first page read here; a file shorter than this is no database.
  static constexpr std::size_t kReadSize = 64;

  // Where a file copied while the server held its writes in the delta stands.
  enum class BackupState { Normal, Stalled, Merge, Damaged };

  unsigned page_size = 0;
  unsigned ods_major = 0;
  BackupState backup_state = BackupState::Normal;
  enum class Shutdown { None, Multi, Single, Full };

  Shutdown shutdown = Shutdown::None;

  // The header of `first_bytes` (the file's first kReadSize bytes or more);
  // none when they are not a Firebird header page.
  static std::optional<DatabaseHeader> Read(std::span<const unsigned char> first_bytes);
  // The header of the file open as `fd`, or at `path`; none when it cannot be
  // read or is no database.
  static std::optional<DatabaseHeader> OfFile(int fd);
  static std::optional<DatabaseHeader> OfFile(const std::string& path);

  // Marks the header in `first_bytes` as that of a database with no backup in
  // progress. A copy of the main file taken between BEGIN BACKUP and END BACKUP
  // carries the stalled state, under which the server would look for a delta
  // file the copy does not have; the pages themselves are whole. False, and
  // nothing changed, when the bytes are no header or not in the stalled state.
  static bool ClearStalledBackup(std::span<unsigned char> first_bytes);
};

}  // namespace vantrel::fb
