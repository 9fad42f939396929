/*
 * Runs the pack tool on the arguments after the program name.
 */
#include <iostream>
#include <string>
#include <vector>

#include "pack_tool.h"

int main(int argc, char** argv) {
  return vantrel::RunPackTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
