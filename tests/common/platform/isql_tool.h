#pragma once

#include <string>

namespace vantrel::testing {

// Runs the script file `script` with the server's own tool, as SYSDBA with the
// test password, connected to `connection` (none: the script connects or
// creates its database itself). Answers what the tool wrote: empty when every
// statement succeeded.
std::string RunIsql(const std::string& connection, const std::string& script);

// The server tool's extract of the schema of `connection` as it writes it: a
// script that makes the schema again.
std::string ExtractScript(const std::string& connection);

// The server tool's extract of the schema of `connection`, without the line
// that names the database file and with the names the server makes up for
// unnamed constraints and their indices replaced by "#", so that two databases
// built alike compare equal.
std::string SchemaExtract(const std::string& connection);

// Drops a database that a script created.
void DropDatabase(const std::string& connection);

}  // namespace vantrel::testing
