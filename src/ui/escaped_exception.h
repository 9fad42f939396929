#pragma once

#include <functional>

#include "app/host.h"

namespace vantrel {

// Runs `work` from the message loop. An exception that escapes it would end the
// process unseen; instead it is shown in an error box and the run ends.
void RunReportingEscapes(Host& host, const std::function<void()>& work);

}  // namespace vantrel
