#include "support/files/relative_path.h"

#include <algorithm>

namespace vantrel {

std::string ExpandRelativePath(const std::string& path, const std::string& base) {
  if (path.starts_with('/')) return path;
  // Blanks here are what trimming removes: the space and the control characters.
  const bool blank = std::all_of(path.begin(), path.end(),
                                 [](char c) { return static_cast<unsigned char>(c) <= ' '; });
  if (blank) return path;
  if (path.front() == '\\') return base + path.substr(1);
  return base + path;
}

}  // namespace vantrel
