#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sqlengine/connection/dbc_query.h"
#include "sqlengine/options/connection_options.h"
#include "sqlengine/options/ib_server_options.h"
#include "sqlengine/options/other_server_options.h"
#include "sqlengine/options/server_type.h"
#include "support/host/message_display.h"

namespace vantrel::sqlengine {

// The engine's view of a database connection. The executor talks only to this
// class and to the queries it hands out; an adapter for one database kind
// implements the operations. The base class answers "not connected" and does
// nothing.
class TDBCCustomConnection {
 public:
  using TNotifyEvent = std::function<void(TDBCCustomConnection& sender)>;
  using TErrorMessageEvent = std::function<void(TDBCCustomConnection& sender, const std::string& err_text)>;
  using TLogNextLineEvent = std::function<void(TDBCCustomConnection& sender, const std::string& log_text)>;

  TDBCCustomConnection() = default;
  virtual ~TDBCCustomConnection() = default;
  TDBCCustomConnection(const TDBCCustomConnection&) = delete;
  TDBCCustomConnection& operator=(const TDBCCustomConnection&) = delete;

  // Copies the database kind and every settings object.
  void Assign(const TDBCCustomConnection& source);
  void AssignTo(TDBCCustomConnection& dest) const { dest.Assign(*this); }

  virtual const char* ClassName() const { return "TDBCCustomConnection"; }
  // The component name shown in some error texts.
  std::string Name;
  // Shows DoErrorMessage's text when no OnErrorMessage handler is assigned.
  MessageDisplay* MessageHost = nullptr;

  TServerType ServerType() const { return FServerType; }
  virtual void SetServerType(TServerType value) { FServerType = value; }

  TConnectionOptions ConnectionOptions;
  TIBEngineOptions IBEngineOptions;
  TMSSQLServerOptions MSSQLServerOptions;
  TMySQLServerOptions MySQLServerOptions;
  TASAServerOptions ASAServerOptions;
  TASEServerOptions ASEServerOptions;
  TOracleServerOptions OracleServerOptions;
  TPGSQLServerOptions PGSQLServerOptions;
  TDB2ServerOptions DB2ServerOptions;

  TNotifyEvent OnBeforeConnect;
  TNotifyEvent OnAfterConnect;
  TNotifyEvent OnBeforeDisconnect;
  TNotifyEvent OnAfterDisconnect;
  TErrorMessageEvent OnErrorMessage;
  // Kept for the executor's wiring; the connection itself never writes a log line.
  TLogNextLineEvent OnLogNextLine;

  virtual bool GetConnected() { return false; }
  virtual void SetConnected(bool value);
  virtual void DoBeforeConnect();
  virtual void DoBeforeDisconnect();
  virtual void DoAfterConnect();
  virtual void DoAfterDisconnect();
  // A new query on this connection, or null when the connection makes none.
  virtual std::unique_ptr<TDBCQuery> CreateQuery() { return nullptr; }
  virtual void StartTransaction() {}
  // Starts the transaction a SET TRANSACTION statement describes.
  virtual void StartTransactionAs(const std::string& /*set_transaction*/) { StartTransaction(); }
  virtual void Commit() {}
  virtual void Rollback() {}
  virtual bool InTransaction() { return false; }
  // A second transaction beside the run's, as isql-fb keeps one: read
  // committed, so a statement prepared in it sees every schema change
  // committed so far, whenever the run's transaction began. A script whose
  // DDL is committed at once runs and commits its schema statements in it.
  virtual void StartSchemaTransaction() {}
  virtual void CommitSchemaTransaction() {}
  virtual void RollbackSchemaTransaction() {}
  virtual bool InSchemaTransaction() { return false; }
  virtual bool CreateDatabase();
  // Makes the next attach go where ConnectionOptions say, as the one who set
  // them (a script's CONNECT): an attach otherwise takes its settings from the
  // adapter's own database object. Empty options leave the settings as they are.
  virtual void ApplyConnectionOptions() {}
  // Reads the facts of the attached database again: it may have been attached
  // by its owner directly, past the adapter.
  virtual void RefreshDatabaseInfo() {}
  virtual void ReconnectWithCharSet(const std::string& char_set);
  virtual void DoErrorMessage(const std::string& message);
  // A description of the server and database, lines ended by CR LF; empty when
  // nothing is known.
  virtual void GetServerInfo(std::string& text);

 private:
  TServerType FServerType = TServerType::None;
};

}  // namespace vantrel::sqlengine
