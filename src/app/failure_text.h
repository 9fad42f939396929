#pragma once

#include <string>

#include "support/config/settings.h"

namespace vantrel {

// The text of the error box that reports `code`: the code's own text (for 106
// and 107 with the vendor's contact line of `settings` after it), then `last_error` on a line
// of its own, or `last_error` alone when the code has no text. Empty when there
// is nothing to show (109 with no detail: its box is an information box).
std::string FailureText(int code, const std::string& last_error, const Settings& settings);

}  // namespace vantrel
