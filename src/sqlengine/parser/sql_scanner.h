#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::sqlengine {

// What a dialect lets the scanner read beyond the tokens every parser shares.
struct SqlScanRules {
  // SQL's comments (-- and /* */), its || operator and the statement
  // terminator, which is tested before any other token.
  bool sql = false;
  std::string_view terminator;
  // MSSQL and ASE: blanks may stand inside a two-character operator ("< =").
  bool blanks_in_operators = false;
  // MySQL: a backslash in a string escapes the character after it.
  bool backslash_escapes = false;
  // Firebird: a word may begin with "_", a character-set introducer (_WIN1251).
  bool introducers = false;
  // Firebird 3: q'<text>' with a delimiter of the writer's choice.
  bool alternative_strings = false;
  // Firebird: hexadecimal numbers (0xF0000000) and binary strings (x'ABCD').
  bool hex_literals = false;
};

// What stands at a position of a script.
enum class SqlLexeme : std::uint8_t {
  kToken,    // a token of `kind`
  kBlank,    // a run of tab, LF, CR, blank and the end-of-file mark #26
  kComment,  // one comment, its delimiters included
  kInvalid,  // one character that begins nothing
};

struct SqlScan {
  SqlLexeme lexeme;
  // For a token, its TTokenKind: tkIdent for every word (which words are
  // keywords is the dialect's to say), tkString, tkInteger or tkFloat for
  // literals, tkTerminator, the operators and punctuation.
  std::uint8_t kind;
  std::size_t length;  // at least 1
};

// Scans what begins at `at` of `text` (at < text.size()): one pass over the
// characters, classed by a table, with no state of its own; the text before
// `at` is looked at only to tell q'...' from a name ending in q.
SqlScan ScanSql(std::string_view text, std::size_t at, const SqlScanRules& rules);

// Where a quoted string that begins at `at` ends: past its closing quote (a
// doubled quote stands for one), else at the end of the text.
std::size_t QuotedStringEnd(std::string_view text, std::size_t at, bool backslash_escapes);
// Where a comment that begins at `at` ("--" or "/*") ends: a line comment
// before the CR LF that ends its line, a block comment after the first "*/"
// (comments do not nest); an open comment at the end of the text.
std::size_t CommentEnd(std::string_view text, std::size_t at);
// Whether q'<delimiter>... begins at `at`, not a name ending in q before a string.
bool StartsAlternativeString(std::string_view text, std::size_t at);
// Whether x'... (a binary string) begins at `at`, not a name ending in x before a string.
bool StartsBinaryString(std::string_view text, std::size_t at);
// Where q'<text>' that begins at `at` ends: past the closing quote, else at
// the end of the text.
std::size_t AlternativeStringEnd(std::string_view text, std::size_t at);

// The values of literal tokens, each from the token's text.
// A quoted string without its quotes, doubled quotes and escapes resolved; an
// end-of-file mark in it reads as a blank.
std::string QuotedStringValue(std::string_view token, bool backslash_escapes);
// The text of q'<text>' between its delimiters.
std::string_view AlternativeStringValue(std::string_view token);
// A number without a decimal point, hexadecimal after "0x". An exponent ("1E5") is applied; a value
// beyond the integer range is held at its bound, since the statement goes to
// the server as written and only the few places that read a count (a length,
// a precision) look at the value. Empty when the text is no number.
std::optional<std::int64_t> IntegerValue(std::string_view token);
std::optional<double> FloatValue(std::string_view token);

}  // namespace vantrel::sqlengine
