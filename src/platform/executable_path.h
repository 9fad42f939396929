#pragma once

#include <string>

namespace vantrel {

// The full path of the running program as the system started it: symbolic links
// are resolved, so a link to the program gives the program's own folder. Empty
// when the system does not tell.
std::string RunningExecutablePath();

}  // namespace vantrel
