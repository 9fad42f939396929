#include "sqlengine/parser/script_source.h"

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

int MakeScriptSource(std::string& text) {
  // One pass counts the lines and finds out whether any break is not CR LF.
  int lines = 0;
  bool only_crlf = true;
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size; ++i) {
    const char c = text[i];
    if (c == '\r') {
      ++lines;
      if (i + 1 < size && text[i + 1] == '\n') {
        ++i;
      } else {
        only_crlf = false;
      }
    } else if (c == '\n') {
      ++lines;
      only_crlf = false;
    }
  }
  const bool ends_with_break = size > 0 && (text.back() == '\n' || text.back() == '\r');
  if (size > 0 && !ends_with_break) ++lines;
  if (only_crlf) {
    if (!ends_with_break && size > 0) text += "\r\n";
    return lines;
  }
  std::string source;
  source.reserve(size + static_cast<std::size_t>(lines) + 2);
  std::size_t start = 0;
  while (start < size) {
    std::size_t end = start;
    while (end < size && text[end] != '\r' && text[end] != '\n') ++end;
    source.append(text, start, end - start);
    source += "\r\n";
    if (end < size && text[end] == '\r' && end + 1 < size && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  text = std::move(source);
  return lines;
}

}  // namespace vantrel::sqlengine
