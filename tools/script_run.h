#pragma once

#include <iosfwd>
#include <string>

#include "database_login.h"
#include "server_version_name.h"
#include "sqlengine/options/ib_server_options.h"

namespace vantrel {

// What a run of a script against a database is told on the command line.
struct ScriptRunRequest {
  std::string script;
  DatabaseLogin login;
  sqlengine::TIBSQLServerVersionType version = kDefaultServerVersion;
  int dialect = kDefaultScriptDialect;  // until the script's SET SQL DIALECT
  bool break_on_error = false;
  bool quiet = false;
};

// Where a run writes: log lines to `out`, errors to `err`, and a progress bar
// to `err` when `err_is_terminal` and the run takes longer than a moment.
struct ScriptRunOutput {
  std::ostream& out;
  std::ostream& err;
  bool err_is_terminal = false;
};

// Loads the script as the updater does and, when loading reported no error,
// runs it. The password comes only from $ISC_PASSWORD. Returns the exit
// status: 0 when neither load nor run reported an error, 1 when one did, 2
// when the script cannot be read.
int RunScript(const ScriptRunRequest& request, ScriptRunOutput output);

}  // namespace vantrel
