/*
 * Runs the isql-fb command line tool to execute scripts, extract schemas and drop databases. The
 * functions put their arguments together and hand them to Isql, which adds the common options and
 * the credentials and returns the tool's output as text.
 */
#include "common/platform/isql_tool.h"

#include <filesystem>
#include <regex>
#include <vector>

#include "common/platform/firebird_fixture.h"
#include "common/support/child_process.h"
#include "common/support/temp_folder.h"

namespace vantrel::testing {
namespace {

std::string Isql(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"isql-fb", "-q", "-ch", "WIN1251"});
  // The password goes through the environment, never on a command line.
  const ChildResult result = RunChild(arguments, std::filesystem::temp_directory_path(),
                                      {"ISC_USER=SYSDBA", "ISC_PASSWORD=" + TestPassword()});
  // Callers read empty output as success, so a failure that printed nothing needs a text of its
  // own. A failure with output returns that output.
  if (result.status != 0 && result.output.empty()) return "isql-fb did not run";
  return result.output;
}

}  // namespace

std::string RunIsql(const std::string& connection, const std::string& script) {
  std::vector<std::string> arguments{"-i", script};
  if (!connection.empty()) arguments.push_back(connection);
  return Isql(arguments);
}

std::string ExtractScript(const std::string& connection) { return Isql({"-x", connection}); }

std::string SchemaExtract(const std::string& connection) {
  std::string extract = ExtractScript(connection);
  extract = std::regex_replace(extract, std::regex("/\\* CREATE DATABASE '[^']*'"), "/* CREATE DATABASE");
  // INTEG_12, RDB$PRIMARY3 and RDB$7 each become "#", while a name such as RDB$DATE stays, having
  // no digit after the dollar sign.
  return std::regex_replace(extract, std::regex("\\b(INTEG_|RDB\\$PRIMARY|RDB\\$FOREIGN|RDB\\$[0-9])[0-9]*"), "#");
}

void DropDatabase(const std::string& connection) {
  TempFolder folder;
  WriteFileBytes(folder / "drop.sql", "DROP DATABASE;\n");
  Isql({"-i", (folder / "drop.sql").string(), connection});
}

}  // namespace vantrel::testing
