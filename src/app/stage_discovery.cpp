#include "app/update_form.h"
#include "support/error.h"

namespace vantrel {

void TUpdateForm::FormCreate() {
  FStartRequested = false;
  ExeDir = ExecutableDir(command_line_);
  RunStage(0, std::nullopt,
           [](int&) { throw VantrelError("installation discovery is not available in this build"); });
}

}  // namespace vantrel
