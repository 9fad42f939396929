/*
 * Recovers a database from the journal record of a run that died. The recorded step picks the
 * route: before the update the database only has to come back online, while during it a local
 * database with a copy is put back from that copy. For local files the header, read afresh, shows
 * what is still to be done; others are reached through their server's service manager. Each route
 * returns a phrase that the entry point completes into one line.
 */
#include "app/interrupted_update.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "app/database_query.h"
#include "platform/firebird/database.h"
#include "platform/firebird/database_header.h"
#include "platform/firebird/service_manager.h"
#include "support/error.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using Shutdown = fb::DatabaseHeader::Shutdown;

// A database of another machine tells its state only through its server:
// there the run can do no more than ask for it to be online.
std::string BringOnlineRemote(const JournalRecord& record, const ExclusiveUsePlan& plan) {
  // A Firebird error here becomes part of the returned phrase, so it does not reach the caller as
  // an exception, unlike failures on a local database.
  try {
    fb::ServiceManager(plan.login.client_library, record.location.service, plan.login.user, plan.login.password)
        .BringOnline(record.location.server_file);
    return "brought back online";
  } catch (const fb::FbError& error) {
    return std::string("left as it is (") + error.what() + ")";
  }
}

void EndBackup(const JournalRecord& record, const ExclusiveUsePlan& plan) {
  fb::Database database;
  database.SetDatabaseName(record.location.connection);
  database.SetLibraryName(plan.login.client_library);
  database.DBParams().SetValue("user_name", plan.login.user);
  database.DBParams().SetValue("password", plan.login.password);
  database.Open();
  ExecuteCommitted(database, "alter database end backup");
  database.Close();
}

std::string BeforeTheUpdate(const JournalRecord& record, DatabaseBackups& backups, const ExclusiveUsePlan& plan,
                            const BackupReporting& reporting) {
  const std::string& file = record.location.local_file;
  if (file.empty()) return BringOnlineRemote(record, plan);
  // Runs before the header is read, so the partial copy goes even when the database turns out to
  // be online. A record from the updating steps comes here only with no copy name or with no local
  // file, and the latter has returned above, so a copy made for an update is not discarded here.
  if (!record.copy_file.empty()) backups.DiscardUnfinished(record.copy_file);
  const std::optional<fb::DatabaseHeader> header = fb::DatabaseHeader::OfFile(file);
  if (!header) throw VantrelError(file + ": not a database");
  if (header->shutdown == Shutdown::None) return "left as it is: it is online";
  // Single-user maintenance admits this run's attachment: the server merges
  // what it held in the delta file back into the database.
  if (header->backup_state == fb::DatabaseHeader::BackupState::Stalled) EndBackup(record, plan);
  ExclusiveUse(ExclusiveUse::AlreadyShutDown{}, record.location, plan, reporting).BringOnline();
  return "brought back online";
}

std::string DuringTheUpdate(const JournalRecord& record, DatabaseBackups& backups, const ExclusiveUsePlan& plan,
                            const BackupReporting& reporting) {
  const std::string& file = record.location.local_file;
  const std::optional<fb::DatabaseHeader> header = fb::DatabaseHeader::OfFile(file);
  if (!header) throw VantrelError(file + ": not a database");
  // Any other mode means the state has changed since the run died; restoring now would overwrite
  // whatever was written to the database in the meantime.
  if (header->shutdown != Shutdown::Single && header->shutdown != Shutdown::Full) {
    return "left as it is: it was brought online since, and its copy is kept: " + record.copy_file;
  }
  std::error_code error;
  ExclusiveUse use(ExclusiveUse::AlreadyShutDown{.file_closed = header->shutdown == Shutdown::Full}, record.location,
                   plan, reporting);
  // A copy that cannot be examined counts as gone too. Nothing is left to restore from, so the
  // database comes online with whatever the update had done to it.
  if (!fs::is_regular_file(record.copy_file, error)) {
    use.BringOnline();
    return "brought back online as the run left it: its copy is gone (" + record.copy_file + ")";
  }
  const DatabaseBackupCopy copy{.location = record.location,
                                .file = record.copy_file,
                                .physical = record.physical,
                                .database_size = fs::file_size(record.copy_file, error)};
  // The copy is discarded last: if the restore or the return online throws, it is still there for
  // another attempt.
  backups.Restore(copy, use);
  use.BringOnline();
  backups.Discard(copy);
  return "put back from its copy, as it was before the update";
}

}  // namespace

std::string RecoverInterruptedUpdate(const JournalRecord& record, DatabaseBackups& backups,
                                     const ExclusiveUsePlan& plan, const BackupReporting& reporting) {
  // Restoring counts as updating because a restore cut short may leave the file half written, so
  // it is done again from the same copy. For example, Restoring with a copy and a local file goes
  // to DuringTheUpdate, while Copying goes to BeforeTheUpdate.
  const bool updating = record.step == JournalRecord::Step::Updating || record.step == JournalRecord::Step::Restoring;
  std::string done;
  if (!updating) {
    done = BeforeTheUpdate(record, backups, plan, reporting) + ", not updated";
  } else if (record.copy_file.empty() || record.location.local_file.empty()) {
    done = BeforeTheUpdate(record, backups, plan, reporting) + " as the run left it (it had no copy)";
  } else {
    done = DuringTheUpdate(record, backups, plan, reporting);
  }
  return "an interrupted update of " + record.location.connection + ": the database " + done;
}

}  // namespace vantrel
