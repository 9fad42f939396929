#include "support/locale/locale_setup.h"

#include "support/locale/format_settings.h"
#include "support/locale/message_box_style.h"

namespace vantrel {

void SetupLocale([[maybe_unused]] bool InstallGridTexts) {
  // A default FormatSettings holds the program's own formats.
  UseFormatSettings(FormatSettings{});
  ApplyMessageBoxStyle();
}

}  // namespace vantrel
