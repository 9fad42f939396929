#pragma once

#include <string>

namespace vantrel {

// What code that reports to the user needs of the program's surroundings: an
// error box, and a way to keep the window alive during long work. Texts are
// Windows-1251; the implementation converts them for display.
class MessageDisplay {
 public:
  virtual ~MessageDisplay() = default;

  // Lets the window repaint and handles what is waiting in the message loop.
  virtual void ProcessMessages() = 0;

  virtual void ShowErrorMessage(const std::string& text) = 0;
};

}  // namespace vantrel
