// Bodies, view queries and CHECK / COMPUTED BY expressions read by their
// structure: where they end, what their errors say, what they use.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ib_parser_fixture.h"
#include "sqlengine/script/statement_codes.h"

namespace vantrel::sqlengine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Texts = std::vector<std::string>;

// What `obj` uses: "NAME" for an object, "TABLE.COLUMN" for a column, sorted.
Texts Uses(const TDbObj* obj) {
  Texts uses;
  // A failed lookup gives an empty list, so the test reports a mismatch instead of crashing.
  if (obj == nullptr) return uses;
  for (const auto& link : obj->DependsOn()) {
    const TDbObj* target = link->Target;
    const auto* column = dynamic_cast<const TFldData*>(target);
    // A field without an owner is listed by its bare name, like any other object.
    if (column != nullptr && column->OwnerObject != nullptr) {
      uses.push_back(column->OwnerObject->Name() + "." + target->Name());
    } else {
      uses.push_back(target->Name());
    }
  }
  // Sorting frees the expectations from the order in which the parser found the links. Repeats are
  // kept, so a list that names an object once also shows that it was linked once.
  std::sort(uses.begin(), uses.end());
  return uses;
}

// Four statements on four lines. Tests rely on both counts: the first statement after this text
// has index 4, and error lines move down by four.
const std::string kTables =
    "CREATE TABLE T (ID INTEGER, NAME VARCHAR(10), QTY INTEGER);\r\n"
    "CREATE TABLE D (T_ID INTEGER, PRICE INTEGER);\r\n"
    "CREATE GENERATOR G;\r\nCREATE EXCEPTION E 'failed';\r\n";

// The semicolons inside the bodies, comments and strings must not end a statement, and the END of
// a CASE must not be taken for the END of a block. No SET TERM helps the parser here, so it has to
// follow the nesting.
TEST(IbExParser, BodiesEndByTheirStructureWithoutSetTerm) {
  struct Case {
    std::string statement;
    TStatementKind kind;
    TStatementObjType obj_type;
    std::string name;
    // Where the kept text begins depends on the object: a procedure's starts after AS, at its
    // declarations, a trigger's includes the AS, and a view's starts at SELECT.
    std::string source;  // what the object keeps as its body
  };
  const Case cases[] = {
      {"CREATE PROCEDURE P (A INTEGER) RETURNS (B INTEGER) AS\r\nDECLARE VARIABLE V INTEGER;\r\nBEGIN\r\n"
       "  V = :A * 2; -- a ; in a comment\r\n  IF (V > 1) THEN\r\n  BEGIN\r\n"
       "    B = CASE WHEN V > 2 THEN 1 ELSE 0 END;\r\n    SUSPEND;\r\n  END\r\n  ELSE EXIT;\r\nEND",
       TStatementKind::DDL, TStatementObjType::Procedure, "P",
       "DECLARE VARIABLE V INTEGER;\r\nBEGIN\r\n  V = :A * 2; -- a ; in a comment\r\n  IF (V > 1) THEN\r\n"
       "  BEGIN\r\n    B = CASE WHEN V > 2 THEN 1 ELSE 0 END;\r\n    SUSPEND;\r\n  END\r\n  ELSE EXIT;\r\nEND"},
      {"CREATE TRIGGER TR FOR T ACTIVE BEFORE INSERT POSITION 0 AS\r\nBEGIN\r\n"
       "  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(G, 1);\r\n  NEW.NAME = ';' || UPPER(NEW.NAME);\r\nEND",
       TStatementKind::DDL, TStatementObjType::Trigger, "TR",
       "AS\r\nBEGIN\r\n  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(G, 1);\r\n"
       "  NEW.NAME = ';' || UPPER(NEW.NAME);\r\nEND"},
      {"CREATE VIEW V (ID, N) AS SELECT A.ID, (SELECT COUNT(*) FROM T B WHERE B.ID < A.ID)\r\n"
       "FROM T A WHERE A.NAME <> ';' ORDER BY 1",
       TStatementKind::DDL, TStatementObjType::View, "V",
       "SELECT A.ID, (SELECT COUNT(*) FROM T B WHERE B.ID < A.ID)\r\nFROM T A WHERE A.NAME <> ';' ORDER BY 1"},
      {"EXECUTE BLOCK (A INTEGER = 1) RETURNS (B INTEGER) AS\r\nDECLARE I INTEGER;\r\nBEGIN\r\n"
       "  I = A;\r\n  B = I;\r\n  SUSPEND;\r\nEND",
       TStatementKind::Update, TStatementObjType::None, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The table U after the tested statement shows that reading resumed at the right place. A body
    // ended too early would leave extra pieces, and one ended too late would swallow U.
    const auto parsed = ParseScript(kTables + c.statement + ";\r\nCREATE TABLE U (X INTEGER);\r\n");
    EXPECT_THAT(parsed->Messages(), IsEmpty());
    const auto statements = parsed->Statements();
    // Four statements from kTables, the tested one and table U make six.
    ASSERT_EQ(statements.size(), 6u);
    // The statement text comes back exactly as written, without its terminator. EXECUTE BLOCK is
    // filed as an Update with no object type, operation or name, because it creates nothing.
    EXPECT_EQ(statements[4],
              (ParsedStatement{c.kind, c.obj_type,
                               c.kind == TStatementKind::DDL ? TStatementOperation::Create : TStatementOperation::None,
                               c.name, "", c.statement}));
    EXPECT_EQ(statements[5], (ParsedStatement{TStatementKind::DDL, TStatementObjType::Table,
                                              TStatementOperation::Create, "U", "", "CREATE TABLE U (X INTEGER)"}));
    // EXECUTE BLOCK leaves no object in the model to look up.
    if (c.obj_type == TStatementObjType::None) continue;
    // The lookups return pointers to different classes, so each is cast to the common base to give
    // the conditional expression one type.
    const TDbObj* obj =
        c.obj_type == TStatementObjType::Procedure ? static_cast<const TDbObj*>(parsed->objs.FindProcedure(c.name))
        : c.obj_type == TStatementObjType::Trigger ? static_cast<const TDbObj*>(parsed->objs.FindTrigger(c.name))
                                                   : static_cast<const TDbObj*>(parsed->objs.FindView(c.name));
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->Source, c.source);
  }
}

// The start of each message names the innermost thing being read: the view or procedure, a column
// as table/column such as C/B, or a constraint by its own name. Where a token could not start an
// operand, the message shows it between angle brackets.
TEST(IbExParser, ErrorsNameTheObjectAndThePosition) {
  struct Case {
    std::string script;
    std::string shown;  // what reaches the handler, the only one
  };
  const Case cases[] = {
      {"CREATE PROCEDURE P AS\r\nDECLARE VARIABLE V INTEGER;\r\nBEGIN\r\n  V = 1;\r\n  V = V + 1;\r\n"
       "  V = V + ;\r\nEND;\r\n",
       "Procedure P: Invalid factor in expression (<;>)\r\nScript:  Line:6 Pos:13\r\n"},
      {"CREATE PROCEDURE P AS\r\nBEGIN\r\n  NEW.ID = 1;\r\nEND;\r\n",
       "Procedure P: NEW./OLD. context variable is not into trigger body.\r\nScript:  Line:3 Pos:12\r\n"},
      {"CREATE VIEW V AS SELECT ID FROM T WITH LOCKS;\r\n",
       "View V: Must be: WITH LOCK / WITH CHECK OPTION\r\nScript:  Line:1 Pos:46\r\n"},
      {"CREATE TABLE C (A INTEGER, CONSTRAINT CK CHECK (A BETWEEN 1 OR 2));\r\n",
       "Check-constraint CK: Missing: AND (OR)\r\nScript:  Line:1 Pos:64\r\n"},
      {"CREATE TABLE C (A INTEGER, B COMPUTED BY (A * / 2));\r\n",
       "Field C/B: Invalid factor in expression (</>)\r\nScript:  Line:1 Pos:49\r\n"},
      {"CREATE TABLE C (A INTEGER, B INTEGER DEFAULT (1 + ));\r\n",
       "Field C/B: Invalid factor in expression (<)>)\r\nScript:  Line:1 Pos:53\r\n"},
      {"CREATE VIEW V AS SELECT EXTRACT(CENTURY FROM CURRENT_DATE) FROM T;\r\n",
       "View V: Invalid <part> in EXTRACT(part FROM value) function.\r\nScript:  Line:1 Pos:41\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const auto parsed = ParseScript(kTables + c.script);
    // One fault must give one message, with no further errors caused by it. The check stops the
    // test on failure because the first element is read below.
    ASSERT_EQ(parsed->shown.size(), 1u);
    // The first two lines of the tables above shift every line by four.
    std::string shown = c.shown;
    // Steps past "Line:" to the first digit of the number.
    const std::size_t line = shown.find("Line:") + 5;
    // Swaps the number up to the next blank for one that is four higher, so "Line:6 Pos:13"
    // becomes "Line:10 Pos:13". The position stays, because kTables ends in a line break and the
    // tested script begins at the start of a line.
    shown.replace(line, shown.find(' ', line) - line, std::to_string(std::stoi(shown.substr(line)) + 4));
    EXPECT_EQ(parsed->shown[0], shown);
  }
}

TEST(IbExParser, AViewUsesTheColumnsItReadsThroughItsAliases) {
  const auto parsed = ParseScript(
      kTables +
      "CREATE VIEW V (NAME, TOTAL) AS\r\n"
      "SELECT X.NAME, SUM(Y.PRICE * QTY) FROM T X JOIN D Y ON Y.T_ID = X.ID\r\n"
      "WHERE X.ID > 0 GROUP BY X.NAME;\r\n"
      "CREATE VIEW W AS SELECT V.* FROM V;\r\n");
  EXPECT_THAT(parsed->Messages(), IsEmpty());
  // Aliases are resolved to the tables behind them, so X.NAME is listed as T.NAME. QTY has no
  // prefix and is found in T, the only one of the two tables that has such a column. Columns used
  // in the join and in WHERE count as well as selected ones.
  EXPECT_THAT(Uses(parsed->objs.FindView("V")), ElementsAre("D", "D.PRICE", "D.T_ID", "T", "T.ID", "T.NAME", "T.QTY"));
  // V.* links to the view as a whole and not to its columns.
  EXPECT_THAT(Uses(parsed->objs.FindView("W")), ElementsAre("V"));
}

TEST(IbExParser, AProcedureUsesWhatItCallsReadsAndChanges) {
  const auto parsed = ParseScript(
      kTables +
      "CREATE PROCEDURE INNER_P (A INTEGER) RETURNS (R INTEGER) AS BEGIN R = A; SUSPEND; END;\r\n"
      "CREATE PROCEDURE OUTER_P RETURNS (N VARCHAR(10)) AS\r\n"
      "DECLARE VARIABLE I INTEGER;\r\n"
      "BEGIN\r\n"
      "  FOR SELECT NAME FROM T WHERE QTY > 0 INTO :N DO SUSPEND;\r\n"
      "  EXECUTE PROCEDURE INNER_P 1 RETURNING_VALUES :I;\r\n"
      "  SELECT R FROM INNER_P(:I) INTO :I;\r\n"
      "  UPDATE D SET PRICE = :I WHERE T_ID = NEXT VALUE FOR G;\r\n"
      "  WHEN ANY DO EXCEPTION E;\r\n"
      "END;\r\n"
      "CREATE TRIGGER TR FOR D BEFORE UPDATE AS BEGIN NEW.PRICE = OLD.PRICE + 1; END;\r\n");
  EXPECT_THAT(parsed->Messages(), IsEmpty());
  // INNER_P is both executed and selected from, yet appears once, and its output R is not listed
  // as a column. The generator comes from NEXT VALUE FOR, the exception from the WHEN handler, and
  // D.T_ID only from the WHERE of the UPDATE.
  EXPECT_THAT(Uses(parsed->objs.FindProcedure("OUTER_P")),
              ElementsAre("D", "D.PRICE", "D.T_ID", "E", "G", "INNER_P", "T", "T.NAME", "T.QTY"));
  // NEW.PRICE and OLD.PRICE both stand for the column of the trigger's table, which gives a single
  // link.
  EXPECT_THAT(Uses(parsed->objs.FindTrigger("TR")), ElementsAre("D", "D.PRICE"));
}

// The expressions name columns of the table that is still being created, and the subquery in CK
// even selects from it, so names must resolve before the statement has ended.
TEST(IbExParser, CheckAndComputedExpressionsResolveTheirColumns) {
  const auto parsed = ParseScript(
      "CREATE TABLE C (A INTEGER, B INTEGER CHECK (B > 0),\r\n"
      "  S COMPUTED BY (A + B), CONSTRAINT CK CHECK (A < (SELECT MAX(B) FROM C)));\r\n");
  EXPECT_THAT(parsed->Messages(), IsEmpty());
  const TTblData* table = parsed->objs.FindTable("C");
  ASSERT_NE(table, nullptr);
  const TFldData* computed = table->Fields.Find("S");
  ASSERT_NE(computed, nullptr);
  // The parentheses belong to the stored text. Unlike the check text below, it has no leading
  // blank.
  EXPECT_EQ(computed->Source, "(A + B)");
  EXPECT_THAT(Uses(computed), ElementsAre("C.A", "C.B"));
  const TCtrData* check = parsed->objs.FindConstraint("CK");
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->Source, " (A < (SELECT MAX(B) FROM C))");  // as written after CHECK
  // Only the two columns are required; further links, such as one to the table in the subquery,
  // would not fail the test.
  EXPECT_THAT(Uses(check), ::testing::IsSupersetOf({"C.A", "C.B"}));
}

TEST(IbExParser, AParenthesisedDefaultIsReadAsAnExpressionAndAPlainOneAsBefore) {
  const auto parsed = ParseScript(
      "CREATE TABLE C (A INTEGER DEFAULT (1 + 2) NOT NULL, B INTEGER DEFAULT -1,\r\n"
      "  D TIMESTAMP DEFAULT CURRENT_TIMESTAMP);\r\n");
  EXPECT_THAT(parsed->Messages(), IsEmpty());
  const TTblData* table = parsed->objs.FindTable("C");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Fields.Find("A")->DefaultText, "(1 + 2)");
  // NOT NULL follows the default, so this shows that the expression ended at its closing
  // parenthesis and the rest of the column was still read.
  EXPECT_FALSE(table->Fields.Find("A")->Nullable);
  // The sign is part of the default text.
  EXPECT_EQ(table->Fields.Find("B")->DefaultText, "-1");
  EXPECT_EQ(table->Fields.Find("D")->DefaultText, "CURRENT_TIMESTAMP");
}

// The same script is parsed twice with only the server version changed. For InterBase 6 the test
// asks that something is reported, not which message it is.
TEST(IbExParser, FirstAndSkipAreClausesOnlyAfterInterBase6) {
  const std::string script = kTables + "CREATE VIEW V AS SELECT FIRST 1 SKIP 2 ID FROM T;\r\n";
  EXPECT_THAT(ParseScript(script, st_FireBird_15)->Messages(), IsEmpty());
  EXPECT_THAT(ParseScript(script, st_InterBase_6x)->Messages(), ::testing::Not(IsEmpty()));
}

}  // namespace
}  // namespace vantrel::sqlengine
