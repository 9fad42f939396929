/*
 * Builds the names of staged files and clears away those left by ended processes. The cleanup
 * parses each name in the folder for a process id, asks the system whether that process exists,
 * and unlinks the file only if it is also a regular file. Whatever fails a check is skipped.
 */
#include "support/files/staged_file_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string_view>

namespace vantrel {
namespace {

constexpr std::string_view kMarker = ".vantrel-";
constexpr std::size_t kRandomLength = 6;  // what mkstemp puts in place of "XXXXXX"
constexpr std::size_t kMaxPidDigits = 10;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlphanumeric(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The process id in a staged-file name: NAME.vantrel-PID-RANDOM, NAME not empty.
std::optional<pid_t> WriterOf(std::string_view name) {
  // The last marker counts, since the target's own name may contain one. In "a.vantrel-123-Ab3dE9"
  // the rest is "123-Ab3dE9", split into "123-" and "Ab3dE9".
  const std::size_t marker = name.rfind(kMarker);
  if (marker == std::string_view::npos || marker == 0) return std::nullopt;
  std::string_view rest = name.substr(marker + kMarker.size());
  // At least one digit, the dash and the random part.
  if (rest.size() < kRandomLength + 2) return std::nullopt;
  const std::string_view random = rest.substr(rest.size() - kRandomLength);
  std::string_view digits = rest.substr(0, rest.size() - kRandomLength);
  if (digits.back() != '-') return std::nullopt;
  digits.remove_suffix(1);
  // std::to_string never writes a leading zero. Refusing one also rules out process id 0, which
  // kill takes as the caller's own process group.
  if (digits.empty() || digits.size() > kMaxPidDigits || digits.front() == '0') return std::nullopt;
  long long pid = 0;
  for (const char c : digits) {
    if (!IsDigit(c)) return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  for (const char c : random) {
    if (!IsAlphanumeric(c)) return std::nullopt;
  }
  // Ten digits can exceed a 32-bit pid_t, and a negative id would make kill address a group.
  if (pid > 0x7fffffff) return std::nullopt;
  return static_cast<pid_t>(pid);
}

// Only a process that certainly no longer exists proves the file abandoned: a
// process we may not signal still runs.
bool HasEnded(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::string StagedFileTemplate(const std::string& path) {
  return path + std::string(kMarker) + std::to_string(::getpid()) + "-XXXXXX";
}

std::size_t RemoveAbandonedStagedFiles(const std::string& folder) {
  DIR* const directory = ::opendir(folder.c_str());
  if (directory == nullptr) return 0;
  const int folder_fd = ::dirfd(directory);
  std::size_t removed = 0;
  while (const dirent* entry = ::readdir(directory)) {
    const std::optional<pid_t> writer = WriterOf(entry->d_name);
    if (!writer || !HasEnded(*writer)) continue;
    struct stat status {};
    // Looks at the entry itself, so a link to a regular file is not taken for one.
    if (::fstatat(folder_fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode)) continue;
    if (::unlinkat(folder_fd, entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(directory);
  return removed;
}

}  // namespace vantrel
