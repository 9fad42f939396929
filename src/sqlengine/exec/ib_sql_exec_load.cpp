/*
 * Loads a script by running the Firebird parser over it and keeping its statements, settings and
 * messages. Both load methods set the script's line break and then give ParseScript a callback
 * that starts the parser on lines or on one text. ParseScript prepares the parser before that call
 * and reads its results after it.
 */
#include <functional>
#include <string>

#include "sqlengine/exec/ib_sql_exec.h"
#include "sqlengine/model/objs.h"
#include "sqlengine/parser/ib_ex_parser.h"

namespace vantrel::sqlengine {

void TIBSQLExec::LoadFromStrings(const TextLines& Strings) {
  // Lines handed over one by one go on in the form a parser reads.
  SetScriptLineBreakOf("\r\n");
  ParseScript([&Strings](TIbParser& parser, TObjs& objs) { parser.Parse(Strings, &objs); });
}

void TIBSQLExec::LoadScriptText(std::string text) {
  SetScriptLineBreakOf(text);
  ParseScript([&text](TIbParser& parser, TObjs& objs) { parser.ParseText(std::move(text), &objs); });
}

void TIBSQLExec::ParseScript(const std::function<void(TIbParser&, TObjs&)>& parse) {
  TCustomSQLExec::ClearScript();
  Messages.Clear();
  // A fresh model and parser for each script; only the statements stay.
  TObjs objs;
  // The parser is given the address of objs, so objs is declared first and outlives it.
  TIbExParser parser(&objs);
  parser.ServerOptions.SQLServerVersion = IBServerOptions.SQLServerVersion;
  parser.StartDialect = ScriptDialect;
  parser.ScriptTransactions = FollowScriptTransactions;
  parser.OnErrorMessage = OnErrorMessage;
  parser.OnLogNextLine = OnLogNextLine;
  parser.OnProgressUpdate = OnProgressUpdate;
  parser.Messages.SetHost(Messages.GetHost());
  parser.ScriptFileName = ScriptFileName();
  parser.OnStatement = StatementCallback();
  DoLogNextLine("Loading script...");
  parse(parser, objs);
  ConnectionOptions.Assign(parser.ConnectionOptions);
  static_cast<TIBServerOptions&>(IBServerOptions) = parser.ServerOptions;
  Messages.CopyMessages(&parser.Messages);
  DoLogNextLine("Script loaded.");
}

}  // namespace vantrel::sqlengine
