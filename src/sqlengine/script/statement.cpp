#include "sqlengine/script/statement.h"

#include "sqlengine/script/statement_codes.h"

namespace vantrel::sqlengine {

namespace {

const char* OperationSuffix(std::uint8_t operation) {
  switch (operation) {
    case opCreate: return ": create";
    case opAlter: return ": alter";
    case opDrop: return ": drop";
    case opEmptyBody: return ": empty body";
    case opRestoreBody: return ": restore body";
    case opCreateEmpty: return ": create empty";
    case opEmptyBeforeDrop: return ": empty before drop";
    case opDescription: return ": description";
    case opInsert: return ": insert";
    case opUpdate: return ": update";
    case opDelete: return ": delete";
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

std::string StatementDescription(const TStatement& st) {
  // Adding, altering or dropping a column all change its table.
  if (st.ObjType == otField) return st.ParentName + " (" + st.ObjName + "): alter";
  std::string text = st.ObjName + OperationSuffix(st.Operation);
  if (text.empty() && !st.Lines.empty()) text = st.Lines[0];
  return text;
}

}  // namespace vantrel::sqlengine
