// Encoding the client lines of the catalogue query.
#include "support/text/query_encoding.h"

namespace vantrel {

std::string EncodeQueryValue(std::string_view s) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(s.size() * 2);
  for (const char c : s) {
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

}  // namespace vantrel
