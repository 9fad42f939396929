#pragma once

#include <string>

namespace vantrel {

// The whole content of the file `path`, read in one piece: packages are held in
// memory whole, so the bytes are read straight into their final buffer. Raises
// VantrelError naming the file when it cannot be opened or read.
std::string ReadWholeFile(const std::string& path);

}  // namespace vantrel
