#pragma once

#include <string>

namespace vantrel {

// A memory stream of the run: the bytes of a package or of one of its members.
// Whoever reads one keeps its own position, so the bytes are all it holds.
using MemoryStream = std::string;

}  // namespace vantrel
