/*
 * Builds the row checks of a comparison as an object name, a reason and a query, by adding
 * conditions to one shared probe; nothing here runs the queries.
 */
#include "sqlengine/compare/row_checks.h"

#include "sqlengine/model/objs.h"

namespace vantrel::sqlengine {
namespace {

// Unquoted, as it only labels the check in messages; names inside the queries go through
// QuoteIdent.
std::string ColumnName(const TTblData& table, const TFldData& column) {
  return table.Name() + "." + column.Name();
}

// Ends after the table name, so callers can append WHERE or GROUP BY; FIRST 1 stops at one row,
// which is enough to prove a violation.
std::string AnyRowOf(const TTblData& table) { return "SELECT FIRST 1 1 FROM " + table.QuoteIdent(table.Name()); }

}  // namespace

TRowCheck RowsExistCheck(const TTblData& table, const TFldData& column) {
  return {ColumnName(table, column), "a NOT NULL column without a default cannot be added to a table that has rows",
          AnyRowOf(table)};
}

TRowCheck NullsCheck(const TTblData& table, const TFldData& column) {
  return {ColumnName(table, column), "becomes NOT NULL, but rows hold NULL in it",
          AnyRowOf(table) + " WHERE " + table.QuoteIdent(column.Name()) + " IS NULL"};
}

TRowCheck ValuesCheck(const TTblData& table, const TFldData& column, const std::string& new_type) {
  return {ColumnName(table, column),
          "cannot change to " + new_type + " in place; dropping and adding it again loses the values its rows hold",
          AnyRowOf(table) + " WHERE " + table.QuoteIdent(column.Name()) + " IS NOT NULL"};
}

// `columns` must not be empty, or GROUP BY would have no list; CheckUnique returns early in that
// case.
TRowCheck DuplicatesCheck(const TTblData& table, const TDbObj& key, const std::vector<std::string>& columns) {
  std::string list;
  std::string present;
  for (const std::string& column : columns) {
    const std::string quoted = table.QuoteIdent(column);
    // For columns A and B, `list` becomes "A, B" and `present` " WHERE A IS NOT NULL AND B IS NOT
    // NULL", each quoted as needed.
    list += (list.empty() ? "" : ", ") + quoted;
    present += (present.empty() ? " WHERE " : " AND ") + quoted + " IS NOT NULL";
  }
  return {key.GetDisplayName(), "unique key over (" + list + ") of " + table.Name() + ", whose rows hold duplicate values",
          AnyRowOf(table) + present + " GROUP BY " + list + " HAVING COUNT(*) > 1"};
}

}  // namespace vantrel::sqlengine
