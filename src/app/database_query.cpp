/*
 * Wraps each SQL text in a transaction of its own that is committed as the last step; an exception
 * on the way, also one from the row callback, skips that commit.
 */
#include "app/database_query.h"

#include <string>

#include "platform/firebird/database.h"
#include "platform/firebird/dataset.h"
#include "platform/firebird/immediate.h"
#include "platform/firebird/transaction.h"

namespace vantrel {

void ForEachRow(fb::Database& database, std::string_view sql, const std::function<void(const fb::Dataset&)>& row) {
  fb::Transaction transaction(&database);
  // With rec_version, a row that another transaction is changing is read in its last committed
  // version instead of raising a conflict.
  for (const char* line : {"read", "read_committed", "rec_version"}) transaction.TRParams().Add(line);
  transaction.StartTransaction();
  fb::Dataset query(&database, &transaction);
  query.SetUniDirectional(true);
  query.SetSQL(std::string(sql));
  query.Open();
  // The callback must copy out what it needs, since Next moves the same dataset on.
  for (; !query.Eof(); query.Next()) row(query);
  query.Close();
  transaction.Commit();
}

void ExecuteCommitted(fb::Database& database, std::string_view sql) {
  fb::Transaction transaction(&database);
  transaction.StartTransaction();
  fb::ExecuteImmediate(database, transaction, sql);
  transaction.Commit();
}

}  // namespace vantrel
