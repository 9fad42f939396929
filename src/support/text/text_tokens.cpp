// Searching and splitting separator-delimited text.
#include "support/text/text_tokens.h"

namespace vantrel {
namespace {

// Walks the separator hits of a text in the order the field functions need
// them: each search starts one character after the previous hit, so the hits
// of a multi-character separator may overlap.
class SeparatorHits {
 public:
  SeparatorHits(std::string_view s, std::string_view sep) : s_(s), sep_(sep) {}

  // Position of the next hit, 0 when there is none.
  int Next() {
    last_ = PosFrom(s_, sep_, last_ + 1);
    return last_;
  }

 private:
  std::string_view s_;
  std::string_view sep_;
  int last_ = 0;
};

int Size(std::string_view s) { return static_cast<int>(s.size()); }

// The text from 1-based position `from` through `to`; empty when `to` lies
// before `from` (overlapping separators can leave a field with no room).
std::string Slice(std::string_view s, int from, int to) {
  if (to < from) return {};
  return std::string(s.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1)));
}

}  // namespace

int PosFrom(std::string_view s, std::string_view sub, int offset) {
  if (s.empty() || sub.empty() || offset < 1 || offset > Size(s)) return 0;
  const size_t hit = s.find(sub, static_cast<size_t>(offset - 1));
  return hit == std::string_view::npos ? 0 : static_cast<int>(hit) + 1;
}

int TokenCount(std::string_view s, std::string_view sep) {
  if (s.empty()) return 0;
  SeparatorHits hits(s, sep);
  int count = 1;
  while (hits.Next() != 0) ++count;
  return count;
}

std::string GetToken(std::string_view s, std::string_view sep, int n) {
  return GetTokenRange(s, sep, n, n);
}

std::string GetTokenRange(std::string_view s, std::string_view sep, int first, int last) {
  if (s.empty() || first < 1 || first > last) return {};
  SeparatorHits hits(s, sep);
  // Field k starts after hit k-1 and ends before hit k; the last field ends
  // with the text.
  int start = 1;
  for (int field = 1; field < first; ++field) {
    const int hit = hits.Next();
    if (hit == 0) return {};  // fewer than `first` fields
    start = hit + Size(sep);
  }
  int end = Size(s);
  for (int field = first; field <= last; ++field) {
    const int hit = hits.Next();
    if (hit == 0) break;  // `last` is at or beyond the final field
    if (field == last) end = hit - 1;
  }
  return Slice(s, start, end);
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace vantrel
