/*
 * Turns a script into a list of statements and reports progress and errors through optional
 * handlers. A file or stream is read into one text, its line break is noted, and its lines go to
 * the parsing step of a descendant. The parser hands each statement back through AddStatement,
 * directly or by the callback, where handlers may create or reject it before it joins the list.
 * Running the statements is left to descendants; Execute here only resets the error count.
 */
#include "sqlengine/exec/custom_sql_exec.h"

#include <algorithm>
#include <filesystem>

#include "sqlengine/options/server_type.h"
#include "sqlengine/options/sql_text.h"
#include "sqlengine/script/statement_codes.h"
#include "support/error.h"
#include "support/files/file_reading.h"

namespace vantrel::sqlengine {

void TCustomSQLExec::DoLogNextLine(const std::string& LogText) {
  if (OnLogNextLine) OnLogNextLine(*this, LogText);
}

void TCustomSQLExec::DoProgressUpdate(int Value, int MaxValue) {
  if (OnProgressUpdate) OnProgressUpdate(*this, Value, MaxValue);
}

// The count rises after the handler returns, so a handler that reads ErrorCount does not yet see
// this error included.
void TCustomSQLExec::DoErrorMessage(const std::string& ErrText) {
  if (OnErrorMessage) {
    OnErrorMessage(*this, ErrText);
  } else {
    Messages.ShowPlainMessage(ErrText);
  }
  ++FErrorCount;
}

void TCustomSQLExec::DoBeforeStatementExecute(int index) {
  if (OnBeforeStatementExecute) OnBeforeStatementExecute(*this, index);
}

void TCustomSQLExec::DoAfterStatementExecute(int index) {
  if (OnAfterStatementExecute) OnAfterStatementExecute(*this, index);
}

std::unique_ptr<TStatement> TCustomSQLExec::CreateStatement() {
  std::unique_ptr<TStatement> statement;
  if (OnStatementCreate) OnStatementCreate(*this, statement);
  // A handler may supply its own statement object; if it leaves the pointer empty, a plain one is
  // made.
  if (!statement) statement = std::make_unique<TStatement>(this);
  return statement;
}

void TCustomSQLExec::LoadFromFile(const std::string& FileName) {
  if (OnLoadScript) {
    FScriptFileName = FileName;
    TextLines script;
    bool loaded = false;
    OnLoadScript(*this, FileName, script, loaded);
    // The handler's answer does not matter: whatever lines it gave are parsed.
    LoadFromStrings(script);
    return;
  }
  // Cleared before the checks, so a failed load leaves no file name. The statement list is not
  // touched by such a failure.
  FScriptFileName.clear();
  std::error_code error;
  // The overload with an error code does not throw; a path that cannot be examined is reported as
  // not found.
  if (!std::filesystem::exists(FileName, error)) {
    DoErrorMessage("File not found: " + FileName);
    return;
  }
  std::string text;
  try {
    text = ReadRegularFile(FileName, kMaxScriptFileSize);
  } catch (const VantrelError& failure) {
    DoErrorMessage(failure.what());
    return;
  }
  FScriptFileName = FileName;
  LoadScriptText(std::move(text));
}

void TCustomSQLExec::LoadFromStream(MemoryStream* Stream) {
  std::string text;
  if (Stream != nullptr) {
    const std::string_view bytes = Stream->Bytes();
    // A position past the end is cut back to the size, as substr would throw: 10 bytes at position
    // 12 give an empty text.
    text = bytes.substr(std::min(Stream->Position(), bytes.size()));
    Stream->Seek(bytes.size());
  }
  // Reached for a null stream too, so the parsing step still runs, on an empty text.
  LoadScriptText(std::move(text));
}

void TCustomSQLExec::LoadScriptText(std::string text) {
  SetScriptLineBreakOf(text);
  LoadFromStrings(TextLines(text));
}

void TCustomSQLExec::SetScriptLineBreakOf(std::string_view text) {
  // A single CR anywhere selects CR LF for the whole script; a text without one, even an empty
  // text, selects LF.
  FScriptLineBreak = text.find('\r') == std::string_view::npos ? "\n" : "\r\n";
}

TStatement* TCustomSQLExec::AddStatement(const std::string& SQL, TStatementKind Kind, const std::string& Name,
                                         TStatementObjType ObjType, TStatementOperation Operation,
                                         const std::string& ParentName, const std::string& Terminator) {
  // An empty comment is kept, since a blank statement text is refused only for the other kinds.
  if (SQL.empty() && Kind != TStatementKind::Comment) return nullptr;
  std::unique_ptr<TStatement> st = CreateStatement();
  st->SetText(SQL);
  st->Kind = Kind;
  st->ObjName = Name;
  st->ParentName = ParentName;
  st->ObjType = ObjType;
  st->Operation = Operation;
  st->LineCount = static_cast<int>(st->Lines.size());
  // A given terminator wins, and otherwise the default of the database kind applies. A comment
  // given none keeps what its object was created with.
  if (!Terminator.empty()) {
    st->Terminator = Terminator;
  } else if (Kind != TStatementKind::Comment) {
    st->Terminator = DefaultTerminator();
  }
  bool accept = true;
  if (OnStatementAdd) OnStatementAdd(*st, accept);
  // Rejecting destroys the statement on return, so the handler must not keep its address.
  if (!accept) return nullptr;
  FStatements.push_back(std::move(st));
  // The list holds pointers, so this address survives further additions and ends with
  // DeleteStatement or ClearScript.
  return FStatements.back().get();
}

void TCustomSQLExec::ClearScript() { FStatements.clear(); }

// An index outside the list is ignored. Later statements move down by one: after deleting 2, the
// former 3 is 2.
void TCustomSQLExec::DeleteStatement(int Index) {
  if (Index < 0 || Index >= StatementCount()) return;
  FStatements.erase(FStatements.begin() + Index);
}

bool TCustomSQLExec::Execute() {
  FErrorCount = 0;
  return true;
}

TStatementCallback TCustomSQLExec::StatementCallback() {
  // The callback captures this executor and must not be called after it is gone.
  return [this](TObject&, const std::string& sql, TStatementKind kind, const std::string& name,
                TStatementObjType obj_type, TStatementOperation operation, const std::string& parent_name) {
    return AddStatement(sql, kind, name, obj_type, operation, parent_name, {});
  };
}

std::string TCustomSQLExec::DefaultTerminator() const { return GetTerminatorText(FServerType); }

}  // namespace vantrel::sqlengine
