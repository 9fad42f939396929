#pragma once

#include <array>
#include <cstdint>

#include "sqlengine/parser/token_kinds.h"

namespace vantrel::sqlengine {

// What a character can start, looked up once per token instead of a chain of
// comparisons.
enum TCharClass : std::uint8_t {
  ccInvalid,  // nothing: reported and skipped
  ccBlank,    // tab, LF, CR, blank and the end-of-file mark #26
  ccDigit,
  ccLetter,  // A-Z, a-z: an identifier or a reserved word
  ccQuote,   // ", ' and the back-quote
  ccDot,
  ccSingle,  // a token of its own whatever follows
  ccEqual,   // = or ==
  ccLess,    // <, <= or <>
  ccGreater,  // > or >=
  ccBang,     // !=, ~=, ^=
};

namespace char_table {

constexpr std::array<TCharClass, 256> MakeCharClasses() {
  std::array<TCharClass, 256> table{};
  for (int c = '0'; c <= '9'; ++c) table[c] = ccDigit;
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = ccLetter;
  for (int c = 'a'; c <= 'z'; ++c) table[c] = ccLetter;
  for (unsigned char c : {'\t', '\n', '\r', ' ', '\x1A'}) table[c] = ccBlank;
  for (unsigned char c : {'"', '\'', '`'}) table[c] = ccQuote;
  for (unsigned char c : {'(', ')', ',', '-', '+', '*', '/', ':', ';', '[', ']', '@', '\\', '%', '&'}) {
    table[c] = ccSingle;
  }
  table['.'] = ccDot;
  table['='] = ccEqual;
  table['<'] = ccLess;
  table['>'] = ccGreater;
  // "!=", "~=" and "^=" all mean "<>".
  for (unsigned char c : {'!', '~', '^'}) table[c] = ccBang;
  return table;
}

constexpr std::array<std::uint8_t, 256> MakeSingleKinds() {
  std::array<std::uint8_t, 256> table{};
  table['('] = tkLeftParen;
  table[')'] = tkRightParen;
  table[','] = tkComma;
  table['-'] = tkMinus;
  table['+'] = tkPlus;
  table['*'] = tkStar;
  table['/'] = tkSlash;
  table[':'] = tkColon;
  table[';'] = tkSemicolon;
  table['['] = tkLeftBracket;
  table[']'] = tkRightBracket;
  table['@'] = tkAt;
  table['\\'] = tkBackslash;
  table['%'] = tkPercent;
  table['&'] = tkAmpersand;
  return table;
}

// The characters that continue an identifier: $, 0-9, A-Z, _, a-z.
constexpr std::array<bool, 256> MakeIdentChars() {
  std::array<bool, 256> table{};
  for (int c = '0'; c <= '9'; ++c) table[c] = true;
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = true;
  for (int c = 'a'; c <= 'z'; ++c) table[c] = true;
  table['$'] = true;
  table['_'] = true;
  return table;
}

}  // namespace char_table

inline constexpr std::array<TCharClass, 256> kCharClass = char_table::MakeCharClasses();
inline constexpr std::array<std::uint8_t, 256> kSingleCharKind = char_table::MakeSingleKinds();
inline constexpr std::array<bool, 256> kIdentChar = char_table::MakeIdentChars();

inline TCharClass CharClass(char c) { return kCharClass[static_cast<unsigned char>(c)]; }
inline bool IsIdentChar(char c) { return kIdentChar[static_cast<unsigned char>(c)]; }
inline bool IsBlankChar(char c) { return CharClass(c) == ccBlank; }
inline bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

}  // namespace vantrel::sqlengine
