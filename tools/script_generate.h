#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vantrel {

// The script tool's writing modes:
//   vantrel_script --generate [OPTION]... SCRIPT
// parses SCRIPT into the engine's object model and writes the complete
// creation script of everything it defines on `out`;
//   vantrel_script --compare [OPTION]... OLD NEW
// parses both and writes the statements that turn a database made by OLD into
// one made by NEW. Messages go to `err`. Returns the exit status: 0 done, 1 a
// script's parse reported an error, or the comparison cannot migrate a change
// (or may not, without --allow-drop), 2 wrong usage or a script or database
// that cannot be read, 3 the rows of the old database (-d) would stop a
// statement or lose values, unless --force. Nothing is written unless 0.
int RunScriptWriter(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Whether `args` ask for one of the writing modes.
bool AsksForScriptWriter(const std::vector<std::string>& args);

// The usage lines of the writing modes.
extern const char kScriptWriterUsage[];

}  // namespace vantrel
