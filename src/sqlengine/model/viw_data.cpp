/*
 * Keeps a view's listed columns and writes its CREATE and DROP statements. Columns are written by
 * name alone, since their types come from the query.
 */
#include "sqlengine/model/viw_data.h"

namespace vantrel::sqlengine {

TFldData* TViwData::AddField(std::string_view name) {
  auto column = NewColumnItem(*this, name, Name());
  column->Position = Fields.Count();
  return Fields.Add(std::move(column));
}

std::string TViwData::GetCreateDDL() const {
  std::string text = "CREATE VIEW " + QuoteIdent(Name());
  // Without listed columns there are no parentheses, and the server names the columns from the
  // query.
  if (!Fields.empty()) {
    bool first = true;
    for (const auto& column : Fields) {
      text += first ? "(\r\n" : ",\r\n";
      text += QuoteIdent(column->Name());
      first = false;
    }
    text += ')';
  }
  return text + "\r\n AS \r\n" + Source;
}

std::string TViwData::GetDropDDL() const { return "DROP VIEW " + QuoteIdent(Name()); }

}  // namespace vantrel::sqlengine
