#pragma once

#include <string>

namespace vantrel {

// Starts `executable` with `parameters` split at blanks as its arguments, in
// `working_dir`, without a shell. It returns once the program has started, not
// when it ends, so programs launched one after the other start in that order;
// the started program runs on in a session of its own and is no child of this
// process, so it leaves no zombie behind. A program that cannot be started is ignored, as
// the shell's "open" verb was by the callers.
void LaunchProgram(const std::string& executable, const std::string& parameters, const std::string& working_dir);

}  // namespace vantrel
