/*
 * Supplies the behaviour a connection has when its adapter overrides nothing: the four connect and
 * disconnect steps just pass the connection to their handler if one is set, and connecting itself
 * does nothing. Errors go to the error handler or, without one, to the message host. The server
 * description is built only from stored settings, so it sends nothing to the server and is only as
 * fresh as the last time those facts were stored.
 */
#include "sqlengine/connection/dbc_custom_connection.h"

#include <cmath>

#include "sqlengine/options/msg_manager.h"
#include "sqlengine/options/server_type.h"
#include "support/text/text_codec.h"

namespace vantrel::sqlengine {

// Only the first six characters are compared, so a text that opens with a comment or with WITH
// answers false, as does a blank one. No word boundary is checked after them.
bool IsSelectStatement(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return false;
  return AnsiUpperCase(text.substr(start, 6)) == "SELECT";
}

// Handlers, Name and MessageHost are not copied, so the target goes on reporting to its own
// listeners. The kind is written directly, without calling a SetServerType override.
void TDBCCustomConnection::Assign(const TDBCCustomConnection& source) {
  if (&source == this) return;
  FServerType = source.FServerType;
  ConnectionOptions.Assign(source.ConnectionOptions);
  IBEngineOptions.Assign(source.IBEngineOptions);
  MSSQLServerOptions.Assign(source.MSSQLServerOptions);
  MySQLServerOptions.Assign(source.MySQLServerOptions);
  ASAServerOptions.Assign(source.ASAServerOptions);
  ASEServerOptions.Assign(source.ASEServerOptions);
  OracleServerOptions.Assign(source.OracleServerOptions);
  PGSQLServerOptions.Assign(source.PGSQLServerOptions);
  DB2ServerOptions.Assign(source.DB2ServerOptions);
}

void TDBCCustomConnection::SetConnected(bool) {}

void TDBCCustomConnection::DoBeforeConnect() {
  if (OnBeforeConnect) OnBeforeConnect(*this);
}

void TDBCCustomConnection::DoBeforeDisconnect() {
  if (OnBeforeDisconnect) OnBeforeDisconnect(*this);
}

void TDBCCustomConnection::DoAfterConnect() {
  // Firebird needs no set-up of its own after an attach; the kinds that do
  // have no adapter here.
  if (OnAfterConnect) OnAfterConnect(*this);
}

void TDBCCustomConnection::DoAfterDisconnect() {
  if (OnAfterDisconnect) OnAfterDisconnect(*this);
}

bool TDBCCustomConnection::CreateDatabase() {
  DoErrorMessage(std::string("CREATE DATABASE not implemented (") + ClassName() + ").");
  return false;
}

void TDBCCustomConnection::ReconnectWithCharSet(const std::string&) {}

void TDBCCustomConnection::DoErrorMessage(const std::string& message) {
  if (OnErrorMessage) {
    OnErrorMessage(*this, message);
  } else {
    ShowPlainMessage(MessageHost, message);
  }
}

// The text is emptied first, so each early return leaves it empty rather than holding an earlier
// description.
void TDBCCustomConnection::GetServerInfo(std::string& text) {
  text.clear();
  // Only what a Firebird attach stored is described; the other kinds have no
  // adapter that could ask their servers.
  if (FServerType != TServerType::InterBase) return;
  const TIBDatabaseOptions& info = IBEngineOptions.DatabaseInfo;
  // An empty version means no facts are stored, and the numbers below would describe nothing.
  if (info.ServerVersion.empty()) return;
  auto line = [&text](const std::string& content) { text += content + "\r\n"; };
  line(info.ServerVersionNote.empty() ? info.ServerVersion
                                      : info.ServerVersion + " (" + info.ServerVersionNote + ")");
  if (!ConnectionOptions.ClientLibrary.empty()) line("Client library: " + ConnectionOptions.ClientLibrary);
  line("Database name : " + ConnectionOptions.DatabaseName);
  if (!IBEngineOptions.DBCharSet().empty()) line("Character set : " + IBEngineOptions.DBCharSet());
  line("ODS version   : " + std::to_string(info.ODSMajorVersion) + "." + std::to_string(info.ODSMinorVersion));
  line("SQL Dialect   : " + std::to_string(info.SQLDialect));
  line("Sweep interval: " + std::to_string(info.SweepInterval));
  line("Page size     : " + std::to_string(info.PageSize));
  line(std::string("Read-only     : ") + (info.ReadOnly != 0 ? "True" : "False"));
  line(std::string("Forced writes : ") + (info.ForcedWrites != 0 ? "On" : "Off"));
  // Multiplying as doubles keeps a large cache from overflowing an integer: 2048 buffers of 8192
  // bytes give 16384 Kb.
  const long long kilobytes =
      std::llround(static_cast<double>(info.NumBuffers) * static_cast<double>(info.PageSize) / 1024.0);
  line("Buffers       : " + std::to_string(info.NumBuffers) + " pages (" + std::to_string(kilobytes) + " Kb)");
}

}  // namespace vantrel::sqlengine
