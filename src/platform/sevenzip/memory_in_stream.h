#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string_view>

#include "platform/sevenzip/com_object.h"
#include "platform/sevenzip/interfaces.h"

namespace vantrel::sevenzip {

// The archive's input: a seekable stream over bytes the caller keeps in memory,
// read in place. The library may read from its worker threads while
// extracting, so reads and seeks are serialised. Bytes of a mapped file that
// shrank meanwhile (see GuardedRange) are no archive data: such a read fails.
class MemoryInStream final : public ComObject<IInStream> {
 public:
  explicit MemoryInStream(std::string_view bytes) : bytes_(bytes) {}

  HResult Read(void* data, std::uint32_t size, std::uint32_t* processed) noexcept override;
  HResult Seek(std::int64_t offset, std::uint32_t origin,
               std::uint64_t* new_position) noexcept override;

  // Whether a read failed because the bytes changed under it.
  bool read_fault() const { return read_fault_; }

 private:
  std::string_view bytes_;
  std::mutex mutex_;
  std::uint64_t position_ = 0;  // may lie past the end, as in a file
  std::atomic<bool> read_fault_ = false;
};

}  // namespace vantrel::sevenzip
