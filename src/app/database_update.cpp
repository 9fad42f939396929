#include "app/database_update.h"

#include <chrono>
#include <cstdio>

#include "app/company_list.h"
#include "app/installation_paths.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement_runner.h"
#include "platform/firebird/transaction.h"
#include "sqlengine/exec/ib_sql_exec.h"
#include "support/error.h"
#include "support/pe/file_version.h"
#include "support/text/database_path.h"
#include "support/text/text_tokens.h"
#include "support/text/versions.h"

namespace vantrel {
namespace {

class DatabaseUpdateRun {
 public:
  explicit DatabaseUpdateRun(const DatabaseUpdate& work) : work_(work) {}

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
      if (companies.ModuleType() != work_.module_type ||
          CompareVersions(companies.Version(), work_.target_version) != -1) {
        continue;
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
      step = 4;
      if (!RunStatements(work_.init_statements)) return;
      if (!work_.scripts.empty()) {
        if (!RunScripts(step)) return;
        if (work_.company_transaction.Active()) work_.company_transaction.Commit();
      }
      step = 7;
      if (!RunStatements(work_.final_statements)) return;
    }
    step = 0;
  }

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

  // The database's message of the statement that failed; empty when it gave none.
  const std::string& StatementError() const { return statement_error_; }

 private:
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

  const DatabaseUpdate& work_;
  std::string statement_error_;
};

}  // namespace

StageOutcome RunDatabaseUpdate(const DatabaseUpdate& work) {
  std::string statement_error;
  StageOutcome outcome = RunStageBody(kDatabaseUpdateCodeBase, [&](int& step) {
    DatabaseUpdateRun run(work);
    run.Run(step);
    statement_error = run.StatementError();
  });
  constexpr int kInitStatementFailed = 404;
  constexpr int kFinalStatementFailed = 407;
  if (outcome.code == kInitStatementFailed || outcome.code == kFinalStatementFailed)
    outcome.last_error = statement_error;
  return outcome;
}

}  // namespace vantrel
