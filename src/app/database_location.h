#pragma once

#include <optional>
#include <string>

namespace vantrel {

namespace fb {
class Database;
}  // namespace fb

// What the services manager of a database's server needs besides its name.
struct ServerLogin {
  std::string user{};            // SYSDBA
  std::string password{};
  std::string client_library{};  // the Firebird client the run uses
};

// Where an attached company database lives.
struct DatabaseLocation {
  std::string connection{};   // as the run attaches to it
  std::string service{};      // the services manager of its server
  std::string server_file{};  // the file as its server names it (MON$DATABASE_NAME)
  // The same file on this machine, symbolic links resolved; empty when the
  // database is on another machine.
  std::string local_file{};

  bool operator==(const DatabaseLocation&) const = default;
};

// Asks the server of the attached `database` which file it has open and
// decides, by a look at that path here, whether it is this machine's: the
// file must exist and begin with a header page of the page size the server
// reports. The host's spelling in the connection decides nothing. Throws
// FbError when the server cannot be asked.
DatabaseLocation LocateDatabase(fb::Database& database);

// The services manager that serves `connection`: "host:service_mgr" (with the
// port where the connection names one), or "service_mgr" for a plain path.
std::string ServiceOf(const std::string& connection);

}  // namespace vantrel
