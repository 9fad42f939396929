// Comparing dotted version numbers and building their sort keys.
#include <cstdint>
#include <cstdio>

#include "support/text/versions.h"

namespace vantrel {
namespace {

// A version field as a 32-bit integer: leading blanks and one sign are
// allowed, then decimal digits only. Empty, malformed or out-of-range fields
// count 0.
int ReadVersionField(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  if (i == field.size()) return 0;
  const int64_t limit = negative ? int64_t{INT32_MAX} + 1 : INT32_MAX;
  int64_t value = 0;
  for (; i < field.size(); ++i) {
    if (field[i] < '0' || field[i] > '9') return 0;
    value = value * 10 + (field[i] - '0');
    if (value > limit) return 0;
  }
  return static_cast<int>(negative ? -value : value);
}

// Takes the first field off `rest` and returns it as a number; an empty
// `rest` has one empty field left, which counts 0.
int TakeField(std::string_view& rest) {
  const size_t dot = rest.find(VersionSeparator);
  const std::string_view field = rest.substr(0, dot);
  rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
  return ReadVersionField(field);
}

}  // namespace

int CompareVersions(std::string_view a, std::string_view b) {
  if (a == b) return 0;
  // One pass over both texts: missing fields count 0, so the shorter text is
  // read as if padded with zero fields.
  while (!a.empty() || !b.empty()) {
    const int x = TakeField(a);
    const int y = TakeField(b);
    if (x > y) return 1;
    if (x < y) return -1;
  }
  return 0;
}

std::string VersionSortKey(std::string_view v) {
  std::string key;
  for (int i = 0; i < 4; ++i) {
    // "%.5d": at least five digits, a minus sign in front of negative values.
    char field[16];
    std::snprintf(field, sizeof field, "%.5d", TakeField(v));
    if (i > 0) key += VersionSeparator;
    key += field;
  }
  return key;
}

}  // namespace vantrel
