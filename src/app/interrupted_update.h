#pragma once

#include <string>

#include "app/backup_reporting.h"
#include "app/database_backup.h"
#include "app/database_exclusive_use.h"
#include "app/update_journal.h"

namespace vantrel {

// Finishes or undoes what a run that died left on the company database of
// `record`, as far as its step shows:
//   - before the update began (Exclusive, Copying): a backup the server still
//     holds is ended, the unfinished copy removed, the database brought online;
//   - during the update or its restore (Updating, Restoring): the database is
//     put back from its copy, as the run would have done on a failure, and
//     brought online. A database that someone has brought online since is
//     left as it is, with its copy kept and named.
// Gives the line that says what was done. Throws VantrelError when it could
// not be done; the caller keeps the record for the next run then.
std::string RecoverInterruptedUpdate(const JournalRecord& record, DatabaseBackups& backups,
                                     const ExclusiveUsePlan& plan, const BackupReporting& reporting);

}  // namespace vantrel
