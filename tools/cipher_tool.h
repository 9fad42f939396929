#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vantrel {

// The vendor's tool for enciphered texts (catalogue keys, package passwords):
//   vantrel_cipher encipher|decipher [--key HEX | --config FILE] [TEXT]
// Without TEXT the text is the first line of standard input, which keeps it out
// of the process list. The key is --key, else CipherKey of --config, else of
// $VANTREL_CONFIG, else the built-in default. Text on the terminal is UTF-8 and
// becomes Windows-1251 inside, as in the program. Only the result is printed;
// neither the key nor the input is ever echoed. `args` excludes the program
// name. Returns the exit status.
int RunCipherTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace vantrel
