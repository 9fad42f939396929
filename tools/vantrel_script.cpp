#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "script_tool.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const int status = vantrel::RunScriptTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                                            isatty(STDERR_FILENO) != 0);
  // Every attachment is closed by now. The Firebird client's clean-up at exit
  // would still wait 50 ms for its network ports to settle, half the time of
  // a short script's whole run; the process ends without it.
  std::cout.flush();
  std::cerr.flush();
  std::_Exit(status);
}
