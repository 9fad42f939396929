#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sqlengine/script/statement.h"

namespace vantrel::sqlengine {

// How a description statement writes its text into the database.
struct DescriptionUpdate {
  std::string sql;  // empty for an object type that has no description
  // The values of the text's parameters, by name.
  std::vector<std::pair<std::string, std::string>> params;
};

// As an update of the system tables, the form servers before Firebird 3 take.
DescriptionUpdate SystemTableDescriptionUpdate(const TStatement& st);

// As COMMENT ON, the form from Firebird 3 on, whose system tables are read-only.
// The text carries the description as a literal; names are quoted in dialect 3
// so that they match the stored names exactly.
std::string CommentOnDescriptionText(const TStatement& st, int sql_dialect);

}  // namespace vantrel::sqlengine
