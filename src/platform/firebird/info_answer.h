#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vantrel::fb {

// The answer of an information request: for every item the server answered,
// the bytes after the item byte and its two length bytes.
class InfoAnswer {
 public:
  // Splits a raw answer buffer. Parsing stops at the end marker, and at a
  // truncation marker or a cluster that runs past the buffer.
  static InfoAnswer Parse(const std::vector<unsigned char>& buffer);

  bool Has(unsigned char item) const { return items_.count(item) != 0; }
  const std::vector<unsigned char>& Bytes(unsigned char item) const;
  // The item's data read as a little-endian integer of up to eight bytes.
  std::int64_t Integer(unsigned char item, std::int64_t missing = 0) const;
  bool Truncated() const { return truncated_; }

 private:
  std::map<unsigned char, std::vector<unsigned char>> items_;
  bool truncated_ = false;
};

}  // namespace vantrel::fb
