// What a parse files into the object model.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ib_parser_fixture.h"
#include "sqlengine/script/statement_codes.h"

namespace vantrel::sqlengine {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Keeps the order of the list, so comparing with ElementsAre also checks the order of declaration.
std::vector<std::string> Names(const TFieldList& fields) {
  std::vector<std::string> names;
  for (const auto& field : fields) names.push_back(field->Name());
  return names;
}

// One script covers many column forms. The table of expected values checks what most columns
// share, and the lines after it check what only some have, such as segment size, array bounds or a
// computed source.
TEST(IbParserModel, TablesColumnsAndTypes) {
  const auto parsed = ParseScript(
      "CREATE DOMAIN D_MONEY AS NUMERIC(15, 2) DEFAULT 0 NOT NULL CHECK (VALUE >= 0);\r\n"
      "CREATE TABLE T (\r\n"
      "  ID INTEGER NOT NULL,\r\n"
      "  NAME VARCHAR(40) CHARACTER SET WIN1251 COLLATE PXW_CYRL DEFAULT 'x',\r\n"
      "  CODE CHAR, PRICE D_MONEY DEFAULT 0, TOTAL D_MONEY DEFAULT 1,\r\n"
      "  NOTE BLOB SUB_TYPE TEXT SEGMENT SIZE 100, RAW BLOB (200, 0), BIG DOUBLE PRECISION,\r\n"
      "  STAMP TIMESTAMP DEFAULT CURRENT_TIMESTAMP(3), N NCHAR VARYING(5), M DECIMAL, G INTEGER[2, 0:3],\r\n"
      "  F COMPUTED BY (PRICE * 2), K TYPE OF D_MONEY);\r\n");
  EXPECT_THAT(parsed->Messages(), testing::IsEmpty());
  const TTblData* table = parsed->objs.FindTable("T");
  ASSERT_NE(table, nullptr);
  EXPECT_THAT(Names(table->Fields), ElementsAre("ID", "NAME", "CODE", "PRICE", "TOTAL", "NOTE", "RAW", "BIG", "STAMP",
                                                "N", "M", "G", "F", "K"));
  struct Expected {
    std::string name;
    TDataType type;
    int length, precision, scale;
    std::string default_text, charset, domain;
  };
  // Some values are filled in by the parser: CHAR without a length gets 1, DECIMAL without a
  // precision gets 9, and NCHAR VARYING(5) becomes a Varchar in ISO8859_1. A column on a domain
  // keeps the type Domain and zero sizes; the NUMERIC(15, 2) behind it is not copied.
  const Expected expected[] = {
      {"ID", TDataType::Integer, 0, 0, 0, "", "", ""},
      {"NAME", TDataType::Varchar, 40, 0, 0, "'x'", "WIN1251", ""},
      {"CODE", TDataType::Char, 1, 0, 0, "", "", ""},
      {"PRICE", TDataType::Domain, 0, 0, 0, "0", "", "D_MONEY"},  // its own, though the domain's is the same
      {"TOTAL", TDataType::Domain, 0, 0, 0, "1", "", "D_MONEY"},
      {"BIG", TDataType::DoublePrecision, 0, 0, 0, "", "", ""},
      {"STAMP", TDataType::Timestamp, 0, 0, 0, "CURRENT_TIMESTAMP(3)", "", ""},
      {"N", TDataType::Varchar, 5, 0, 0, "", "ISO8859_1", ""},
      {"M", TDataType::Decimal, 0, 9, 0, "", "", ""},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    const TFldData* field = table->Fields.Find(e.name);
    // Stops the test when the column is missing, as the lines below read through the pointer.
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->DataType, e.type);
    EXPECT_EQ(field->Length, e.length);
    EXPECT_EQ(field->Precision, e.precision);
    EXPECT_EQ(field->Scale, e.scale);
    EXPECT_EQ(field->DefaultText, e.default_text);
    EXPECT_EQ(field->CharSet, e.charset);
    EXPECT_EQ(field->DomainName, e.domain);
  }
  EXPECT_FALSE(table->Fields.Find("ID")->Nullable);
  EXPECT_EQ(table->Fields.Find("NAME")->Collation, "PXW_CYRL");
  // Positions count from zero, so the third column has 2.
  EXPECT_EQ(table->Fields.Find("CODE")->Position, 2);
  // The word TEXT is stored as its number.
  EXPECT_EQ(table->Fields.Find("NOTE")->SubType, 1);
  EXPECT_EQ(table->Fields.Find("NOTE")->SegmentSize, 100);
  // In the short form BLOB (200, 0) the first number is the segment size.
  EXPECT_EQ(table->Fields.Find("RAW")->SegmentSize, 200);
  // G is declared as INTEGER[2, 0:3], which makes two dimensions; the upper bound of the second is
  // the 3 after the colon. The size check stops the test before an element that may not exist is
  // read.
  ASSERT_EQ(table->Fields.Find("G")->ArrayBounds.size(), 2u);
  EXPECT_EQ(table->Fields.Find("G")->ArrayBounds[1].Upper, 3);
  EXPECT_EQ(table->Fields.Find("F")->Source, "(PRICE * 2)");
  EXPECT_TRUE(table->Fields.Find("K")->TypeOf);
  const TDmnData* domain = parsed->objs.FindDomain("D_MONEY");
  ASSERT_NE(domain, nullptr);
  // A domain holds its type, default and check in a field of its own, the same class of data a
  // column has.
  EXPECT_EQ(domain->BaseField().DataType, TDataType::Numeric);
  EXPECT_EQ(domain->BaseField().Precision, 15);
  EXPECT_EQ(domain->BaseField().Scale, 2);
  EXPECT_EQ(domain->BaseField().CheckText, " (VALUE >= 0)");  // as written after CHECK
  EXPECT_FALSE(domain->BaseField().Nullable);
  // A column on a domain uses it.
  EXPECT_TRUE(table->Fields.Find("PRICE")->DependsOnObject(domain));
}

// The script repeats a primary key and a foreign key name on purpose. Both are reported as hints,
// and the constraint read first must stay as it was.
TEST(IbParserModel, ConstraintsIndicesAndTheDuplicatePrimaryKey) {
  const auto parsed = ParseScript(
      "CREATE TABLE U (ID INTEGER NOT NULL PRIMARY KEY);\r\n"
      "CREATE TABLE T (A INTEGER NOT NULL, B INTEGER REFERENCES U, CONSTRAINT PK_T PRIMARY KEY (A),\r\n"
      "  CONSTRAINT FK_T FOREIGN KEY (B) REFERENCES U (ID) ON DELETE CASCADE ON UPDATE NO ACTION);\r\n"
      "ALTER TABLE T ADD CONSTRAINT PK_T2 PRIMARY KEY (B);\r\n"
      "ALTER TABLE T ADD CONSTRAINT FK_T FOREIGN KEY (A) REFERENCES U;\r\n"
      "CREATE DESCENDING INDEX IX_T ON T (B, A);\r\n"
      "ALTER INDEX IX_T INACTIVE;\r\n"
      "CREATE TABLE IBE$LOG (A INTEGER, CONSTRAINT IBE$PK PRIMARY KEY (A));\r\n");
  // Messages holds hints as well as errors, in the order they were met. The wording is compared in
  // full, so changing a message means changing it here.
  EXPECT_THAT(parsed->Messages(), ElementsAre("Duplicate Primary Key, Table: T (convert to Unique)",
                                              "Duplicate Foreign Key: FK_T"));
  EXPECT_TRUE(parsed->shown.empty());  // hints never reach the handler
  const TCtrData* pk = parsed->objs.FindConstraint("PK_T");
  ASSERT_NE(pk, nullptr);
  EXPECT_EQ(pk->ConstraintType(), TConstraintType::PrimaryKey);
  EXPECT_EQ(pk->TableName(), "T");
  // The second primary key of T cannot be found as a constraint under its own name.
  EXPECT_EQ(parsed->objs.FindConstraint("PK_T2"), nullptr);
  const TCtrData* fk = parsed->objs.FindConstraint("FK_T");
  ASSERT_NE(fk, nullptr);
  EXPECT_EQ(fk->RefTableName(), "U");
  EXPECT_EQ(fk->OnDelete, TReferentialAction::Cascade);
  EXPECT_EQ(fk->OnUpdate, TReferentialAction::NoAction);
  // The second FK_T is on column A, so finding B here proves that it did not replace or extend the
  // first.
  EXPECT_THAT(Names(fk->Columns), ElementsAre("B"));
  EXPECT_THAT(Names(fk->RefColumns), ElementsAre("ID"));
  const TIdxData* index = parsed->objs.FindIndex("IX_T");
  ASSERT_NE(index, nullptr);
  // Descending comes from CREATE INDEX and inactive from the later ALTER INDEX, which must change
  // the existing index and leave its other settings alone.
  EXPECT_TRUE(index->Descending);
  EXPECT_FALSE(index->Active);
  // Index columns keep the order of the index, B before A, and not that of the table.
  EXPECT_THAT(Names(index->Columns), ElementsAre("B", "A"));
  // The script editor's own tables stay out of the model; their statements run.
  EXPECT_EQ(parsed->objs.FindTable("IBE$LOG"), nullptr);
  EXPECT_EQ(parsed->objs.FindConstraint("IBE$PK"), nullptr);
  // The list of statements is kept apart from the model: the last statement is there even though
  // its table is not.
  EXPECT_EQ(parsed->Statements().back().name, "IBE$LOG");
}

// Here the bodies stand between SET TERM lines, so the caret ends a statement while the semicolons
// inside stay part of the body. The default terminator returns for the views, generators,
// exceptions and functions at the end.
TEST(IbParserModel, RoutinesTriggersViewsAndTheirBodies) {
  const auto parsed = ParseScript(
      "CREATE TABLE T (A INTEGER);\r\n"
      "SET TERM ^ ;\r\n"
      "CREATE PROCEDURE P (X INTEGER = 1, Y VARCHAR(5)) RETURNS (Z INTEGER) AS\r\nBEGIN Z = X; SUSPEND; END^\r\n"
      "CREATE TRIGGER T_BI FOR T ACTIVE BEFORE INSERT POSITION 5 AS BEGIN NEW.A = 1; END^\r\n"
      "CREATE TRIGGER T_AI FOR T AFTER INSERT AS BEGIN END^\r\n"
      "CREATE TRIGGER T_BIU FOR T BEFORE INSERT OR UPDATE AS BEGIN END^\r\n"
      "CREATE TRIGGER T_AIUD FOR T AFTER INSERT OR UPDATE OR DELETE AS BEGIN END^\r\n"
      "CREATE TRIGGER T_AIU FOR T INACTIVE AFTER INSERT OR UPDATE AS BEGIN END^\r\n"
      "CREATE TRIGGER T_BD FOR T BEFORE DELETE AS BEGIN END^\r\n"
      "CREATE TRIGGER ON_TC ON TRANSACTION COMMIT AS BEGIN END^\r\n"
      "ALTER TRIGGER T_BD INACTIVE^\r\n"
      "ALTER TRIGGER NEW_ONE POSITION 2^\r\n"
      "SET TERM ; ^\r\n"
      "CREATE VIEW V (A) AS SELECT A FROM T;\r\n"
      "CREATE GENERATOR G; SET GENERATOR G TO -5;\r\n"
      "CREATE EXCEPTION E 'first'; ALTER EXCEPTION E 'second';\r\n"
      "DECLARE EXTERNAL FUNCTION LOWER CSTRING(80) RETURNS PARAMETER 1 ENTRY_POINT 'lo' MODULE_NAME 'ib_udf';\r\n");
  EXPECT_THAT(parsed->Messages(), testing::IsEmpty());
  const TPrcData* procedure = parsed->objs.FindProcedure("P");
  ASSERT_NE(procedure, nullptr);
  EXPECT_THAT(Names(procedure->InputParams), ElementsAre("X", "Y"));
  EXPECT_THAT(Names(procedure->OutputParams), ElementsAre("Z"));
  // The default of a parameter is kept without its equals sign.
  EXPECT_EQ(procedure->InputParams.Find("X")->DefaultText, "1");
  // A procedure's text starts after AS, while the trigger text checked further down includes it.
  EXPECT_EQ(procedure->Source, "BEGIN Z = X; SUSPEND; END");

  // The numbers follow one rule. The events count insert 1, update 2 and delete 3, and are
  // multiplied by 2, 8 and 32 in the order written; AFTER adds 1, and 1 is taken from the sum.
  // AFTER INSERT OR UPDATE OR DELETE gives 2 + 16 + 96 + 1 - 1 = 114, BEFORE INSERT OR UPDATE
  // gives 2 + 16 - 1 = 17, and BEFORE DELETE gives 6 - 1 = 5.
  const std::pair<std::string, int> types[] = {{"T_BI", 1},   {"T_AI", 2},  {"T_BIU", 17},
                                               {"T_AIUD", 114}, {"T_AIU", 18}, {"T_BD", 5}};
  for (const auto& [name, type] : types) {
    SCOPED_TRACE(name);
    const TTrgData* trigger = parsed->objs.FindTrigger(name);
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->TriggerType, type);
    EXPECT_EQ(trigger->TableName(), "T");
    // Besides the name, the trigger must hold a link to the table object made earlier in the
    // script.
    EXPECT_NE(trigger->TableObject(), nullptr);
  }
  const TTrgData* first = parsed->objs.FindTrigger("T_BI");
  EXPECT_EQ(first->Position, 5);
  EXPECT_EQ(first->Source, "AS BEGIN NEW.A = 1; END");
  EXPECT_TRUE(first->DependsOnObject(parsed->objs.FindTable("T")));
  // T_AIU is created inactive, whereas T_BD is created active and switched off by ALTER TRIGGER.
  EXPECT_FALSE(parsed->objs.FindTrigger("T_AIU")->Active);
  EXPECT_FALSE(parsed->objs.FindTrigger("T_BD")->Active);
  // A trigger on a database event has no table, so the word DATABASE takes the place of the table
  // name and the event is kept as text.
  EXPECT_EQ(parsed->objs.FindTrigger("ON_TC")->TableName(), "DATABASE");
  EXPECT_EQ(parsed->objs.FindTrigger("ON_TC")->DatabaseEvent, "TRANSACTION COMMIT");

  const std::vector<ParsedStatement> statements = parsed->Statements();
  // The elements at 9 and 10 are read below. SET TERM adds no statement to the list: the table is
  // 0, the procedure 1, the seven created triggers 2 to 8, and the two ALTER TRIGGER statements 9
  // and 10.
  ASSERT_GE(statements.size(), 11u);
  // ALTER TRIGGER alters a trigger the script made, and makes one it did not.
  EXPECT_EQ(statements[9], (ParsedStatement{TStatementKind::DDL, TStatementObjType::Trigger, TStatementOperation::Alter,
                                            "T_BD", "", "ALTER TRIGGER T_BD INACTIVE"}));
  // Only the operation changes to Create; the text still says ALTER, as written.
  EXPECT_EQ(statements[10],
            (ParsedStatement{TStatementKind::DDL, TStatementObjType::Trigger, TStatementOperation::Create, "NEW_ONE",
                             "", "ALTER TRIGGER NEW_ONE POSITION 2"}));

  EXPECT_EQ(parsed->objs.FindView("V")->Source, "SELECT A FROM T");
  EXPECT_EQ(parsed->objs.FindGenerator("G")->Value, -5);
  // ALTER EXCEPTION replaces the message of the exception made just before it.
  EXPECT_EQ(parsed->objs.FindException("E")->Message, "second");
  const TUdfData* function = parsed->objs.FindUDF("LOWER");
  ASSERT_NE(function, nullptr);
  // RETURNS PARAMETER 1 names an existing argument by its number and does not count as another
  // one.
  EXPECT_EQ(function->Arguments.Count(), 1);
  EXPECT_EQ(function->ReturnField().ReturnsParameter, 1);
  EXPECT_EQ(function->EntryPoint, "lo");
  EXPECT_EQ(function->ModuleName, "ib_udf");
}

// The statements here change objects or settings made elsewhere in the script, so their order
// matters: the table and the role must exist before they are described or granted.
TEST(IbParserModel, DescriptionsGrantsAndSettings) {
  const auto parsed = ParseScript(
      "CONNECT 'host:/data/x.fdb' USER 'SYSDBA' PASSWORD 'secret';\r\n"
      "SET NAMES win1251;\r\n"
      "CREATE TABLE T (A INTEGER);\r\n"
      "CREATE ROLE READER;\r\n"
      "DESCRIBE TABLE T 'Table T';\r\n"
      "DESCRIBE FIELD A TABLE T 'Column A';\r\n"
      "DESCRIBE VIEW ELSEWHERE 'Not in this script';\r\n"
      "COMMENT ON TABLE T IS 'Commented';\r\n"
      "GRANT SELECT ON T TO READER;\r\n"
      "GRANT UPDATE (A) ON T TO USER BOB WITH GRANT OPTION;\r\n"
      "GRANT READER TO ALICE;\r\n");
  EXPECT_THAT(parsed->Messages(), testing::IsEmpty());
  // The later COMMENT ON replaces the text that DESCRIBE TABLE had set.
  EXPECT_EQ(parsed->objs.FindTable("T")->Description, "Commented");
  EXPECT_EQ(parsed->objs.FindTableField("T", "A")->Description, "Column A");
  // A DESCRIBE always carries its text, also for an object the script did not make.
  std::vector<std::pair<std::string, std::string>> descriptions;
  for (int i = 0; i < parsed->exec.StatementCount(); ++i) {
    const TStatement& st = *parsed->exec.Statement(i);
    // COMMENT ON has another kind, so the list below holds the three DESCRIBE statements only.
    if (st.Kind == TStatementKind::Description) descriptions.emplace_back(st.ObjName, st.Description);
  }
  EXPECT_THAT(descriptions, ElementsAre(Pair("T", "Table T"), Pair("A", "Column A"), Pair("ELSEWHERE", "Not in this script")));

  std::vector<std::string> grants;
  for (const auto& [key, grant] : parsed->objs.Grants().Items()) {
    // Puts a grant into one string to compare: object, object type, grantee, grantee type, grant
    // option. The columns of a grant, such as A in UPDATE (A), are not part of it.
    grants.push_back(grant->ObjectName + " " + std::to_string(grant->ObjectType) + " " + grant->Grantee + " " +
                     std::to_string(grant->GranteeType) + " " + std::to_string(grant->GrantOption));
  }
  // The comparison ignores order, because grants are stored by key and not by place in the script.
  // READER is recognised as a role, type 13, although the GRANT does not say so, and ALICE gets
  // the same type 8 as BOB, who is named with USER. Granting a role makes the role itself the
  // object.
  EXPECT_THAT(grants, testing::UnorderedElementsAre("T 0 READER 13 0", "T 0 BOB 8 1", "READER 13 ALICE 8 0"));

  EXPECT_EQ(parsed->objs.ConnectionOptions.DatabaseName, "host:/data/x.fdb");
  EXPECT_EQ(parsed->objs.ConnectionOptions.UserName, "SYSDBA");
  // SET NAMES must reach both the parser's own options and those of the model, in upper case in
  // both.
  EXPECT_EQ(parsed->parser->ServerOptions.DBCharSet(), "WIN1251");
  EXPECT_EQ(parsed->objs.IBServerOptions.DBCharSet(), "WIN1251");
}

// Uses the parser directly and not through ParseScript, because a log handler and a file name have
// to be set before the text is read.
TEST(IbParserModel, LogLinesNameWhatIsRead) {
  TCustomSQLExec exec;
  TObjs objs;
  TIbParser parser(&objs);
  std::vector<std::string> lines;
  parser.OnLogNextLine = [&](TObject&, const std::string& text) { lines.push_back(text); };
  // Only a label for the first log line; the text itself is passed in below.
  parser.ScriptFileName = "x.sql";
  parser.ParseText("CONNECT 'db'; CREATE TABLE T (A INTEGER, PRIMARY KEY (A)); CREATE GENERATOR G;", &objs);
  // The primary key has no name in the script, so its line ends after the colon and the blank. It
  // comes after the line of its table.
  EXPECT_THAT(lines, ElementsAre("Parse Script: x.sql", "Database connect: db", "Table: T", "Primary key: ",
                                 "Generator: G"));
}

}  // namespace
}  // namespace vantrel::sqlengine
