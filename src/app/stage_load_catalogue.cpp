/*
 * Fills FCatalogue from the package file or other sources handed to the loader, then moves on to
 * evaluation. FSiteFailure and FPackageFileMapping outlive the stage: evaluation takes the first,
 * and package acquisition can reuse the second.
 */
#include "app/catalogue_loading.h"
#include "app/update_form.h"

namespace vantrel {

void TUpdateForm::LoadCatalogue() {
  FLastError.clear();
  const StageOutcome outcome = RunCatalogueLoading({
      .package_file = FInstallation.FPackageFile,
      .exe_dir = FInstallation.ExeDir,
      .catalogue_url = FInstallation.FCatalogueURL,
      .archive_library = FInstallation.FArchiveLibrary,
      .trace = [this](const std::string& line) { Trace(line); },
      .process_messages = [this] { FHost.ProcessMessages(); },
      .catalogue = FCatalogue,
      .settings = FSettings,
      .site_failure = FSiteFailure,
      .package_mapping = FPackageFileMapping,
  });
  FinishStage(outcome, kEvaluateCatalogue);
}

}  // namespace vantrel
