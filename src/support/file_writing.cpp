/*
 * Replaces a file's content by writing a temporary file beside it and renaming that over the
 * target, so the path names either the old bytes or the new ones. The StagedFile constructor does
 * all the writing, Commit only the rename, and the destructor removes what was not committed.
 * Failures of these steps reach the caller as a VantrelError built by WriteFailed.
 */
#include "support/file_writing.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/error.h"

namespace vantrel {
namespace {

[[noreturn]] void WriteFailed(const std::string& path, int error) {
  throw VantrelError("cannot write " + path + ": " + strerror(error));
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns zero sets no errno, so a cause is supplied for the caller to report.
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

StagedFile::StagedFile(std::string path, std::string_view bytes) : path_(std::move(path)) {
  std::string temporary = path_ + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) WriteFailed(path_, errno);
  struct stat old {};
  // mkstemp creates the file with mode 0600, so the wanted mode has to be set explicitly.
  const mode_t mode = ::stat(path_.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  int error = 0;
  if (::fchmod(fd, mode) != 0 || !WriteAll(fd, bytes)) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  // The destructor does not run when a constructor throws, so the temporary file is removed here.
  if (error != 0) {
    ::unlink(temporary.c_str());
    WriteFailed(path_, error);
  }
  temporary_ = std::move(temporary);
}

StagedFile::~StagedFile() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void StagedFile::Commit() {
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) WriteFailed(path_, errno);
  temporary_.clear();
}

void WriteFileReplacing(const std::string& path, std::string_view bytes) { StagedFile(path, bytes).Commit(); }

bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

std::string ChangeFileExt(const std::string& path, std::string_view extension) {
  const std::size_t name_start = path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1;
  const std::size_t dot = path.rfind('.');
  // A dot in a folder name does not count: in "a.b/file" the dot at 1 lies before name_start 4, so
  // the extension is appended.
  const std::size_t stem_end = (dot == std::string::npos || dot < name_start) ? path.size() : dot;
  return path.substr(0, stem_end) + std::string(extension);
}

}  // namespace vantrel
