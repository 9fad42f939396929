#include "support/files/file_writing.h"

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

}  // namespace

StagedFile::StagedFile(std::string path) : path_(std::move(path)), temporary_(path_ + ".XXXXXX") {
  fd_ = ::mkstemp(temporary_.data());
  if (fd_ < 0) {
    temporary_.clear();
    WriteFailed(path_, errno);
  }
  struct stat old {};
  const mode_t mode = ::stat(path_.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  if (::fchmod(fd_, mode) != 0) WriteFailed(path_, errno);
}

StagedFile::~StagedFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void StagedFile::Append(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) WriteFailed(path_, n < 0 ? errno : EIO);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void StagedFile::Sync() {
  if (::fsync(fd_) != 0) WriteFailed(path_, errno);
}

void StagedFile::Commit() {
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) WriteFailed(path_, errno);
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) WriteFailed(path_, errno);
  temporary_.clear();
}

void WriteFileReplacing(const std::string& path, std::string_view bytes) {
  StagedFile file(path);
  file.Append(bytes);
  file.Commit();
}

bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

std::string ChangeFileExt(const std::string& path, std::string_view extension) {
  const std::size_t slash = path.rfind('/');
  const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  const std::size_t stem_end = (dot == std::string::npos || dot < name_start) ? path.size() : dot;
  return path.substr(0, stem_end) + std::string(extension);
}

}  // namespace vantrel
