#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "platform/sevenzip/com_object.h"
#include "platform/sevenzip/update_interfaces.h"

namespace vantrel::sevenzip {

// The new archive's output: a seekable stream into memory (the 7z handler
// goes back to the start to write the header last). Writes past the end fill
// the gap with zero bytes, as a file does.
class MemoryOutStream final : public ComObject<IOutStream> {
 public:
  // Above `limit` bytes a write fails.
  explicit MemoryOutStream(std::uint64_t limit) : limit_(limit) {}

  HResult Write(const void* data, std::uint32_t size, std::uint32_t* processed) noexcept override;
  HResult Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* new_position) noexcept override;
  HResult SetSize(std::uint64_t size) noexcept override;

  std::string Take() { return std::move(bytes_); }

 private:
  std::mutex mutex_;
  std::string bytes_;
  std::uint64_t position_ = 0;
  const std::uint64_t limit_;
};

}  // namespace vantrel::sevenzip
