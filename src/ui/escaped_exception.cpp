/*
 * Guards message-loop work: whatever escapes is reported first, with its own text if it is a
 * std::exception, then Terminate is called.
 */
#include "ui/escaped_exception.h"

#include <exception>

namespace vantrel {

void RunReportingEscapes(Host& host, const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& error) {
    host.ShowErrorMessage(error.what());
    host.Terminate();
  } catch (...) {
    host.ShowErrorMessage("Unknown exception");
    host.Terminate();
  }
}

}  // namespace vantrel
