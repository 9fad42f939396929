#pragma once

#include <optional>
#include <string_view>

#include "sqlengine/options/ib_server_options.h"

namespace vantrel {

// The Firebird version every mode of the tool reads and writes scripts for
// unless --server-version names another (with -d, the writer takes the
// database's own).
inline constexpr sqlengine::TIBSQLServerVersionType kDefaultServerVersion = sqlengine::st_FireBird_3x;

// The Firebird version an option names: fb1x, fb15, fb2x or fb3x.
inline std::optional<sqlengine::TIBSQLServerVersionType> ServerVersionNamed(std::string_view name) {
  if (name == "fb1x") return sqlengine::st_FireBird_1x;
  if (name == "fb15") return sqlengine::st_FireBird_15;
  if (name == "fb2x") return sqlengine::st_FireBird_2x;
  if (name == "fb3x") return sqlengine::st_FireBird_3x;
  return std::nullopt;
}

// The SQL dialect an option names, 1 or 3, in which a script starts until its
// own SET SQL DIALECT. Scripts start in 3, as the server's isql starts them.
inline constexpr int kDefaultScriptDialect = 3;
inline std::optional<int> ScriptDialectNamed(std::string_view name) {
  if (name == "1") return 1;
  if (name == "3") return 3;
  return std::nullopt;
}

}  // namespace vantrel
