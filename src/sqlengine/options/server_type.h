#pragma once

#include <cstdint>

namespace vantrel::sqlengine {

// The database kinds the engine's shared code knows, as the one-byte `ServerType`
// of executors and connections. Only InterBase/Firebird has an adapter here; the
// others matter only for texts such as terminators and string literals.
enum TServerType : std::uint8_t {
  svNone = 0,
  svInterBase = 1,
  svASA = 2,
  svMySQL = 3,
  svOracle = 4,
  svMSSQL = 5,
  svPostgreSQL = 6,
  svASE = 8,
};

}  // namespace vantrel::sqlengine
