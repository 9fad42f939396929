#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/database_backup.h"
#include "app/database_exclusive_use.h"
#include "app/update_journal.h"
#include "app/script_file_list.h"
#include "app/stage_outcome.h"
#include "support/signing/signed_version.h"
#include "support/text/text_lines.h"
#include "support/trace/trace_log.h"

namespace vantrel {

namespace sqlengine {
class TIBSQLExec;
}  // namespace sqlengine

namespace fb {
class Database;
class Transaction;
}  // namespace fb

class CompanyList;

// Code base of the database update: failures give 400 + the failing step.
inline constexpr int kDatabaseUpdateCodeBase = 400;

// What the database update works on: the run controller's fields.
struct DatabaseUpdate {
  int module_type;                                   // FModuleType
  std::string target_version;                        // FTargetVersion
  const TextLines& init_statements;                  // FInitStatements
  const ScriptFileList& scripts;                     // FScriptFiles
  const TextLines& final_statements;                 // FFinalStatements
  // FBDatabase: its connection string gives the host of local paths, and its
  // parameters (user, password, character set, dialect, client library) are
  // those of every company database.
  const fb::Database& system_database;
  CompanyList& companies;                 // dsetVers
  fb::Database& company_database;         // SQLDatabase
  fb::Transaction& company_transaction;   // SQLTransaction, on SQLDatabase
  // IBSQLExec: runs the scripts through its adapter over company_database. Its
  // error handler keeps the text of each error it reports for the failure.
  sqlengine::TIBSQLExec& script_executor;
  // FClientLibrary: its file version decides the engine's server version.
  std::string client_library;
  std::function<void()> process_messages;
  TraceSink trace{};  // the databases connected and each statement with its duration
  // FLastError, where the script executor's handler keeps its last error text:
  // the detail of 405 and 406, which a restore line or 409 adds to.
  const std::string* script_error = nullptr;
  // Where the work on each database is written down until it is done.
  const UpdateJournal& journal;
  // What is done about others attached to a database before it is updated.
  ExclusiveUsePlan exclusive_use{};
  // Copies of the databases before the package runs on them; none unless enabled.
  DatabaseBackupPlan backup{};
  BackupReporting backup_reporting{};
  // A signed package's database versions: a database outside them ends the
  // run with 307 before anything is done on it. None for an unsigned package.
  std::optional<SignedVersionRange> signed_range{};
};

// Runs the package's statement lists and scripts on every company database of
// the module that is older than the package (MODULETYPE = module_type and VER1
// older than target_version), in the order of the list: for each, the initial
// statements (each line through ExecuteStatement), the scripts in archive order
// (each loaded and then run by the script executor), a commit of the company
// transaction, then the final statements. A database given as a local path is
// reached through the system database's host. Nothing is connected when the
// lists are empty or no database is selected. Codes:
//   401  disconnecting the previous company database
//   402  DIRECTORY not a connection string, or a database file on this machine
//        missing (a local path, or 127.0.0.1/localhost)
//   403  connecting or starting the transaction
//   404  an initial statement failed (the database's message as detail)
//   405  loading a script reported an error (the executor's handler has the text)
//   406  running a script reported an error (the company transaction is
//        rolled back; the executor's handler has the text)
//   407  a final statement failed (as 404)
//   408  the copy of the database could not be taken: nothing ran on it (the
//        database, the backup folder and the reason as detail)
//   409  after a failure of 404 to 407, the database could not be put back from
//        its copy, which is kept (the failure's detail, the database, the copy
//        and the reason as detail)
//   410  others stayed attached to the database for as long as the plan waits:
//        nothing ran on it (the database and those attached as detail)
//   307  the database's version is outside `signed_range` (package processing
//        has refused such a package already; checked again before each
//        database is touched): nothing ran on it
// Each database is updated alone: once connected, the others attached leave
// (or are ended, as the plan says) and the database stays in single-user
// maintenance until its update is done, then goes back online in every case.
// With copies enabled, each database on this machine is then copied before its
// first statement; when one of 404 to 407 stops the run on it, the run
// detaches and puts the database back before it reports, and the detail gets a
// line saying so. A copy is removed once it is not needed, unless kept.
// The company database is closed at the end in every case.
StageOutcome RunDatabaseUpdate(const DatabaseUpdate& work);

}  // namespace vantrel
