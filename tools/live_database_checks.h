#pragma once

#include <vector>

#include "platform/firebird/database.h"
#include "sqlengine/compare/schema_compare.h"
#include "sqlengine/options/ib_server_options.h"

namespace vantrel {

// The Firebird version whose grammar and reserved words a database's server
// speaks, by the on-disk structure of the attached `database`: 12 and later
// Firebird 3, 11 Firebird 2, 10.1 Firebird 1.5, older Firebird 1.
sqlengine::TIBSQLServerVersionType ServerVersionOf(const fb::Database& database);

// The major on-disk structure version of the attached `database`.
int OdsMajorVersionOf(const fb::Database& database);

// The checks among `checks` that the rows of the attached `database` break,
// each asked by its query in one read-only snapshot. Throws FbError.
std::vector<const sqlengine::TRowCheck*> FailingRowChecks(fb::Database& database,
                                                          const std::vector<sqlengine::TRowCheck>& checks);

}  // namespace vantrel
