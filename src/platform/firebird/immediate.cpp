/*
 * Sends one SQL text straight to the server over the database's attachment and throws when the
 * call reports an error.
 */
#include "platform/firebird/immediate.h"

#include "platform/firebird/client_library.h"
#include "platform/firebird/database.h"
#include "platform/firebird/transaction.h"

namespace vantrel::fb {

void ExecuteImmediate(Database& database, Transaction& transaction, std::string_view sql) {
  if (sql.find_first_not_of(" \t\r\n") == std::string_view::npos) throw FbError("Empty SQL statement");
  const ClientLibrary& client = database.Client();
  Status status(client);
  // The length is passed explicitly, so the text needs no terminating zero; the null arguments
  // mean no parameters and no output.
  database.Attachment()->execute(status.Get(), transaction.Handle(), static_cast<unsigned>(sql.size()), sql.data(),
                                 static_cast<unsigned>(database.SQLDialect()), nullptr, nullptr, nullptr, nullptr);
  status.Check();
}

}  // namespace vantrel::fb
