/*
 * Brings script text to one line-break form, either from a list of lines or from a whole text. For
 * a whole text, two counts and a pairing check decide whether it can stay as it is. Otherwise it
 * is rebuilt line by line in a second string, which then replaces it.
 */
#include "sqlengine/parser/script_source.h"

#include <cstring>

namespace vantrel::sqlengine {

std::string JoinScriptLines(const TextLines& lines) {
  std::size_t size = 0;
  for (const std::string_view line : lines) size += line.size() + 2;
  std::string source;
  source.reserve(size);
  for (const std::string_view line : lines) {
    source += line;
    source += "\r\n";
  }
  return source;
}

namespace {

std::size_t CountOf(const std::string& text, char c) {
  std::size_t count = 0;
  const char* from = text.data();
  const char* const end = from + text.size();
  while (const void* found = std::memchr(from, c, static_cast<std::size_t>(end - from))) {
    ++count;
    from = static_cast<const char*>(found) + 1;
  }
  return count;
}

// Whether every line feed of `text` follows a carriage return.
bool LineFeedsFollowReturns(const std::string& text) {
  const char* const begin = text.data();
  const char* from = begin;
  const char* const end = begin + text.size();
  while (const void* found = std::memchr(from, '\n', static_cast<std::size_t>(end - from))) {
    const char* line_feed = static_cast<const char*>(found);
    // The test against begin comes first, so a line feed that opens the text never causes a read
    // before it.
    if (line_feed == begin || line_feed[-1] != '\r') return false;
    from = line_feed + 1;
  }
  return true;
}

}  // namespace

int MakeScriptSource(std::string& text) {
  const std::size_t size = text.size();
  const std::size_t returns = CountOf(text, '\r');
  const std::size_t line_feeds = CountOf(text, '\n');
  const bool ends_with_break = size > 0 && (text.back() == '\n' || text.back() == '\r');
  // Every break is CR LF when each line feed follows a return and there are as
  // many returns as line feeds: the text is its own source.
  if (line_feeds == returns && LineFeedsFollowReturns(text)) {
    if (!ends_with_break && size > 0) text += "\r\n";
    // The returns count the breaks, and an unfinished last line adds one: "a\r\nb" gives 1 + 1 =
    // 2, empty text 0.
    return static_cast<int>(returns) + (ends_with_break || size == 0 ? 0 : 1);
  }
  int lines = 0;
  std::string source;
  source.reserve(size + line_feeds + 2);
  std::size_t start = 0;
  while (start < size) {
    std::size_t end = start;
    while (end < size && text[end] != '\r' && text[end] != '\n') ++end;
    source.append(text, start, end - start);
    source += "\r\n";
    ++lines;
    // CR LF is stepped over as one break, or "a\r\nb" would give three lines; "\n\r" still counts
    // as two.
    if (end < size && text[end] == '\r' && end + 1 < size && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  text = std::move(source);
  return lines;
}

}  // namespace vantrel::sqlengine
