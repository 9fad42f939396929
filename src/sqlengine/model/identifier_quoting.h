#pragma once

#include <string>
#include <string_view>

#include "sqlengine/options/ib_server_options.h"

namespace vantrel::sqlengine {

// Whether `word` (upper case, as written) is a keyword of the Firebird parser that
// `version` reserves; an unreserved keyword reads as a plain identifier there.
bool IsReservedKeyword(std::string_view word, TIBSQLServerVersionType version);

// `name` in double quotes, each double quote in it doubled: the one way a name
// is quoted in every text the engine writes.
std::string QuotedIdentifier(std::string_view name);

// `name` quoted when NeedsQuoting says so for `version`, else as it is.
std::string QuotedIfNeeded(std::string_view name, TIBSQLServerVersionType version);

// Whether `name` must be written in double quotes for `version`: it does not
// start with A-Z, holds anything but A-Z, 0-9, "_" and "$" after that, is a
// keyword reserved in that version (every keyword in st_InterBase_75), or is
// one of the version's further reserved words. An empty name never is.
bool NeedsQuoting(std::string_view name, TIBSQLServerVersionType version);

}  // namespace vantrel::sqlengine
