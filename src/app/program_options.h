#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantrel {

// The options of this build. An argument that starts with "--" is one of them;
// every other argument keeps its old meaning (the package file first, "regonly"
// anywhere), and "--" alone ends the options, so that a package whose name
// starts with "--" can still be given.
struct ProgramOptions {
  bool help = false;
  bool version = false;
  bool check = false;                  // report what would be updated, change nothing
  std::optional<std::string> trace;    // --trace FILE or --trace=FILE
  std::vector<std::string> arguments;  // the arguments that are not options, in order
};

// Reads the options out of `arguments` (without the program itself). An unknown
// option, or --trace without a file, gives `error` a message for the user and
// leaves the rest unspecified.
struct ParsedOptions {
  ProgramOptions options;
  std::string error;  // empty when the arguments were read
};
ParsedOptions ParseProgramOptions(const std::vector<std::string>& arguments);

// The text of --help, ending with a line break.
std::string ProgramUsage();

}  // namespace vantrel
