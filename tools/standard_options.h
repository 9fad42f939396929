#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/program_version.h"

namespace vantrel {

// --help and --version, answered the same way by every tool: anywhere among the
// arguments, the first of them wins; the usage or "<tool> <version>" goes to
// `out` and the status is 0. Empty when neither was asked for.
inline std::optional<int> AnswerStandardOption(const std::vector<std::string>& args, std::string_view tool,
                                               std::string_view usage, std::ostream& out) {
  for (const std::string& arg : args) {
    if (arg == "--") break;
    if (arg == "--help") {
      out << usage;
      return 0;
    }
    if (arg == "--version") {
      out << VersionText(tool);
      return 0;
    }
  }
  return std::nullopt;
}

}  // namespace vantrel
