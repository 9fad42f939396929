#pragma once

#include <optional>
#include <string>

namespace vantrel {

// An exclusive lock on a file, held while the object lives and released by
// the system when the process ends however it ends, so a lock is never left
// behind by a killed process. Programs this process starts do not inherit it.
class RunLock {
 public:
  // Takes the lock on the existing file or folder `path` unless another
  // process holds it: then none. Throws VantrelError when it cannot be opened.
  static std::optional<RunLock> TryTake(const std::string& path);

  ~RunLock();
  RunLock(RunLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  RunLock& operator=(RunLock&&) = delete;
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

 private:
  explicit RunLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace vantrel
