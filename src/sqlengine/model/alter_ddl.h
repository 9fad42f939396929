#pragma once

#include <string>
#include <vector>

namespace vantrel::sqlengine {

class TDmnData;
class TFldData;
class TTblData;

// The statements that change a domain from `was` into `now` in place: its
// type, default, nullability and check, each that differs, in that order.
std::vector<std::string> DomainAlterDDL(const TDmnData& was, const TDmnData& now);

// The same for a column of `table` from `was` into `now`; a computed column
// changes only its expression.
std::vector<std::string> ColumnAlterDDL(const TTblData& table, const TFldData& was, const TFldData& now);

// Moves a column of `table` to `position` (from 1).
std::string ColumnPositionDDL(const TTblData& table, const TFldData& field, int position);

}  // namespace vantrel::sqlengine
