#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

struct CommandLine {
  std::string executable;              // full path of the running program
  std::vector<std::string> arguments;  // without the program itself
};

// The command line of this process; the executable is the file the process runs,
// with links resolved, falling back to argv[0] made absolute.
CommandLine ReadCommandLine(int argc, const char* const* argv);

// The folder of the running program, with a trailing "/".
std::string ExecutableDir(const CommandLine& command_line);

// True when one of `arguments` is `name`, optionally preceded by one of
// `switch_chars` ("-" and "/" when empty). A bare word counts too, so "/RegOnly"
// and "regonly" match "regonly" when `ignore_case` is set, "--regonly" never.
bool HasCommandSwitch(std::string_view name, std::string_view switch_chars, bool ignore_case,
                      const std::vector<std::string>& arguments);

}  // namespace vantrel
