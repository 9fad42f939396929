#include "app/update_form.h"
#include "support/error.h"

namespace vantrel {

void TUpdateForm::ProcessPackage() {
  RunStage(300, kUpdateDatabases, [](int&) {
    throw VantrelError("package processing is not available in this build");
  });
}

}  // namespace vantrel
