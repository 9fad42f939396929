/*
 * Checks the helpers around the Firebird client that work without a connection: rewriting named
 * SQL parameters as question marks, a list of name=value lines, conversions of field values, and
 * decoding of information buffers. Each test feeds literal input and states the exact result.
 */
#include "platform/firebird/sql_params.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/firebird/client_library.h"
#include "platform/firebird/info_answer.h"
#include "platform/firebird/param_list.h"
#include "platform/firebird/value.h"

namespace vantrel::fb {
namespace {

// names has one entry per parameter marker in order, so a repeated name is repeated and a bare
// question mark gives an empty name.
struct ParamCase {
  std::string sql;
  std::string text;
  std::vector<std::string> names;
};

TEST(SqlParams, NamesInOrderOfAppearanceOutsideLiteralsAndComments) {
  const std::vector<ParamCase> cases = {
      {"insert into t values (:A, :b_2, :A)", "insert into t values (?, ?, ?)", {"A", "b_2", "A"}},
      {"select ':x' from t where a = :y", "select ':x' from t where a = ?", {"y"}},
      {"select 'it''s :x' || :p from t", "select 'it''s :x' || ? from t", {"p"}},
      {"select \"A:B\" from t where c = :\"My Param\"", "select \"A:B\" from t where c = ?", {"My Param"}},
      {"select a -- :c1 comment\nfrom t where b = :c2", "select a -- :c1 comment\nfrom t where b = ?", {"c2"}},
      {"select /* :c1 \n :c2 */ a from t where b=:c3", "select /* :c1 \n :c2 */ a from t where b=?", {"c3"}},
      {"select q'{a:b'c}' , Q'<:z>' from t where x=:v", "select q'{a:b'c}' , Q'<:z>' from t where x=?", {"v"}},
      {"EXECUTE  PROCEDURE P(?P0,?P1)", "EXECUTE  PROCEDURE P(?,?)", {"P0", "P1"}},
      {"update t set a = ? where b = ?", "update t set a = ? where b = ?", {"", ""}},
      {"select a : b from t", "select a : b from t", {}},
      {"select '\xC0:\xC1' from t where n = :\xC8\xEC\xE5", "select '\xC0:\xC1' from t where n = ?", {"\xC8\xEC\xE5"}},
      {"select 'unterminated :x", "select 'unterminated :x", {}},
      {"select a from t /* open :x", "select a from t /* open :x", {}},
  };
  for (const auto& c : cases) {
    const ParsedSql parsed = ParseSqlParams(c.sql);
    EXPECT_EQ(parsed.text, c.text) << c.sql;
    EXPECT_EQ(parsed.names, c.names) << c.sql;
  }
}

TEST(ParamList, ValuesByNameWithoutCaseAndEmptyValueRemovesTheLine) {
  ParamList params;
  params.Add("USER_NAME=SYSDBA");
  params.Add("lc_ctype=WIN1251");
  EXPECT_EQ(params.Value("user_name"), "SYSDBA");
  // The line is found without regard to case and rewritten in place with the caller's spelling of
  // the name.
  params.SetValue("LC_CTYPE", "UTF8");
  EXPECT_EQ(params.Lines(), (std::vector<std::string>{"USER_NAME=SYSDBA", "LC_CTYPE=UTF8"}));
  params.SetValue("Lc_Ctype", "");
  EXPECT_EQ(params.Lines(), std::vector<std::string>{"USER_NAME=SYSDBA"});
  EXPECT_EQ(params.Value("password"), "");
}

TEST(Value, ConversionsForFieldAccess) {
  EXPECT_EQ(AsInteger(Value(std::string(" 42 "))), 42);
  // Halves round up here: 12.50 gives 13, and 2.5 below gives 3, where rounding to even would give
  // 2.
  EXPECT_EQ(AsInteger(Value(std::string("12.50"))), 13);
  EXPECT_EQ(AsInteger(Value(2.5)), 3);
  EXPECT_EQ(AsInteger(Value()), 0);
  EXPECT_EQ(AsString(Value(std::int64_t{-7})), "-7");
  EXPECT_EQ(AsString(Value()), "");
  EXPECT_THROW(AsInteger(Value(std::string("1.2.3"))), FbError);
  // Null converts to 0, but an empty string is not a number and throws.
  EXPECT_THROW(AsInteger(Value(std::string(""))), FbError);
}

TEST(InfoAnswer, ItemsIntegersAndTruncation) {
  // page size 8192 (2 bytes), read-only 0 (1 byte), a negative 4-byte value, end.
  const std::vector<unsigned char> buffer = {14, 2, 0, 0x00, 0x20, 63, 1, 0, 0, 31, 4, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1};
  // An item is a code byte, a two-byte little-endian length and that many data bytes, low byte
  // first: 0x00, 0x20 is 0x2000, or 8192.
  const InfoAnswer answer = InfoAnswer::Parse(buffer);
  EXPECT_EQ(answer.Integer(14), 8192);
  EXPECT_EQ(answer.Integer(63, 9), 0);
  EXPECT_EQ(answer.Integer(31), -1);
  // Item 15 is absent, so the fallback comes back; item 63 is present and ignores its 9.
  EXPECT_EQ(answer.Integer(15, 77), 77);
  EXPECT_FALSE(answer.Truncated());
  EXPECT_TRUE(InfoAnswer::Parse({14, 2, 0, 0x00}).Truncated());
  // The item is whole, but code 2 after it marks an answer cut short.
  EXPECT_TRUE(InfoAnswer::Parse({14, 2, 0, 0x00, 0x20, 2}).Truncated());
}

}  // namespace
}  // namespace vantrel::fb
