#pragma once

#include <string_view>

#include "support/time/date_time.h"

namespace vantrel {

// Reads the catalogue's compact date: year in characters 1 to 4, month in 5 and
// 6, day in 7 and 8, no separators ("20100228"); anything after the eighth
// character is ignored, and a seven-character text has a one-digit day. Each part
// must consist of decimal digits. A missing or unreadable part, or parts that form
// no valid date, give `fallback`; kCurrentMoment (-1) as fallback gives the
// current local date and time. A date read from the text has no time of day.
// Never throws.
DateTime ParseCompactDate(std::string_view text, DateTime fallback);

}  // namespace vantrel
