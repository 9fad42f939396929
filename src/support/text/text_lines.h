#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The lines of `text`, the way a text list loads a file: a line ends at CR LF,
// LF or CR, an empty line between two others is a line of its own, and a line
// break at the very end adds no empty line. Empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace vantrel
