#pragma once

#include <cstddef>

namespace vantrel::sqlengine {

// A script file bigger than this is refused: no script of an update comes
// near it, and loading keeps two copies of it in memory.
inline constexpr std::size_t kMaxScriptFileSize = std::size_t{1} << 30;

}  // namespace vantrel::sqlengine
