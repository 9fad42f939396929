/*
 * Serves the library's reads and seeks from bytes held in memory, with one mutex guarding the
 * position they share. A read copies from the position and moves it on. A seek only sets it, even
 * past the end, where reads then deliver zero bytes with kOk.
 */
#include "platform/sevenzip/memory_in_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "support/files/bus_error_guard.h"

namespace vantrel::sevenzip {

HResult MemoryInStream::Read(void* data, std::uint32_t size, std::uint32_t* processed) noexcept {
  std::lock_guard lock(mutex_);
  std::uint32_t count = 0;
  if (position_ < bytes_.size()) {
    count = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(size, bytes_.size() - position_));
  }
  if (count > 0) {
    std::memcpy(data, bytes_.data() + position_, count);
    // Checked after the copy, so that a change during the copy is caught too. The position stays
    // where it was and the count is zero, because what `data` now holds is not archive content.
    if (!MappedBytesIntact(bytes_.data() + position_, count)) {
      read_fault_ = true;
      if (processed != nullptr) *processed = 0;
      return kReadFault;
    }
    position_ += count;
  }
  if (processed != nullptr) *processed = count;
  return kOk;
}

HResult MemoryInStream::Seek(std::int64_t offset, std::uint32_t origin,
                             std::uint64_t* new_position) noexcept {
  std::lock_guard lock(mutex_);
  std::int64_t base = 0;
  switch (origin) {
    case kSeekSet: base = 0; break;
    case kSeekCurrent: base = static_cast<std::int64_t>(position_); break;
    case kSeekEnd: base = static_cast<std::int64_t>(bytes_.size()); break;
    default: return kInvalidArgument;
  }
  // A damaged header can ask for any offset; the sum must not overflow.
  if (offset < 0 && offset < -base) return kNegativeSeek;
  // With a base of 10, an offset of -11 is refused above, and the largest offset let through here
  // is the maximum less 10.
  if (offset > 0 && offset > std::numeric_limits<std::int64_t>::max() - base) {
    return kInvalidArgument;
  }
  position_ = static_cast<std::uint64_t>(base + offset);
  if (new_position != nullptr) *new_position = position_;
  return kOk;
}

}  // namespace vantrel::sevenzip
