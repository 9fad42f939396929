#include "support/locale_setup.h"

#include "support/format_settings.h"
#include "support/message_box_style.h"

namespace vantrel {

void SetupLocale([[maybe_unused]] bool InstallGridTexts) {
  // A default FormatSettings holds the program's own formats.
  UseFormatSettings(FormatSettings{});
  ApplyMessageBoxStyle();
}

}  // namespace vantrel
