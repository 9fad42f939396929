#include "support/files/memory_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "support/files/file_mapping.h"

namespace vantrel {

std::string_view MemoryStream::Bytes() const { return mapping_ ? mapping_->Bytes() : std::string_view(bytes_); }

void MemoryStream::Write(std::string_view data) {
  if (mapping_) {
    bytes_ = mapping_->Bytes();
    mapping_.reset();
  }
  if (position_ > bytes_.size()) {
    bytes_.resize(position_);
  }
  const std::size_t overwritten = std::min(data.size(), bytes_.size() - position_);
  bytes_.replace(position_, overwritten, data);
  position_ += data.size();
}

std::size_t MemoryStream::Read(char* buffer, std::size_t count) {
  const std::string_view bytes = Bytes();
  if (position_ >= bytes.size()) {
    return 0;
  }
  const std::size_t available = std::min(count, bytes.size() - position_);
  std::memcpy(buffer, bytes.data() + position_, available);
  position_ += available;
  return available;
}

void MemoryStream::Assign(std::string bytes) {
  mapping_.reset();
  bytes_ = std::move(bytes);
  position_ = 0;
}

void MemoryStream::View(std::shared_ptr<const FileMapping> mapping) {
  Clear();
  mapping_ = std::move(mapping);
}

void MemoryStream::Clear() {
  mapping_.reset();
  std::string().swap(bytes_);
  position_ = 0;
}

}  // namespace vantrel
