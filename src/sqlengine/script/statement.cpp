/*
 * Turns a statement back into text in three forms. Text puts a break after every line, SentText
 * joins the lines and appends Tail so that the script's own layout is kept, and
 * StatementDescription builds a short label from the object's name and the suffix OperationSuffix
 * picks. All of them only read the statement, so they depend on no order of calls.
 */
#include "sqlengine/script/statement.h"

#include "sqlengine/script/statement_codes.h"

namespace vantrel::sqlengine {

namespace {

const char* OperationSuffix(TStatementOperation operation) {
  switch (operation) {
    case TStatementOperation::Create: return ": create";
    case TStatementOperation::Alter: return ": alter";
    case TStatementOperation::Drop: return ": drop";
    case TStatementOperation::EmptyBody: return ": empty body";
    case TStatementOperation::RestoreBody: return ": restore body";
    case TStatementOperation::CreateEmpty: return ": create empty";
    case TStatementOperation::EmptyBeforeDrop: return ": empty before drop";
    case TStatementOperation::Description: return ": description";
    case TStatementOperation::Insert: return ": insert";
    case TStatementOperation::Update: return ": update";
    case TStatementOperation::Delete: return ": delete";
    // None, SetOption, Commit and Comment have no suffix, which lets StatementDescription fall
    // back to the first line when the name is empty too.
    default: return "";
  }
}

}  // namespace

std::string TStatement::Text(std::string_view line_break) const {
  std::size_t size = 0;
  for (std::string_view line : Lines) size += line.size() + line_break.size();
  std::string text;
  text.reserve(size);
  for (std::string_view line : Lines) {
    text += line;
    text += line_break;
  }
  return text;
}

std::string TStatement::SentText(std::string_view line_break) const {
  std::string text;
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    // No break follows the last line: what stood between it and the terminator is in Tail.
    if (i > 0) text += line_break;
    text += Lines[i];
  }
  // The tail's line breaks are the script's own too.
  for (std::size_t i = 0; i < Tail.size(); ++i) {
    if (Tail[i] == '\r' || Tail[i] == '\n') {
      text += line_break;
      // CR LF counts as one break, so its LF is skipped: a Tail of CR LF LF gives two breaks, not
      // three.
      if (Tail[i] == '\r' && i + 1 < Tail.size() && Tail[i + 1] == '\n') ++i;
    } else {
      text += Tail[i];
    }
  }
  return text;
}

std::string StatementDescription(const TStatement& st) {
  // Adding, altering or dropping a column all change its table.
  if (st.ObjType == TStatementObjType::Field) return st.ParentName + " (" + st.ObjName + "): alter";
  std::string text = st.ObjName + OperationSuffix(st.Operation);
  if (text.empty() && !st.Lines.empty()) text = st.Lines[0];
  return text;
}

}  // namespace vantrel::sqlengine
