#pragma once

#include <cstdint>
#include <exception>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sqlengine/connection/dbc_custom_connection.h"
#include "sqlengine/connection/dbc_params.h"
#include "sqlengine/connection/dbc_query.h"
#include "sqlengine/exec/custom_sql_exec.h"
#include "sqlengine/options/connection_options.h"
#include "sqlengine/options/ib_server_options.h"
#include "sqlengine/options/other_server_options.h"

namespace vantrel::sqlengine {

class TSQLExec;

// Supplies the value of a statement parameter, which is NULL on entry.
using TGetParamValueEvent = std::function<void(TSQLExec& Sender, TParam& Param)>;

// A blob file piece bigger than this is refused: it is held in memory whole.
inline constexpr std::uint64_t kMaxBlobPieceSize = std::uint64_t{1} << 30;

// An executor that runs its statements against a database through a
// connection: schema statements each committed at once, INSERT, UPDATE and
// DELETE in one transaction that the next schema statement or the end of the
// run commits, a failed statement rolled back, reported and counted.
class TSQLExec : public TCustomSQLExec {
 public:
  TSQLExec() = default;
  ~TSQLExec() override = default;

  const char* ClassName() const override { return "TSQLExec"; }

  // Where the script connects (a CONNECT statement fills it).
  TConnectionOptions ConnectionOptions;
  TIBSQLExecOptions IBServerOptions;
  TMSSQLServerOptions MSSQLServerOptions;
  TMySQLServerOptions MySQLServerOptions;
  TASAServerOptions ASAServerOptions;
  TASEServerOptions ASEServerOptions;
  TOracleServerOptions OracleServerOptions;
  TPGSQLServerOptions PGSQLServerOptions;
  TDB2ServerOptions DB2ServerOptions;

  TGetParamValueEvent OnGetParamValue;

  // Runs the script's transactions as isql-fb does (the script tool): its
  // COMMIT, ROLLBACK, savepoints and SET TRANSACTION act on the run's
  // transaction, schema statements commit at once in a transaction of their
  // own (until SET AUTODDL OFF), SELECTs run with every row fetched, a failed
  // statement is reported without undoing what came before it, and the end
  // commits. Off (the update run): those statements make none, and a failure
  // rolls back.
  bool FollowScriptTransactions = false;

  // The connection is not owned; it must outlive the executor or be set to
  // null before it goes.
  TDBCCustomConnection* DBCConnection() const { return FDBCConnection; }
  virtual void SetDBCConnection(TDBCCustomConnection* value) { FDBCConnection = value; }
  // The statement being run, null between runs.
  TStatement* CurrentStatement() const { return FCurrentStatement; }
  // The file named by the last SET BLOBFILE.
  const std::string& BlobFileName() const { return FBlobFileName; }

  void DoErrorMessage(const std::string& ErrText) override;
  void ExecuteSingle(TStatement& st) override;
  TStatement* AddComment(const std::string& Text) override;
  void AddReconnect() override;
  void ClearScript() override;
  void AddCommit() override;
  void GetScript(std::vector<std::string>& Strings, bool SetScriptLines) override;
  bool Execute() override;

 protected:
  virtual bool ExecUpdateDescription();
  virtual bool BindBlobParams();
  virtual bool ExecConnect();
  virtual bool ExecReconnect();
  virtual bool ExecCreateDatabase();
  virtual bool ExecDescription();
  virtual bool ExecBlobFile();
  virtual bool ExecDML();
  virtual bool ExecDDL();
  // Sends a schema statement's text and commits it with the transaction it
  // ran in. Following a script: committed at once in the schema transaction,
  // or after the script's SET AUTODDL OFF left in the script's transaction
  // for its COMMIT or ROLLBACK.
  void ExecSchemaText(const std::string& text);
  // COMMIT, ROLLBACK, a savepoint or SET TRANSACTION of a script whose
  // transactions the run follows.
  bool ExecTransactionControl();
  // Before a statement that reaches the server: the run's transaction is
  // started when none is open and, following a script whose DDL is committed
  // at once, the schema transaction too, as isql-fb does.
  void OpenTransactions();
  // Detaches before the script's CONNECT or CREATE DATABASE. Following the
  // script, as isql-fb reading one, the work still open is rolled back.
  void LeaveDatabase();
  // Commits the schema transaction when one is open; one the server refuses
  // to commit is rolled back, and the refusal thrown.
  void CommitSchemaTransaction();
  virtual void GetParamValue(TParam& Param);
  // Runs `st` by its kind; kinds that touch no database count as run.
  virtual bool RunStatement(TStatement& st);

  // The query of the current run; null outside a run.
  TDBCQuery* Query() const { return FQuery.get(); }
  void SetQuery(std::unique_ptr<TDBCQuery> query) { FQuery = std::move(query); }
  void SetCurrentStatement(TStatement* st) { FCurrentStatement = st; }
  // Copies the script's settings into the connection before it attaches.
  void CopyOptionsToConnection(bool with_other_kinds);
  // Attaches; logs `log_line` when it is not empty, followed by the dialect
  // and character set in effect when `with_settings` is set. An attach that
  // fails is reported here as well.
  bool AttachAndLog(const std::string& log_line, bool with_settings);
  std::string NoConnectionText() const;
  // Reports the exception's message; rolls back what the connection has open.
  void ReportAndRollback(const std::exception& error);
  void CloseBlobFile();

 private:
  bool ReadBlobPiece(std::uint64_t offset, std::uint64_t length, std::string& piece);

  TDBCCustomConnection* FDBCConnection = nullptr;
  std::unique_ptr<TDBCQuery> FQuery;
  TStatement* FCurrentStatement = nullptr;
  // Following the script: whether its DDL is committed at once (SET AUTODDL).
  bool FAutoDDL = true;
  std::string FBlobFileName;
  std::unique_ptr<std::ifstream> FBlobStream;
  std::uint64_t FBlobSize = 0;
};

}  // namespace vantrel::sqlengine
