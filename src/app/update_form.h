#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "app/command_line.h"
#include "app/database_backup.h"
#include "app/database_exclusive_use.h"
#include "app/update_journal.h"
#include "app/host.h"
#include "app/installation_discovery.h"
#include "app/script_file_list.h"
#include "app/stage_outcome.h"
#include "support/files/memory_stream.h"
#include "support/signing/signed_version.h"
#include "support/text/text_lines.h"
#include "support/trace/trace_log.h"
#include "support/update/update_table.h"

namespace vantrel {

class FileMapping;
class THTTPClient;
struct Settings;

namespace fb {
class Database;
class Transaction;
class Dataset;
}  // namespace fb

namespace sqlengine {
class TDBCConnectionFIB;
class TIBSQLExec;
}  // namespace sqlengine

// The states of a run, sent with WMRunState. 5 is unused.
enum RunState : int {
  kEvaluateCatalogue = 0,
  kLoadCatalogue = 1,
  kStartPackage = 2,
  kAcquirePackage = 3,
  kProcessPackage = 4,
  kNextRecord = 6,
  kReportFailure = 7,
  kUpdateDatabases = 8,
  kFinishRun = 9,
};

// Starts a program without waiting: executable, parameters, working folder.
using ProgramLauncher =
    std::function<void(const std::string&, const std::string&, const std::string&)>;

// The progress window's run: it owns every piece of run state and drives the
// run as a state machine. Each stage ends by calling WMRunState with the next
// state, so stages nest on the call stack; a failure arrives as state 7 with a
// numbered code. Everything it shows goes through the host.
class TUpdateForm {
 public:
  // `launch_program` restarts the application server at the end of the run.
  // `settings` must outlive the form.
  TUpdateForm(Host& host, const Settings& settings, CommandLine command_line, ProgramLauncher launch_program);
  virtual ~TUpdateForm();
  TUpdateForm(const TUpdateForm&) = delete;
  TUpdateForm& operator=(const TUpdateForm&) = delete;

  // Installation discovery, before the window is shown: either reports a
  // failure (states 7 and 9) or arms the start.
  virtual void FormCreate();
  // The window's first showing: starts the run when discovery armed it.
  void CMShowingChanged();
  // Releases the run's objects and restarts the application server when
  // discovery had asked it to quit. Called once, after the message loop.
  void FormDestroy();

  // WM_RUNSTATE, delivered synchronously. Only the low 8 bits of `state` count;
  // 5 and values above 9 are ignored. `code` is the failure code of state 7.
  void WMRunState(int32_t state, int32_t code = 0);

  // 0 after the success report or "nothing to update" (109), 3 when another
  // run holds the installation, 1 otherwise.
  int ExitStatus() const { return FExitStatus; }

  // Where the run's trace goes: states, stage outcomes, requests, package
  // members and statements. Without one (the default) nothing is traced.
  void SetTrace(TraceSink trace) { FTrace = std::move(trace); }

  // Receives the progress lines of catalogue loading, for the trace.
  void Trace(const std::string& line) { TraceTo(FTrace, line); }
  // One line to the vendor's log endpoint, the request traced.
  void SendVendorLog(const std::string& text);

 protected:
  // The stages of the run, one per state.
  virtual void LoadCatalogue();      // state 1
  virtual void EvaluateCatalogue();  // state 0
  virtual void StartPackage();       // state 2
  virtual void AcquirePackage();     // state 3
  virtual void ProcessPackage();     // state 4
  virtual void UpdateDatabases();    // state 8

  // The download client's callbacks (OnComplete, OnFailure), on the main thread.
  void HttpDownloaded();
  void HttpFailed();

  // Runs a stage body under the stage convention (RunStageBody) and sends what
  // follows from its outcome (FinishStage).
  void RunStage(int code_base, std::optional<int> success_state,
                const std::function<void(int& step)>& body);
  // Ends a stage: on success sends `success_state` (nothing when empty); on
  // failure keeps the outcome's detail in FLastError, when it has one, and sends
  // state 7 with its code. A failure without detail leaves FLastError as it was,
  // so what an earlier event put there is still reported.
  void FinishStage(const StageOutcome& outcome, std::optional<int> success_state);

  // Sends state 7 with `code` after putting "Грешка: " + `message` into FLastError.
  void FailWithError(int code, const std::string& message);

  // The safety net around the company databases' update, as the settings ask.
  DatabaseBackupPlan BackupPlan() const;
  ServerLogin CompanyServerLogin() const;
  ExclusiveUsePlan InUsePlan() const;
  UpdateJournal DatabaseJournal() const;
  BackupReporting SafetyNetReporting();
  // Finishes or undoes what a run that died left on a company database
  // (before anything else runs); false when that failed and was reported.
  bool FinishInterruptedUpdate();
  void ClearScriptFiles();
  // The script executor's error event: each error it reports becomes the
  // detail of the run's failure.
  void IBSQLExecErrorMessage(const std::string& ErrText);
  void FinishRun();

  Host& FHost;
  const Settings& FSettings;
  const CommandLine FCommandLine;
  const ProgramLauncher FLaunchProgram;

  // Run state, filled by the stages. What discovery found out, the program's
  // folder included, is kept as it came (catalogue loading may clear its
  // FCatalogueURL); FServerExe is empty unless discovery asked the server to quit.
  InstallationDiscovery FInstallation;
  std::string FSiteFailure;  // why the site's catalogue read as none; empty otherwise
  int FModuleType = 0;
  std::string FTargetVersion;
  std::string FLastError;  // detail of the last failure, shown after its code's text
  ScriptFileList FScriptFiles;
  TextLines FInitStatements;   // run before the scripts
  TextLines FFinalStatements;  // run after the scripts
  // The company database versions the package's signed manifest names; none
  // for an unsigned package.
  std::optional<SignedVersionRange> FSignedRange;
  std::vector<std::string> FHandledFiles;     // upper-cased members placed so far
  MemoryStream FPackageStream;
  // The package file named on the command line, mapped by catalogue loading;
  // acquisition shows it in FPackageStream when the update names that file.
  std::shared_ptr<const FileMapping> FPackageFileMapping;
  std::unique_ptr<THTTPClient> FHttpClient;
  pugi::xml_document FCatalogue;
  // The system database, its read transaction and the list of company databases:
  // discovery opens them, catalogue evaluation and the database update walk
  // dsetVers, FormDestroy lets go of them. Declared in the order they depend on
  // each other, so they also go in the right order.
  std::unique_ptr<fb::Database> FBDatabase;
  std::unique_ptr<fb::Transaction> trInfo;
  std::unique_ptr<fb::Dataset> dsetVers;
  // The company database being updated and the transaction the database update
  // keeps open on it.
  std::unique_ptr<fb::Database> SQLDatabase;
  std::unique_ptr<fb::Transaction> SQLTransaction;
  // The script executor and its connection adapter over SQLDatabase; they go
  // before the database they work on.
  std::unique_ptr<sqlengine::TDBCConnectionFIB> DBCConnectionFIB;
  std::unique_ptr<sqlengine::TIBSQLExec> IBSQLExec;
  UpdateTable memUpdate;  // the products to update; the cursor is the record in hand
  bool FStartRequested = false;
  // Counts the download callbacks, so that acquisition can tell its own failure
  // from one of the stages a later download ran inside it.
  int FDownloadAnswers = 0;
  TraceSink FTrace;

 private:
  void NextRecord();
  void ReportFailure(int32_t code);

  int FExitStatus = 1;
};

}  // namespace vantrel
