/*
 * Compares the loaded catalogue with the company databases and fills memUpdate, whose current
 * record the later package stages work on. It needs the FCatalogue and FSiteFailure left by
 * LoadCatalogue, and success leads to kStartPackage.
 */
#include "app/catalogue_evaluation.h"
#include "app/company_list.h"
#include "app/update_form.h"

namespace vantrel {

void TUpdateForm::EvaluateCatalogue() {
  FLastError.clear();
  // Package processing fills this anew for the products selected now.
  FHandledFiles.clear();
  DatasetCompanyList companies(*dsetVers);
  const StageOutcome outcome = RunCatalogueEvaluation({
      .catalogue = FCatalogue,
      .companies = companies,
      .package_file = FInstallation.FPackageFile,
      .process_messages = [this] { FHost.ProcessMessages(); },
      .updates = memUpdate,
      .settings = FSettings,
      .site_failure = FSiteFailure,
  });
  FinishStage(outcome, kStartPackage);
}

}  // namespace vantrel
