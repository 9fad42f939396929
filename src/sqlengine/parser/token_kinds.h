#pragma once

#include <cstdint>

namespace vantrel::sqlengine {

// Token kinds every parser shares. A dialect numbers its reserved words from
// tkFirstReserved on.
enum TTokenKind : std::uint8_t {
  tkEOF = 0,
  tkIdent = 1,
  tkFloat = 2,
  tkString = 3,
  tkInteger = 4,
  tkLeftParen = 5,
  tkRightParen = 6,
  tkComma = 7,
  tkMinus = 8,
  tkPlus = 9,
  tkStar = 10,
  tkSlash = 11,
  tkTerminator = 12,
  tkSemicolon = 13,  // a ";" that is not the terminator
  tkEqual = 14,
  tkDot = 15,
  tkColon = 16,
  tkConcat = 17,  // ||
  tkLess = 18,
  tkGreater = 19,
  tkLessEqual = 20,
  tkGreaterEqual = 21,
  tkNotEqual = 22,  // <> or !=
  tkEqualEqual = 23,
  tkLeftBracket = 24,
  tkRightBracket = 25,
  tkAt = 26,
  tkBackslash = 27,
  tkPercent = 28,
  tkAmpersand = 29,
  tkFirstReserved = 30,
};

}  // namespace vantrel::sqlengine
