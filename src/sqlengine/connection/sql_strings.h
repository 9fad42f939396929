#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vantrel::sqlengine {

// The lines of a statement text with a handler that runs after every change.
// Text() is the lines each followed by CR LF.
class TSQLStrings {
 public:
  std::function<void()> OnChange;

  void Add(std::string line);
  void Clear();
  // Splits at CR LF, LF or CR.
  void SetText(const std::string& text);
  std::string Text() const;
  int Count() const { return static_cast<int>(FLines.size()); }
  const std::string& operator[](int index) const { return FLines.at(static_cast<size_t>(index)); }

 private:
  void Changed();
  std::vector<std::string> FLines;
};

}  // namespace vantrel::sqlengine
