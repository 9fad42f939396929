#include "app/update_form.h"
#include "support/error.h"

namespace vantrel {

void TUpdateForm::UpdateDatabases() {
  RunStage(400, kNextRecord, [](int&) {
    throw VantrelError("the database update is not available in this build");
  });
}

}  // namespace vantrel
