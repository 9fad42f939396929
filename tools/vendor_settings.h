#pragma once

#include <optional>
#include <string>

#include "support/config/settings.h"

namespace vantrel {

// The settings the vendor's tools work with: those of `config` when given, else
// of $VANTREL_CONFIG, else the built-in defaults. A settings file named on
// purpose must exist: falling back to the defaults would quietly make texts and
// packages that the installation cannot read. Throws VantrelError then.
Settings VendorSettings(const std::optional<std::string>& config);

}  // namespace vantrel
