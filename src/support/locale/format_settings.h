#pragma once

#include <string>

#include "support/time/date_time.h"

namespace vantrel {

// The number and date formats of the program. They belong to the program, not to
// the C library's locale or the machine's regional settings, and nothing reloads
// them from there: every date and number the program writes goes through the
// helpers below. The default values are the program's own formats.
struct FormatSettings {
  char DecimalSeparator = '.';
  char ThousandSeparator = ' ';
  char DateSeparator = '/';
  // "d"/"dd" day, "m"/"mm" month, "yy"/"yyyy" year, "/" the date separator;
  // other characters stand for themselves.
  std::string ShortDateFormat = "dd/mm/yyyy";
};

// The process-wide settings. Set them at start-up, before other threads run.
const FormatSettings& AppFormatSettings();
void UseFormatSettings(FormatSettings settings);

// The date part of `value` in the short date format: "31/12/2009".
std::string FormatShortDate(DateTime value);
// An integer with the thousand separator between groups of three: "1 234 567".
std::string FormatNumber(long long value);
// A number rounded to `decimals` places (0 to 18) with both separators: "1 234.50".
std::string FormatDecimal(double value, int decimals);

}  // namespace vantrel
