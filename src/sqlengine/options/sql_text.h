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

// `text` followed by `terminator`, which goes on a line of its own when the
// text's last line holds a "--" comment that would otherwise swallow it.
std::string TerminatedText(std::string_view text, std::string_view terminator);

// `text` as a string literal in single quotes: with MySQL's and PostgreSQL's
// backslash escapes for those kinds, and with single quotes doubled otherwise.
std::string QuoteLiteral(std::string_view text, TServerType server_type);

}  // namespace vantrel::sqlengine
