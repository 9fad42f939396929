/*
 * Formats dates and numbers from one process-wide FormatSettings object, which UseFormatSettings
 * replaces and the formatters read on each call. Numbers are first turned into plain digits by
 * std::to_chars; then the sign is split off, the whole part grouped and the decimal separator put
 * in.
 */
#include "support/locale/format_settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace vantrel {
namespace {

FormatSettings& MutableFormatSettings() {
  static FormatSettings settings;
  return settings;
}

void AppendPadded(std::string& out, int value, std::size_t width) {
  std::array<char, 16> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  const auto length = static_cast<std::size_t>(end - digits.data());
  // Pads but never cuts: 7 at width 2 gives "07", while 123 stays "123".
  if (length < width) out.append(width - length, '0');
  out.append(digits.data(), length);
}

// Digits of a non-negative whole number, grouped by three from the right.
void AppendGrouped(std::string& out, std::string_view digits, char separator) {
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Counts the digits still to come: of seven, separators go before indexes 1 and 4, giving "1
    // 234 567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
}

}  // namespace

const FormatSettings& AppFormatSettings() { return MutableFormatSettings(); }

void UseFormatSettings(FormatSettings settings) { MutableFormatSettings() = std::move(settings); }

std::string FormatShortDate(DateTime value) {
  const FormatSettings& settings = AppFormatSettings();
  const DateTimeParts parts = value.Decode();
  const std::string_view format = settings.ShortDateFormat;
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    const char c = format[i];
    const char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // A run is one repeated character of the same case, handled as a single field, so "dd" gives
    // one padded day and not two days.
    std::size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    if (lower == 'd') {
      AppendPadded(out, parts.Day, run >= 2 ? 2 : 1);
    } else if (lower == 'm') {
      AppendPadded(out, parts.Month, run >= 2 ? 2 : 1);
    } else if (lower == 'y') {
      // Three or more letters give the full year; one or two give its last two digits, 2009
      // becoming "09".
      if (run >= 3) {
        AppendPadded(out, parts.Year, 4);
      } else {
        AppendPadded(out, parts.Year % 100, 2);
      }
    } else if (c == '/') {
      out.append(run, settings.DateSeparator);
    } else {
      out.append(run, c);
    }
    i += run;
  }
  return out;
}

std::string FormatNumber(long long value) {
  std::array<char, 24> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  std::string_view text(digits.data(), static_cast<std::size_t>(end - digits.data()));
  std::string out;
  // The sign must not count as a digit: grouping "-123456" whole would give "- 123 456".
  if (text.starts_with('-')) {
    out += '-';
    text.remove_prefix(1);
  }
  AppendGrouped(out, text, AppFormatSettings().ThousandSeparator);
  return out;
}

std::string FormatDecimal(double value, int decimals) {
  // With at most 18 decimals even the largest double, 309 digits before the point, fits the
  // buffer.
  decimals = std::clamp(decimals, 0, 18);
  // std::to_chars ignores every locale, unlike printf.
  std::array<char, 400> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                 std::chars_format::fixed, decimals)
                       .ptr;
  std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  // Infinity and NaN come out as words, which must not be grouped.
  if (!std::isfinite(value)) return std::string(text);
  std::string out;
  if (text.starts_with('-')) {
    // "-0.00" is zero.
    if (text.find_first_not_of("-0.") != std::string_view::npos) out += '-';
    text.remove_prefix(1);
  }
  // With 0 decimals there is no point; substr then takes the whole text.
  const std::size_t point = text.find('.');
  AppendGrouped(out, text.substr(0, point), AppFormatSettings().ThousandSeparator);
  if (point != std::string_view::npos) {
    out += AppFormatSettings().DecimalSeparator;
    out += text.substr(point + 1);
  }
  return out;
}

}  // namespace vantrel
