/*
 * Runs the cipher tool over the standard streams; its result becomes the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cipher_tool.h"

int main(int argc, char** argv) {
  return vantrel::RunCipherTool(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
}
