#include "app/catalogue_loading.h"
#include "app/update_form.h"

namespace vantrel {

void TUpdateForm::LoadCatalogue() {
  FLastError.clear();
  const StageOutcome outcome = RunCatalogueLoading({
      .package_file = FPackageFile,
      .exe_dir = ExeDir,
      .catalogue_url = FCatalogueURL,
      .archive_library = FArchiveLibrary,
      .trace = [this](const std::string& line) { Trace(line); },
      .process_messages = [this] { host_.ProcessMessages(); },
      .catalogue = FCatalogue,
      .site_failure = FSiteFailure,
  });
  FinishStage(outcome, kEvaluateCatalogue);
}

}  // namespace vantrel
