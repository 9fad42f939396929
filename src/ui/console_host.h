#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <ostream>
#include <thread>

#include "ui/ui_host.h"

namespace vantrel {

// The host for machines without a display: every status caption and every
// message box becomes UTF-8 lines on `out`, and boxes never wait for anyone.
// Its message loop runs the work that other threads hand to the main thread.
class ConsoleHost : public UiHost {
 public:
  explicit ConsoleHost(std::ostream& out);

  void SetStatusCaption(const std::string& text) override;
  void ProcessMessages() override;
  void StopProgressBar() override {}
  void HideBottomNote() override {}
  void ShowInfoMessage(const std::string& text) override;
  void ShowErrorMessage(const std::string& text) override;
  void RunInMainThread(const std::function<void()>& work) override;
  void Terminate() override;

  void Run(const std::function<void()>& on_first_show) override;

 private:
  struct Task {
    const std::function<void()>* work;
    bool done = false;
  };

  void ShowBox(const std::string& caption, const std::string& text);
  // Runs the queued work; with `wait`, blocks until there is some or the loop ends.
  void RunQueued(bool wait);

  std::ostream& out_;
  const std::thread::id main_thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Task*> queue_;
  bool terminated_ = false;
  bool loop_ended_ = false;
};

}  // namespace vantrel
