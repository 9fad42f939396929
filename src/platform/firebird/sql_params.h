#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrel::fb {

// A statement text with its named parameters replaced by the server's
// positional marker "?".
struct ParsedSql {
  std::string text;
  // One name per marker, in order of appearance; "" for a bare "?".
  std::vector<std::string> names;
};

// Finds parameters written as a colon or a question mark followed by a name
// (letters, digits, "_", "$", or a name in double quotes), and bare question
// marks. Text inside string literals (also the q'{...}' form), quoted
// identifiers and comments is left alone.
ParsedSql ParseSqlParams(std::string_view sql);

}  // namespace vantrel::fb
