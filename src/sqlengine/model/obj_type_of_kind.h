#pragma once

#include <cstdint>

namespace vantrel::sqlengine {

// The statement object type (otTable ...) of a model object of kind `kind`
// (kKindTable ...); otNone for kinds that statements do not name.
std::uint8_t ObjTypeOfKind(std::uint8_t kind);

}  // namespace vantrel::sqlengine
