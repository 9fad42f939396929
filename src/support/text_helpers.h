#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// Small pure helpers over Windows-1251 text. Positions count from 1, as
// everywhere else in the program; none of them raises for ordinary input.

// The separator between the fields of a version text such as "1.0.1.0".
inline constexpr char VersionSeparator = '.';

// Position of the first occurrence of `sub` in `s` that starts at `offset` or
// later; 0 when there is none, when either text is empty or when `offset` lies
// outside `s`. Byte-exact.
int PosFrom(std::string_view s, std::string_view sub, int offset);

// `text` without the blanks, tabs and line breaks at either end.
std::string_view Trim(std::string_view text);

// Number of `sep`-separated fields of `s`: 0 for empty text, otherwise the
// number of occurrences of `sep` plus 1. Every search starts one character after
// the previous hit, so occurrences of a multi-character separator may overlap.
int TokenCount(std::string_view s, std::string_view sep);

// Field `n` (from 1) of `s`; empty when `s` has no such field.
std::string GetToken(std::string_view s, std::string_view sep, int n);

// Fields `first` to `last` of `s` with the separators between them; a `last`
// at or beyond the number of fields runs to the end of `s`.
std::string GetTokenRange(std::string_view s, std::string_view sep, int first, int last);

// 1 when version `a` is newer than `b`, -1 when older, 0 when equal. Fields are
// compared as numbers; missing, empty and invalid fields count 0.
int CompareVersions(std::string_view a, std::string_view b);

// The first four fields of `v`, each with at least five digits, joined with
// ".": text order of the keys is version order while fields stay within
// 0..99999.
std::string VersionSortKey(std::string_view v);

// Splits a Firebird connection string. `kind` is 0 for a local path, 1 for
// \\host\path, 2 for host@path, 3 for host:path and -1 when `s` is not
// recognised (the function then returns false and leaves host and file empty).
bool ParseDatabasePath(std::string_view s, int& kind, std::string& host, std::string& file);

// Every byte of `s` as two upper-case hexadecimal digits, so that the text can
// stand in a URL query without further escaping.
std::string EncodeQueryValue(std::string_view s);

}  // namespace vantrel
