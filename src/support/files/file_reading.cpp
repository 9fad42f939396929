#include "support/files/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "support/error.h"

namespace vantrel {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

[[noreturn]] void Fail(const char* what, const std::string& path) {
  throw VantrelError(std::string(what) + " \"" + path + "\": " + std::strerror(errno));
}

}  // namespace

std::string ReadWholeFile(const std::string& path) {
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) Fail("Cannot open file", path);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) Fail("Cannot read file", path);
  // The size is a hint only: a file that grows or shrinks meanwhile is read to
  // its end, and a file of the announced size is read without growing the buffer.
  std::string bytes(status.st_size > 0 ? static_cast<std::size_t>(status.st_size) : 0, '\0');
  std::size_t filled = 0;
  char overflow[65536];
  while (true) {
    const bool room = filled < bytes.size();
    char* const target = room ? bytes.data() + filled : overflow;
    const std::size_t wanted = room ? bytes.size() - filled : sizeof overflow;
    const ssize_t got = ::read(file.get(), target, wanted);
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot read file", path);
    }
    if (got == 0) break;
    if (room) {
      filled += static_cast<std::size_t>(got);
    } else {
      bytes.append(overflow, static_cast<std::size_t>(got));
      filled = bytes.size();
    }
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace vantrel
