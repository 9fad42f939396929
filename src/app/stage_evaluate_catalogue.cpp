#include "app/update_form.h"
#include "support/error.h"

namespace vantrel {

void TUpdateForm::EvaluateCatalogue() {
  RunStage(100, kStartPackage, [](int&) {
    throw VantrelError("catalogue evaluation is not available in this build");
  });
}

}  // namespace vantrel
