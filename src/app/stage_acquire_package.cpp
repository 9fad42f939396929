#include "app/update_form.h"

namespace vantrel {

void TUpdateForm::StartPackage() { WMRunState(kAcquirePackage); }

void TUpdateForm::AcquirePackage() {
  FailWithError(0, "package acquisition is not available in this build");
}

}  // namespace vantrel
