#pragma once

#include <string>

namespace vantrel {

// Makes a path that may be relative to `base` absolute. `base` must end with "/":
// no delimiter is put between the two.
//   - a path that starts with "/" is absolute and comes back unchanged;
//   - an empty path, or one of blanks only, comes back unchanged;
//   - otherwise base + path, where a leading "\" of the path is dropped first
//     (catalogues and command lines written for Windows give "\pkg.qvr").
// Only the first character is looked at: a "\" further in stays as it is.
std::string ExpandRelativePath(const std::string& path, const std::string& base);

}  // namespace vantrel
