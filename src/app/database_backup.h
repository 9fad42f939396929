#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "support/trace/trace_log.h"

namespace vantrel {

// How the database update copies company databases (the settings
// DatabaseBackup, DatabaseBackupFolder and DatabaseBackupKeep).
struct DatabaseBackupPlan {
  bool enabled = false;
  std::string folder;  // on this machine, ends with "/"; created when missing
  bool keep = false;   // keep each copy once it is no longer needed
  // Part of every file name of this call: the run's own files are the ones it
  // names, so a file left by an earlier run is never taken for one of them.
  std::string run_name;
  // The database server's login (SYSDBA and its password).
  std::string user;
  std::string password;
  std::string client_library;  // the Firebird client the run uses
};

// The plan that the settings give: `folder` empty means "backup" in `update_dir`
// (the installation's update folder, ending with "/"). The run name is the local
// time and this process's id.
DatabaseBackupPlan BackupPlanFromSettings(bool enabled, const std::string& folder, bool keep,
                                          const std::string& update_dir);

// Where a copy's progress and notices go.
struct BackupReporting {
  TraceSink trace{};
  std::function<void(const std::string&)> show_status{};  // the window's status caption
  std::string stage_caption{};  // shown again once a copy or a restore is done
  std::function<void()> process_messages{};
  std::function<void(const std::string&)> remote_log{};  // one line to the vendor's log
};

// A copy of one company database, written by its server.
struct DatabaseBackupCopy {
  std::string connection;     // the database as the run reaches it
  std::string service;        // the services manager of its server
  std::string database_file;  // the database's path on that server
  std::string file;           // the copy
  std::string staged_file;    // beside the database: what a restore writes before it takes the database's place
  bool physical = true;       // a page copy; else a transportable backup
  std::uintmax_t database_size = 0;
};

// Takes, puts back and removes copies of company databases. Copies are taken
// only of databases on this machine's server, whose files the backup folder and
// the database's own folder are for: the copy of a database on another host
// would be a file there that nothing here could remove, so such a database is
// updated without one, with a line in the trace and in the vendor's log.
class DatabaseBackups {
 public:
  DatabaseBackups(DatabaseBackupPlan plan, BackupReporting reporting);

  // A copy of the database at `connection` (as the run connects to it); none
  // when copies are off or the database is on another host. The server takes
  // a physical copy while the database stays in use, and a transportable one
  // when it refuses that. Throws VantrelError with the reason when neither can
  // be written; nothing of a failed copy is left behind.
  std::optional<DatabaseBackupCopy> Take(const std::string& connection);

  // Puts the database back as the copy holds it. The caller has detached. The
  // server writes the copy's contents into the staged file beside the database,
  // which then replaces the database in one rename: at every moment the
  // database's path holds a whole database, and the copy stays. Throws
  // VantrelError with the reason; the database and the copy are then as before.
  void Restore(const DatabaseBackupCopy& copy);

  // The copy is no longer needed: removed, unless the plan keeps copies.
  // Never throws; a copy that cannot be removed is named in the trace.
  void Discard(const DatabaseBackupCopy& copy);

  const DatabaseBackupPlan& Plan() const { return plan_; }

 private:
  // Creates the folder when missing; VantrelError when the server could not write there.
  void PrepareFolder(const std::string& database_file) const;
  std::string FreeName(const std::string& stem, const std::string& extension) const;
  // Shows how far the server has come, by the size of the file it writes.
  std::function<void()> Progress(const std::string& caption, const std::string& written_file,
                                 std::uintmax_t expected_size);
  void ShowStatus(const std::string& text) const;

  DatabaseBackupPlan plan_;
  BackupReporting reporting_;
};

}  // namespace vantrel
