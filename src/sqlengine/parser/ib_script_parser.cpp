/*
 * Runs one script through the parser and brings its results back to the caller's parse record.
 * Both entry points wrap their input in a callback and hand it to Parse, which copies the settings
 * and event handlers into a new parser, runs the callback once, and then copies the options and
 * messages back out.
 */
#include "sqlengine/parser/ib_script_parser.h"

#include <functional>
#include <string>
#include <utility>

#include "sqlengine/model/objs.h"
#include "sqlengine/parser/ib_ex_parser.h"

namespace vantrel::sqlengine {

void TIbScriptParser::ParseLines(const TextLines& lines, TScriptParse& parse) {
  Parse(parse, [&lines](TIbParser& parser, TObjs& objs) { parser.Parse(lines, &objs); });
}

void TIbScriptParser::ParseText(std::string text, TScriptParse& parse) {
  Parse(parse, [&text](TIbParser& parser, TObjs& objs) { parser.ParseText(std::move(text), &objs); });
}

void TIbScriptParser::Parse(TScriptParse& parse, const std::function<void(TIbParser&, TObjs&)>& read) {
  TObjs objs;
  TIbExParser parser(&objs);
  parser.ServerOptions.SQLServerVersion = parse.SQLServerVersion;
  parser.StartDialect = parse.StartDialect;
  parser.ScriptTransactions = parse.ScriptTransactions;
  parser.OnErrorMessage = parse.OnErrorMessage;
  parser.OnLogNextLine = parse.OnLogNextLine;
  parser.OnProgressUpdate = parse.OnProgressUpdate;
  parser.Messages.SetHost(parse.MessageHost);
  parser.ScriptFileName = parse.ScriptFileName;
  parser.OnStatement = parse.OnStatement;
  // All settings and handlers have to be in place before this call, since it does the whole read;
  // results are taken over only after it.
  read(parser, objs);
  parse.ConnectionOptions.Assign(parser.ConnectionOptions);
  parse.ServerOptions = parser.ServerOptions;
  parse.Messages = std::move(parser.Messages);
}

}  // namespace vantrel::sqlengine
