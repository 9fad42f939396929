#pragma once

#include <string_view>

namespace vantrel::fb {

class Database;
class Transaction;

// Runs `sql` once, unprepared, in `transaction`: one round trip to the server
// where a prepared statement costs two. For statements without parameter
// markers whose answer nobody reads (schema statements, INSERT / UPDATE /
// DELETE without RETURNING). Throws FbError with the server's message.
void ExecuteImmediate(Database& database, Transaction& transaction, std::string_view sql);

}  // namespace vantrel::fb
