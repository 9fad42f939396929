#include "app/database_update.h"

#include <chrono>
#include <cstdio>



#include "app/company_list.h"
#include "app/installation_paths.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement_runner.h"
#include "platform/firebird/transaction.h"
#include "support/error.h"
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
    CompanyList& companies = work_.companies;
    for (companies.First(); !companies.Eof(); companies.Next()) {
      ProcessMessages();
      if (companies.ModuleType() != work_.module_type ||
          CompareVersions(companies.Version(), work_.target_version) != -1) {
        continue;
      }
      if (!work_.scripts.empty()) {
        // Checked before the first database is touched, so that no database
        // gets the statement lists without the scripts between them.
        step = 5;
        throw VantrelError("the package holds SQL scripts (" + work_.scripts.front().name +
                           "), which this build of the updater cannot run yet");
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
      step = 7;
      if (!RunStatements(work_.final_statements)) return;
    }
    step = 0;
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
      char duration[32];
      std::snprintf(duration, sizeof duration, "%.3f ms", took.count());
      TraceTo(work_.trace, std::string("statement ") + (executed ? "done" : "failed") + " in " + duration + ": " +
                               HideStatementSecrets(statement) + (executed ? "" : " (" + error_text + ")"));
      if (!executed) {
        statement_error_ = error_text;
        return false;
      }
    }
    return true;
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
