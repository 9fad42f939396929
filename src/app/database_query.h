#pragma once

#include <functional>
#include <string_view>

namespace vantrel {

namespace fb {
class Database;
class Dataset;
}  // namespace fb

// Runs `sql` in a read-only, read-committed transaction of its own and calls
// `row` with the dataset on each row. Every call takes a new snapshot of the
// monitoring tables. Throws FbError.
void ForEachRow(fb::Database& database, std::string_view sql, const std::function<void(const fb::Dataset&)>& row);

// Runs `sql` in a transaction of its own and commits it. Throws FbError.
void ExecuteCommitted(fb::Database& database, std::string_view sql);

}  // namespace vantrel
