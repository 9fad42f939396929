/*
 * Cuts a text into lines that are views into the object's own copy of it.
 */
#include "support/text/text_lines.h"

namespace vantrel {

TextLines::TextLines(std::string_view text) : text_(text.begin(), text.end()) {
  const std::string_view kept(text_.data(), text_.size());
  std::size_t start = 0;
  while (start < kept.size()) {
    const std::size_t end = kept.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines_.push_back(kept.substr(start));
      break;
    }
    lines_.push_back(kept.substr(start, end - start));
    start = end + 1;
    // CR LF is one break: in "a\r\nb" the start moves from 2 to 3, else an empty line would
    // appear.
    if (kept[end] == '\r' && start < kept.size() && kept[start] == '\n') ++start;
  }
}

void TextLines::clear() {
  lines_.clear();
  text_.clear();
}

}  // namespace vantrel
