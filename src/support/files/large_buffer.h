#pragma once

#include <cstddef>

namespace vantrel {

// Memory for a large content that is filled once, such as a download: anonymous
// memory mapped at a 2 MiB boundary and advised for transparent huge pages, so
// that filling it takes one page fault per 2 MiB instead of one per 4 KiB (on a
// virtual machine most of the cost of filling fresh memory). Growing moves the
// pages into a larger mapping (mremap) instead of copying the bytes.
class LargeBuffer {
 public:
  // Room is handed out in whole huge pages.
  static constexpr std::size_t kGranule = std::size_t{2} << 20;

  LargeBuffer() = default;
  ~LargeBuffer() { Release(); }
  LargeBuffer(const LargeBuffer&) = delete;
  LargeBuffer& operator=(const LargeBuffer&) = delete;

  char* data() { return data_; }
  const char* data() const { return data_; }
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }

  // Makes room for `capacity` bytes in all, keeping the content. Throws
  // std::bad_alloc when that much memory cannot be had.
  void Reserve(std::size_t capacity);
  // Sets the size; bytes added are zero. Room grows by doubling at least.
  void Resize(std::size_t size);
  // Empties the buffer and gives its memory back.
  void Release();

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;  // the mapping's length
  std::size_t touched_ = 0;   // bytes below this may be non-zero
};

}  // namespace vantrel
