#include "app/company_list.h"
#include "app/database_update.h"
#include "app/update_form.h"

namespace vantrel {

void TUpdateForm::IBSQLExecErrorMessage(const std::string& ErrText) {
  FLastError = ErrText;
  Trace("script error: " + HideStatementSecrets(ErrText));
}

// State 8: the package's statement lists and scripts on the company databases it is for.
void TUpdateForm::UpdateDatabases() {
  // A package without statement lists and scripts leaves the databases alone.
  if (FScriptFiles.empty() && FInitStatements.empty() && FFinalStatements.empty()) {
    WMRunState(kNextRecord);
    return;
  }
  FLastError.clear();
  DatasetCompanyList companies(*dsetVers);
  FinishStage(RunDatabaseUpdate({.module_type = FModuleType,
                                 .target_version = FTargetVersion,
                                 .init_statements = FInitStatements,
                                 .scripts = FScriptFiles,
                                 .final_statements = FFinalStatements,
                                 .system_database = *FBDatabase,
                                 .companies = companies,
                                 .company_database = *SQLDatabase,
                                 .company_transaction = *SQLTransaction,
                                 .script_executor = *IBSQLExec,
                                 .client_library = FInstallation.FClientLibrary,
                                 .process_messages = [this] { FHost.ProcessMessages(); },
                                 .trace = FTrace}),
              kNextRecord);
}

}  // namespace vantrel
