#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel::sqlengine {

// `text` in the Firebird character set `to`, from the one named `from` (names
// as the server spells them: WIN1251, UTF8, UNICODE_FSS, NONE, ...). NONE and
// OCTETS on either side keep the bytes as they are, as the server does.
// nullopt when a character of `text` has no form in `to`, a byte of it is not
// one of `from`, or either character set is one the program cannot convert.
std::optional<std::string> ConvertCharset(std::string_view text, std::string_view from, std::string_view to);

// Whether the character set passes bytes through unconverted.
bool IsByteCharset(std::string_view charset);

}  // namespace vantrel::sqlengine
