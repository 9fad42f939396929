// Forms that real Firebird schemas use and isql-fb accepts: each script reads
// without a message, and the model holds what it says.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ib_parser_fixture.h"

namespace vantrel::sqlengine {
namespace {

using ::testing::IsEmpty;

// One script with what it must yield. `statements` is the number of statements handed on for
// execution, so SET TERM lines do not count, and `check` may be empty where the model holds
// nothing to look at.
struct FormCase {
  const char* label;
  TIBSQLServerVersionType version;
  std::string script;
  int statements;
  std::function<void(const TObjs&)> check;
};

// Gives a reference in any case, so the checks can read a member without testing for null. A
// missing column is recorded as a failure and an empty field stands in for it, which lets the
// remaining checks of the case run.
const TFldData& Column(const TObjs& objs, const char* table, const char* column) {
  const TFldData* field = objs.FindTableField(table, column);
  // Static because a reference to it is returned and has to outlive the call.
  static const TFldData kMissing(nullptr);
  EXPECT_NE(field, nullptr) << table << "." << column;
  return field != nullptr ? *field : kMissing;
}

TEST(SchemaForms, ReadWithoutAMessage) {
  const FormCase cases[] = {
      {"hexadecimal numbers and binary strings", st_FireBird_3x,
       "CREATE TABLE H (A BIGINT DEFAULT 0xf0000000, B VARCHAR(4) CHARACTER SET OCTETS DEFAULT x'ABCD',\r\n"
       "  C INTEGER DEFAULT 0X1F CHECK (C <> 0xFF), D CHAR(2) CHARACTER SET OCTETS DEFAULT X'0a0B');",
       1,
       [](const TObjs& objs) {
         // A default is kept exactly as spelled, with the case of the prefix and of the digits.
         // Turning it into a number would change the script that is written back.
         EXPECT_EQ(Column(objs, "H", "A").DefaultText, "0xf0000000");
         EXPECT_EQ(Column(objs, "H", "B").DefaultText, "x'ABCD'");
         EXPECT_EQ(Column(objs, "H", "C").DefaultText, "0X1F");
         EXPECT_EQ(Column(objs, "H", "D").DefaultText, "X'0a0B'");
       }},
      {"hexadecimal literals in Firebird 2.5", st_FireBird_2x,
       "CREATE DOMAIN DM AS BIGINT DEFAULT 0x7FFFFFFFFFFFFFFF; CREATE TABLE H (B CHAR(1) DEFAULT x'41');", 2,
       [](const TObjs& objs) {
         // A domain keeps its default in its base field, the same kind of text that a table column
         // holds.
         EXPECT_EQ(objs.FindDomain("DM")->BaseField().DefaultText, "0x7FFFFFFFFFFFFFFF");
         EXPECT_EQ(Column(objs, "H", "B").DefaultText, "x'41'");
       }},
      {"names that end in x or start with 0x-like letters stay names", st_FireBird_3x,
       "CREATE TABLE MAX_X (IDX INTEGER, X0 INTEGER, XA VARCHAR(3) DEFAULT 'x''y');", 1,
       [](const TObjs& objs) {
         // The quotes and the doubled apostrophe stay in the text: it is the SQL literal, not its
         // value x'y.
         EXPECT_EQ(Column(objs, "MAX_X", "XA").DefaultText, "'x''y'");
         EXPECT_EQ(objs.FindTable("MAX_X")->Fields.Count(), 3);
       }},
      {"computed columns without a type", st_FireBird_3x,
       "CREATE TABLE C (COL1 INTEGER, COL2 GENERATED ALWAYS AS (COL1 + 1), COL3 COMPUTED BY (COL1 * 2),\r\n"
       "  COL4 COMPUTED (COL1 - 1), COL5 INTEGER GENERATED ALWAYS AS (COL1));\r\n"
       "ALTER TABLE C ADD COL6 GENERATED ALWAYS AS (COL1 / 2);",
       2,
       [](const TObjs& objs) {
         // Whichever way the column is declared, with GENERATED ALWAYS AS, COMPUTED BY or COMPUTED
         // alone, the source is the expression with its outer parentheses.
         EXPECT_EQ(Column(objs, "C", "COL2").Source, "(COL1 + 1)");
         EXPECT_EQ(Column(objs, "C", "COL3").Source, "(COL1 * 2)");
         EXPECT_EQ(Column(objs, "C", "COL4").Source, "(COL1 - 1)");
         EXPECT_EQ(Column(objs, "C", "COL5").Source, "(COL1)");
         // A computed column added by ALTER TABLE is filed like those that CREATE TABLE declares.
         EXPECT_EQ(Column(objs, "C", "COL6").Source, "(COL1 / 2)");
       }},
      {"sort words as names", st_FireBird_3x,
       "CREATE TABLE D (ID INTEGER, DESC INTEGER, ASC VARCHAR(5), DESCENDING INTEGER);\r\n"
       "CREATE DESC INDEX D_DESC ON D (DESC); CREATE UNIQUE ASCENDING INDEX D_ASC ON D (ASC);\r\n"
       "ALTER TABLE D ADD CONSTRAINT D_UQ UNIQUE (ID) USING DESC INDEX D_UQ_I;\r\n"
       "CREATE VIEW V AS SELECT DESC FROM D ORDER BY DESC DESC, ASC ASCENDING;",
       5,
       [](const TObjs& objs) {
         // All four columns are there, so DESC, ASC and DESCENDING were read as names and not as
         // directions.
         EXPECT_EQ(objs.FindTable("D")->Fields.Count(), 4);
         // The first DESC in that statement is the direction and the one in parentheses is the
         // column. The flag comes from the first alone, as the ascending index on ASC shows next.
         EXPECT_TRUE(objs.FindIndex("D_DESC")->Descending);
         EXPECT_FALSE(objs.FindIndex("D_ASC")->Descending);
         // The direction belongs to the index behind the constraint and is stored with the
         // constraint itself.
         EXPECT_TRUE(objs.FindConstraint("D_UQ")->DescIndex);
         EXPECT_NE(objs.FindView("V"), nullptr);
       }},
      {"comments on the parameters of routines and of package routines", st_FireBird_3x,
       "COMMENT ON PROCEDURE PARAMETER PKG.PROC.PARAM IS 'pp';\r\n"
       "COMMENT ON FUNCTION PARAMETER PKG.FN.ARG IS 'fp';\r\n"
       "COMMENT ON PROCEDURE PARAMETER P.A IS 'p';\r\n"
       "COMMENT ON PARAMETER PKG.PROC.PARAM IS NULL;",
       4, {}},
      {"SET TERM to the terminator in force brings back the semicolon", st_FireBird_3x,
       "SET TERM ^;\r\nCREATE ROLE R1^\r\nSET TERM ^;\r\nCREATE ROLE R2;\r\n"
       "SET TERM ^;\r\nSET TERM ^ ;\r\nCREATE ROLE R3;",
       3,
       [](const TObjs& objs) {
         // With ^ in force, "SET TERM ^;" ends at the ^ and names no new terminator, so the
         // semicolon returns. R2 can end in a semicolon only if that worked. "SET TERM ^ ;" does
         // the same in the usual form before R3.
         for (const char* role : {"R1", "R2", "R3"}) EXPECT_NE(objs.FindRole(role), nullptr) << role;
       }},
      {"array elements in PSQL", st_FireBird_2x,
       "CREATE TABLE JOB (JOB_CODE VARCHAR(5), LANGUAGE_REQ VARCHAR(15) [1:5], GRID INTEGER [3, 0:2]);\r\n"
       "SET TERM ^;\r\n"
       "CREATE PROCEDURE P RETURNS (L VARCHAR(15), G INTEGER) AS\r\n"
       "DECLARE VARIABLE I INTEGER;\r\n"
       "BEGIN\r\n"
       "  I = 1;\r\n"
       "  WHILE (I <= 5) DO BEGIN\r\n"
       "    SELECT LANGUAGE_REQ[:I], J.GRID[1, :I - 1] FROM JOB J WHERE JOB_CODE = 'X' INTO :L, :G;\r\n"
       "    SUSPEND;\r\n"
       "    I = I + 1;\r\n"
       "  END\r\n"
       "END^",
       2,
       [](const TObjs& objs) { EXPECT_NE(objs.FindProcedure("P"), nullptr); }},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.label);
    const auto parsed = ParseScript(c.script, c.version);
    EXPECT_THAT(parsed->Messages(), IsEmpty());
    // Guards against a script split at the wrong place: the procedure with its inner semicolons
    // has to count as one statement, which makes two with its table.
    EXPECT_EQ(parsed->exec.StatementCount(), c.statements);
    // Calling an empty std::function throws, so cases without a check are passed over. The
    // comments on parameters are such a case: their routines are not in the script, and the test
    // is that they are read silently.
    if (c.check) c.check(parsed->objs);
  }
}

// A statement the grammar does not model is still sent as written, with a hint.
TEST(SchemaForms, AnUnmodelledStatementIsStillSentAsWritten) {
  // Kept apart from its terminator so that the same string serves as input and as the expected
  // statement text.
  const std::string filter =
      "DECLARE FILTER DESC_FILTER INPUT_TYPE 1 OUTPUT_TYPE -4 ENTRY_POINT 'desc_filter' MODULE_NAME 'FILTERLIB'";
  // The role after the filter shows that reading picks up again at the next statement.
  const auto parsed = ParseScript(filter + ";\r\nCREATE ROLE R;", st_FireBird_3x);
  EXPECT_EQ(parsed->exec.StatementCount(), 2);
  // The text must match character for character, without the semicolon, because it goes to the
  // server without the model having understood it.
  EXPECT_EQ(parsed->Statements().front().text, filter);
  EXPECT_THAT(parsed->Messages(), ::testing::ElementsAre(::testing::HasSubstr("sent as written")));
}

}  // namespace
}  // namespace vantrel::sqlengine
