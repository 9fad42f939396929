#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// Splits a Firebird connection string. `kind` is 0 for a local path, 1 for
// \\host\path, 2 for host@path, 3 for host:path and -1 when `s` is not
// recognised (the function then returns false and leaves host and file empty).
bool ParseDatabasePath(std::string_view s, int& kind, std::string& host, std::string& file);

}  // namespace vantrel
