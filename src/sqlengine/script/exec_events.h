#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sqlengine/script/engine_object.h"
#include "sqlengine/script/statement_codes.h"
#include "support/text/text_lines.h"

namespace vantrel::sqlengine {

class TCustomSQLExec;
class TStatement;

// The executor's events. While a script loads, the parser raises the first
// three with itself as the sender.
using TLogNextLineEvent = std::function<void(TObject& Sender, const std::string& LogText)>;
using TProgressUpdateEvent = std::function<void(TObject& Sender, int Value, int MaxValue)>;
using TErrorMessageEvent = std::function<void(TObject& Sender, const std::string& ErrText)>;
using TStatementExecuteEvent = std::function<void(TCustomSQLExec& Sender, int index)>;
// May put a statement of its own into `Statement` (empty on entry); the
// executor takes it over.
using TStatementCreateEvent =
    std::function<void(TCustomSQLExec& Sender, std::unique_ptr<TStatement>& Statement)>;
// Clearing `Accept` rejects the statement, which is then freed.
using TStatementAddEvent = std::function<void(TStatement& st, bool& Accept)>;
// Fills `aScript` with the lines of the script file `FileName`.
using TLoadScriptEvent = std::function<void(TCustomSQLExec& Sender, const std::string& FileName,
                                            TextLines& aScript, bool& Loaded)>;

// How a parser hands each statement it recognised to the executor: the text
// from the statement's first token up to its terminator (trimmed), and its
// codes. The answer is the statement the executor added, null when it was
// rejected; the executor keeps it.
using TStatementCallback =
    std::function<TStatement*(TObject& Parser, const std::string& SQL, TStatementKind Kind, const std::string& Name,
                              TStatementObjType ObjType, TStatementOperation Operation, const std::string& ParentName)>;

}  // namespace vantrel::sqlengine
