/*
 * Asks an attached database for its on-disk structure version and runs row checks against its
 * data. The version queries read database information and need no transaction, while the checks
 * share one.
 */
#include "live_database_checks.h"

#include "platform/firebird/transaction.h"
#include "sqlengine/extract/system_query.h"

namespace vantrel {

using namespace sqlengine;

int OdsMajorVersionOf(const fb::Database& database) {
  return static_cast<int>(database.Info({isc_info_ods_version}).Integer(isc_info_ods_version));
}

TIBSQLServerVersionType ServerVersionOf(const fb::Database& database) {
  const fb::InfoAnswer answer = database.Info({isc_info_ods_version, isc_info_ods_minor_version});
  const std::int64_t major = answer.Integer(isc_info_ods_version);
  if (major >= 12) return st_FireBird_3x;
  if (major == 11) return st_FireBird_2x;
  return answer.Integer(isc_info_ods_minor_version) >= 1 ? st_FireBird_15 : st_FireBird_1x;
}

std::vector<const TRowCheck*> FailingRowChecks(fb::Database& database, const std::vector<TRowCheck>& checks) {
  std::vector<const TRowCheck*> failing;
  // Nothing to ask, so no transaction is started.
  if (checks.empty()) return failing;
  fb::Transaction transaction(&database);
  // The parameters must be in place before the start. Concurrency gives all checks the same view
  // of the data.
  for (const char* line : {"read", "concurrency", "nowait"}) transaction.TRParams().Add(line);
  transaction.StartTransaction();
  for (const TRowCheck& check : checks) {
    SystemQuery rows(database, transaction, check.Query);
    // One row is enough to fail a check. The pointers refer into the caller's vector, which must
    // outlive them unchanged.
    if (rows.Next()) failing.push_back(&check);
  }
  transaction.Commit();
  return failing;
}

}  // namespace vantrel
