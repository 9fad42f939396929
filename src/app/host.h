#pragma once

#include <functional>
#include <string>

#include "support/host/main_thread_runner.h"
#include "support/host/message_display.h"

namespace vantrel {

// What the run needs from the program's surroundings: a window with a status
// caption and a marquee bar, message boxes, and a message loop. The Qt host shows
// a real window; the console host prints lines and never blocks. All calls are
// made on the main thread except RunInMainThread, which any thread may call.
// Texts are Windows-1251; the host converts them for display. The download
// client and the engine's messages see only the narrow parts they use.
class Host : public MainThreadRunner, public MessageDisplay {
 public:
  ~Host() override = default;

  virtual void SetStatusCaption(const std::string& text) = 0;
  // Lets the window repaint and handles what is waiting in the message loop.
  void ProcessMessages() override = 0;
  virtual void StopProgressBar() = 0;
  virtual void HideBottomNote() = 0;
  virtual void ShowInfoMessage(const std::string& text) = 0;
  void ShowErrorMessage(const std::string& text) override = 0;

  // Runs `work` on the main thread and returns when it has finished. Called from
  // the main thread itself, it runs `work` at once.
  void RunInMainThread(const std::function<void()>& work) override = 0;

  // Asks the message loop to end once the current call chain has unwound.
  virtual void Terminate() = 0;
};

}  // namespace vantrel
