/*
 * Maps a regular file read-only and guards the mapping, so that a later truncation shows up as
 * damage instead of a fatal signal. The constructor opens, checks, maps and guards in that order,
 * and the descriptor is closed once the mapping no longer needs it. Maps compares the identity and
 * size taken from the opened file with what a path names now.
 */
#include "support/files/file_mapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "support/error.h"

namespace vantrel {
namespace {

[[noreturn]] void Fail(const char* what, const std::string& path, int error) {
  throw VantrelError(std::string(what) + " \"" + path + "\": " + std::strerror(error));
}

}  // namespace

FileMapping::FileMapping(const std::string& path) {
  // Without O_NONBLOCK, opening a pipe would wait for a writer before the check below could refuse
  // it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) Fail("Cannot open file", path, errno);
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    Fail("Cannot read file", path, error);
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    throw VantrelError("\"" + path + "\" is not a regular file");
  }
  device_ = status.st_dev;
  inode_ = status.st_ino;
  size_ = static_cast<std::size_t>(status.st_size);
  // mmap refuses a length of zero, so an empty file stays unmapped and unguarded.
  if (size_ > 0) {
    address_ = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    const int error = errno;
    ::close(fd);
    if (address_ == MAP_FAILED) {
      address_ = nullptr;
      Fail("Cannot read file", path, error);
    }
    try {
      guard_.emplace(address_, size_);
    } catch (...) {
      ::munmap(address_, size_);
      throw;
    }
  } else {
    ::close(fd);
  }
}

FileMapping::~FileMapping() {
  // The guard goes first: once unmapped, the addresses may be reused by another mapping, which the
  // handler must not overwrite.
  guard_.reset();
  if (address_ != nullptr) ::munmap(address_, size_);
}

bool FileMapping::Maps(const std::string& path) const {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && status.st_dev == device_ && status.st_ino == inode_ &&
         static_cast<std::size_t>(status.st_size) == size_;
}

}  // namespace vantrel
