#include "support/files/large_buffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace vantrel {
namespace {

std::size_t RoundUp(std::size_t value, std::size_t step) { return (value + step - 1) / step * step; }

// `length` bytes of fresh memory at a kGranule boundary, advised for huge pages.
char* MapAligned(std::size_t length) {
  const std::size_t slack = LargeBuffer::kGranule;
  if (length > SIZE_MAX - slack) throw std::bad_alloc();
  void* const mapped = ::mmap(nullptr, length + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = RoundUp(start, slack);
  if (aligned > start) ::munmap(mapped, aligned - start);
  const std::size_t tail = start + length + slack - (aligned + length);
  if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + length), tail);
  // Only advice: without transparent huge pages the memory works all the same.
  ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
  return reinterpret_cast<char*>(aligned);
}

}  // namespace

void LargeBuffer::Reserve(std::size_t capacity) {
  if (capacity <= capacity_) return;
  const std::size_t length = RoundUp(capacity, kGranule);
  char* const fresh = MapAligned(length);
  if (data_ != nullptr) {
    // The old pages move to the start of the new mapping, replacing what was
    // there; their bytes are never copied.
    if (::mremap(data_, capacity_, capacity_, MREMAP_MAYMOVE | MREMAP_FIXED, fresh) == MAP_FAILED) {
      ::munmap(fresh, length);
      throw std::bad_alloc();
    }
  }
  data_ = fresh;
  capacity_ = length;
}

void LargeBuffer::Resize(std::size_t size) {
  if (size > capacity_) Reserve(std::max(size, capacity_ > SIZE_MAX / 2 ? size : 2 * capacity_));
  if (size > size_ && size_ < touched_) std::memset(data_ + size_, 0, std::min(size, touched_) - size_);
  size_ = size;
  touched_ = std::max(touched_, size_);
}

void LargeBuffer::Release() {
  if (data_ != nullptr) ::munmap(data_, capacity_);
  data_ = nullptr;
  size_ = capacity_ = touched_ = 0;
}

}  // namespace vantrel
