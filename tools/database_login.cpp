/*
 * Turns command-line options and environment variables into the parameters of a database
 * attachment. The caller offers each argument to the option parser, which fills the login, and
 * then hands the finished login over to set up the database object before attaching.
 */
#include "database_login.h"

#include <cstdlib>

#include "support/text/text_codec.h"

namespace vantrel {
namespace {

constexpr char kSystemClientLibrary[] = "libfbclient.so.2";

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  // A std::string must not be built from a null pointer; unset and empty variables come out alike.
  return value != nullptr ? value : std::string();
}

}  // namespace

bool TakeLoginOption(const std::vector<std::string>& args, std::size_t& i, DatabaseLogin& login) {
  const std::string& arg = args[i];
  std::string* value = arg == "-d"         ? &login.database
                       : arg == "-u"       ? &login.user
                       : arg == "--client" ? &login.client_library
                       : arg == "--charset" ? &login.charset
                                            : nullptr;
  // An empty value is refused because an empty field already means that the option was not given.
  // On false, neither the index nor the login has changed.
  if (value == nullptr || i + 1 >= args.size() || args[i + 1].empty()) return false;
  *value = args[++i];
  // The server's names of character sets are upper case, which the
  // conversions of the schema's texts look up.
  if (value == &login.charset) login.charset = AnsiUpperCase(login.charset);
  return true;
}

void PrepareAttachment(const DatabaseLogin& login, fb::Database& database) {
  database.SetLibraryName(login.client_library.empty() ? kSystemClientLibrary : login.client_library);
  std::string user = login.user.empty() ? EnvironmentValue("ISC_USER") : login.user;
  if (user.empty()) user = "SYSDBA";
  database.DBParams().SetValue("user_name", user);
  const std::string password = EnvironmentValue("ISC_PASSWORD");
  // Without a password the parameter is left out, not sent empty.
  if (!password.empty()) database.DBParams().SetValue("password", password);
  if (!login.charset.empty()) database.DBParams().SetValue("lc_ctype", login.charset);
  database.SetSQLDialect(3);
}

}  // namespace vantrel
