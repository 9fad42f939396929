#include "support/time/compact_date.h"

#include <optional>

namespace vantrel {
namespace {

// The number in `count` characters from `first` (fewer when the text ends
// sooner); nothing when no character is left or one is not a digit.
std::optional<int> ReadPart(std::string_view text, std::size_t first, std::size_t count) {
  if (first >= text.size()) return std::nullopt;
  int value = 0;
  for (const char c : text.substr(first, count)) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

DateTime ParseCompactDate(std::string_view text, DateTime fallback) {
  if (fallback.Serial() == kCurrentMoment.Serial()) fallback = DateTime::Now();
  const auto day = ReadPart(text, 6, 2);
  const auto month = ReadPart(text, 4, 2);
  const auto year = ReadPart(text, 0, 4);
  if (!day || !month || !year) return fallback;
  return DateTime::FromDate(*year, *month, *day).value_or(fallback);
}

}  // namespace vantrel
