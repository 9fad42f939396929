#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// Every byte of `s` as two upper-case hexadecimal digits, so that the text can
// stand in a URL query without further escaping.
std::string EncodeQueryValue(std::string_view s);

}  // namespace vantrel
