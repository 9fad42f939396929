// Takes a copy of one company database and puts the database back from it, the
// way the database update does, for bench/database_backup.sh. Prints the
// microseconds of each ("BACKUP_US RESTORE_US"); the SYSDBA password comes from
// $ISC_PASSWORD. Exits with 1 and the reason when either fails.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "app/database_backup.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s CLIENT_LIBRARY CONNECTION FOLDER\n", argv[0]);
    return 2;
  }
  using Clock = std::chrono::steady_clock;
  vantrel::DatabaseBackupPlan plan = vantrel::BackupPlanFromSettings(true, argv[3], false, "");
  plan.user = "SYSDBA";
  const char* password = std::getenv("ISC_PASSWORD");
  plan.password = password != nullptr ? password : "";
  plan.client_library = argv[1];
  vantrel::DatabaseBackups backups(plan, {});
  try {
    const auto started = Clock::now();
    const auto copy = backups.Take(argv[2]);
    const auto taken = Clock::now();
    if (!copy) throw std::runtime_error("no copy taken: the database is on another host");
    backups.Restore(*copy);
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
