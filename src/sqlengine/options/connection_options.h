#pragma once

#include <string>

#include "sqlengine/options/options_base.h"

namespace vantrel::sqlengine {

enum TDBCProtocol { ptTCP, ptSPX, ptNamedPipe, ptLocal };

// Where and as whom a script connects: filled by a CONNECT or CREATE DATABASE
// statement, copied into the connection before it attaches. Port, host, Windows
// authentication, connection string and protocol serve the other database kinds.
class TConnectionOptions : public TOptionsBase<TConnectionOptions> {
 public:
  std::string DatabaseName;
  std::string UserName;
  std::string Password;
  std::string RoleName;
  int Port = 0;
  std::string HostName;
  bool UseWindowsAuthentication = false;
  std::string ConnectionString;
  TDBCProtocol Protocol = ptTCP;
  std::string ClientLibrary;

  // Empties every text. Note that the protocol becomes ptLocal here, not the
  // ptTCP a new object starts with: a cleared script names no server.
  void Clear();

  bool operator==(const TConnectionOptions&) const = default;
};

// "CONNECT 'db'" with " USER 'u'", " PASSWORD 'p'" and " ROLE 'r'" for each one
// that is set; empty when no database is named. The text carries the password
// in clear, as the statement must: never log it.
std::string GetConnectText(const TConnectionOptions& connection);

}  // namespace vantrel::sqlengine
