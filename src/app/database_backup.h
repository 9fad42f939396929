#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/backup_reporting.h"
#include "app/database_location.h"

namespace vantrel {

namespace fb {
class Database;
}  // namespace fb

class ExclusiveUse;

// How the database update copies company databases (the settings
// DatabaseBackup, DatabaseBackupFolder and DatabaseBackupKeep).
struct DatabaseBackupPlan {
  bool enabled = false;
  std::string folder;  // on this machine, ends with "/"; created when missing
  bool keep = false;   // keep each copy once it is no longer needed
  // Part of every file name of this call: the run's own files are the ones it
  // names, so a file left by an earlier run is never taken for one of them.
  std::string run_name;
  ServerLogin login;  // for the server's transportable copy
};

// The plan that the settings give: `folder` empty means "backup" in `update_dir`
// (the installation's update folder, ending with "/"). The run name is the local
// time and this process's id.
DatabaseBackupPlan BackupPlanFromSettings(bool enabled, const std::string& folder, bool keep,
                                          const std::string& update_dir);

// A copy of one company database.
struct DatabaseBackupCopy {
  DatabaseLocation location{};
  // The copy: the database file itself as it was (".fdb"), or, where this
  // process cannot read that file, a transportable backup its server wrote
  // (the same name with ".fbk").
  std::string file{};
  bool physical = true;
  std::uintmax_t database_size = 0;
};

// The transportable backup's name beside the copy's file name.
std::string TransportableCopyName(const std::string& copy_file);

// Takes, puts back and removes copies of company databases. Copies are taken
// only of databases on this machine, whose files the run can reach: the copy
// of a database on another host would be a file there that nothing here could
// put back, so such a database is updated without one, with a line in the
// trace and in the vendor's log.
//
// The copy is taken by this process while the server holds the database's
// writes in its delta file (ALTER DATABASE BEGIN BACKUP ... END BACKUP): no
// backup is recorded in the database, so the customer's own incremental
// backups keep their chain.
class DatabaseBackups {
 public:
  DatabaseBackups(DatabaseBackupPlan plan, BackupReporting reporting);

  // The copy the database at `location` gets, named but not yet written; none
  // when copies are off or the database is on another machine. Checks the
  // folder and that there is room for the copy and for a restore beside the
  // database. Throws VantrelError with the reason.
  std::optional<DatabaseBackupCopy> PlanCopy(const DatabaseLocation& location);

  // Writes `copy` of the attached `database`, which the run has to itself,
  // and checks it. Throws VantrelError with the reason; nothing of a failed
  // copy is left behind.
  void Take(fb::Database& database, DatabaseBackupCopy& copy);

  // Puts the database back as the copy holds it. The caller has detached.
  // The copy is written beside the database first; only then does the server
  // close the database's file (a full shutdown through `use`), and once no
  // process holds the file, the written copy takes its place in one rename:
  // at every moment the database's path holds a whole database, and the copy
  // stays. Staged files a dead run left beside the database are removed first.
  // Throws VantrelError with the reason.
  void Restore(const DatabaseBackupCopy& copy, ExclusiveUse& use);

  // The copy is no longer needed: removed, unless the plan keeps copies.
  // Never throws; a copy that cannot be removed is named in the trace.
  void Discard(const DatabaseBackupCopy& copy);
  // Removes what a run that died while writing the copy named `copy_file`
  // left: the copy under either kind's name and the files it was staging.
  void DiscardUnfinished(const std::string& copy_file);

  const DatabaseBackupPlan& Plan() const { return plan_; }

 private:
  void TakeFileCopy(fb::Database& database, int database_fd, const DatabaseBackupCopy& copy);
  void TakeTransportableCopy(DatabaseBackupCopy& copy);
  void RestoreFileCopy(const DatabaseBackupCopy& copy, ExclusiveUse& use);
  void RestoreTransportableCopy(const DatabaseBackupCopy& copy, ExclusiveUse& use);
  // Creates the folder when missing; takes away what others may do there.
  void PrepareFolder(const std::string& database_file) const;
  // The server must never be asked for a file it cannot create; VantrelError
  // when its user may not write into the folder.
  void CheckServerMayWrite(const std::string& database_file) const;
  std::string FreeName(const std::string& stem) const;
  // Shows how far a copy or a restore has come, told the bytes written so far.
  std::function<void(std::uint64_t)> Progress(const std::string& caption, std::uintmax_t expected_size);
  void ShowStatus(const std::string& text) const;

  DatabaseBackupPlan plan_;
  BackupReporting reporting_;
};

}  // namespace vantrel
