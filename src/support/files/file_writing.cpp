/*
 * Builds a file's new content in a temporary file and moves it to its final name in one rename. A
 * StagedFile is created, filled with Append, AppendFileContent or WriteAt, optionally synced, and
 * then committed once; each commit closes the descriptor, so nothing can be written after it. The
 * free functions use the same class for whole-file writes and for copies where a hard link cannot
 * be made, and SyncFolderOf makes a new name durable.
 */
#include "support/files/file_writing.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>

#include "support/error.h"
#include "support/files/staged_file_names.h"

namespace vantrel {
namespace {

[[noreturn]] void WriteFailed(const std::string& path, int error) {
  throw VantrelError("cannot write " + path + ": " + strerror(error));
}

// Appends the whole content of the open file `source`, from its first byte, to
// `target` at its position. The kernel copies where it can (and shares the
// blocks where the file system can); otherwise the bytes go through a buffer.
void CopyContent(int source, int target, const std::string& path, const std::function<void(std::uint64_t)>& after_slice) {
  // With a callback each call copies at most 64 MiB, so that progress is reported in between;
  // without one the limit is 1 GiB.
  const std::size_t most_per_call = after_slice ? std::size_t{64} << 20 : std::size_t{1} << 30;
  loff_t offset = 0;
  while (true) {
    // The kernel advances `offset` and leaves the source's own file position alone, while the
    // target is written at its current position.
    const ssize_t copied = ::copy_file_range(source, &offset, target, nullptr, most_per_call, 0);
    if (copied > 0) {
      if (after_slice) after_slice(static_cast<std::uint64_t>(offset));
      continue;
    }
    if (copied == 0) return;
    if (errno == EINTR) continue;
    // These errors mean that the kernel cannot copy between these two files; others are real
    // failures. The loop below goes on from `offset`, so bytes already copied are not written
    // twice.
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) WriteFailed(path, errno);
    break;
  }
  char buffer[1 << 16];
  while (true) {
    const ssize_t got = ::pread(source, buffer, sizeof buffer, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) WriteFailed(path, errno);
    if (got == 0) return;
    offset += got;
    // write may take fewer bytes than asked, so the rest of the buffer is offered again.
    for (std::size_t done = 0; done < static_cast<std::size_t>(got);) {
      const ssize_t put = ::write(target, buffer + done, static_cast<std::size_t>(got) - done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) WriteFailed(path, put < 0 ? errno : EIO);
      done += static_cast<std::size_t>(put);
    }
    // With full reads of 65536 bytes, the 1024th brings the offset to 67108864, the first multiple
    // of 64 MiB.
    if (after_slice && offset % (std::int64_t{64} << 20) == 0) after_slice(static_cast<std::uint64_t>(offset));
  }
}

}  // namespace

StagedFile::StagedFile(std::string path, unsigned new_file_mode)
    : path_(std::move(path)), temporary_(StagedFileTemplate(path_)) {
  fd_ = ::mkstemp(temporary_.data());
  if (fd_ < 0) {
    temporary_.clear();
    WriteFailed(path_, errno);
  }
  struct stat old {};
  const bool replacing = ::stat(path_.c_str(), &old) == 0;
  // Another owner is given only by a process that may; a file of this
  // process's own stays its.
  if (replacing && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
      ::fchown(fd_, old.st_uid, old.st_gid) != 0 && errno != EPERM) {
    WriteFailed(path_, errno);
  }
  // The mode is set after the owner, because changing the owner can clear the set-user-ID and
  // set-group-ID bits.
  if (::fchmod(fd_, replacing ? (old.st_mode & 07777) : new_file_mode) != 0) WriteFailed(path_, errno);
}

StagedFile::~StagedFile() {
  if (fd_ >= 0) ::close(fd_);
  // The name is still set when no commit succeeded, including when CommitWithoutReplacing returned
  // false.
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
  // Has to run before a commit, which closes the descriptor.
  if (::fsync(fd_) != 0) WriteFailed(path_, errno);
}

void StagedFile::AppendFileContent(int source_fd, const std::function<void(std::uint64_t)>& after_slice) {
  CopyContent(source_fd, fd_, path_, after_slice);
}

void StagedFile::WriteAt(std::uint64_t offset, std::string_view bytes) {
  while (!bytes.empty()) {
    // pwrite does not move the file position, so a later Append still continues where the last one
    // ended.
    const ssize_t n = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) WriteFailed(path_, n < 0 ? errno : EIO);
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += static_cast<std::uint64_t>(n);
  }
}

int StagedFile::Close() {
  const int fd = fd_;
  // Forgotten before the close, so that the destructor does not close the same number again even
  // when the close fails.
  fd_ = -1;
  return ::close(fd);
}

void StagedFile::Commit() {
  // The close is checked before the rename because some file systems report a failed write only
  // then; the old file is still in place at this point.
  if (Close() != 0) WriteFailed(path_, errno);
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) WriteFailed(path_, errno);
  temporary_.clear();
}

bool StagedFile::CommitWithoutReplacing() {
  if (Close() != 0) WriteFailed(path_, errno);
  if (!RenameWithoutReplacing(temporary_, path_)) return false;
  temporary_.clear();
  return true;
}

void SyncFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // "/etc/app.conf" gives "/etc", "/app.conf" gives "/", and "app.conf" gives ".".
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) WriteFailed(path, errno);
  const bool synced = ::fsync(fd) == 0;
  // Saved at once, since close may change errno.
  const int error = errno;
  ::close(fd);
  if (!synced) WriteFailed(path, error);
}

void WriteFileReplacing(const std::string& path, std::string_view bytes) {
  StagedFile file(path);
  file.Append(bytes);
  file.Commit();
}

bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

bool LinkWithoutReplacing(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) == 0) return true;
  // Either `to` is taken or `from` is missing; both are ordinary answers, not failures.
  if (errno == EEXIST || errno == ENOENT) return false;
  // No hard links here: a copy serves, complete before it takes the name.
  const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) {
    // The file may have gone since the link was tried.
    if (errno == ENOENT) return false;
    WriteFailed(to, errno);
  }
  try {
    StagedFile copy(to);
    copy.AppendFileContent(source);
    ::close(source);
    // Something may have taken the name during the copy; the result is then false and the
    // destructor of `copy` removes the staged file.
    return copy.CommitWithoutReplacing();
  } catch (...) {
    ::close(source);
    throw;
  }
}

std::string ChangeFileExt(const std::string& path, std::string_view extension) {
  const std::size_t slash = path.rfind('/');
  const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  // "a.tar.gz" with ".bak" becomes "a.tar.bak", while "pkg.d/readme" becomes "pkg.d/readme.bak"
  // because its dot belongs to the folder.
  const std::size_t stem_end = (dot == std::string::npos || dot < name_start) ? path.size() : dot;
  return path.substr(0, stem_end) + std::string(extension);
}

}  // namespace vantrel
