#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/firebird/database.h"

namespace vantrel {

// How the script tool attaches to a database.
struct DatabaseLogin {
  std::string database;        // -d, isql's form: host[/port]:path or a local path; empty: none
  std::string user;            // -u; empty: $ISC_USER, else SYSDBA
  std::string client_library;  // --client; empty: the system's
  std::string charset;         // --charset; empty: the database's own
};

// Takes the option at args[i] when it is -d, -u, --client or --charset with a
// value, moving `i` to the value. Answers whether it took it.
bool TakeLoginOption(const std::vector<std::string>& args, std::size_t& i, DatabaseLogin& login);

// Sets up `database` to attach as `login` says, in dialect 3; the password
// comes only from $ISC_PASSWORD, never from the command line. Does not attach.
void PrepareAttachment(const DatabaseLogin& login, fb::Database& database);

}  // namespace vantrel
