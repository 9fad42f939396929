#pragma once

#include <functional>

namespace vantrel {

// What a worker thread needs of the program's message loop: a way to run work on
// the main thread, and a way for the main thread to serve such requests while it
// waits for the worker.
class MainThreadRunner {
 public:
  virtual ~MainThreadRunner() = default;

  // Lets the window repaint and handles what is waiting in the message loop.
  virtual void ProcessMessages() = 0;

  // Runs `work` on the main thread and returns when it has finished. Called from
  // the main thread itself, it runs `work` at once. Any thread may call it.
  virtual void RunInMainThread(const std::function<void()>& work) = 0;
};

}  // namespace vantrel
