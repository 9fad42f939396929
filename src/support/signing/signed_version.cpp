/*
 * Reads version texts into numeric fields and compares them field by field. SplitFields does the
 * parsing, and its field count, 0 for malformed text, decides the outcome of IsStrictVersion and
 * CompareStrictVersions. InSignedRange compares the version once with each bound, so malformed
 * text on either side puts it outside the range.
 */
#include "support/signing/signed_version.h"

#include <algorithm>
#include <cstdint>

namespace vantrel {
namespace {

constexpr std::size_t kMaxFields = 4;
// Each field fits a 32-bit number, as a file version's halves do.
constexpr std::size_t kMaxFieldDigits = 9;

// The fields of a strict version; an empty result for anything else.
std::size_t SplitFields(std::string_view text, std::uint32_t (&fields)[kMaxFields]) {
  std::size_t count = 0;
  std::size_t digits = 0;
  std::uint32_t value = 0;
  for (const char c : text) {
    if (c == '.') {
      // One slot stays free for the field after the last dot: in "1.2.3.4." the fourth dot meets a
      // count of 3 and the text fails.
      if (digits == 0 || count + 1 >= kMaxFields) return 0;
      fields[count++] = value;
      digits = 0;
      value = 0;
    } else if (c >= '0' && c <= '9' && digits < kMaxFieldDigits) {
      value = value * 10 + static_cast<std::uint32_t>(c - '0');
      ++digits;
    } else {
      return 0;
    }
  }
  if (digits == 0) return 0;
  fields[count++] = value;
  return count;
}

}  // namespace

bool IsStrictVersion(std::string_view text) {
  std::uint32_t fields[kMaxFields];
  return SplitFields(text, fields) != 0;
}

std::optional<int> CompareStrictVersions(std::string_view a, std::string_view b) {
  std::uint32_t left[kMaxFields], right[kMaxFields];
  const std::size_t count = SplitFields(a, left);
  // The zero test comes first, since two malformed texts both give 0 and would otherwise compare
  // as equal.
  if (count == 0 || SplitFields(b, right) != count) return std::nullopt;
  for (std::size_t i = 0; i < count; ++i)
    if (left[i] != right[i]) return left[i] < right[i] ? -1 : 1;
  return 0;
}

bool InSignedRange(std::string_view version, const SignedVersionRange& range) {
  const auto above_lowest = CompareStrictVersions(version, range.lowest);
  const auto below_highest = CompareStrictVersions(version, range.highest);
  return above_lowest && below_highest && *above_lowest >= 0 && *below_highest <= 0;
}

std::string RangeText(const SignedVersionRange& range) {
  return range.lowest == range.highest ? range.lowest : range.lowest + " to " + range.highest;
}

}  // namespace vantrel
