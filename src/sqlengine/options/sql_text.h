#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel::sqlengine {

// Texts that depend on the database kind (`server_type` is a TServerType).

// What ends a statement in a written script: ";" CR LF, or a line "go" (ASA,
// ASE) or "GO" (MSSQL) of its own.
std::string GetTerminatorText(std::uint8_t server_type);

// `text` as a string literal in single quotes: with MySQL's and PostgreSQL's
// backslash escapes for those kinds, and with single quotes doubled otherwise.
std::string QuoteLiteral(std::string_view text, std::uint8_t server_type);

}  // namespace vantrel::sqlengine
