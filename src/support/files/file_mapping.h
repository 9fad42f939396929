#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "support/files/bus_error_guard.h"

namespace vantrel {

// The bytes of a regular file, mapped read-only and private and read in at
// once (MAP_POPULATE): a large file read without copying it into memory of
// our own, whose pages cost nothing to touch. If the file shrinks while it is
// mapped, the bytes past its new end read as zeros instead of ending the
// process, and Intact() turns false.
class FileMapping {
 public:
  // Raises VantrelError naming the file when it cannot be opened, is no
  // regular file or cannot be mapped.
  explicit FileMapping(const std::string& path);
  ~FileMapping();
  FileMapping(const FileMapping&) = delete;
  FileMapping& operator=(const FileMapping&) = delete;

  std::string_view Bytes() const { return {static_cast<const char*>(address_), size_}; }
  bool Intact() const { return !guard_ || guard_->Intact(); }
  // Whether `path` names the file mapped here (the same device and inode,
  // still of the size it was mapped at).
  bool Maps(const std::string& path) const;

 private:
  void* address_ = nullptr;  // none for an empty file
  std::size_t size_ = 0;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::optional<GuardedRange> guard_;
};

}  // namespace vantrel
