/*
 * Resets connection settings and turns them into a CONNECT statement, leaving out clauses whose
 * value is empty.
 */
#include "sqlengine/options/connection_options.h"

#include "sqlengine/options/server_type.h"
#include "sqlengine/options/sql_text.h"

namespace vantrel::sqlengine {

void TConnectionOptions::Clear() {
  *this = TConnectionOptions();
  Protocol = ptLocal;
}

std::string GetConnectText(const TConnectionOptions& connection) {
  if (connection.DatabaseName.empty()) return {};
  std::string text = "CONNECT " + QuoteLiteral(connection.DatabaseName, TServerType::InterBase);
  const auto add = [&text](const char* keyword, const std::string& value) {
    if (!value.empty()) text.append(keyword).append(QuoteLiteral(value, TServerType::InterBase));
  };
  // Database a.fdb with user BOB and nothing else set gives CONNECT 'a.fdb' USER 'BOB'.
  add(" USER ", connection.UserName);
  add(" PASSWORD ", connection.Password);
  add(" ROLE ", connection.RoleName);
  return text;
}

}  // namespace vantrel::sqlengine
