#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace vantrel {

// The lines of a text, the way a text list loads a file: a line ends at CR LF,
// LF or CR, an empty line between two others is a line of its own, and a line
// break at the very end adds no empty line. Empty text has no lines.
//
// The text is kept in one buffer and the lines are views into it, so a list of
// a million short lines costs no million allocations. Moving keeps the views
// valid; copying is not needed and not offered.
class TextLines {
 public:
  TextLines() = default;
  explicit TextLines(std::string_view text);
  TextLines(TextLines&&) noexcept = default;
  TextLines& operator=(TextLines&&) noexcept = default;
  TextLines(const TextLines&) = delete;
  TextLines& operator=(const TextLines&) = delete;

  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  std::string_view operator[](std::size_t index) const { return lines_[index]; }
  auto begin() const { return lines_.begin(); }
  auto end() const { return lines_.end(); }
  void clear();

 private:
  std::vector<char> text_;  // moving a vector keeps its buffer, and the views with it
  std::vector<std::string_view> lines_;
};

}  // namespace vantrel
