#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "support/files/large_buffer.h"

namespace vantrel {

class FileMapping;

// Bytes held in memory with a read/write position, such as a downloaded package.
// Writing at the end appends with geometric growth, so a body that arrives in
// many chunks is never copied as a whole per chunk. A large content lives in a
// LargeBuffer, cheap to fill and grown without copying; Reserve lets a writer
// that knows the final size take its room at once. A stream may also be a view
// of a mapped file: reading it reads the file's pages in place.
class MemoryStream {
 public:
  std::string_view Bytes() const;
  std::size_t Size() const { return Bytes().size(); }
  std::size_t Position() const { return position_; }
  // A position past the end is allowed; the next write fills the gap with zeros.
  void Seek(std::size_t position) { position_ = position; }

  // Writes at the position, overwriting and then extending, and moves past it.
  void Write(std::string_view data);
  // Reads up to `count` bytes at the position; fewer at the end.
  std::size_t Read(char* buffer, std::size_t count);

  // Makes room for `capacity` bytes in all; throws std::bad_alloc or
  // std::length_error when that much memory cannot be had.
  void Reserve(std::size_t capacity);
  // Empties the stream and gives its memory back.
  void Clear();
  // Takes `bytes` as the whole content, without copying them, and moves to the start.
  void Assign(std::string bytes);
  // Shows the mapped file as the whole content, without copying it, and moves
  // to the start; the stream keeps the mapping. A write makes a copy first.
  void View(std::shared_ptr<const FileMapping> mapping);

 private:
  // Above this size a content lives in large_.
  static constexpr std::size_t kLargeContent = std::size_t{1} << 20;

  // Makes the content writable and at least `size` bytes long (zeros added).
  char* Room(std::size_t size);
  void MoveToLarge(std::size_t capacity);

  // The content is the mapping's bytes when there is one, else large_'s when
  // it has room, else bytes_.
  std::shared_ptr<const FileMapping> mapping_;
  LargeBuffer large_;
  std::string bytes_;
  std::size_t position_ = 0;
};

}  // namespace vantrel
