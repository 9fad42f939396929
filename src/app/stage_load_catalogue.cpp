#include "app/update_form.h"
#include "support/error.h"

namespace vantrel {

void TUpdateForm::LoadCatalogue() {
  RunStage(600, kEvaluateCatalogue, [](int&) {
    throw VantrelError("catalogue loading is not available in this build");
  });
}

}  // namespace vantrel
