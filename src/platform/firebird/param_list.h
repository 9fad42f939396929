#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrel::fb {

// Parameter lines of a database or transaction: "name=value" or a bare "name".
// Names compare without regard to case; the first line of a name counts.
class ParamList {
 public:
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Empty() const { return lines_.empty(); }
  void Clear() { lines_.clear(); }
  void Add(std::string line) { lines_.push_back(std::move(line)); }

  // The value after "=" of the line named `name`; empty when there is none.
  std::string Value(std::string_view name) const;
  // Replaces the value of the line named `name`, or adds the line; an empty
  // value removes it.
  void SetValue(std::string_view name, std::string_view value);

  // The name of a line (before "=", blanks trimmed) and its value (after it).
  static std::string NameOf(std::string_view line);
  static std::string ValueOf(std::string_view line);

 private:
  template <class Container>
  static auto Find(Container& lines, std::string_view name);
  std::vector<std::string> lines_;
};

}  // namespace vantrel::fb
