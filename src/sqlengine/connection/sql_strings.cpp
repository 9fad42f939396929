#include "sqlengine/connection/sql_strings.h"

namespace vantrel::sqlengine {

void TSQLStrings::Changed() {
  if (OnChange) OnChange();
}

void TSQLStrings::Add(std::string line) {
  FLines.push_back(std::move(line));
  Changed();
}

void TSQLStrings::Clear() {
  FLines.clear();
  Changed();
}

void TSQLStrings::SetText(const std::string& text) {
  FLines.clear();
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      FLines.push_back(text.substr(start));
      break;
    }
    FLines.push_back(text.substr(start, end - start));
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  Changed();
}

std::string TSQLStrings::Text() const {
  std::string text;
  for (const std::string& line : FLines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace vantrel::sqlengine
