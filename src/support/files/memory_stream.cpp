#include "support/files/memory_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vantrel {

void MemoryStream::Write(std::string_view data) {
  if (position_ > bytes_.size()) {
    bytes_.resize(position_);
  }
  const std::size_t overwritten = std::min(data.size(), bytes_.size() - position_);
  bytes_.replace(position_, overwritten, data);
  position_ += data.size();
}

std::size_t MemoryStream::Read(char* buffer, std::size_t count) {
  if (position_ >= bytes_.size()) {
    return 0;
  }
  const std::size_t available = std::min(count, bytes_.size() - position_);
  std::memcpy(buffer, bytes_.data() + position_, available);
  position_ += available;
  return available;
}

void MemoryStream::Assign(std::string bytes) {
  bytes_ = std::move(bytes);
  position_ = 0;
}

void MemoryStream::Clear() {
  std::string().swap(bytes_);
  position_ = 0;
}

}  // namespace vantrel
