#pragma once

namespace vantrel {

// Fixes the program's number and date formats (decimal ".", thousand separator
// " ", date separator "/", short dates "dd/mm/yyyy") whatever the machine's
// regional settings, and applies the style of the program's message boxes.
// Called once, early at start-up. `InstallGridTexts` asks for translated texts
// of grid components; this program has no grids, and the run passes false.
void SetupLocale(bool InstallGridTexts);

}  // namespace vantrel
