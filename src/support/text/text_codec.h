#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// Inside the program all text is Windows-1251 bytes; only the hosts and the XML
// reader meet UTF-8. Characters that have no Windows-1251 form become "?".
std::string Utf8ToAnsi(std::string_view utf8);
std::string AnsiToUtf8(std::string_view ansi);
// `text` from the encoding `from` to `to` (iconv's names); nullopt when a
// character of it has no form in `to`, a byte of it none in `from`, or iconv
// knows either encoding not.
std::optional<std::string> ConvertExactly(std::string_view text, const char* from, const char* to);

// Upper-cases Windows-1251 text, Cyrillic letters included, as the Windows ANSI
// functions do.
std::string AnsiUpperCase(std::string_view ansi);
std::string AnsiLowerCase(std::string_view ansi);
bool SameTextAnsi(std::string_view a, std::string_view b);

}  // namespace vantrel
