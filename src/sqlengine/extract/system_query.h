#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/firebird/dataset.h"

namespace vantrel::sqlengine {

// One forward-only pass over the rows of a query on a database's system
// tables. Columns are read by the names the query gives them; names stored in
// CHAR columns come back without the blanks that pad them.
class SystemQuery {
 public:
  // Runs `sql` in `transaction`. Throws FbError.
  SystemQuery(fb::Database& database, fb::Transaction& transaction, std::string sql);

  // `expression AS alias` for a text blob, as two columns: a text of at most
  // `max_bytes` bytes comes in its row, a longer one as a blob, which the
  // client reads with round trips to the server of its own (a row of many
  // comes in one). Text() and IsNull() read the two as the column `alias`.
  static std::string TextColumn(std::string_view expression, std::string_view alias, int max_bytes);

  // Moves to the next row; false after the last one. The first call moves to
  // the first row.
  bool Next();

  bool IsNull(std::string_view column) const;
  std::int64_t Int(std::string_view column) const { return Field(column).AsInteger(); }
  std::string Text(std::string_view column) const;
  // A CHAR column's text without its padding; NULL gives the empty name.
  std::string Name(std::string_view column) const;

 private:
  // The current row's `column`. Throws FbError when the query has none.
  fb::Field Field(std::string_view column) const;
  // The blob column that holds `column`'s longer texts, or nullptr.
  const std::string* LongForm(std::string_view column) const;

  fb::Dataset rows_;
  bool started_ = false;
  std::vector<std::string> columns_;     // the names the server gives the columns
  std::vector<std::string> long_forms_;  // the names of the blob halves of text columns
};

// A clause of a definition (a default, a check, a computed column's or an
// index's expression) or a description: short as a rule.
std::string ClauseColumn(std::string_view expression, std::string_view alias);
// The source of a view, routine, package or trigger.
std::string SourceColumn(std::string_view expression, std::string_view alias);

}  // namespace vantrel::sqlengine
