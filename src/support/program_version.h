#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// The version of this build, from the project's version in the build files.
inline constexpr char kProgramVersion[] = VANTREL_VERSION;

// What --version prints for the program or a tool: "<name> <version>" and a
// line break, as GNU programs begin theirs.
inline std::string VersionText(std::string_view program_name) {
  return std::string(program_name) + " " + kProgramVersion + "\n";
}

}  // namespace vantrel
