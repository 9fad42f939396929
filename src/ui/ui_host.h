#pragma once

#include <functional>

#include "app/host.h"

namespace vantrel {

// A host that owns the program's message loop.
class UiHost : public Host {
 public:
  // Shows the window, calls `on_first_show` from the loop once it is showing,
  // and runs the loop until Terminate. Returns at once when Terminate came first.
  virtual void Run(const std::function<void()>& on_first_show) = 0;
};

}  // namespace vantrel
