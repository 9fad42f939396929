#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace vantrel::testing {

struct ChildResult {
  int status = -1;     // exit status; -1 when the child was killed or could not run
  bool timed_out = false;
  std::string output;  // what it wrote to standard output and standard error, in order
};

// Runs `arguments` (the program first, looked up in PATH) in `folder`, without a
// shell, with this process's environment where `environment` entries
// ("NAME=value") are added or replace those of the same name. The child is
// killed after `timeout`. Output goes through a file rather than a pipe, so a
// program the child leaves running cannot hold the wait up.
ChildResult RunChild(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                     const std::vector<std::string>& environment = {},
                     std::chrono::milliseconds timeout = std::chrono::seconds(120));

}  // namespace vantrel::testing
