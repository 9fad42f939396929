#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sqlengine/options/server_type.h"

namespace vantrel::sqlengine {

// Texts that depend on the database kind.

// What ends a statement in a written script: ";" CR LF, or a line "go" (ASA,
// ASE) or "GO" (MSSQL) of its own.
std::string GetTerminatorText(TServerType server_type);

// `source`, a text taken from a script or a database (a default, a check, a
// computed expression, a view's query, a body), as a writer puts it before a
// token of its own: followed by a line break when its last line holds "--",
// a comment that would otherwise swallow that token.
std::string ClosedSourceText(std::string_view source);

// `text` followed by `terminator`: the text closed as ClosedSourceText closes
// a source, unless the terminator begins on a line of its own anyway.
std::string TerminatedText(std::string_view text, std::string_view terminator);

// `text` as a string literal in single quotes: with MySQL's and PostgreSQL's
// backslash escapes for those kinds, and with single quotes doubled otherwise.
std::string QuoteLiteral(std::string_view text, TServerType server_type);

}  // namespace vantrel::sqlengine
