#include <exception>
#include <string>
#include <string_view>

#include "sqlengine/exec/sql_exec.h"
#include "sqlengine/options/server_type.h"
#include "sqlengine/script/statement_codes.h"
#include "support/text/text_codec.h"
#include "support/text/text_tokens.h"

namespace vantrel::sqlengine {

namespace {

// The words of an EXECUTE BLOCK: its body's ":name" are its own variables,
// not parameters for the run to fill.
bool IsExecuteBlock(std::string_view text) {
  const auto word = [&text](std::string_view expected) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || text.size() - start < expected.size()) return false;
    if (AnsiUpperCase(text.substr(start, expected.size())) != expected) return false;
    text.remove_prefix(start + expected.size());
    return text.empty() || text.front() == ' ' || text.front() == '\t' || text.front() == '\r' ||
           text.front() == '\n' || text.front() == '(';
  };
  return word("EXECUTE") && word("BLOCK");
}

}  // namespace

bool TSQLExec::ExecDDL() {
  TStatement& st = *CurrentStatement();
  TDBCCustomConnection& connection = *DBCConnection();
  if (!connection.GetConnected()) {
    DoErrorMessage("Disconnected from database...");
    return false;
  }
  if (LogSQLText()) {
    DoLogNextLine("< Exec SQL >:");
    DoLogNextLine(std::string(Trim(st.Text())));
  } else {
    DoLogNextLine("< Exec SQL >: " + StatementDescription(st));
  }
  TDBCQuery& query = *Query();
  bool result = false;
  try {
    ExecSchemaText(st.SentText(ScriptLineBreak()));
    result = true;
  } catch (const std::exception& error) {
    query.SQL().Clear();
    ReportAndRollback(error);
  }
  query.SQL().Clear();
  query.SetParamCheck(true);
  return result;
}

void TSQLExec::ExecSchemaText(const std::string& text) {
  TDBCCustomConnection& connection = *DBCConnection();
  TDBCQuery& query = *Query();
  // isql-fb runs a schema statement it commits at once in its schema
  // transaction, so the script's own transaction goes on undisturbed.
  const bool own_transaction = FollowScriptTransactions && FAutoDDL;
  OpenTransactions();
  query.SetTransactions(own_transaction ? TQueryTransactions::Schema : TQueryTransactions::Run);
  // A routine body's ":variable" must reach the server as written.
  query.SetParamCheck(false);
  query.Params().Clear();
  query.SQL().SetText(text);
  if (own_transaction) {
    try {
      query.ExecImmediate();
    } catch (const std::exception&) {
      CommitSchemaTransaction();  // as isql-fb: ended whether the statement ran or not
      throw;
    }
    query.SQL().Clear();
    CommitSchemaTransaction();
    return;
  }
  query.ExecImmediate();
  query.SQL().Clear();
  // After the script's SET AUTODDL OFF its COMMIT or ROLLBACK decides.
  if (FollowScriptTransactions) return;
  if (connection.InTransaction()) connection.Commit();
}

void TSQLExec::CommitSchemaTransaction() {
  TDBCCustomConnection& connection = *DBCConnection();
  if (!connection.InSchemaTransaction()) return;
  try {
    connection.CommitSchemaTransaction();
  } catch (const std::exception&) {
    // The server checks much of a schema change only at commit; what it
    // refused there is undone, and the refusal is the statement's error.
    if (connection.InSchemaTransaction()) connection.RollbackSchemaTransaction();
    throw;
  }
}

void TSQLExec::OpenTransactions() {
  TDBCCustomConnection& connection = *DBCConnection();
  if (!connection.InTransaction()) connection.StartTransaction();
  if (FollowScriptTransactions && FAutoDDL && !connection.InSchemaTransaction()) connection.StartSchemaTransaction();
}

bool TSQLExec::ExecDML() {
  TStatement& st = *CurrentStatement();
  TDBCCustomConnection& connection = *DBCConnection();
  TDBCQuery& query = *Query();
  bool result = false;
  try {
    OpenTransactions();
    if (FollowScriptTransactions) {
      // Prepared where every committed table is seen, run in the script's transaction.
      query.SetTransactions(FAutoDDL ? TQueryTransactions::PreparedInSchema : TQueryTransactions::Run);
    }
    const std::string text = st.SentText(ScriptLineBreak());
    query.SetParamCheck(!IsExecuteBlock(text));
    query.Params().Clear();
    query.SQL().SetText(text);
    // A statement whose blob piece could not be read is not sent with a piece
    // missing: it fails like any other, and what it belongs to is rolled back.
    if (query.Params().Count() > 0 && !BindBlobParams()) {
      if (connection.InTransaction()) connection.Rollback();
    } else {
      // Without parameters a statement needs no preparing: one round trip
      // instead of two. An EXECUTE BLOCK may hold markers the server fills.
      if (query.Params().Count() == 0 && query.GetParamCheck() && st.Kind != TStatementKind::Select) {
        query.ExecImmediate();
      } else {
        query.ExecSQL();
      }
      result = true;
    }
    query.SQL().Clear();
  } catch (const std::exception& error) {
    ReportAndRollback(error);
  }
  query.SQL().Clear();
  query.SetParamCheck(true);
  return result;
}

bool TSQLExec::ExecTransactionControl() {
  TStatement& st = *CurrentStatement();
  TDBCCustomConnection& connection = *DBCConnection();
  TDBCQuery& query = *Query();
  try {
    // isql-fb takes SET TRANSACTION as a command of its own, before any
    // transaction is opened for it.
    if (st.Kind != TStatementKind::SetTransaction) OpenTransactions();
    switch (st.Kind) {
      case TStatementKind::Commit:
      case TStatementKind::Rollback:
        // The next statement starts the next transaction.
        if (st.Kind == TStatementKind::Commit) {
          connection.Commit();
        } else {
          connection.Rollback();
        }
        CommitSchemaTransaction();
        break;
      case TStatementKind::SetTransaction:
        // As isql-fb reading a script: the work open so far is rolled back.
        if (connection.InTransaction()) connection.Rollback();
        CommitSchemaTransaction();
        connection.StartTransactionAs(st.SentText(ScriptLineBreak()));
        break;
      default:  // a savepoint: a statement of the open transaction
        query.SetTransactions(TQueryTransactions::Run);
        query.SetParamCheck(false);
        query.SQL().SetText(st.SentText(ScriptLineBreak()));
        query.ExecImmediate();
    }
    query.SQL().Clear();
    query.SetParamCheck(true);
    return true;
  } catch (const std::exception& error) {
    query.SQL().Clear();
    query.SetParamCheck(true);
    DoErrorMessage(error.what());
    return false;
  }
}

void TSQLExec::LeaveDatabase() {
  TDBCCustomConnection& connection = *DBCConnection();
  if (!connection.GetConnected()) return;
  if (FollowScriptTransactions) {
    if (connection.InTransaction()) connection.Rollback();
    CommitSchemaTransaction();
  }
  connection.SetConnected(false);
}

bool TSQLExec::ExecConnect() {
  TStatement& st = *CurrentStatement();
  TDBCCustomConnection& connection = *DBCConnection();
  try {
    LeaveDatabase();
    if (st.Kind == TStatementKind::Connect) ParseConnectText(st.Text());
    CopyOptionsToConnection(true);
    connection.ApplyConnectionOptions();
    return AttachAndLog("Connect: \"" + ConnectionOptions.DatabaseName + "\"", true);
  } catch (const std::exception& error) {
    DoErrorMessage(error.what());
    return false;
  }
}

bool TSQLExec::ExecReconnect() {
  TDBCCustomConnection& connection = *DBCConnection();
  DoLogNextLine("ReConnect...");
  try {
    connection.SetConnected(false);
    CopyOptionsToConnection(true);
    return AttachAndLog({}, false);
  } catch (const std::exception& error) {
    DoErrorMessage(error.what());
    return false;
  }
}

bool TSQLExec::ExecCreateDatabase() {
  TDBCCustomConnection& connection = *DBCConnection();
  try {
    LeaveDatabase();
    CopyOptionsToConnection(false);
    if (!connection.CreateDatabase()) {
      DoErrorMessage("Cann't create database.");
      return false;
    }
    // Attached again through the whole attach, so that the new database's
    // facts are known and the private transaction runs.
    connection.SetConnected(false);
    connection.ApplyConnectionOptions();
    return AttachAndLog({}, false);
  } catch (const std::exception& error) {
    DoErrorMessage(error.what());
    return false;
  }
}

bool TSQLExec::AttachAndLog(const std::string& log_line, bool with_settings) {
  TDBCCustomConnection& connection = *DBCConnection();
  connection.SetConnected(true);
  // The connection reports why through its own handler; the run must fail too.
  if (!connection.GetConnected()) {
    DoErrorMessage("Not connected to database \"" + connection.ConnectionOptions.DatabaseName + "\".");
    return false;
  }
  if (FollowScriptTransactions) OpenTransactions();
  if (!log_line.empty()) DoLogNextLine(log_line);
  if (with_settings && ServerType() == TServerType::InterBase) {
    const TIBEngineOptions& options = connection.IBEngineOptions;
    std::string line = "Dialect: " + std::to_string(options.SQLDialect) + ".";
    if (!options.DBCharSet().empty()) line += " DBCharSet: " + options.DBCharSet() + ".";
    DoLogNextLine(line);
  }
  return true;
}

}  // namespace vantrel::sqlengine
