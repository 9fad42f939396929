/*
 * Keeps parameters as an ordered list of text lines and searches it from the front on each lookup.
 * Nothing is split in advance, so a line keeps its exact text until SetValue replaces it.
 */
#include "platform/firebird/param_list.h"

#include <algorithm>

#include "support/text/text_codec.h"
#include "support/text/text_tokens.h"

namespace vantrel::fb {
std::string ParamList::NameOf(std::string_view line) {
  return std::string(Trim(line.substr(0, line.find('='))));
}

std::string ParamList::ValueOf(std::string_view line) {
  const auto equals = line.find('=');
  // Cuts at the first equals sign and does not trim: "a=b=c" gives "b=c".
  return equals == std::string_view::npos ? std::string() : std::string(line.substr(equals + 1));
}

// A template, so const and non-const callers both get a fitting iterator.
template <class Container>
auto ParamList::Find(Container& lines, std::string_view name) {
  return std::find_if(lines.begin(), lines.end(),
                      [name](const std::string& line) { return SameTextAnsi(NameOf(line), name); });
}

std::string ParamList::Value(std::string_view name) const {
  const auto line = Find(lines_, name);
  return line == lines_.end() ? std::string() : ValueOf(*line);
}

void ParamList::SetValue(std::string_view name, std::string_view value) {
  auto line = Find(lines_, name);
  if (value.empty()) {
    if (line != lines_.end()) lines_.erase(line);
    return;
  }
  std::string text = std::string(name) + "=" + std::string(value);
  // A replaced line keeps its place in the list.
  if (line != lines_.end()) {
    *line = std::move(text);
  } else {
    lines_.push_back(std::move(text));
  }
}

}  // namespace vantrel::fb
