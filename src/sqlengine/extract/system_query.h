#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/firebird/dataset.h"

namespace vantrel::sqlengine {

// One forward-only pass over the rows of a query on a database's system
// tables. Columns are read by the names the query gives them; names stored in
// CHAR columns come back without the blanks that pad them.
class SystemQuery {
 public:
  // Runs `sql` in `transaction`. Throws FbError.
  SystemQuery(fb::Database& database, fb::Transaction& transaction, std::string sql);

  // Moves to the next row; false after the last one. The first call moves to
  // the first row.
  bool Next();

  bool IsNull(std::string_view column) const { return rows_.FieldByName(column).IsNull(); }
  std::int64_t Int(std::string_view column) const { return rows_.FieldByName(column).AsInteger(); }
  std::string Text(std::string_view column) const { return rows_.FieldByName(column).AsString(); }
  // A CHAR column's text without its padding; NULL gives the empty name.
  std::string Name(std::string_view column) const;

 private:
  fb::Dataset rows_;
  bool started_ = false;
};

}  // namespace vantrel::sqlengine
