#include "support/files/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>

#include "support/error.h"
#include "support/files/file_descriptor.h"

namespace vantrel {
namespace {

[[noreturn]] void Fail(const char* what, const std::string& path) {
  throw VantrelError(std::string(what) + " \"" + path + "\": " + std::strerror(errno));
}

[[noreturn]] void TooLarge(const std::string& path, std::size_t limit) {
  throw VantrelError("\"" + path + "\" is larger than " + std::to_string(limit) + " bytes");
}

// Reads the open file to its end, failing once it holds more than `limit` bytes.
std::string ReadToEnd(const FileDescriptor& file, const struct stat& status, const std::string& path,
                      std::size_t limit) {
  if (status.st_size > 0 && static_cast<std::uint64_t>(status.st_size) > limit) TooLarge(path, limit);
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
    if (filled > limit) TooLarge(path, limit);
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace

std::string ReadWholeFile(const std::string& path) {
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) Fail("Cannot open file", path);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) Fail("Cannot read file", path);
  return ReadToEnd(file, status, path, std::numeric_limits<std::size_t>::max());
}

std::string ReadRegularFile(const std::string& path, std::size_t limit) {
  // Without blocking, so that opening a pipe does not wait for a writer.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) Fail("Cannot open file", path);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) Fail("Cannot read file", path);
  if (!S_ISREG(status.st_mode)) throw VantrelError("\"" + path + "\" is not a regular file");
  return ReadToEnd(file, status, path, limit);
}

}  // namespace vantrel
