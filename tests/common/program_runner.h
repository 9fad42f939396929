#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::testing {

struct ProgramResult {
  bool timed_out = false;  // killed after the time-out
  int exit_status = -1;    // -1 when it did not exit normally
  std::string output;      // standard output
};

// Runs the built program (VANTREL_PROGRAM_PATH) with `arguments` and this
// process's environment, where each entry of `environment` sets a variable or,
// when empty, removes it. Kills it after `time_out`.
ProgramResult RunProgram(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::optional<std::string>>& environment,
                         std::chrono::milliseconds time_out = std::chrono::seconds(30));

}  // namespace vantrel::testing
