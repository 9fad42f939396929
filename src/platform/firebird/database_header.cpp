/*
 * Reads the fixed fields of a Firebird header page straight from bytes, without asking a server.
 * Both file overloads end in one parser, which rejects a page whose type, page size or structure
 * flag is wrong before it looks at the state bits. Clearing a stalled backup runs the same parser
 * first and then edits the caller's buffer in place; writing those bytes back to a file is left to
 * the caller.
 */
#include "platform/firebird/database_header.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>

namespace vantrel::fb {
namespace {

// Offsets on the header page (on-disk structure 12, the same in 11).
constexpr std::size_t kPageTypeAt = 0;
constexpr std::size_t kPageSizeAt = 16;
constexpr std::size_t kOdsVersionAt = 18;
constexpr std::size_t kFlagsAt = 42;

constexpr unsigned char kHeaderPageType = 1;
constexpr unsigned kFirebirdOdsFlag = 0x8000;
constexpr unsigned kBackupMask = 0x0C00;
constexpr unsigned kBackupStalled = 0x0400;
constexpr unsigned kBackupMerge = 0x0800;
// Two bits that are read together: neither set is None, one alone is Multi or Full, and both
// (0x1080) fall to the default branch as Single.
constexpr unsigned kShutdownMask = 0x1080;
constexpr unsigned kShutdownMulti = 0x0080;
constexpr unsigned kShutdownFull = 0x1000;

unsigned Word(std::span<const unsigned char> bytes, std::size_t at) {
  return static_cast<unsigned>(bytes[at]) | static_cast<unsigned>(bytes[at + 1]) << 8;
}

bool IsPageSize(unsigned size) { return size >= 1024 && size <= 65536 && (size & (size - 1)) == 0; }

}  // namespace

std::optional<DatabaseHeader> DatabaseHeader::Read(std::span<const unsigned char> first_bytes) {
  // The size test comes first because the fields below are read without bounds checks.
  if (first_bytes.size() < kReadSize || first_bytes[kPageTypeAt] != kHeaderPageType) return std::nullopt;
  const unsigned ods = Word(first_bytes, kOdsVersionAt);
  DatabaseHeader header;
  header.page_size = Word(first_bytes, kPageSizeAt);
  if (!IsPageSize(header.page_size) || (ods & kFirebirdOdsFlag) == 0) return std::nullopt;
  // The top bit marks Firebird and the rest is the major version, so 0x800C gives 12.
  header.ods_major = ods & ~kFirebirdOdsFlag;
  const unsigned flags = Word(first_bytes, kFlagsAt);
  switch (flags & kBackupMask) {
    case 0: header.backup_state = BackupState::Normal; break;
    case kBackupStalled: header.backup_state = BackupState::Stalled; break;
    case kBackupMerge: header.backup_state = BackupState::Merge; break;
    default: header.backup_state = BackupState::Damaged; break;
  }
  switch (flags & kShutdownMask) {
    case 0: header.shutdown = Shutdown::None; break;
    case kShutdownMulti: header.shutdown = Shutdown::Multi; break;
    case kShutdownFull: header.shutdown = Shutdown::Full; break;
    default: header.shutdown = Shutdown::Single; break;
  }
  return header;
}

std::optional<DatabaseHeader> DatabaseHeader::OfFile(int fd) {
  std::array<unsigned char, kReadSize> bytes{};
  // A short read counts as failure; pread leaves the descriptor's file position where it was.
  if (::pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) return std::nullopt;
  return Read(bytes);
}

std::optional<DatabaseHeader> DatabaseHeader::OfFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<DatabaseHeader> header = OfFile(fd);
  ::close(fd);
  return header;
}

bool DatabaseHeader::ClearStalledBackup(std::span<unsigned char> first_bytes) {
  const std::optional<DatabaseHeader> header = Read(first_bytes);
  if (!header || header->backup_state != BackupState::Stalled) return false;
  // Only the two backup bits are cleared; the shutdown bits and other flags stay, so 0x0480
  // becomes 0x0080.
  const unsigned flags = Word(first_bytes, kFlagsAt) & ~kBackupMask;
  first_bytes[kFlagsAt] = static_cast<unsigned char>(flags & 0xFF);
  first_bytes[kFlagsAt + 1] = static_cast<unsigned char>(flags >> 8);
  return true;
}

}  // namespace vantrel::fb
