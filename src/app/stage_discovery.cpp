#include "app/update_form.h"
#include "support/error.h"
#include "support/locale_setup.h"

namespace vantrel {

void TUpdateForm::FormCreate() {
  FStartRequested = false;
  ExeDir = ExecutableDir(command_line_);
  SetupLocale(false);
  RunStage(0, std::nullopt,
           [](int&) { throw VantrelError("installation discovery is not available in this build"); });
}

}  // namespace vantrel
