#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vantrel {

// The vendor's script tool. Without --check it runs a script against a
// database (see script_run.h). With
//   vantrel_script --check [--server-version fb1x|fb15|fb2x|fb3x] [-q] SCRIPT
// it parses a Firebird script as the updater's load does, without connecting
// anywhere, and prints one line per statement,
//   <line> TAB <kind> TAB <object type> TAB <operation> TAB <name>
// (the line of the statement's first token and the statement's codes), then one
// line per parse message, "error" or "hint" TAB <line> TAB <column> TAB <text>.
// -q prints only the messages. Names and texts are shown in UTF-8. `args`
// excludes the program name; `err_is_terminal` lets a run show its progress
// bar. Returns the exit status: 0 when the parse or run reported no error
// (hints do not count), 1 when it did, 2 for wrong usage or a script that
// cannot be read.
int RunScriptTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  bool err_is_terminal = false);

}  // namespace vantrel
