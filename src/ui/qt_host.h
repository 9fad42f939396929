#pragma once

#include <QApplication>

#include <atomic>
#include <memory>

#include "ui/progress_window.h"
#include "ui/ui_host.h"

namespace vantrel {

// The host with a real window: the progress window and the program's own
// message boxes, over the Qt message loop.
class QtHost : public UiHost {
 public:
  // Creates the application object; argc and argv must outlive the host.
  QtHost(int& argc, char** argv);
  ~QtHost() override;

  void SetStatusCaption(const std::string& text) override;
  void ProcessMessages() override;
  void StopProgressBar() override;
  void HideBottomNote() override;
  void ShowInfoMessage(const std::string& text) override;
  void ShowErrorMessage(const std::string& text) override;
  void RunInMainThread(const std::function<void()>& work) override;
  void Terminate() override;

  void Run(const std::function<void()>& on_first_show) override;

  ProgressWindow& window() { return *window_; }

 private:
  std::unique_ptr<QApplication> application_;
  std::unique_ptr<ProgressWindow> window_;
  bool terminated_ = false;
  std::atomic<bool> loop_ended_ = false;
};

}  // namespace vantrel
