#include "app/database_update.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>

#include "app/company_list.h"
#include "app/database_exclusive_use.h"
#include "app/database_location.h"
#include "app/installation_paths.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement_runner.h"
#include "platform/firebird/transaction.h"
#include "sqlengine/exec/ib_sql_exec.h"
#include "support/error.h"
#include "support/pe/file_version.h"
#include "support/text/database_path.h"
#include "support/text/text_tokens.h"
#include "support/text/texts.h"
#include "support/text/versions.h"

namespace vantrel {
namespace {

class DatabaseUpdateRun {
 public:
  explicit DatabaseUpdateRun(const DatabaseUpdate& work)
      : work_(work), reporting_(WithTrace(work)), backups_(work.backup, reporting_) {}

  // Closes the company database on every way out.
  ~DatabaseUpdateRun() {
    try {
      work_.company_database.Close();
    } catch (const std::exception&) {
      // Everything this run did was committed statement by statement: a
      // failing detach loses nothing.
    }
  }
  DatabaseUpdateRun(const DatabaseUpdateRun&) = delete;
  DatabaseUpdateRun& operator=(const DatabaseUpdateRun&) = delete;

  void Run(int& step) {
    const std::string system_host = GetToken(work_.system_database.DatabaseName(), ":", 1);
    CopyConnectionSettings();
    work_.script_executor.IBServerOptions.SQLServerVersion = ScriptServerVersion(work_.client_library);
    CompanyList& companies = work_.companies;
    for (companies.First(); !companies.Eof(); companies.Next()) {
      ProcessMessages();
      if (!PackageRunsOn(companies, work_.module_type, work_.target_version)) continue;
      if (work_.signed_range && !InSignedRange(companies.Version(), *work_.signed_range)) {
        refusal_ = "a company database of version " + companies.Version() +
                   " is outside the versions the package is signed for, " + RangeText(*work_.signed_range);
        step = kRefusedStep;
        return;
      }
      step = 1;
      Disconnect();
      step = 2;
      ProcessMessages();
      std::string path;
      if (!ResolvePath(companies.Directory(), system_host, path)) return;
      step = 3;
      ProcessMessages();
      TraceTo(work_.trace, "company database " + path);
      Connect(path);
      const DatabaseLocation location = LocateDatabase(work_.company_database);
      if (!UpdateAlone(path, location, step)) return;
    }
    step = 0;
  }

  // The detail of the failure beyond what the stage convention gives.
  const std::string& FailureDetail() const { return failure_detail_; }
  // The line that says the database was put back; empty when none was.
  const std::string& RestoredLine() const { return restored_line_; }

  // The engine's server version by the client library's file version: up to
  // 1.4.9999.9999 Firebird 1, up to 1.9999.9999.9999 Firebird 1.5, up to
  // 2.9999.9999.9999 Firebird 2, anything newer Firebird 3.
  static sqlengine::TIBSQLServerVersionType ScriptServerVersion(const std::string& client_library) {
    const std::string version = GetFileVersionText(client_library);
    if (CompareVersions("1.4.9999.9999", version) != -1) return sqlengine::st_FireBird_1x;
    if (CompareVersions("1.9999.9999.9999", version) != -1) return sqlengine::st_FireBird_15;
    if (CompareVersions("2.9999.9999.9999", version) != -1) return sqlengine::st_FireBird_2x;
    return sqlengine::st_FireBird_3x;
  }

  // Why the package was refused on a database; empty when it was not.
  const std::string& Refusal() const { return refusal_; }

  // The database's message of the statement that failed; empty when it gave none.
  const std::string& StatementError() const { return statement_error_; }

  static constexpr int kBackupStep = 8;
  static constexpr int kRestoreStep = 9;
  static constexpr int kInUseStep = 10;
  static constexpr int kRefusedStep = 11;

 private:
  // The package on one company database, which the run has to itself for the
  // while: the others leave (or are ended), a copy is taken, and the database
  // goes back online at the end whatever happened. The journal says where the
  // work stands until it is done, for a run that dies on the way.
  bool UpdateAlone(const std::string& path, const DatabaseLocation& location, int& step) {
    step = kInUseStep;
    JournalRecord record{.step = JournalRecord::Step::Exclusive, .location = location};
    work_.journal.Write(record);
    const JournalClearing clearing(work_.journal, work_.trace);
    std::optional<ExclusiveUse> use;
    try {
      use.emplace(work_.company_database, location, work_.exclusive_use, reporting_);
    } catch (const DatabaseInUseError& in_use) {
      failure_detail_ = Text(TextId::DatabaseLabel) + ": " + path + "\r\n" + Text(TextId::AttachedLabel) + ":\r\n" +
                        DescribeAttachments(in_use.Attachments());
      return false;
    }
    step = kBackupStep;
    std::optional<DatabaseBackupCopy> copy;
    try {
      copy = backups_.PlanCopy(location);
      if (copy) {
        record = {.step = JournalRecord::Step::Copying, .location = location, .copy_file = copy->file};
        work_.journal.Write(record);
        backups_.Take(work_.company_database, *copy);
        record = {.step = JournalRecord::Step::Updating,
                  .location = location,
                  .copy_file = copy->file,
                  .physical = copy->physical};
        work_.journal.Write(record);
      }
    } catch (const std::exception& error) {
      failure_detail_ = Text(TextId::DatabaseLabel) + ": " + path + "\r\n" + Text(TextId::BackupFolderLabel) +
                        ": " + backups_.Plan().folder + "\r\n" + ErrorDetail(error.what());
      return false;
    }
    if (!RunPackageOn(path, copy, record, *use, step)) return false;
    // Online before the copy goes: a run that dies in between leaves a
    // database in use and its copy, never a database without one.
    step = 1;
    Disconnect();
    use->BringOnline();
    if (copy) backups_.Discard(*copy);
    return true;
  }

  // Removes the journal's record once the work on a database has ended, well
  // or not: only a run that dies leaves one.
  class JournalClearing {
   public:
    JournalClearing(const UpdateJournal& journal, const TraceSink& trace) : journal_(journal), trace_(trace) {}
    ~JournalClearing() {
      try {
        journal_.Clear();
      } catch (const std::exception& error) {
        TraceTo(trace_, std::string("journal: ") + error.what());
      }
    }
    JournalClearing(const JournalClearing&) = delete;
    JournalClearing& operator=(const JournalClearing&) = delete;

   private:
    const UpdateJournal& journal_;
    const TraceSink& trace_;
  };

  // The package on the connected database: initial statements, scripts and a
  // commit, final statements. With a copy, a failure (planned or raised) puts
  // the database back before the stage reports it; a restore that fails
  // becomes step 9 and keeps the copy.
  bool RunPackageOn(const std::string& path, const std::optional<DatabaseBackupCopy>& copy, JournalRecord& record,
                    ExclusiveUse& use, int& step) {
    std::exception_ptr raised;
    bool done = false;
    try {
      done = RunPackage(step);
    } catch (...) {
      if (!copy) throw;
      raised = std::current_exception();
    }
    if (!copy || done) return done;
    const std::string failure = raised ? DetailOf(raised) : PlannedFailureDetail(step);
    record.step = JournalRecord::Step::Restoring;
    DetachAfterFailure();
    try {
      work_.journal.Write(record);
      backups_.Restore(*copy, use);
      use.BringOnline();
    } catch (const std::exception& error) {
      step = kRestoreStep;
      failure_detail_ = (failure.empty() ? "" : failure + "\r\n") + Text(TextId::DatabaseLabel) + ": " + path +
                        "\r\n" + Text(TextId::BackupFileLabel) + ": " + copy->file + "\r\n" +
                        ErrorDetail(error.what());
      return false;
    }
    restored_line_ = Text(TextId::DatabaseRestored) + ": " + path;
    backups_.Discard(*copy);
    if (raised) std::rethrow_exception(raised);
    return false;
  }

  bool RunPackage(int& step) {
    step = 4;
    if (!RunStatements(work_.init_statements)) return false;
    if (!work_.scripts.empty()) {
      if (!RunScripts(step)) return false;
      if (work_.company_transaction.Active()) work_.company_transaction.Commit();
    }
    step = 7;
    return RunStatements(work_.final_statements);
  }

  // What the report shows after the code's text for a failure at `step`.
  std::string PlannedFailureDetail(int step) const {
    if (step == 5 || step == 6) return work_.script_error != nullptr ? *work_.script_error : std::string();
    return statement_error_;
  }

  static std::string DetailOf(const std::exception_ptr& raised) {
    try {
      std::rethrow_exception(raised);
    } catch (const std::exception& error) {
      return ErrorDetail(error.what());
    } catch (...) {
      return {};
    }
  }

  // The restore needs the database free of this run: a detach that reports an
  // error still lets go of the attachment.
  void DetachAfterFailure() {
    try {
      Disconnect();
    } catch (const std::exception& error) {
      TraceTo(work_.trace, std::string("company database detached with an error: ") + error.what());
    }
  }

  void ProcessMessages() const {
    if (work_.process_messages) work_.process_messages();
  }

  void CopyConnectionSettings() {
    const fb::Database& source = work_.system_database;
    fb::Database& target = work_.company_database;
    for (const char* name : {"user_name", "password", "lc_ctype"})
      target.DBParams().SetValue(name, source.DBParams().Value(name));
    target.SetSQLDialect(source.SQLDialect());
    target.SetLibraryName(source.LibraryName());
  }

  void Disconnect() {
    if (!work_.company_database.Connected()) return;
    work_.company_transaction.SetActive(false);
    work_.company_database.Close();
  }

  // A local path is reached through the system database's server; a path on
  // another host's share keeps only its file part; host:path stays as it is.
  static bool ResolvePath(const std::string& directory, const std::string& system_host, std::string& path) {
    int kind = -1;
    std::string host, file;
    if (!ParseDatabasePath(directory, kind, host, file)) return false;
    switch (kind) {
      case 0:
        if (!IsFile(file)) return false;
        path = system_host + ":" + file;
        return true;
      case 1:
      case 2:
        path = file;
        return true;
      default:
        if (IsThisMachine(host) && !IsFile(file)) return false;
        path = directory;
        return true;
    }
  }

  void Connect(const std::string& path) {
    fb::Database& database = work_.company_database;
    fb::Transaction& transaction = work_.company_transaction;
    database.SetDatabaseName(path);
    database.Open();
    // A fresh transaction: one still active from before is rolled back first.
    if (transaction.Active()) transaction.Rollback();
    transaction.StartTransaction();
  }

  bool RunStatements(const TextLines& statements) {
    for (const std::string_view statement : statements) {
      ProcessMessages();
      std::string error_text;
      const auto started = std::chrono::steady_clock::now();
      const bool executed = ExecuteStatement(work_.company_database, std::string(statement), {}, error_text);
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
      TraceTo(work_.trace, std::string("statement ") + (executed ? "done" : "failed") + " in " +
                               FormatMilliseconds(took.count()) + ": " +
                               HideStatementSecrets(statement) + (executed ? "" : " (" + error_text + ")"));
      if (!executed) {
        statement_error_ = error_text;
        return false;
      }
    }
    return true;
  }

  // Each script loaded and run in archive order. A script whose loading
  // reported an error is not run (step 5); one whose run fails rolls back the
  // company transaction (step 6). The executor's handler keeps the error text.
  bool RunScripts(int& step) {
    sqlengine::TIBSQLExec& executor = work_.script_executor;
    // The scripts are read in the dialect of the database they run on, until
    // their own SET SQL DIALECT.
    if (sqlengine::TDBCCustomConnection* connection = executor.DBCConnection();
        connection != nullptr && connection->GetConnected()) {
      connection->RefreshDatabaseInfo();
      executor.ScriptDialect = connection->IBEngineOptions.DatabaseInfo.SQLDialect;
    }
    for (const ScriptFile& script : work_.scripts) {
      step = 5;
      ProcessMessages();
      script.stream->Seek(0);
      executor.LoadFromStream(script.stream.get());
      ProcessMessages();
      // The parser hands only its first error to the handler and does not
      // count it; its messages hold them all.
      const bool loaded = executor.ErrorCount() == 0 && !executor.Messages.HasErrors();
      TraceTo(work_.trace, "script " + script.name + ": " + std::to_string(executor.StatementCount()) +
                               " statements" + (loaded ? "" : ", loading reported an error"));
      if (!loaded) return false;
      step = 6;
      const auto started = std::chrono::steady_clock::now();
      const bool executed = executor.Execute();
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
      TraceTo(work_.trace, "script " + script.name + (executed ? " done" : " failed") + " in " +
                               FormatMilliseconds(took.count()));
      if (!executed) {
        if (work_.company_transaction.Active()) work_.company_transaction.Rollback();
        return false;
      }
    }
    return true;
  }

  static std::string FormatMilliseconds(double milliseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f ms", milliseconds);
    return text;
  }

  // The copies report where the update does, unless told otherwise.
  static BackupReporting WithTrace(const DatabaseUpdate& work) {
    BackupReporting reporting = work.backup_reporting;
    if (!reporting.trace) reporting.trace = work.trace;
    if (!reporting.process_messages) reporting.process_messages = work.process_messages;
    return reporting;
  }

  const DatabaseUpdate& work_;
  const BackupReporting reporting_;
  DatabaseBackups backups_;
  std::string statement_error_;
  std::string failure_detail_;
  std::string restored_line_;
  std::string refusal_;
};

}  // namespace

StageOutcome RunDatabaseUpdate(const DatabaseUpdate& work) {
  // Outside the body: what it found out is read also after an exception, which
  // may come after a restore.
  DatabaseUpdateRun run(work);
  StageOutcome outcome = RunStageBody(kDatabaseUpdateCodeBase, [&](int& step) { run.Run(step); });
  if (!run.Refusal().empty()) {
    constexpr int kPackageRefused = 307;
    return {.code = kPackageRefused, .last_error = ErrorDetail(run.Refusal()), .failed = true};
  }
  const std::string& statement_error = run.StatementError();
  const std::string& failure_detail = run.FailureDetail();
  const std::string& restored_line = run.RestoredLine();
  constexpr int kInitStatementFailed = 404;
  constexpr int kFinalStatementFailed = 407;
  if (outcome.code == kInitStatementFailed || outcome.code == kFinalStatementFailed)
    outcome.last_error = statement_error;
  if (!failure_detail.empty()) outcome.last_error = failure_detail;
  if (!restored_line.empty()) {
    // A script's failure keeps its detail where the executor's handler put it.
    std::string detail = outcome.last_error;
    const bool script_failed = outcome.code == 405 || outcome.code == 406;
    if (detail.empty() && script_failed && work.script_error != nullptr) detail = *work.script_error;
    outcome.last_error = detail.empty() ? restored_line : detail + "\r\n" + restored_line;
  }
  return outcome;
}

}  // namespace vantrel
