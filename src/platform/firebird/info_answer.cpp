/*
 * Splits a raw information answer into a map from item byte to data bytes and reads integers out
 * of it. Items parsed before a truncation are kept, so a truncated answer can still hold usable
 * ones.
 */
#include "platform/firebird/info_answer.h"

#include <ibase.h>

namespace vantrel::fb {

InfoAnswer InfoAnswer::Parse(const std::vector<unsigned char>& buffer) {
  InfoAnswer answer;
  size_t pos = 0;
  while (pos < buffer.size()) {
    const unsigned char item = buffer[pos];
    if (item == isc_info_end) break;
    if (item == isc_info_truncated || pos + 3 > buffer.size()) {
      answer.truncated_ = true;
      break;
    }
    // Low byte first: the bytes 04 01 mean 260 data bytes.
    const size_t length = buffer[pos + 1] | (buffer[pos + 2] << 8);
    if (pos + 3 + length > buffer.size()) {
      answer.truncated_ = true;
      break;
    }
    answer.items_[item].assign(buffer.begin() + static_cast<std::ptrdiff_t>(pos + 3),
                               buffer.begin() + static_cast<std::ptrdiff_t>(pos + 3 + length));
    pos += 3 + length;
  }
  return answer;
}

const std::vector<unsigned char>& InfoAnswer::Bytes(unsigned char item) const {
  // Static, so the reference returned for a missing item stays valid.
  static const std::vector<unsigned char> none;
  const auto found = items_.find(item);
  return found == items_.end() ? none : found->second;
}

std::int64_t InfoAnswer::Integer(unsigned char item, std::int64_t missing) const {
  const auto found = items_.find(item);
  if (found == items_.end() || found->second.empty() || found->second.size() > 8) return missing;
  std::uint64_t value = 0;
  const auto& bytes = found->second;
  for (size_t i = bytes.size(); i-- > 0;) value = (value << 8) | bytes[i];
  // Sign-extend from the item's own width.
  const unsigned bits = static_cast<unsigned>(bytes.size() * 8);
  // A single byte FF has its top bit set and becomes -1. At 64 bits there is nothing to extend,
  // and the shift would be undefined.
  if (bits < 64 && (value >> (bits - 1)) != 0) value |= ~std::uint64_t{0} << bits;
  return static_cast<std::int64_t>(value);
}

}  // namespace vantrel::fb
