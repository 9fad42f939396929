/*
 * Finds out whether an attached database's file is on this machine by comparing what the server
 * reports with what is on disk here. The server's path is looked up locally, and the page size in
 * that file's header must equal the one the server gave.
 */
#include "app/database_location.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "app/database_query.h"
#include "platform/firebird/database.h"
#include "platform/firebird/database_header.h"
#include "platform/firebird/dataset.h"
#include "support/text/database_path.h"

namespace vantrel {
namespace {

std::string ResolvedPath(const std::string& path) {
  char resolved[PATH_MAX];
  // A failing realpath gives an empty string, so LocateDatabase then reports the database as not
  // local.
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

}  // namespace

std::string ServiceOf(const std::string& connection) {
  int kind = -1;
  std::string host, file;
  // With kind 3 the host is kept: "db1:/data/a.fdb" gives "db1:service_mgr". Other kinds and
  // unparsable strings get the plain name.
  if (ParseDatabasePath(connection, kind, host, file) && kind == 3) return host + ":service_mgr";
  return "service_mgr";
}

DatabaseLocation LocateDatabase(fb::Database& database) {
  DatabaseLocation location{.connection = database.DatabaseName(), .service = ServiceOf(database.DatabaseName())};
  unsigned page_size = 0;
  ForEachRow(database, "select MON$DATABASE_NAME as NAME, MON$PAGE_SIZE as PAGE_SIZE from MON$DATABASE",
             [&](const fb::Dataset& row) {
               location.server_file = row.FieldByName("NAME").AsString();
               page_size = static_cast<unsigned>(row.FieldByName("PAGE_SIZE").AsInteger());
             });

  struct stat file {};
  // Both early returns leave server_file filled and local_file empty.
  if (::stat(location.server_file.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return location;
  const std::optional<fb::DatabaseHeader> header = fb::DatabaseHeader::OfFile(location.server_file);
  if (!header || header->page_size != page_size) return location;
  location.local_file = ResolvedPath(location.server_file);
  return location;
}

}  // namespace vantrel
