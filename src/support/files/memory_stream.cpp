/*
 * Keeps the content in one of three stores, with Bytes() choosing the active one for reading.
 * Write asks Room for writable space, which turns a mapped file into a private copy and moves
 * content that outgrows the string into large_. Every path shares position_, which may lie past
 * the end.
 */
#include "support/files/memory_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "support/files/file_mapping.h"

namespace vantrel {

std::string_view MemoryStream::Bytes() const {
  if (mapping_) return mapping_->Bytes();
  if (large_.capacity() > 0) return {large_.data(), large_.size()};
  return bytes_;
}

void MemoryStream::Write(std::string_view data) {
  char* const content = Room(position_ + data.size());
  if (!data.empty()) std::memcpy(content + position_, data.data(), data.size());
  position_ += data.size();
}

void MemoryStream::Reserve(std::size_t capacity) {
  if (capacity > kLargeContent) {
    MoveToLarge(capacity);
  } else if (large_.capacity() == 0 && !mapping_) {
    bytes_.reserve(capacity);
  }
}

char* MemoryStream::Room(std::size_t size) {
  // Once large_ is in use, growth goes through Resize below, whose doubling keeps many small
  // appends cheap.
  if (mapping_ || (large_.capacity() == 0 && size > kLargeContent)) MoveToLarge(size);
  if (large_.capacity() > 0) {
    if (size > large_.size()) large_.Resize(size);
    return large_.data();
  }
  if (size > bytes_.size()) bytes_.resize(size);
  return bytes_.data();
}

void MemoryStream::MoveToLarge(std::size_t capacity) {
  if (large_.capacity() == 0) {
    // This view points into the mapping or bytes_, so both must stay until the copy is done. If
    // Reserve throws, the old content is untouched.
    const std::string_view content = Bytes();
    large_.Reserve(std::max(capacity, content.size()));
    large_.Resize(content.size());
    if (!content.empty()) std::memcpy(large_.data(), content.data(), content.size());
    mapping_.reset();
    std::string().swap(bytes_);
  }
  large_.Reserve(capacity);
}

std::size_t MemoryStream::Read(char* buffer, std::size_t count) {
  const std::string_view bytes = Bytes();
  // Also keeps the subtraction below from wrapping round.
  if (position_ >= bytes.size()) {
    return 0;
  }
  const std::size_t available = std::min(count, bytes.size() - position_);
  std::memcpy(buffer, bytes.data() + position_, available);
  position_ += available;
  return available;
}

void MemoryStream::Assign(std::string bytes) {
  Clear();
  bytes_ = std::move(bytes);
  position_ = 0;
}

void MemoryStream::View(std::shared_ptr<const FileMapping> mapping) {
  Clear();
  mapping_ = std::move(mapping);
}

void MemoryStream::Clear() {
  mapping_.reset();
  large_.Release();
  std::string().swap(bytes_);
  position_ = 0;
}

}  // namespace vantrel
