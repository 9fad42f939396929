#pragma once

#include <string>
#include <vector>

#include "platform/firebird/database.h"
#include "platform/firebird/value.h"

namespace vantrel {

// Runs one line of a package's statement list on a connected database, in a
// transaction of its own that is committed at once. A line that starts with
// "SELECT ", "UPDATE ", "INSERT " or "DELETE " (any case) is run as written;
// any other line names a stored procedure, run as "EXECUTE  PROCEDURE <line>"
// with `values` as its arguments. `values` feed the statement's parameters by
// position.
//
// Returns true when the statement ran and was committed. `error_text` receives
// the database's message of an error raised while the statement executed, and
// is empty otherwise (also when a procedure call is rejected while it is
// prepared); it is left untouched when the database is not connected. No error
// leaves the function.
bool ExecuteStatement(fb::Database& database, const std::string& statement, const std::vector<fb::Value>& values,
                      std::string& error_text);

}  // namespace vantrel
