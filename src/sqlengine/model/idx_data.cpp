/*
 * Writes the CREATE INDEX statement, over either a column list or a computed expression, and adds
 * columns to the index.
 */
#include "sqlengine/model/idx_data.h"

#include "sqlengine/options/sql_text.h"

namespace vantrel::sqlengine {

TFldData* TIdxData::AddColumn(std::string_view name) {
  // The item is given TableName as it stands now, so set that first.
  return Columns.Add(NewColumnItem(*this, name, TableName));
}

std::string TIdxData::GetCreateDDL() const {
  std::string text = "CREATE ";
  if (Unique) text += "UNIQUE ";
  if (Descending) text += "DESC ";
  text += "INDEX " + QuoteIdent(Name()) + " ON " + QuoteIdent(TableName);
  // An expression takes the place of the column list; Columns is then ignored.
  if (!Source.empty()) return text + " COMPUTED BY" + ClosedSourceText(Source);
  text += '(';
  bool first = true;
  for (const auto& column : Columns) {
    if (!first) text += ", ";
    text += QuoteIdent(column->Name());
    if (column->SortOrder == 2) text += " DESC";
    first = false;
  }
  return text + ')';
}

}  // namespace vantrel::sqlengine
