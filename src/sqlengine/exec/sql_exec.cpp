/*
 * Runs a loaded script statement by statement against a connection, and adds comment, reconnect
 * and commit statements to a script. Execute creates one query for the whole run; RunStatement
 * attaches when the kind needs a database and hands the statement to the method for that kind.
 * FCurrentStatement and FQuery tie these methods together during a run: an error text is stored in
 * the former, and SQL goes out through the latter. FollowScriptTransactions decides whether the
 * script's own transaction statements act or are passed over.
 */
#include "sqlengine/exec/sql_exec.h"

#include <exception>

#include "sqlengine/options/server_type.h"
#include "sqlengine/script/statement_codes.h"

namespace vantrel::sqlengine {

namespace {

// The kinds that need the database; a run attaches for them when it is not.
// A SELECT and the script's own transaction statements run only for a run
// that follows the script.
bool NeedsDatabase(TStatementKind kind, bool follows_script) {
  // COMMIT and ROLLBACK fall to the default: with no attachment there is nothing open to end.
  // CONNECT and CREATE DATABASE do too, so no attach is made ahead of them.
  switch (kind) {
    case TStatementKind::Select:
    case TStatementKind::Savepoint:
    case TStatementKind::SetTransaction: return follows_script;
    case TStatementKind::DDL:
    case TStatementKind::ProcedureBody:
    case TStatementKind::TriggerBody:
    case TStatementKind::Description:
    case TStatementKind::Insert:
    case TStatementKind::Update:
    case TStatementKind::Delete: return true;
    default: return false;
  }
}

}  // namespace

void TSQLExec::DoErrorMessage(const std::string& ErrText) {
  // The text also stays with the statement it belongs to; between runs the pointer is null and
  // only the base class gets it.
  if (FCurrentStatement != nullptr) FCurrentStatement->ErrorText = ErrText;
  TCustomSQLExec::DoErrorMessage(ErrText);
}

std::string TSQLExec::NoConnectionText() const {
  return std::string(ClassName()) + "(" + Name + "): Connection property not assigned.";
}

void TSQLExec::ReportAndRollback(const std::exception& error) {
  DoErrorMessage(error.what());
  // The server undid the failed statement alone; the script decides about the rest.
  if (FollowScriptTransactions) return;
  // A rollback can fail too, for example on a lost connection; it is reported here so that its
  // exception does not leave the error handling.
  try {
    if (FDBCConnection->InTransaction()) FDBCConnection->Rollback();
  } catch (const std::exception& rollback_error) {
    DoErrorMessage(rollback_error.what());
  }
}

bool TSQLExec::Execute() {
  SetErrorCount(0);
  FCurrentStatement = nullptr;
  // A SET AUTODDL OFF from an earlier run must not carry over.
  FAutoDDL = true;
  if (StatementCount() == 0) {
    DoLogNextLine("Update script is empty.");
    return true;
  }
  if (FDBCConnection == nullptr) {
    DoErrorMessage(NoConnectionText());
    return false;
  }
  // Remembered so that a connection found closed is closed again at the end, and one found open is
  // left open.
  const bool was_connected = FDBCConnection->GetConnected();
  FQuery = FDBCConnection->CreateQuery();
  if (!FQuery) {
    DoErrorMessage(std::string(FDBCConnection->ClassName()) + "(" + FDBCConnection->Name + "): no queries.");
    return false;
  }
  // isql-fb opens both its transactions as it attaches.
  if (FollowScriptTransactions && was_connected) OpenTransactions();
  DoLogNextLine("Updating target database...");
  const int last = StatementCount() - 1;
  DoProgressUpdate(0, last);

  bool result = true;
  for (int index = 0; index <= last; ++index) {
    if (!result && BreakOnError) {
      DoLogNextLine("< Break on Error! >");
      break;
    }
    DoBeforeStatementExecute(index);
    TStatement& st = *Statement(index);
    if (!st.Done) {
      // RunStatement stands first so that && cannot skip it: after one failure the later
      // statements still run when BreakOnError is off, and result stays false.
      result = RunStatement(st) && result;
    } else if (LogSQLText()) {
      DoLogNextLine("< Skipping statement >:");
      for (std::string_view line : st.Lines) DoLogNextLine("// " + std::string(line));
    } else {
      DoLogNextLine("< Skipping statement >: " + StatementDescription(st));
    }
    DoProgressUpdate(index, last);
    DoAfterStatementExecute(index);
    Messages.PumpMessages();
  }
  FCurrentStatement = nullptr;

  CloseBlobFile();
  // The last INSERT, UPDATE and DELETE statements are still open; a commit
  // that fails fails the run. Following the script, the end goes as isql-fb's
  // does: the schema transaction is committed first.
  try {
    if (FollowScriptTransactions) CommitSchemaTransaction();
    if (FDBCConnection->InTransaction()) FDBCConnection->Commit();
    if (!was_connected) FDBCConnection->SetConnected(false);
  } catch (const std::exception& error) {
    DoErrorMessage(error.what());
  }
  // The error count decides as well, because a refused commit above is reported without touching
  // result.
  if (ErrorCount() != 0) {
    DoLogNextLine("< Script executed: " + std::to_string(ErrorCount()) + " errors... >");
    result = false;
  } else {
    DoLogNextLine("< Script executed succesfully! >");
  }
  FQuery.reset();
  return result;
}

bool TSQLExec::RunStatement(TStatement& st) {
  FCurrentStatement = &st;
  if (!FDBCConnection->GetConnected() && NeedsDatabase(st.Kind, FollowScriptTransactions)) {
    FDBCConnection->SetConnected(true);
  }
  // Handled ahead of the general switch, where these kinds would fall to the default and count as
  // run without doing anything.
  if (FollowScriptTransactions) {
    switch (st.Kind) {
      case TStatementKind::Commit:
      case TStatementKind::Rollback:
      case TStatementKind::Savepoint:
      case TStatementKind::SetTransaction: return ExecTransactionControl();
      case TStatementKind::Select: return ExecDML();
      case TStatementKind::SetOption:
        // Other SET options leave FAutoDDL as it is and count as run.
        if (st.ObjName == kAutoDDLOn || st.ObjName == kAutoDDLOff) FAutoDDL = st.ObjName == kAutoDDLOn;
        return true;
      default: break;
    }
  }
  switch (st.Kind) {
    case TStatementKind::Connect: return ExecConnect();
    case TStatementKind::Reconnect: return ExecReconnect();
    case TStatementKind::CreateDatabase: return ExecCreateDatabase();
    case TStatementKind::BlobFile: return ExecBlobFile();
    case TStatementKind::DDL:
    case TStatementKind::ProcedureBody:
    case TStatementKind::TriggerBody: return ExecDDL();
    case TStatementKind::Description: return ExecDescription();
    case TStatementKind::Insert:
    case TStatementKind::Update:
    case TStatementKind::Delete: return ExecDML();
    default: return true;
  }
}

// Runs one statement with a query made for it alone, attaching for the time of the call if the
// connection is closed. Done is set only when the statement ran, and Execute skips statements that
// have it set.
void TSQLExec::ExecuteSingle(TStatement& st) {
  if (FDBCConnection == nullptr) {
    DoErrorMessage(NoConnectionText());
    return;
  }
  const bool was_connected = FDBCConnection->GetConnected();
  if (!was_connected) FDBCConnection->SetConnected(true);
  FQuery = FDBCConnection->CreateQuery();
  if (FQuery && RunStatement(st)) st.Done = true;
  FCurrentStatement = nullptr;
  FQuery.reset();
  CloseBlobFile();
  if (!was_connected) FDBCConnection->SetConnected(false);
}

bool TSQLExec::ExecDescription() {
  DoLogNextLine("<Update Description>");
  return ExecUpdateDescription();
}

// The general form sends the description as a schema statement; TIBSQLExec overrides it to write
// the description in Firebird's own way.
bool TSQLExec::ExecUpdateDescription() { return ExecDDL(); }

void TSQLExec::GetParamValue(TParam& Param) {
  // Clearing first leaves the parameter NULL when no handler is set or the handler does not fill
  // it.
  Param.Clear();
  if (OnGetParamValue) OnGetParamValue(*this, Param);
}

TStatement* TSQLExec::AddComment(const std::string& Text) {
  return AddStatement(Text, TStatementKind::Comment, "/*  */", TStatementObjType::None, TStatementOperation::Comment,
                      "", "");
}

void TSQLExec::AddReconnect() {
  if (ServerType() != TServerType::InterBase) return;
  if (IBServerOptions.IBCompareOptions.UseRECONNECT) {
    AddStatement("RECONNECT", TStatementKind::Reconnect, "", TStatementObjType::None, TStatementOperation::None, "",
                 "");
    return;
  }
  const std::string text = GetConnectText(ConnectionOptions);
  if (!text.empty())
    AddStatement(text, TStatementKind::Connect, "", TStatementObjType::None, TStatementOperation::None, "", "");
}

void TSQLExec::AddCommit() {
  // The ASA form ends with go on its own line, the other with a semicolon; the text without its
  // terminator is passed along with it.
  if (ServerType() == TServerType::ASA) {
    AddStatement("Commit Work\r\ngo", TStatementKind::Commit, "Commit Work", TStatementObjType::None,
                 TStatementOperation::Commit, "", "");
  } else {
    AddStatement("COMMIT WORK;", TStatementKind::Commit, "COMMIT WORK", TStatementObjType::None,
                 TStatementOperation::Commit, "", "");
  }
}

void TSQLExec::ClearScript() {
  ConnectionOptions.Clear();
  ResetIBServerOptions(IBServerOptions);
  MSSQLServerOptions.Reset();
  MySQLServerOptions.Reset();
  ASAServerOptions.Reset();
  ASEServerOptions.Reset();
  TCustomSQLExec::ClearScript();
}

void TSQLExec::CopyOptionsToConnection(bool with_other_kinds) {
  FDBCConnection->ConnectionOptions.Assign(ConnectionOptions);
  // The cast limits the copy to the TIBServerOptions part, so anything IBEngineOptions adds to
  // that part is kept.
  static_cast<TIBServerOptions&>(FDBCConnection->IBEngineOptions) = IBServerOptions;
  if (!with_other_kinds) return;
  FDBCConnection->MSSQLServerOptions.Assign(MSSQLServerOptions);
  FDBCConnection->MySQLServerOptions.Assign(MySQLServerOptions);
}

}  // namespace vantrel::sqlengine
