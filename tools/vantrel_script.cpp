#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "script_tool.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  return vantrel::RunScriptTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                                isatty(STDERR_FILENO) != 0);
}
