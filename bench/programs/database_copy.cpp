// Takes a copy of one company database and puts the database back from it, the
// way the database update does (the database to itself, a copy, a restore), for
// bench/database_backup.sh. Prints the microseconds of each ("BACKUP_US
// RESTORE_US"); the SYSDBA password comes from $ISC_PASSWORD. Exits with 1 and
// the reason when either fails.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>

#include "app/database_backup.h"
#include "app/database_exclusive_use.h"
#include "app/database_location.h"
#include "platform/firebird/database.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s CLIENT_LIBRARY CONNECTION FOLDER\n", argv[0]);
    return 2;
  }
  using Clock = std::chrono::steady_clock;
  const char* password = std::getenv("ISC_PASSWORD");
  const vantrel::ServerLogin login{
      .user = "SYSDBA", .password = password != nullptr ? password : "", .client_library = argv[1]};
  vantrel::DatabaseBackupPlan plan = vantrel::BackupPlanFromSettings(true, argv[3], false, "");
  plan.login = login;
  const vantrel::BackupReporting reporting;
  const vantrel::ExclusiveUsePlan in_use{.login = login};
  vantrel::DatabaseBackups backups(plan, reporting);
  try {
    vantrel::fb::Database database;
    database.SetDatabaseName(argv[2]);
    database.SetLibraryName(login.client_library);
    database.DBParams().SetValue("user_name", login.user);
    database.DBParams().SetValue("password", login.password);
    database.Open();
    const vantrel::DatabaseLocation location = vantrel::LocateDatabase(database);
    vantrel::ExclusiveUse use(database, location, in_use, reporting);
    const auto started = Clock::now();
    std::optional<vantrel::DatabaseBackupCopy> copy = backups.PlanCopy(location);
    if (!copy) throw std::runtime_error("no copy taken: the database is on another host");
    backups.Take(database, *copy);
    const auto taken = Clock::now();
    database.Close();
    backups.Restore(*copy, use);
    const auto restored = Clock::now();
    backups.Discard(*copy);
    using std::chrono::duration_cast;
    using std::chrono::microseconds;
    std::printf("%lld %lld\n", static_cast<long long>(duration_cast<microseconds>(taken - started).count()),
                static_cast<long long>(duration_cast<microseconds>(restored - taken).count()));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
