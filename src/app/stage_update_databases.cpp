#include "app/update_form.h"
#include "support/error.h"

namespace vantrel {

void TUpdateForm::UpdateDatabases() {
  // A package without statement lists and scripts leaves the databases alone.
  if (FScriptFiles.empty() && FInitStatements.empty() && FFinalStatements.empty()) {
    WMRunState(kNextRecord);
    return;
  }
  RunStage(400, kNextRecord, [](int&) {
    throw VantrelError("the database update is not available in this build");
  });
}

}  // namespace vantrel
