/*
 * Checks the scanner one lexeme at a time: ScanSql is given a text, an offset and a set of rules,
 * and says what begins there and how long it is. The same text is often scanned under two sets of
 * rules, since the dialect decides whether a mark opens a string, a number or just a name. Finding
 * a literal's end and working out its value are separate steps, so the value functions are tested
 * on their own with whole literals. Unclosed input is part of both tests and has to give a result
 * rather than an error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "sqlengine/parser/sql_scanner.h"
#include "sqlengine/parser/token_kinds.h"

namespace vantrel::sqlengine {
namespace {

SqlScanRules Sql(std::string_view terminator = ";") {
  SqlScanRules rules;
  rules.sql = true;
  rules.terminator = terminator;
  return rules;
}

// Builds on the plain SQL rules, so a case that differs between Sql() and Firebird3() differs only
// through these three switches.
SqlScanRules Firebird3() {
  SqlScanRules rules = Sql();
  rules.introducers = true;
  rules.alternative_strings = true;
  rules.hex_literals = true;
  return rules;
}

TEST(SqlScanner, ScansWhatBeginsAtAPositionWithItsLength) {
  // Left at its defaults to show what the sql switch adds: without it "--" is a minus sign and
  // "||" is invalid.
  SqlScanRules plain;
  SqlScanRules mssql = Sql();
  mssql.blanks_in_operators = true;
  SqlScanRules mysql = Sql();
  mysql.backslash_escapes = true;
  struct Case {
    std::string text;
    // The full text is passed along with the offset because the character before it counts. In
    // "xq'a'" at 1 the q ends a name, so it does not open a string.
    std::size_t at;
    SqlScanRules rules;
    SqlLexeme lexeme;
    std::uint8_t kind;
    std::size_t length;
  };
  const std::vector<Case> cases = {
      {"  \r\n\x1Ax", 0, Sql(), SqlLexeme::kBlank, tkEOF, 5},
      {"-- a;\r\nb", 0, Sql(), SqlLexeme::kComment, tkEOF, 5},  // up to the CR LF
      {"/* a /* b */ c", 0, Sql(), SqlLexeme::kComment, tkEOF, 12},
      {"/* open", 0, Sql(), SqlLexeme::kComment, tkEOF, 7},
      {"--", 0, plain, SqlLexeme::kToken, tkMinus, 1},  // comments are SQL's
      {"SET TERM", 0, Sql("SET"), SqlLexeme::kToken, tkTerminator, 3},
      {"_x_ y", 0, Firebird3(), SqlLexeme::kToken, tkIdent, 3},  // an introducer is a word
      {"_x", 0, Sql(), SqlLexeme::kInvalid, tkEOF, 1},
      {"q'{it's}' x", 0, Firebird3(), SqlLexeme::kToken, tkString, 9},
      {"q'{open", 0, Firebird3(), SqlLexeme::kToken, tkString, 7},
      {"xq'a'", 1, Firebird3(), SqlLexeme::kToken, tkIdent, 1},  // a name ending in q
      {"q'a'", 0, Sql(), SqlLexeme::kToken, tkIdent, 1},
      {"'it''s' x", 0, Sql(), SqlLexeme::kToken, tkString, 7},
      {"'a\\'b' c", 0, Sql(), SqlLexeme::kToken, tkString, 4},
      {"'a\\'b' c", 0, mysql, SqlLexeme::kToken, tkString, 6},
      {"'open", 0, Sql(), SqlLexeme::kToken, tkString, 5},
      {"1.5E+3x", 0, Sql(), SqlLexeme::kToken, tkFloat, 6},
      {"1e5.", 0, Sql(), SqlLexeme::kToken, tkInteger, 3},
      {".5", 0, Sql(), SqlLexeme::kToken, tkFloat, 2},
      {". 5", 0, Sql(), SqlLexeme::kToken, tkDot, 1},
      {"x$1_ +", 0, Sql(), SqlLexeme::kToken, tkIdent, 4},
      {"< \r\n= x", 0, mssql, SqlLexeme::kToken, tkLessEqual, 5},
      {"< \r\n= x", 0, Sql(), SqlLexeme::kToken, tkLess, 1},
      {"<>", 0, Sql(), SqlLexeme::kToken, tkNotEqual, 2},
      {"~=", 0, Sql(), SqlLexeme::kToken, tkNotEqual, 2},
      {"!x", 0, Sql(), SqlLexeme::kInvalid, tkEOF, 1},
      {"||", 0, Sql(), SqlLexeme::kToken, tkConcat, 2},
      {"||", 0, plain, SqlLexeme::kInvalid, tkEOF, 1},
      {";", 0, Sql("^"), SqlLexeme::kToken, tkSemicolon, 1},
      {"0xF0000000,", 0, Firebird3(), SqlLexeme::kToken, tkInteger, 10},
      {"0Xab)", 0, Firebird3(), SqlLexeme::kToken, tkInteger, 4},
      {"0x)", 0, Firebird3(), SqlLexeme::kToken, tkInteger, 1},  // 0, then the name x
      {"0xF", 0, Sql(), SqlLexeme::kToken, tkInteger, 1},
      {"x'AB0c' y", 0, Firebird3(), SqlLexeme::kToken, tkString, 7},
      {"X'open", 0, Firebird3(), SqlLexeme::kToken, tkString, 6},
      {"ax'1'", 1, Firebird3(), SqlLexeme::kToken, tkIdent, 1},  // a name ending in x
      {"x'1'", 0, Sql(), SqlLexeme::kToken, tkIdent, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SqlScan scan = ScanSql(c.text, c.at, c.rules);
    EXPECT_EQ(scan.lexeme, c.lexeme);
    // Blanks, comments and invalid characters have no token kind, so the tkEOF in their cases only
    // fills the field and is not compared.
    if (c.lexeme == SqlLexeme::kToken) {
      // Cast to int so that a failure prints numbers, where a std::uint8_t could be shown as a
      // character.
      EXPECT_EQ(int(scan.kind), int(c.kind));
    }
    EXPECT_EQ(scan.length, c.length);
  }
}

TEST(SqlScanner, LiteralsHaveTheirValues) {
  EXPECT_EQ(QuotedStringValue("'it''s'", false), "it's");
  // Without escapes the backslashes are plain text, even the one before the closing quote. With
  // them, \n becomes a line feed and \' a quote.
  EXPECT_EQ(QuotedStringValue("'a\\nb\\'", false), "a\\nb\\");
  EXPECT_EQ(QuotedStringValue("'a\\nb\\''", true), std::string("a\nb'"));
  // The closing quote is missing, so the value runs to the end, and the 0x1A character in it comes
  // out as a blank.
  EXPECT_EQ(QuotedStringValue("\"open\x1A", false), "open ");
  EXPECT_EQ(AlternativeStringValue("q'{it's}'"), "it's");
  EXPECT_EQ(AlternativeStringValue("q'{"), "");
  // An exponent is allowed in an integer: 1 times 10 to the 5th. With no digits after the e there
  // is no value at all.
  EXPECT_EQ(IntegerValue("1e5"), 100000);
  // A number too large is held at the maximum and does not wrap round, so it can never turn
  // negative.
  EXPECT_EQ(IntegerValue("99999999999999999999"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(IntegerValue("1e"), std::nullopt);
  EXPECT_EQ(IntegerValue("0x1F"), 31);
  EXPECT_EQ(IntegerValue("0XFFFFFFFFFFFFFFFF"), -1);  // sixteen digits: a BIGINT's bits
  // Seventeen hexadecimal digits no longer fit 64 bits, so the value is held at the maximum like a
  // decimal one.
  EXPECT_EQ(IntegerValue("0x1FFFFFFFFFFFFFFFF"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(FloatValue("2.5e-1"), 0.25);
  EXPECT_EQ(FloatValue("1.2.3"), std::nullopt);
}

}  // namespace
}  // namespace vantrel::sqlengine
