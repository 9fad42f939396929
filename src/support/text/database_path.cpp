// Splitting Firebird connection strings into host and file.
#include "support/text/database_path.h"

namespace vantrel {

// `s` must not be a view into `host` or `file`, as both are cleared before it is read.
bool ParseDatabasePath(std::string_view s, int& kind, std::string& host, std::string& file) {
  kind = -1;
  host.clear();
  file.clear();
  if (s.empty()) return false;
  constexpr auto npos = std::string_view::npos;

  if (s.find("\\\\") != npos) {  // \\host\path
    const std::string_view rest = s.substr(2);
    const size_t slash = rest.find('\\');
    if (slash == npos) return false;
    kind = 1;
    host = rest.substr(0, slash);
    file = rest.substr(slash + 1);
    return true;
  }

  const size_t colon = s.find(':');
  if (colon == npos || colon == 1) {  // no colon, or a drive letter
    kind = 0;
    file = s;
    return true;
  }

  const size_t at = s.find('@');
  // An "@" outranks the colon: "srv@C:\db.fdb" splits at index 3, and "srv:C:\db.fdb" at its first
  // colon, so both leave "C:\db.fdb" as the file.
  const size_t split = at != npos ? at : colon;
  kind = at != npos ? 2 : 3;
  host = s.substr(0, split);
  file = s.substr(split + 1);
  return true;
}

}  // namespace vantrel
