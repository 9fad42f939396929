#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vantrel {

// The vendor's packaging tool:
//   vantrel_pack [OPTION]... PACKAGE FILE|FOLDER...    make an update package
//   vantrel_pack --list [OPTION]... PACKAGE            its members and their roles
//   vantrel_pack --verify [--key PUBLIC]... [OPTION]... PACKAGE
//                                                      open, extract, check catalogue
//                                                      (and the signature, with keys)
//   vantrel_pack --keygen SECRET_FILE                  a new signing key
// Packages are 7z archives made through 7-Zip's own library, their members and
// member list enciphered with the package password of the vendor's settings, so
// the updater opens them as it opens every package. The catalogue (UPDATE.XML)
// is written from options when --subid is given; with --sign SECRET_FILE a
// signed manifest of every member goes in too. Neither the password, the
// cipher key nor a secret signing key is ever printed. `args` excludes the program name. Returns the exit
// status: 0 done, 1 failed, 2 wrong usage.
int RunPackTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vantrel
