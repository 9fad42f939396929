#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// Searching and splitting separator-delimited Windows-1251 text. Positions count
// from 1, as everywhere else in the program; none of them raises for ordinary
// input.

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

}  // namespace vantrel
