/*
 * Converts a Value to an integer or to text. Each conversion tries the alternatives in turn with
 * std::get_if, and what is left, NULL, falls through to 0 or empty text. Text on its way to an
 * integer goes through TextToInteger, the one place here that raises FbError.
 */
#include "platform/firebird/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/firebird/client_library.h"

namespace vantrel::fb {
namespace {

// Strips spaces only: a tab stays in the text and makes the number parse fail.
std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::int64_t TextToInteger(std::string_view text) {
  const std::string_view digits = TrimBlanks(text);
  std::int64_t number = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Parsing stops at the first unusable character, so the end check rejects "12abc"; "12.50" stops
  // at the dot and falls to the second parse.
  if (error == std::errc() && end == digits.data() + digits.size()) return number;
  // Decimal text such as that of a scaled numeric rounds to the nearest integer.
  double real = 0;
  auto [real_end, real_error] = std::from_chars(digits.data(), digits.data() + digits.size(), real);
  if (!digits.empty() && real_error == std::errc() && real_end == digits.data() + digits.size()) {
    // Halves round away from zero: "12.50" gives 13 and "-2.5" gives -3.
    return static_cast<std::int64_t>(std::llround(real));
  }
  throw FbError("'" + std::string(text) + "' is not a valid integer value");
}

}  // namespace

bool IsNull(const Value& value) { return std::holds_alternative<std::monostate>(value); }

std::int64_t AsInteger(const Value& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
  if (const auto* real = std::get_if<double>(&value)) return static_cast<std::int64_t>(std::llround(*real));
  if (const auto* text = std::get_if<std::string>(&value)) return TextToInteger(*text);
  return 0;
}

std::string AsString(const Value& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  if (const auto* real = std::get_if<double>(&value)) {
    char buffer[32];
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as "0.3".
    std::snprintf(buffer, sizeof buffer, "%.15g", *real);
    return buffer;
  }
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return {};
}

}  // namespace vantrel::fb
