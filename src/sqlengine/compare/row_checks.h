#pragma once

#include <string>
#include <vector>

#include "sqlengine/compare/schema_compare.h"

namespace vantrel::sqlengine {

class TDbObj;
class TFldData;
class TTblData;

// The checks of the rows of an old database that a comparison asks for, each
// a query that selects a row exactly when the rows break the condition. Names
// are quoted as `table`'s model writes them.

// A NOT NULL column without a default can be added only to an empty table.
TRowCheck RowsExistCheck(const TTblData& table, const TFldData& column);
// A column becomes NOT NULL only when no row holds NULL in it.
TRowCheck NullsCheck(const TTblData& table, const TFldData& column);
// A column dropped and added again loses the values its rows hold.
TRowCheck ValuesCheck(const TTblData& table, const TFldData& column, const std::string& new_type);
// A primary or unique key (`key`, over `columns`) needs values that differ.
TRowCheck DuplicatesCheck(const TTblData& table, const TDbObj& key, const std::vector<std::string>& columns);

}  // namespace vantrel::sqlengine
