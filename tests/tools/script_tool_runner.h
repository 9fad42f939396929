#pragma once
// Runs the script tool in the test's process, as its command line would, and
// keeps what it wrote to each stream.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "script_tool.h"

namespace vantrel {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

inline Outcome RunTool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunScriptTool(args, out, err);
  return {status, out.str(), err.str()};
}

// Writes `content` to a file of the test's temporary folder; gives its path.
inline std::string ScriptFile(const std::string& name, const std::string& content) {
  const auto path = std::filesystem::path(::testing::TempDir()) / name;
  std::ofstream(path, std::ios::binary) << content;
  return path.string();
}

}  // namespace vantrel
