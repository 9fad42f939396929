/*
 * Takes an flock lock that lasts as long as its descriptor is open, so closing the descriptor is
 * what releases it.
 */
#include "support/files/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "support/error.h"

namespace vantrel {

std::optional<RunLock> RunLock::TryTake(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw VantrelError("cannot open " + path + ": " + std::strerror(errno));
  int taken;
  do {
    taken = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (taken != 0 && errno == EINTR);
  if (taken == 0) return RunLock(fd);
  // Saved first because close may change errno.
  const int error = errno;
  ::close(fd);
  if (error == EWOULDBLOCK) return std::nullopt;
  throw VantrelError("cannot lock " + path + ": " + std::strerror(error));
}

RunLock::~RunLock() {
  // A moved-from object holds -1 and closes nothing.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace vantrel
