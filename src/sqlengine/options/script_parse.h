#pragma once

#include <string>

#include "sqlengine/options/connection_options.h"
#include "sqlengine/options/ib_server_options.h"
#include "sqlengine/options/msg_manager.h"
#include "sqlengine/script/exec_events.h"
#include "support/text/text_lines.h"

namespace vantrel::sqlengine {

// One parse of a script as an executor asks for it: what the parse starts
// from, the events it raises (with the parser as their sender), and what it
// gives back. The statements go one by one through OnStatement; the settings
// the script declares (CONNECT, SET SQL DIALECT, ...) and the messages come
// back here.
struct TScriptParse {
  TIBSQLServerVersionType SQLServerVersion = st_FireBird_15;
  int StartDialect = 1;             // until the script's SET SQL DIALECT
  bool ScriptTransactions = false;  // COMMIT, ROLLBACK ... become statements
  std::string ScriptFileName;
  MessageDisplay* MessageHost = nullptr;
  TErrorMessageEvent OnErrorMessage;
  TLogNextLineEvent OnLogNextLine;
  TProgressUpdateEvent OnProgressUpdate;
  TStatementCallback OnStatement;

  TConnectionOptions ConnectionOptions;
  TIBServerOptions ServerOptions;
  TMsgManager Messages;
};

// The parse step an executor is given: it reads a script, as lines or as one
// text, into the statements and settings of `parse`.
class TScriptParser {
 public:
  virtual ~TScriptParser() = default;
  virtual void ParseLines(const TextLines& lines, TScriptParse& parse) = 0;
  virtual void ParseText(std::string text, TScriptParse& parse) = 0;
};

}  // namespace vantrel::sqlengine
