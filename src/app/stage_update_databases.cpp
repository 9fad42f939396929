/*
 * Runs the database part of an update and the recovery of one that was cut short. Both build their
 * backup plan, exclusive-use plan and reporting from the same helpers, and both use the same
 * journal file in the update folder, which is how a later run learns of an unfinished update. The
 * system database's connection parameters supply the login, so they must be set before either
 * begins.
 */
#include "app/company_list.h"
#include "app/database_update.h"
#include "app/interrupted_update.h"
#include "app/update_form.h"
#include "platform/firebird/database.h"
#include "support/config/settings.h"
#include "support/text/texts.h"

namespace vantrel {

// The full text stays in FLastError, which UpdateDatabases also hands to the update as
// script_error. The trace gets it only after HideStatementSecrets.
void TUpdateForm::IBSQLExecErrorMessage(const std::string& ErrText) {
  FLastError = ErrText;
  Trace("script error: " + HideStatementSecrets(ErrText));
}

// The copies of the company databases as the settings ask for them, reached
// with the system database's login.
DatabaseBackupPlan TUpdateForm::BackupPlan() const {
  DatabaseBackupPlan plan = BackupPlanFromSettings(FSettings.DatabaseBackup, FSettings.DatabaseBackupFolder,
                                                   FSettings.DatabaseBackupKeep, FInstallation.FUpdateDir);
  // The settings describe the copies but hold no login here, so it is added afterwards.
  plan.login = CompanyServerLogin();
  return plan;
}

// The services of the company databases' servers are reached with the system
// database's login.
ServerLogin TUpdateForm::CompanyServerLogin() const {
  // Read from the connection at each call, so a plan reflects the parameters as they are when it
  // is built.
  return {.user = FBDatabase->DBParams().Value("user_name"),
          .password = FBDatabase->DBParams().Value("password"),
          .client_library = FBDatabase->LibraryName()};
}

ExclusiveUsePlan TUpdateForm::InUsePlan() const {
  // The waiting time is passed along under both policies.
  return {.policy = FSettings.DatabaseInUseForce ? DatabaseInUsePolicy::Force : DatabaseInUsePolicy::Wait,
          .wait_seconds = FSettings.DatabaseInUseWait,
          .login = CompanyServerLogin()};
}

// The file name is appended directly, so FUpdateDir has to end with a separator. Each call makes a
// new object for the same path.
UpdateJournal TUpdateForm::DatabaseJournal() const { return UpdateJournal(FInstallation.FUpdateDir + "database.journal"); }

// The callbacks hold a pointer to the form, so the result must not outlive it. The stage caption
// is fixed to that of kUpdateDatabases, even when recovery is what reports.
BackupReporting TUpdateForm::SafetyNetReporting() {
  return {.trace = FTrace,
          .show_status = [this](const std::string& text) { FHost.SetStatusCaption(text); },
          .stage_caption = StateCaption(kUpdateDatabases),
          .process_messages = [this] { FHost.ProcessMessages(); },
          .remote_log = [this](const std::string& text) { SendVendorLog(text); }};
}

// Returns true when there was nothing to finish or the recovery succeeded. False means that the
// failure has already been passed to FailWithError, so the caller has nothing more to report.
bool TUpdateForm::FinishInterruptedUpdate() {
  const UpdateJournal journal = DatabaseJournal();
  try {
    // Reading is inside the guard, so an exception over the journal itself is reported like a
    // failed recovery.
    const std::optional<JournalRecord> record = journal.Read();
    if (!record) return true;
    const BackupReporting reporting = SafetyNetReporting();
    const ExclusiveUsePlan plan = InUsePlan();
    DatabaseBackups backups(BackupPlan(), reporting);
    const std::string done = RecoverInterruptedUpdate(*record, backups, plan, reporting);
    Trace(done);
    if (reporting.remote_log) reporting.remote_log(done);
    // Cleared only after the recovery has returned. An exception before this point leaves the
    // journal uncleared, so the interrupted update is not forgotten.
    journal.Clear();
    return true;
  } catch (const std::exception& error) {
    constexpr int kRestoreFailed = 409;
    FailWithError(kRestoreFailed, "an interrupted update could not be finished (" + journal.Path() +
                                      "): " + error.what());
    return false;
  }
}

// State 8: the package's statement lists and scripts on the company databases it is for.
void TUpdateForm::UpdateDatabases() {
  // A package without statement lists and scripts leaves the databases alone.
  if (FScriptFiles.empty() && FInitStatements.empty() && FFinalStatements.empty()) {
    // Moves on without FinishStage, because no stage body ran and there is no outcome to
    // translate.
    WMRunState(kNextRecord);
    return;
  }
  // Must come before the update starts, since script errors are written into this same field while
  // it runs.
  FLastError.clear();
  DatasetCompanyList companies(*dsetVers);
  // A local that lives until the stage has finished, as does the company list above; the update
  // works with both during the call.
  const UpdateJournal journal = DatabaseJournal();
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
                                 .journal = journal,
                                 .exclusive_use = InUsePlan(),
                                 .backup = BackupPlan(),
                                 .backup_reporting = SafetyNetReporting(),
                                 .signed_range = FSignedRange}),
              kNextRecord);
}

}  // namespace vantrel
