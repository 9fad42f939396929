#pragma once

#include <functional>
#include <string>

namespace vantrel::sqlengine {

// A statement text with a handler that runs after every change. The text
// reaches the server byte for byte as it was set: a string literal that spans
// lines keeps the line breaks the script has.
class TSQLStrings {
 public:
  std::function<void()> OnChange;

  // Appends one line, followed by CR LF.
  void Add(const std::string& line);
  void Clear();
  void SetText(std::string text);
  const std::string& Text() const { return FText; }

 private:
  void Changed();
  std::string FText;
};

}  // namespace vantrel::sqlengine
