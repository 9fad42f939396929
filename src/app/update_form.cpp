#include <memory>

#include "app/update_form.h"

#include "app/application_title.h"
#include "app/failure_text.h"
#include "app/remote_log.h"
#include "net/http_client.h"
#include "platform/firebird/database.h"
#include "platform/firebird/dataset.h"
#include "platform/firebird/transaction.h"
#include "sqlengine/connection/dbc_connection_fib.h"
#include "sqlengine/exec/ib_sql_exec.h"
#include "sqlengine/parser/ib_script_parser.h"
#include "support/config/settings.h"
#include "support/text/texts.h"

namespace vantrel {

TUpdateForm::TUpdateForm(Host& host, const Settings& settings, CommandLine command_line,
                         ProgramLauncher launch_program)
    : FHost(host),
      FSettings(settings),
      FCommandLine(std::move(command_line)),
      FLaunchProgram(std::move(launch_program)),
      FBDatabase(std::make_unique<fb::Database>()),
      trInfo(std::make_unique<fb::Transaction>()),
      dsetVers(std::make_unique<fb::Dataset>()),
      SQLDatabase(std::make_unique<fb::Database>()),
      SQLTransaction(std::make_unique<fb::Transaction>(SQLDatabase.get())),
      DBCConnectionFIB(std::make_unique<sqlengine::TDBCConnectionFIB>()),
      IBSQLExec(std::make_unique<sqlengine::TIBSQLExec>(std::make_unique<sqlengine::TIbScriptParser>())) {
  SQLTransaction->SetTimeoutAction(fb::TransactionAction::Commit);
  DBCConnectionFIB->Name = "DBCConnectionFIB";
  DBCConnectionFIB->SetDatabase(SQLDatabase.get());
  // An attach the adapter cannot make fails the script statement that needed
  // it; the adapter's own reason goes to the trace, never into a box.
  DBCConnectionFIB->OnErrorMessage = [this](sqlengine::TDBCCustomConnection&, const std::string& text) {
    Trace("script connection: " + HideStatementSecrets(text));
  };
  IBSQLExec->Name = "IBSQLExec";
  IBSQLExec->SetDBCConnection(DBCConnectionFIB.get());
  IBSQLExec->IBServerOptions.IBCompareOptions.ModifySystemTables = true;
  IBSQLExec->Messages.SetHost(&FHost);
  IBSQLExec->OnErrorMessage = [this](sqlengine::TObject&, const std::string& text) { IBSQLExecErrorMessage(text); };
  // A statement that names no object is logged by its first line, which may
  // carry a password.
  IBSQLExec->OnLogNextLine = [this](sqlengine::TObject&, const std::string& text) {
    Trace("script: " + HideStatementSecrets(text));
  };
  // No owner for progress notices: the window's bar is a marquee and shows none.
  FHttpClient = std::make_unique<THTTPClient>(nullptr, FHost);
  FHttpClient->SetStallLimit(std::chrono::seconds(settings.DownloadStallSeconds));
  FHttpClient->OnComplete = [this] { HttpDownloaded(); };
  FHttpClient->OnFailure = [this] { HttpFailed(); };
}

TUpdateForm::~TUpdateForm() = default;

void TUpdateForm::CMShowingChanged() {
  if (FStartRequested && FinishInterruptedUpdate()) WMRunState(kLoadCatalogue);
}

void TUpdateForm::WMRunState(int32_t state, int32_t code) {
  const int low_byte = state & 0xFF;
  Trace("state " + std::to_string(low_byte) + (low_byte == kReportFailure ? " code " + std::to_string(code) : "") +
        " " + StateCaption(low_byte));
  switch (low_byte) {
    case kReportFailure:
      ReportFailure(code);
      return;
    case kFinishRun:
      FHost.SetStatusCaption(StateCaption(low_byte));
      FinishRun();
      return;
    case kEvaluateCatalogue:
    case kLoadCatalogue:
    case kStartPackage:
    case kAcquirePackage:
    case kProcessPackage:
    case kNextRecord:
    case kUpdateDatabases:
      FHost.SetStatusCaption(StateCaption(low_byte));
      FHost.ProcessMessages();
      break;
    default:
      return;
  }
  switch (low_byte) {
    case kEvaluateCatalogue: EvaluateCatalogue(); break;
    case kLoadCatalogue: LoadCatalogue(); break;
    case kStartPackage: StartPackage(); break;
    case kAcquirePackage: AcquirePackage(); break;
    case kProcessPackage: ProcessPackage(); break;
    case kNextRecord: NextRecord(); break;
    case kUpdateDatabases: UpdateDatabases(); break;
  }
}

void TUpdateForm::RunStage(int code_base, std::optional<int> success_state,
                           const std::function<void(int& step)>& body) {
  FinishStage(RunStageBody(code_base, body), success_state);
}

void TUpdateForm::FinishStage(const StageOutcome& outcome, std::optional<int> success_state) {
  if (outcome.Succeeded()) {
    Trace("stage done");
    if (success_state) WMRunState(*success_state);
    return;
  }
  Trace("stage failed with code " + std::to_string(outcome.code) + " " + outcome.last_error);
  if (!outcome.last_error.empty()) FLastError = outcome.last_error;
  WMRunState(kReportFailure, outcome.code);
}

void TUpdateForm::FailWithError(int code, const std::string& message) {
  FLastError = ErrorDetail(message);
  WMRunState(kReportFailure, code);
}

void TUpdateForm::SendVendorLog(const std::string& text) {
  Trace("HTTP GET " + FSettings.LogEndpoint + "?log=");
  SendRemoteLog(FSettings.LogEndpoint, kApplicationTitle, text);
}

void TUpdateForm::ReportFailure(int32_t code) {
  FHost.StopProgressBar();
  FHost.HideBottomNote();
  FHost.ProcessMessages();
  SendVendorLog("update failed err:" + std::to_string(code) + " " + FLastError);
  FHost.SetStatusCaption(StateCaption(kReportFailure));
  FHost.ProcessMessages();

  constexpr int kNothingToUpdate = 109;
  if (code == kNothingToUpdate) FHost.ShowInfoMessage(Text(TextId::NothingToUpdate));
  if (const std::string text = FailureText(code, FLastError, FSettings); !text.empty()) FHost.ShowErrorMessage(text);
  FHost.ProcessMessages();

  constexpr int kAnotherRunStatus = 3;
  FExitStatus = code == kNothingToUpdate                   ? 0
                : code == kAnotherRunHoldsTheInstallation ? kAnotherRunStatus
                                                           : 1;
  WMRunState(kFinishRun);
}

void TUpdateForm::NextRecord() {
  memUpdate.Next();
  if (!memUpdate.Eof()) {
    WMRunState(kStartPackage);
    return;
  }
  FHost.StopProgressBar();
  FHost.HideBottomNote();
  FHost.ProcessMessages();
  SendVendorLog("update success");
  FHost.ShowInfoMessage(Text(TextId::UpdateSucceeded));
  FHost.ProcessMessages();
  FExitStatus = 0;
  WMRunState(kFinishRun);
}

void TUpdateForm::ClearScriptFiles() {
  // Dropping the entries frees each stream once, as deleting them one by one would.
  FScriptFiles.clear();
}

void TUpdateForm::FinishRun() {
  ClearScriptFiles();
  FInitStatements.clear();
  FFinalStatements.clear();
  FHost.Terminate();
}

void TUpdateForm::FormDestroy() {
  FCatalogue.reset();
  FHandledFiles = {};
  FPackageStream.Clear();
  FPackageFileMapping.reset();
  ClearScriptFiles();
  FInitStatements = {};
  FFinalStatements = {};
  FInstallation.FClientLines = {};
  if (FHttpClient) {
    // A transfer cut off now must not call back into a run that is over.
    FHttpClient->OnComplete = nullptr;
    FHttpClient->OnFailure = nullptr;
    FHttpClient.reset();
  }
  // The query first, then its transaction (rolled back: it only read), then the
  // attachment, and all before the server starts again, so that the server finds
  // its system database free.
  IBSQLExec.reset();
  DBCConnectionFIB.reset();
  SQLTransaction.reset();
  SQLDatabase.reset();
  dsetVers.reset();
  trInfo.reset();
  FBDatabase.reset();
  // Discovery fills FServerExe only once it has asked the server to quit, so
  // every run that stopped the server starts it again, whatever its outcome.
  if (!FInstallation.FServerExe.empty()) {
    Trace("starting the server again: " + FInstallation.FServerExe + " start min");
    FLaunchProgram(FInstallation.FServerExe, "start min", FInstallation.FInstallDir);
  }
}

}  // namespace vantrel
