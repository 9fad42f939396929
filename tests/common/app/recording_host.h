#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/host.h"

namespace vantrel::testing {

// A host that writes down what the run asks of it, in order, with the texts
// as the run gives them (Windows-1251).
class RecordingHost : public Host {
 public:
  struct Event {
    std::string what;  // "caption", "process", "stop", "hide", "info", "error", "terminate"
    std::string text;
    bool operator==(const Event&) const = default;
  };

  void SetStatusCaption(const std::string& text) override { events.push_back({"caption", text}); }
  void ProcessMessages() override { events.push_back({"process", ""}); }
  void StopProgressBar() override { events.push_back({"stop", ""}); }
  void HideBottomNote() override { events.push_back({"hide", ""}); }
  void ShowInfoMessage(const std::string& text) override { events.push_back({"info", text}); }
  void ShowErrorMessage(const std::string& text) override { events.push_back({"error", text}); }
  void RunInMainThread(const std::function<void()>& work) override { work(); }
  void Terminate() override { events.push_back({"terminate", ""}); }

  // The events of one kind, in order.
  std::vector<std::string> Texts(const std::string& what) const {
    std::vector<std::string> texts;
    for (const Event& event : events)
      if (event.what == what) texts.push_back(event.text);
    return texts;
  }

  std::vector<Event> events;
};

}  // namespace vantrel::testing
