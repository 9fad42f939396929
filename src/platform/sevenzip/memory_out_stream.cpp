/*
 * Collects the library's output in a growing string, with a mutex held while the position and the
 * bytes are used. Write stores data at the position and moves it on, and Seek lets a later write
 * replace earlier bytes.
 */
#include "platform/sevenzip/memory_out_stream.h"

#include <cstring>
#include <new>

namespace vantrel::sevenzip {

HResult MemoryOutStream::Write(const void* data, std::uint32_t size, std::uint32_t* processed) noexcept {
  // Set first, so that the failing returns below leave a count of zero.
  if (processed) *processed = 0;
  if (size > 0 && data == nullptr) return kInvalidPointer;
  const std::lock_guard lock(mutex_);
  // With a limit of 100 and the position at 90, 10 bytes fit and 11 are refused before anything
  // changes.
  if (position_ + size > limit_) return kOutOfMemory;
  try {
    // Only ever grows the string: overwriting the start of a longer output must keep its tail.
    if (bytes_.size() < position_ + size) bytes_.resize(position_ + size);
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  if (size > 0) std::memcpy(bytes_.data() + position_, data, size);
  position_ += size;
  if (processed) *processed = size;
  return kOk;
}

HResult MemoryOutStream::Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* new_position) noexcept {
  const std::lock_guard lock(mutex_);
  std::int64_t base = 0;
  switch (origin) {
    case kSeekSet: base = 0; break;
    case kSeekCurrent: base = static_cast<std::int64_t>(position_); break;
    case kSeekEnd: base = static_cast<std::int64_t>(bytes_.size()); break;
    default: return kInvalidArgument;
  }
  if (offset < -base) return kNegativeSeek;
  position_ = static_cast<std::uint64_t>(base + offset);
  if (new_position) *new_position = position_;
  return kOk;
}

HResult MemoryOutStream::SetSize(std::uint64_t size) noexcept {
  const std::lock_guard lock(mutex_);
  if (size > limit_) return kOutOfMemory;
  try {
    // Shrinking drops the tail and growing adds zero bytes; the position does not move in either
    // case.
    bytes_.resize(size);
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  return kOk;
}

}  // namespace vantrel::sevenzip
