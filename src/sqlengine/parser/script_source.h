#pragma once

#include <string>

#include "support/text/text_lines.h"

namespace vantrel::sqlengine {

// A parser reads a script the way a text list hands it over: every line
// followed by CR LF, whatever line breaks the file had (CR LF, LF or CR).

// The lines joined, each followed by CR LF.
std::string JoinScriptLines(const TextLines& lines);

// Turns a whole script text into that form and answers its number of lines
// (as TextLines counts them). A text whose breaks are all CR LF already is
// kept in place; only a missing final break is added to it.
int MakeScriptSource(std::string& text);

}  // namespace vantrel::sqlengine
