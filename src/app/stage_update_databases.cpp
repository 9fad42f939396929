#include "app/application_title.h"
#include "app/company_list.h"
#include "app/database_update.h"
#include "app/remote_log.h"
#include "app/update_form.h"
#include "platform/firebird/database.h"
#include "support/config/settings.h"
#include "support/text/texts.h"

namespace vantrel {

void TUpdateForm::IBSQLExecErrorMessage(const std::string& ErrText) {
  FLastError = ErrText;
  Trace("script error: " + HideStatementSecrets(ErrText));
}

// The copies of the company databases as the settings ask for them, reached
// with the system database's login.
DatabaseBackupPlan TUpdateForm::BackupPlan() const {
  DatabaseBackupPlan plan = BackupPlanFromSettings(FSettings.DatabaseBackup, FSettings.DatabaseBackupFolder,
                                                   FSettings.DatabaseBackupKeep, FInstallation.FUpdateDir);
  plan.user = FBDatabase->DBParams().Value("user_name");
  plan.password = FBDatabase->DBParams().Value("password");
  plan.client_library = FBDatabase->LibraryName();
  return plan;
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
                                 .trace = FTrace,
                                 .script_error = &FLastError,
                                 .backup = BackupPlan(),
                                 .backup_reporting = {.show_status = [this](const std::string& text) {
                                                        FHost.SetStatusCaption(text);
                                                      },
                                                      .stage_caption = StateCaption(kUpdateDatabases),
                                                      .remote_log = [this](const std::string& text) {
                                                        Trace("HTTP GET " + FSettings.LogEndpoint + "?log=");
                                                        SendRemoteLog(FSettings.LogEndpoint, kApplicationTitle, text);
                                                      }}}),
              kNextRecord);
}

}  // namespace vantrel
