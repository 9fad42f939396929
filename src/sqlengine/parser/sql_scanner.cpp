#include "sqlengine/parser/sql_scanner.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "sqlengine/parser/char_classes.h"
#include "sqlengine/parser/token_kinds.h"

namespace vantrel::sqlengine {
namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

char CharAt(std::string_view text, std::size_t index) { return index < text.size() ? text[index] : '\0'; }

SqlScan Token(std::uint8_t kind, std::size_t length) { return {SqlLexeme::kToken, kind, length}; }

std::size_t BlankRunLength(std::string_view text, std::size_t at) {
  std::size_t end = at + 1;
  while (end < text.size() && IsBlankChar(text[end])) ++end;
  return end - at;
}

std::size_t WordLength(std::string_view text, std::size_t at) {
  std::size_t end = at + 1;
  while (end < text.size() && IsIdentChar(text[end])) ++end;
  return end - at;
}

bool IsHexDigit(char c) {
  const char upper = UpperAscii(c);
  return IsDigitChar(c) || (upper >= 'A' && upper <= 'F');
}

// "0x" and the hexadecimal digits after it at `at`; 0 when none follows.
std::size_t HexNumberLength(std::string_view text, std::size_t at) {
  if (text[at] != '0' || UpperAscii(CharAt(text, at + 1)) != 'X' || !IsHexDigit(CharAt(text, at + 2))) return 0;
  std::size_t end = at + 3;
  while (end < text.size() && IsHexDigit(text[end])) ++end;
  return end - at;
}

bool IsNameChar(char c) { return CharClass(c) == ccLetter || IsDigitChar(c) || c == '_' || c == '$'; }

// A number from a digit or a "." before one. The characters are taken while
// the next one is accepted: digits; one "." before any exponent; one "E"
// (either case), after which one sign may follow. With a "." it is a float.
SqlScan Number(std::string_view text, std::size_t at) {
  bool dot = true;
  bool exponent = true;
  bool sign = false;
  bool has_dot = text[at] == '.';
  std::size_t last = at;
  while (last + 1 < text.size()) {
    const char next = UpperAscii(text[last + 1]);
    if (IsDigitChar(next)) {
    } else if (next == '.' && dot) {
      dot = false;
      has_dot = true;
    } else if (next == 'E' && exponent) {
      sign = true;
      dot = false;
      exponent = false;
    } else if ((next == '+' || next == '-') && sign) {
      sign = false;
    } else {
      break;
    }
    ++last;
  }
  return Token(has_dot ? tkFloat : tkInteger, last - at + 1);
}

// An operator of one character, `without`, or of two, `with`, when `second`
// follows the one at `at` (for MSSQL and ASE perhaps after blanks, which may
// hold line feeds).
std::optional<SqlScan> OperatorPair(std::string_view text, std::size_t at, const SqlScanRules& rules, char second,
                                    std::uint8_t with) {
  std::size_t index = at + 1;
  if (rules.blanks_in_operators) {
    while (index < text.size() && IsBlankChar(text[index])) ++index;
  }
  if (CharAt(text, index) != second) return std::nullopt;
  return Token(with, index + 1 - at);
}

SqlScan ByCharClass(std::string_view text, std::size_t at, const SqlScanRules& rules) {
  const char c = text[at];
  switch (CharClass(c)) {
    case ccQuote:
      return Token(tkString, QuotedStringEnd(text, at, rules.backslash_escapes) - at);
    case ccDigit:
      if (const std::size_t hex = rules.hex_literals ? HexNumberLength(text, at) : 0) return Token(tkInteger, hex);
      return Number(text, at);
    case ccDot:
      return IsDigitChar(CharAt(text, at + 1)) ? Number(text, at) : Token(tkDot, 1);
    case ccLetter:
      return Token(tkIdent, WordLength(text, at));
    case ccSingle:
      return Token(kSingleCharKind[static_cast<unsigned char>(c)], 1);
    case ccEqual:
      return OperatorPair(text, at, rules, '=', tkEqualEqual).value_or(Token(tkEqual, 1));
    case ccLess:
      if (auto pair = OperatorPair(text, at, rules, '=', tkLessEqual)) return *pair;
      return OperatorPair(text, at, rules, '>', tkNotEqual).value_or(Token(tkLess, 1));
    case ccGreater:
      return OperatorPair(text, at, rules, '=', tkGreaterEqual).value_or(Token(tkGreater, 1));
    case ccBang:
      // Only "!=" (or "~=", "^=") means something; a lone "!" is an invalid
      // character like any other, so that the statement loop never takes it
      // for the end of the text.
      if (auto pair = OperatorPair(text, at, rules, '=', tkNotEqual)) return *pair;
      break;
    case ccInvalid:
    case ccBlank:
      break;
  }
  return {SqlLexeme::kInvalid, tkEOF, 1};
}

char EscapedChar(char c) {
  switch (c) {
    case 'r': return '\r';
    case 'n': return '\n';
    case 't': return '\t';
    case 'b': return '\b';
    case 'z': return '\x1A';
    case '0': return '\0';
    default: return c;
  }
}

// The quoted string at `at` up to where it ends; its value is appended to
// `value` when one is given.
std::size_t ReadQuotedString(std::string_view text, std::size_t at, bool backslash_escapes, std::string* value) {
  const char quote = text[at];
  const std::size_t size = text.size();
  std::size_t index = at + 1;
  for (;;) {
    std::size_t end = index;
    while (end < size && text[end] != quote && !(backslash_escapes && text[end] == '\\')) ++end;
    if (value != nullptr) value->append(text.substr(index, end - index));
    if (end >= size) return size;  // a string still open at the end of the text ends there
    if (text[end] == '\\') {
      if (end + 1 >= size) return size;
      if (value != nullptr) *value += EscapedChar(text[end + 1]);
      index = end + 2;
      continue;
    }
    if (end + 1 < size && text[end + 1] == quote) {  // a doubled quote stands for one
      if (value != nullptr) *value += quote;
      index = end + 2;
      continue;
    }
    return end + 1;
  }
}

// The characters that may begin what the rules read before a character's
// class decides (comments, q'...', x'...', ||, _introducers), the terminator's first
// character aside.
constexpr std::array<bool, 256> MakeRuleStarts() {
  std::array<bool, 256> table{};
  for (unsigned char c : {'-', '/', 'q', 'Q', 'x', 'X', '|', '_'}) table[c] = true;
  return table;
}
constexpr std::array<bool, 256> kRuleStart = MakeRuleStarts();

// What the rules read at `at`, in their order, before the character's class
// decides; empty when no rule applies.
std::optional<SqlScan> ScanByRules(std::string_view text, std::size_t at, const SqlScanRules& rules) {
  const char c = text[at];
  const char next = CharAt(text, at + 1);
  if (rules.sql && ((c == '-' && next == '-') || (c == '/' && next == '*'))) {
    return SqlScan{SqlLexeme::kComment, tkEOF, CommentEnd(text, at) - at};
  }
  if (rules.alternative_strings && StartsAlternativeString(text, at)) {
    return Token(tkString, AlternativeStringEnd(text, at) - at);
  }
  if (rules.hex_literals && StartsBinaryString(text, at)) {
    return Token(tkString, QuotedStringEnd(text, at + 1, false) - at);
  }
  if (rules.sql) {
    const std::string_view terminator = rules.terminator;
    if (!terminator.empty() && c == terminator.front() && text.substr(at, terminator.size()) == terminator) {
      return Token(tkTerminator, terminator.size());
    }
    if (c == '|' && next == '|') return Token(tkConcat, 2);
  }
  if (rules.introducers && c == '_') return Token(tkIdent, WordLength(text, at));
  return std::nullopt;
}

// ScanSql past its shortcut: blanks first, then the rules when `ruled`, then
// the character's class. Kept out of line, so that the shortcut saves no
// registers for what it does not call.
[[gnu::noinline]] SqlScan ScanAny(std::string_view text, std::size_t at, const SqlScanRules& rules, bool ruled) {
  if (IsBlankChar(text[at])) return {SqlLexeme::kBlank, tkEOF, BlankRunLength(text, at)};
  if (ruled) {
    if (const std::optional<SqlScan> token = ScanByRules(text, at, rules)) return *token;
  }
  return ByCharClass(text, at, rules);
}

}  // namespace

SqlScan ScanSql(std::string_view text, std::size_t at, const SqlScanRules& rules) {
  const char c = text[at];
  const auto index = static_cast<unsigned char>(c);
  const bool ruled = kRuleStart[index] || (rules.sql && !rules.terminator.empty() && c == rules.terminator.front());
  // Most tokens are words and single characters that no rule looks at: their
  // class decides at once.
  if (!ruled) {
    const TCharClass char_class = CharClass(c);
    if (char_class == ccLetter) return Token(tkIdent, WordLength(text, at));
    if (char_class == ccSingle) return Token(kSingleCharKind[index], 1);
  }
  return ScanAny(text, at, rules, ruled);
}

std::size_t QuotedStringEnd(std::string_view text, std::size_t at, bool backslash_escapes) {
  return ReadQuotedString(text, at, backslash_escapes, nullptr);
}

std::size_t CommentEnd(std::string_view text, std::size_t at) {
  const std::size_t end = text[at] == '/' ? text.find("*/", at + 2) : text.find("\r\n", at + 2);
  if (end == std::string_view::npos) return text.size();
  return text[at] == '/' ? end + 2 : end;
}

bool StartsAlternativeString(std::string_view text, std::size_t at) {
  if ((text[at] != 'q' && text[at] != 'Q') || at + 2 >= text.size() || text[at + 1] != '\'') return false;
  if (at > 0 && IsNameChar(text[at - 1])) return false;
  const char open = text[at + 2];
  return !IsBlankChar(open) && open != '\0';
}

bool StartsBinaryString(std::string_view text, std::size_t at) {
  return (text[at] == 'x' || text[at] == 'X') && CharAt(text, at + 1) == '\'' && !(at > 0 && IsNameChar(text[at - 1]));
}

std::size_t AlternativeStringEnd(std::string_view text, std::size_t at) {
  char close = text[at + 2];
  switch (close) {
    case '(': close = ')'; break;
    case '[': close = ']'; break;
    case '{': close = '}'; break;
    case '<': close = '>'; break;
    default: break;
  }
  std::size_t index = at + 3;
  for (;;) {
    index = text.find(close, index);
    if (index == std::string_view::npos || index + 1 >= text.size()) return text.size();
    if (text[index + 1] == '\'') return index + 2;
    ++index;
  }
}

std::string QuotedStringValue(std::string_view token, bool backslash_escapes) {
  std::string value;
  ReadQuotedString(token, 0, backslash_escapes, &value);
  std::replace(value.begin(), value.end(), '\x1A', ' ');
  return value;
}

std::string_view AlternativeStringValue(std::string_view token) {
  // q, the quote and the opening delimiter before; the closing one and the quote after.
  return token.size() >= 5 ? token.substr(3, token.size() - 5) : std::string_view{};
}

std::optional<std::int64_t> IntegerValue(std::string_view token) {
  if (token.size() > 2 && token[0] == '0' && UpperAscii(token[1]) == 'X') {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(token.data() + 2, token.data() + token.size(), value, 16);
    if (error == std::errc::result_out_of_range) return std::numeric_limits<std::int64_t>::max();
    if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return static_cast<std::int64_t>(value);
  }
  if (token.find_first_of("eE") == std::string_view::npos) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error == std::errc::result_out_of_range) return std::numeric_limits<std::int64_t>::max();
    if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return value;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error == std::errc::result_out_of_range) return std::numeric_limits<std::int64_t>::max();
  if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  if (value >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(value);
}

std::optional<double> FloatValue(std::string_view token) {
  double value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
  if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

}  // namespace vantrel::sqlengine
