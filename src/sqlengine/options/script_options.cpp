/*
 * Assembles a script's opening text by appending, in a fixed order, the parts that its switches
 * and the known values call for. A missing value (an empty string, a zero page size, a zero ODS
 * version) drops its clause instead of leaving it blank. The statements end with the caller's
 * terminator, while the closing comment ends with a bare line break.
 */
#include "sqlengine/options/script_options.h"

#include "sqlengine/options/server_type.h"
#include "sqlengine/options/sql_text.h"

namespace vantrel::sqlengine {
namespace {

std::string Literal(const std::string& text) { return QuoteLiteral(text, TServerType::InterBase); }

}  // namespace

std::string GetScriptHeaderText(const TScriptOptions& script, const TIBServerOptions& server,
                                const TConnectionOptions& connection,
                                const std::string& terminator) {
  const std::string line_end = terminator + "\r\n";
  std::string header;
  // A character set named for the texts wins over the server's. The result can be empty, so it is
  // tested again before it is written.
  const std::string set_names = script.TextCharSet.empty() ? GetSetNamesText(server) : "SET NAMES " + script.TextCharSet;
  if (script.DBCharSet && !set_names.empty()) header += set_names + line_end;
  // A dialect-2 script names its own dialect: replaying it in dialect 3 would
  // change how its double-quoted strings and date types are read.
  if (script.SQLDialect && server.SQLDialect > 1) {
    header += "SET SQL DIALECT " + std::to_string(server.SQLDialect) + line_end;
  }
  if (script.Connect && !connection.DatabaseName.empty()) {
    header += "CREATE DATABASE " + Literal(connection.DatabaseName);
    // A name A'B comes out as USER 'A''B', since Literal doubles single quotes.
    if (!connection.UserName.empty() || !connection.Password.empty()) {
      header += "\r\n";
      if (!connection.UserName.empty()) header += " USER " + Literal(connection.UserName);
      if (!connection.Password.empty()) header += " PASSWORD " + Literal(connection.Password);
    }
    const TIBDatabaseOptions& facts = server.DatabaseInfo;
    if (facts.PageSize != 0) header += "\r\nPAGE_SIZE " + std::to_string(facts.PageSize);
    if (!server.DBCharSet().empty()) header += "  DEFAULT CHARACTER SET " + server.DBCharSet();
    header += line_end;
  }
  const TIBDatabaseOptions& facts = server.DatabaseInfo;
  // Depends on no switch of `script`: with all of them off, a known ODS version still yields this
  // comment.
  if (facts.ODSMajorVersion != 0) {
    header += "/* Server Version: " + facts.ServerVersion +
              ".  ODS Version: " + std::to_string(facts.ODSMajorVersion) + "." +
              std::to_string(facts.ODSMinorVersion) + ". */\r\n";
  }
  return header;
}

}  // namespace vantrel::sqlengine
