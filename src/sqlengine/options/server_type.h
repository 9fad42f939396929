#pragma once

#include <cstdint>

namespace vantrel::sqlengine {

// The database kinds the engine's shared code knows, as the one-byte `ServerType`
// of executors and connections. Only InterBase/Firebird has an adapter here; the
// others matter only for texts such as terminators and string literals.
enum class TServerType : std::uint8_t {
  None = 0,
  InterBase = 1,
  ASA = 2,
  MySQL = 3,
  Oracle = 4,
  MSSQL = 5,
  PostgreSQL = 6,
  Kind7 = 7,  // the one other kind without a name of its own here
  ASE = 8,
  Generic = 13,  // quotes names by the model's quote style
};

}  // namespace vantrel::sqlengine
