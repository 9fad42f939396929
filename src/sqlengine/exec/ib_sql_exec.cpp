/*
 * Loads Firebird scripts and carries out the steps that differ from the general run: SET NAMES,
 * descriptions, connecting and single statements. Loading passes through ParseScript, which hands
 * the executor's settings and callbacks to the parser in a TScriptParse and takes back the
 * settings the script ended with. Connect copies those settings to the connection before it
 * attaches. Running shares the current statement and the query with TSQLExec;
 * ExecUpdateDescription needs both set, along with a connection.
 */
#include "sqlengine/exec/ib_sql_exec.h"

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "sqlengine/exec/description_text.h"
#include "sqlengine/options/server_type.h"
#include "sqlengine/script/statement_codes.h"
#include "support/text/text_codec.h"

namespace vantrel::sqlengine {

namespace {

// Firebird 3 and later (on-disk structure 12 on) refuse updates of their
// system tables.
constexpr int kReadOnlySystemTablesODS = 12;

}  // namespace

// Takes ownership of the parser. AddReconnect in the base class adds nothing for a server type
// other than InterBase.
TIBSQLExec::TIBSQLExec(std::unique_ptr<TScriptParser> parser) : FParser(std::move(parser)) {
  SetServerType(TServerType::InterBase);
}

void TIBSQLExec::LoadFromStrings(const TextLines& Strings) {
  // Lines handed over one by one go on in the form a parser reads.
  SetScriptLineBreakOf("\r\n");
  ParseScript([&](TScriptParse& parse) { FParser->ParseLines(Strings, parse); });
}

void TIBSQLExec::LoadScriptText(std::string text) {
  // The line break is taken from the text before the read callback moves the text into the parser.
  SetScriptLineBreakOf(text);
  ParseScript([&](TScriptParse& parse) { FParser->ParseText(std::move(text), parse); });
}

void TIBSQLExec::ParseScript(const std::function<void(TScriptParse&)>& read) {
  // The base version is called by name because TSQLExec::ClearScript would also reset
  // IBServerOptions, whose server version is read just below.
  TCustomSQLExec::ClearScript();
  Messages.Clear();
  TScriptParse parse;
  parse.SQLServerVersion = IBServerOptions.SQLServerVersion;
  parse.StartDialect = ScriptDialect;
  parse.ScriptTransactions = FollowScriptTransactions;
  parse.ScriptFileName = ScriptFileName();
  parse.MessageHost = Messages.GetHost();
  parse.OnErrorMessage = OnErrorMessage;
  parse.OnLogNextLine = OnLogNextLine;
  parse.OnProgressUpdate = OnProgressUpdate;
  parse.OnStatement = StatementCallback();
  DoLogNextLine("Loading script...");
  read(parse);
  ConnectionOptions.Assign(parse.ConnectionOptions);
  // Only the TIBServerOptions part is replaced; what TIBSQLExecOptions adds to it keeps its value.
  static_cast<TIBServerOptions&>(IBServerOptions) = parse.ServerOptions;
  Messages.CopyMessages(&parse.Messages);
  DoLogNextLine("Script loaded.");
}

bool TIBSQLExec::RunStatement(TStatement& st) {
  SetCurrentStatement(&st);
  // SET NAMES is settled here without a database: the character set is stored in the executor's
  // options, for the next copy to a connection.
  if (st.Kind == TStatementKind::SetNames) {
    IBServerOptions.SetDBCharSet(st.ObjName);
    return true;
  }
  return TSQLExec::RunStatement(st);
}

bool TIBSQLExec::ExecUpdateDescription() {
  TStatement& st = *CurrentStatement();
  TDBCCustomConnection& connection = *DBCConnection();
  TDBCQuery& query = *Query();
  bool result = false;
  try {
    // Zero stands for a structure version not read yet; left alone, it would count as below 12 and
    // choose the system table update.
    if (connection.IBEngineOptions.DatabaseInfo.ODSMajorVersion == 0) connection.RefreshDatabaseInfo();
    if (connection.IBEngineOptions.DatabaseInfo.ODSMajorVersion >= kReadOnlySystemTablesODS) {
      ExecSchemaText(CommentOnDescriptionText(st, connection.IBEngineOptions.SQLDialect));
    } else {
      if (!connection.InTransaction()) connection.StartTransaction();
      query.Params().Clear();
      const DescriptionUpdate update = SystemTableDescriptionUpdate(st);
      query.SQL().SetText(update.sql);
      for (const auto& [name, value] : update.params) query.ParamByName(name).Value = value;
      query.ExecSQL();
      // The commit closes the whole transaction, so rows left open in it by earlier statements are
      // committed along with the description.
      connection.Commit();
    }
    result = true;
  } catch (const std::exception& error) {
    ReportAndRollback(error);
  }
  query.SQL().Clear();
  query.SetParamCheck(true);
  return result;
}

void TIBSQLExec::ParseConnectText(const std::string& SQL) {
  ConnectionOptions.DatabaseName.clear();
  ConnectionOptions.UserName.clear();
  ConnectionOptions.Password.clear();
  ConnectionOptions.RoleName.clear();
  std::string text = SQL;
  static const std::string kOpening = "CONNECT '";
  const std::size_t opening = AnsiUpperCase(text).find(kOpening);
  if (opening != std::string::npos) text.erase(opening, kOpening.size());
  // For CONNECT 'db' USER 'u', erasing the opening leaves db' USER 'u', so the quote at index 2
  // ends the database name and those at 9 and 11 enclose u. Values are assigned by position: user,
  // password, role. When the quotes run out, the remaining fields stay empty.
  std::size_t quote = text.find('\'');
  ConnectionOptions.DatabaseName = text.substr(0, quote);
  // Then each quoted value in turn; the words between them are not read.
  for (std::string* value : {&ConnectionOptions.UserName, &ConnectionOptions.Password, &ConnectionOptions.RoleName}) {
    if (quote == std::string::npos) return;
    const std::size_t open = text.find('\'', quote + 1);
    if (open == std::string::npos) return;
    quote = text.find('\'', open + 1);
    if (quote == std::string::npos) return;
    *value = text.substr(open + 1, quote - open - 1);
  }
}

void TIBSQLExec::Connect() {
  if (DBCConnection() == nullptr) {
    DoErrorMessage(NoConnectionText());
    return;
  }
  TDBCCustomConnection& connection = *DBCConnection();
  try {
    if (connection.GetConnected()) connection.SetConnected(false);
    CopyOptionsToConnection(false);
    connection.ApplyConnectionOptions();
    AttachAndLog("Connect: \"" + ConnectionOptions.DatabaseName + "\"", false);
  } catch (const std::exception& error) {
    DoErrorMessage(error.what());
  }
}

void TIBSQLExec::Disconnect() {
  if (DBCConnection() == nullptr) return;
  TDBCCustomConnection& connection = *DBCConnection();
  try {
    if (!connection.GetConnected()) return;
    DoLogNextLine("Disconnect: \"" + connection.ConnectionOptions.DatabaseName + "\"");
    connection.SetConnected(false);
  } catch (const std::exception& error) {
    DoErrorMessage(error.what());
  }
}

// Runs one statement on the connection as it stands, without attaching it first, then commits or
// rolls back at once and starts a new transaction. Kinds outside the switch send nothing and are
// not marked as done.
void TIBSQLExec::ExecuteSingle(TStatement& st) {
  if (DBCConnection() == nullptr) {
    DoErrorMessage(NoConnectionText());
    return;
  }
  TDBCCustomConnection& connection = *DBCConnection();
  if (Query() == nullptr) SetQuery(connection.CreateQuery());
  SetCurrentStatement(&st);
  bool failed = false;
  bool ran = false;
  if (Query() != nullptr) {
    TDBCQuery& query = *Query();
    try {
      if (!connection.InTransaction()) connection.StartTransaction();
      switch (st.Kind) {
        case TStatementKind::Description:
          // Written the way a run writes it; the statement's own text is no SQL.
          ran = ExecUpdateDescription();
          failed = !ran;
          break;
        case TStatementKind::DDL:
        case TStatementKind::ProcedureBody:
        case TStatementKind::TriggerBody:
        case TStatementKind::Insert:
        case TStatementKind::Update:
        case TStatementKind::Delete:
          query.Close();
          query.SQL().Clear();
          // A procedure or trigger body can hold :name variables of its own, which are not
          // parameters to bind. The handler below turns the check on again when the statement
          // fails.
          query.SetParamCheck(false);
          query.SQL().SetText(st.SentText(ScriptLineBreak()));
          DoLogNextLine("< Exec SQL >: " + StatementDescription(st));
          query.ExecSQL();
          query.SetParamCheck(true);
          query.Close();
          query.SQL().Clear();
          ran = true;
          break;
        default: break;
      }
    } catch (const std::exception& error) {
      DoErrorMessage(error.what());
      failed = true;
      query.Close();
      query.SQL().Clear();
      query.SetParamCheck(true);
    }
    if (ran) st.Done = true;
    try {
      // ExecUpdateDescription can already have committed or rolled back, so a transaction may no
      // longer be open here.
      if (connection.InTransaction()) {
        if (failed) {
          connection.Rollback();
        } else {
          connection.Commit();
        }
      }
      connection.StartTransaction();
    } catch (const std::exception& error) {
      DoErrorMessage(error.what());
    }
  }
  SetCurrentStatement(nullptr);
  SetQuery(nullptr);
}

}  // namespace vantrel::sqlengine
