#pragma once

#include <string>
#include <vector>

namespace vantrel {

// Runs `arguments` (the program first, looked up in PATH) without a shell, with
// no input and its output discarded, and waits for it. Gives its exit status,
// or -1 when it could not be started or did not end normally.
int RunAndWait(const std::vector<std::string>& arguments);

}  // namespace vantrel
