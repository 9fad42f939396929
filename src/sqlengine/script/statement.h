#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sqlengine/script/engine_object.h"
#include "sqlengine/script/statement_codes.h"
#include "support/text/text_lines.h"

namespace vantrel::sqlengine {

class TCustomSQLExec;

// One statement of a loaded script. Kind, ObjType and Operation take the codes
// of statement_codes.h.
class TStatement : public TObject {
 public:
  explicit TStatement(TCustomSQLExec* owner) : Owner(owner) {}
  TStatement(const TStatement&) = delete;
  TStatement& operator=(const TStatement&) = delete;

  const char* ClassName() const override { return "TStatement"; }

  // The lines of `text`, split at CR LF, LF or CR.
  void SetText(std::string_view text) { Lines = TextLines(text); }
  // Every line followed by `line_break`: CR LF when the statement is written
  // as a script or logged.
  std::string Text(std::string_view line_break = "\r\n") const;
  // The text the database gets, as the script has it up to its terminator:
  // the lines joined by the script's own line break, then Tail.
  std::string SentText(std::string_view line_break) const;

  TCustomSQLExec* Owner;  // the executor that created it, not owned
  TextLines Lines;
  TStatementKind Kind = TStatementKind::Connect;
  int ScriptLine = 0;  // where GetScript last wrote it
  int LineCount = 0;   // Lines.size() when it was added
  bool Done = false;   // ran through ExecuteSingle; a run skips it
  TStatementObjType ObjType = TStatementObjType::None;
  TStatementOperation Operation = TStatementOperation::None;
  std::string ObjName;
  std::string ParentName;  // the table of a column, the procedure of a parameter
  std::string Description;  // what a description statement writes
  std::string ErrorText;    // the last error reported while it ran
  std::string Terminator;   // written after it when the list becomes a script
  std::string Tail;         // blanks and line breaks between its end and its terminator
};

// The short text that names a statement in log lines: the object's name with
// what is done to it (": create", ": drop", ...); a column statement counts as
// an alteration of its table; a statement that names nothing shows its first
// line.
std::string StatementDescription(const TStatement& st);

}  // namespace vantrel::sqlengine
