/*
 * Feeds whole SQL scripts to the parser through ParseScript and compares what comes back: the list
 * of statements in script order, the messages, and in some tests the object model the script
 * builds. Most tests are tables of cases run by one helper that starts a new parse for each
 * script, so a terminator or option set in one case does not reach the next. The remaining tests
 * call ParseScript themselves, because they look at the text shown to the user, the parser's
 * options or the model in objs. The server version passed in decides which words are reserved and
 * which statement forms are known, so an expectation holds only for the version its test names.
 */
#include "sqlengine/parser/ib_parser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ib_parser_fixture.h"
#include "sqlengine/script/statement_codes.h"

namespace vantrel::sqlengine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// One row of a test table: a script and the full outcome expected from it. Both lists are compared
// whole and in order, so a row must name each statement and each message the script yields,
// including the ones that are beside the point of the row.
struct Case {
  std::string script;
  // Rows fill ParsedStatement by position: kind, object type, operation, object name, owner name,
  // source text. The owner is given for fields and parameters, as in {"C", "T"} for ALTER TABLE T
  // ADD C, while a constraint leaves it empty even though it is added to a table. The text is the
  // statement as written, with its line breaks and letter case but without the terminator.
  std::vector<ParsedStatement> statements;
  // Left out, this stays empty and then demands that the parser reports nothing. A row without
  // messages is therefore also a check that the script is accepted without complaint.
  std::vector<std::string> messages = {};
};

// Parses each script by itself and checks statements and messages. The default version is the
// Firebird 2 one, so rows that use later syntax, or that depend on an older list of reserved
// words, have to pass their version explicitly.
void ExpectStatements(const std::vector<Case>& cases, TIBSQLServerVersionType version = st_FireBird_2x) {
  for (const Case& c : cases) {
    // The rows share the same two checks below, so without the script in the trace a failure would
    // not tell which row it came from.
    SCOPED_TRACE(c.script);
    // A new parse for each row is what lets a script end with "^" in force while the next one
    // starts with ";" again.
    const auto parsed = ParseScript(c.script, version);
    // EXPECT rather than ASSERT keeps the loop going, so one wrong row does not hide the results
    // of those after it, and its messages are still compared.
    EXPECT_THAT(parsed->Statements(), ElementsAreArray(c.statements));
    EXPECT_THAT(parsed->Messages(), ElementsAreArray(c.messages));
  }
}

// Pins how each statement form is classified, since the class does not always follow the leading
// word. ALTER EXCEPTION counts as Create, GRANT is the Create of a Grant and REVOKE its Drop, and
// CREATE DATABASE is a SetOption without a name. The scripts mention tables that they never create
// and still expect no messages, so a statement about an object absent from the script must be
// accepted.
TEST(IbParser, EveryStatementOfTheTable) {
  // An ALTER TABLE with one clause is reported as the thing it changes, not as the table: ADD C
  // gives Field, Create, "C" with owner "T". An added constraint gets its exact type, as PK_T does
  // with PrimaryKey, but DROP CONSTRAINT PK_T names no type and so gives the general Constraint. A
  // constraint without a name has an empty one. REINSERT and COMMIT are read and leave no
  // statement here, which is why their row expects an empty list.
  ExpectStatements({
      {"CONNECT 'srv:/db/a.fdb' USER 'SYSDBA' PASSWORD 'pw' ROLE 'R1';",
       {{TStatementKind::Connect, TStatementObjType::None, TStatementOperation::SetOption, "srv:/db/a.fdb", "",
         "CONNECT 'srv:/db/a.fdb' USER 'SYSDBA' PASSWORD 'pw' ROLE 'R1'"}}},
      {"CREATE DATABASE 'b.fdb' PAGE_SIZE = 8192 DEFAULT CHARACTER SET WIN1251;",
       {{TStatementKind::CreateDatabase, TStatementObjType::None, TStatementOperation::SetOption, "", "",
         "CREATE DATABASE 'b.fdb' PAGE_SIZE = 8192 DEFAULT CHARACTER SET WIN1251"}}},
      {"RECONNECT;",
       {{TStatementKind::Reconnect, TStatementObjType::None, TStatementOperation::None, "", "", "RECONNECT"}}},
      {"REINSERT whatever here; COMMIT WORK; COMMIT;", {}},
      {"SELECT * FROM T WHERE A = ';';",
       {{TStatementKind::Select, TStatementObjType::None, TStatementOperation::None, "", "",
         "SELECT * FROM T WHERE A = ';'"}}},
      {"insert into T (A) values (1);",
       {{TStatementKind::Insert, TStatementObjType::Table, TStatementOperation::Insert, "T", "",
         "insert into T (A) values (1)"}}},
      {"UPDATE T SET A = 2 WHERE B = 1;",
       {{TStatementKind::Update, TStatementObjType::Table, TStatementOperation::Update, "T", "",
         "UPDATE T SET A = 2 WHERE B = 1"}}},
      {"DELETE FROM T;",
       {{TStatementKind::Delete, TStatementObjType::Table, TStatementOperation::Delete, "T", "", "DELETE FROM T"}}},
      {"CREATE TABLE T (A INTEGER NOT NULL PRIMARY KEY, B VARCHAR(10));",
       {{TStatementKind::DDL, TStatementObjType::Table, TStatementOperation::Create, "T", "",
         "CREATE TABLE T (A INTEGER NOT NULL PRIMARY KEY, B VARCHAR(10))"}}},
      {"CREATE GLOBAL TEMPORARY TABLE G (A INTEGER) ON COMMIT PRESERVE ROWS;",
       {{TStatementKind::DDL, TStatementObjType::Table, TStatementOperation::Create, "G", "",
         "CREATE GLOBAL TEMPORARY TABLE G (A INTEGER) ON COMMIT PRESERVE ROWS"}}},
      {"CREATE UNIQUE DESC INDEX IX ON T (A, B);",
       {{TStatementKind::DDL, TStatementObjType::Index, TStatementOperation::Create, "IX", "",
         "CREATE UNIQUE DESC INDEX IX ON T (A, B)"}}},
      {"CREATE INDEX IXC ON T COMPUTED BY (UPPER(B));",
       {{TStatementKind::DDL, TStatementObjType::Index, TStatementOperation::Create, "IXC", "",
         "CREATE INDEX IXC ON T COMPUTED BY (UPPER(B))"}}},
      {"CREATE DOMAIN D AS NUMERIC(15,2) DEFAULT 0 NOT NULL CHECK (VALUE >= 0);",
       {{TStatementKind::DDL, TStatementObjType::Domain, TStatementOperation::Create, "D", "",
         "CREATE DOMAIN D AS NUMERIC(15,2) DEFAULT 0 NOT NULL CHECK (VALUE >= 0)"}}},
      {"CREATE EXCEPTION E 'Bad; value'; ALTER EXCEPTION E 'Other';",
       {{TStatementKind::DDL, TStatementObjType::Exception, TStatementOperation::Create, "E", "",
         "CREATE EXCEPTION E 'Bad; value'"},
        {TStatementKind::DDL, TStatementObjType::Exception, TStatementOperation::Create, "E", "",
         "ALTER EXCEPTION E 'Other'"}}},
      {"CREATE GENERATOR G; CREATE SEQUENCE S;",
       {{TStatementKind::DDL, TStatementObjType::Generator, TStatementOperation::Create, "G", "", "CREATE GENERATOR G"},
        {TStatementKind::DDL, TStatementObjType::Generator, TStatementOperation::Create, "S", "",
         "CREATE SEQUENCE S"}}},
      {"CREATE ROLE R;",
       {{TStatementKind::DDL, TStatementObjType::Role, TStatementOperation::Create, "R", "", "CREATE ROLE R"}}},
      {"CREATE VIEW V (A, B) AS SELECT A, B FROM T WHERE B > ';';",
       {{TStatementKind::DDL, TStatementObjType::View, TStatementOperation::Create, "V", "",
         "CREATE VIEW V (A, B) AS SELECT A, B FROM T WHERE B > ';'"}}},
      {"DECLARE EXTERNAL FUNCTION F CSTRING(20), INTEGER BY DESCRIPTOR RETURNS INTEGER BY VALUE FREE_IT\r\n"
       "  ENTRY_POINT 'f_e' MODULE_NAME 'udf';",
       {{TStatementKind::DDL, TStatementObjType::UDF, TStatementOperation::Create, "F", "",
         "DECLARE EXTERNAL FUNCTION F CSTRING(20), INTEGER BY DESCRIPTOR RETURNS INTEGER BY VALUE FREE_IT\r\n"
         "  ENTRY_POINT 'f_e' MODULE_NAME 'udf'"}}},
      {"ALTER TABLE T ADD C INTEGER DEFAULT 1;",
       {{TStatementKind::DDL, TStatementObjType::Field, TStatementOperation::Create, "C", "T",
         "ALTER TABLE T ADD C INTEGER DEFAULT 1"}}},
      {"ALTER TABLE T ADD CONSTRAINT PK_T PRIMARY KEY (A) USING DESC INDEX IX_PK;",
       {{TStatementKind::DDL, TStatementObjType::PrimaryKey, TStatementOperation::Create, "PK_T", "",
         "ALTER TABLE T ADD CONSTRAINT PK_T PRIMARY KEY (A) USING DESC INDEX IX_PK"}}},
      {"ALTER TABLE T ADD FOREIGN KEY (B) REFERENCES U (ID) ON DELETE CASCADE ON UPDATE SET NULL;",
       {{TStatementKind::DDL, TStatementObjType::ForeignKey, TStatementOperation::Create, "", "",
         "ALTER TABLE T ADD FOREIGN KEY (B) REFERENCES U (ID) ON DELETE CASCADE ON UPDATE SET NULL"}}},
      {"ALTER TABLE T ADD UNIQUE (B); ALTER TABLE T ADD CHECK (A > 0);",
       {{TStatementKind::DDL, TStatementObjType::Unique, TStatementOperation::Create, "", "",
         "ALTER TABLE T ADD UNIQUE (B)"},
        {TStatementKind::DDL, TStatementObjType::Check, TStatementOperation::Create, "", "",
         "ALTER TABLE T ADD CHECK (A > 0)"}}},
      {"ALTER TABLE T ALTER COLUMN A TYPE NUMERIC(18, 4); ALTER TABLE T ALTER B TO C;",
       {{TStatementKind::DDL, TStatementObjType::Field, TStatementOperation::Alter, "A", "T",
         "ALTER TABLE T ALTER COLUMN A TYPE NUMERIC(18, 4)"},
        {TStatementKind::DDL, TStatementObjType::Field, TStatementOperation::Alter, "B", "T",
         "ALTER TABLE T ALTER B TO C"}}},
      {"ALTER TABLE T DROP C; ALTER TABLE T DROP CONSTRAINT PK_T;",
       {{TStatementKind::DDL, TStatementObjType::Field, TStatementOperation::Drop, "C", "T", "ALTER TABLE T DROP C"},
        {TStatementKind::DDL, TStatementObjType::Constraint, TStatementOperation::Drop, "PK_T", "",
         "ALTER TABLE T DROP CONSTRAINT PK_T"}}},
      {"ALTER INDEX IX INACTIVE;",
       {{TStatementKind::DDL, TStatementObjType::Index, TStatementOperation::Alter, "IX", "",
         "ALTER INDEX IX INACTIVE"}}},
      {"ALTER DOMAIN D SET DEFAULT 2; ALTER SEQUENCE S RESTART WITH 5;",
       {{TStatementKind::DDL, TStatementObjType::Domain, TStatementOperation::Alter, "D", "",
         "ALTER DOMAIN D SET DEFAULT 2"},
        {TStatementKind::DDL, TStatementObjType::Generator, TStatementOperation::Alter, "S", "",
         "ALTER SEQUENCE S RESTART WITH 5"}}},
      {"DROP DOMAIN D; DROP EXCEPTION E; DROP EXTERNAL FUNCTION F; DROP INDEX IX; DROP PROCEDURE P;",
       {{TStatementKind::DDL, TStatementObjType::Domain, TStatementOperation::Drop, "D", "", "DROP DOMAIN D"},
        {TStatementKind::DDL, TStatementObjType::Exception, TStatementOperation::Drop, "E", "", "DROP EXCEPTION E"},
        {TStatementKind::DDL, TStatementObjType::UDF, TStatementOperation::Drop, "F", "", "DROP EXTERNAL FUNCTION F"},
        {TStatementKind::DDL, TStatementObjType::Index, TStatementOperation::Drop, "IX", "", "DROP INDEX IX"},
        {TStatementKind::DDL, TStatementObjType::Procedure, TStatementOperation::Drop, "P", "", "DROP PROCEDURE P"}}},
      {"DROP ROLE R; DROP TABLE T; DROP TRIGGER TR; DROP VIEW V; DROP GENERATOR G; DROP SEQUENCE S;",
       {{TStatementKind::DDL, TStatementObjType::Role, TStatementOperation::Drop, "R", "", "DROP ROLE R"},
        {TStatementKind::DDL, TStatementObjType::Table, TStatementOperation::Drop, "T", "", "DROP TABLE T"},
        {TStatementKind::DDL, TStatementObjType::Trigger, TStatementOperation::Drop, "TR", "", "DROP TRIGGER TR"},
        {TStatementKind::DDL, TStatementObjType::View, TStatementOperation::Drop, "V", "", "DROP VIEW V"},
        {TStatementKind::DDL, TStatementObjType::Generator, TStatementOperation::Drop, "G", "", "DROP GENERATOR G"},
        {TStatementKind::DDL, TStatementObjType::Generator, TStatementOperation::Drop, "S", "", "DROP SEQUENCE S"}}},
      {"DROP SHADOW 1;",
       {{TStatementKind::DDL, TStatementObjType::None, TStatementOperation::Drop, "1", "", "DROP SHADOW 1"}}},
      {"REVOKE SELECT ON T FROM U;",
       {{TStatementKind::DDL, TStatementObjType::Grant, TStatementOperation::Drop, "", "",
         "REVOKE SELECT ON T FROM U"}}},
      {"GRANT SELECT, INSERT ON T TO U WITH GRANT OPTION;",
       {{TStatementKind::DDL, TStatementObjType::Grant, TStatementOperation::Create, "T", "",
         "GRANT SELECT, INSERT ON T TO U WITH GRANT OPTION"}}},
      {"DESCRIBE TABLE T 'The table';",
       {{TStatementKind::Description, TStatementObjType::Table, TStatementOperation::Description, "T", "",
         "DESCRIBE TABLE T 'The table'"}}},
      {"DESCRIBE FIELD A TABLE T 'x'; DESCRIBE PARAMETER I PROCEDURE P 'y';",
       {{TStatementKind::Description, TStatementObjType::Field, TStatementOperation::Description, "A", "T",
         "DESCRIBE FIELD A TABLE T 'x'"},
        {TStatementKind::Description, TStatementObjType::Parameter, TStatementOperation::Description, "I", "P",
         "DESCRIBE PARAMETER I PROCEDURE P 'y'"}}},
      {"COMMENT ON TABLE T IS 'About T'; COMMENT ON COLUMN T.A IS NULL;",
       {{TStatementKind::DDL, TStatementObjType::Table, TStatementOperation::Description, "T", "",
         "COMMENT ON TABLE T IS 'About T'"},
        {TStatementKind::DDL, TStatementObjType::Field, TStatementOperation::Description, "A", "T",
         "COMMENT ON COLUMN T.A IS NULL"}}},
  });
}

// SET is split by what it acts on: SET GENERATOR and SET STATISTICS INDEX are DDL on a named
// object, while dialect, character set and blob file have kinds of their own with the value in the
// name field. For AUTODDL the name holds the normalized option and its resulting state, so SET
// AUTO ON gives "AUTODDL ON" while the text stays as written.
TEST(IbParser, SetStatements) {
  // AUTODDL is on when a script starts. That is why two bare forms in a row give OFF and then ON.
  // In the MAYBE row the unknown word is reported once and the setting remains ON instead of
  // flipping; the statement is still kept, with MAYBE in its text.
  ExpectStatements({
      {"SET AUTODDL OFF; SET AUTO ON;",
       {{TStatementKind::SetOption, TStatementObjType::None, TStatementOperation::SetOption, "AUTODDL OFF", "",
         "SET AUTODDL OFF"},
        {TStatementKind::SetOption, TStatementObjType::None, TStatementOperation::SetOption, "AUTODDL ON", "",
         "SET AUTO ON"}}},
      // Without ON or OFF the setting flips, as in isql-fb.
      {"SET AUTODDL; SET AUTO;",
       {{TStatementKind::SetOption, TStatementObjType::None, TStatementOperation::SetOption, "AUTODDL OFF", "",
         "SET AUTODDL"},
        {TStatementKind::SetOption, TStatementObjType::None, TStatementOperation::SetOption, "AUTODDL ON", "",
         "SET AUTO"}}},
      {"SET SQL DIALECT 3;",
       {{TStatementKind::SQLDialect, TStatementObjType::None, TStatementOperation::SetOption, "3", "",
         "SET SQL DIALECT 3"}}},
      {"SET BLOBFILE 'b.lob';",
       {{TStatementKind::BlobFile, TStatementObjType::None, TStatementOperation::SetOption, "b.lob", "",
         "SET BLOBFILE 'b.lob'"}}},
      {"SET GENERATOR G TO -5;",
       {{TStatementKind::DDL, TStatementObjType::Generator, TStatementOperation::Alter, "G", "",
         "SET GENERATOR G TO -5"}}},
      {"SET NAMES WIN1251;",
       {{TStatementKind::SetNames, TStatementObjType::None, TStatementOperation::SetOption, "WIN1251", "",
         "SET NAMES WIN1251"}}},
      {"SET STATISTICS INDEX IX;",
       {{TStatementKind::DDL, TStatementObjType::Index, TStatementOperation::SetOption, "IX", "",
         "SET STATISTICS INDEX IX"}}},
      {"SET TRANSACTION READ COMMITTED;",
       {{TStatementKind::SetOption, TStatementObjType::None, TStatementOperation::SetOption, "", "",
         "SET TRANSACTION READ COMMITTED"}}},
      {"SET AUTODDL MAYBE;",
       {{TStatementKind::SetOption, TStatementObjType::None, TStatementOperation::SetOption, "AUTODDL ON", "",
         "SET AUTODDL MAYBE"}},
       {"Missing: ON/OFF in \"SET AUTODDL...\""}},
  });
}

// SET TERM itself yields no statement; its effect shows only in where the following ones are cut.
// The line that changes the terminator is closed by the old one, so "SET TERM ^ ;" ends at ";" and
// "SET TERM ; ^" ends at "^".
TEST(IbParser, SetTermChangesWhereStatementsEnd) {
  // Holds the characters that could cut the text too early: semicolons after the inner statements,
  // "^" inside a comment and "^" inside a string. Neither the comment nor the string may end the
  // statement when "^" is the terminator. The same variable is used as the expected text, so the
  // comment and the line breaks have to come back unchanged.
  const std::string procedure =
      "CREATE PROCEDURE P (A INTEGER) RETURNS (B INTEGER) AS\r\n"
      "BEGIN\r\n  B = A; /* ^ in a comment */ B = B || '^';\r\n  SUSPEND;\r\nEND";
  // The terminator may touch the word before it, as in "SET TERM ^;", and may be longer than one
  // character. With "!!" in force, '!'!! must be read as a string holding one "!" followed by the
  // terminator. In the last row the script ends before any terminator is found, which gives a
  // message naming the end of file but does not cost the role created earlier.
  ExpectStatements({
      {"SET TERM ^ ;\r\n" + procedure + "^\r\nSET TERM ; ^\r\nCREATE TABLE T (A INTEGER);",
       {{TStatementKind::DDL, TStatementObjType::Procedure, TStatementOperation::Create, "P", "", procedure},
        {TStatementKind::DDL, TStatementObjType::Table, TStatementOperation::Create, "T", "",
         "CREATE TABLE T (A INTEGER)"}}},
      {"SET TERM ^;\r\nCREATE GENERATOR G^",
       {{TStatementKind::DDL, TStatementObjType::Generator, TStatementOperation::Create, "G", "",
         "CREATE GENERATOR G"}}},
      {"SET TERM !! ;\r\nCREATE EXCEPTION E '!'!!\r\nSET TERM ; !!\r\nDROP EXCEPTION E;",
       {{TStatementKind::DDL, TStatementObjType::Exception, TStatementOperation::Create, "E", "",
         "CREATE EXCEPTION E '!'"},
        {TStatementKind::DDL, TStatementObjType::Exception, TStatementOperation::Drop, "E", "", "DROP EXCEPTION E"}}},
      // Nothing before the terminator in force brings back ";", as isql-fb
      // reads it: with ";" in force already, ";" stays.
      {"SET TERM ;\r\nCREATE ROLE R;",
       {{TStatementKind::DDL, TStatementObjType::Role, TStatementOperation::Create, "R", "", "CREATE ROLE R"}}},
      {"CREATE ROLE R;\r\nSET TERM  \r\n  ",
       {{TStatementKind::DDL, TStatementObjType::Role, TStatementOperation::Create, "R", "", "CREATE ROLE R"}},
       {"Missing: <TERM> (<EOF>)"}},
  });
}

// CREATE OR ALTER and RECREATE are both classified as Create, because the statement leaves the
// object defined whether or not it existed. Statements that change data without being a plain
// INSERT or DELETE are filed under Update: MERGE, UPDATE OR INSERT, EXECUTE PROCEDURE and EXECUTE
// BLOCK. The last two carry the operation None, and the block has no name to report.
TEST(IbParser, ScriptsMayUseWhatFirebird2Accepts) {
  // The name is the object acted on, so MERGE INTO T USING S gives "T", not the source. A GRANT
  // names the table after ON, or the role when a role is granted: GRANT R TO U gives "R". Unlike
  // an ALTER TABLE with one clause, the row with two ADD clauses and a DROP stays one statement,
  // Alter of table "T", since no single field or constraint could stand for it. The trigger on
  // CONNECT has no table and is accepted without one.
  ExpectStatements({
      {"SET TERM ^;\r\nCREATE OR ALTER PROCEDURE P AS BEGIN EXIT; END^\r\nRECREATE PROCEDURE Q AS BEGIN END^",
       {{TStatementKind::DDL, TStatementObjType::Procedure, TStatementOperation::Create, "P", "",
         "CREATE OR ALTER PROCEDURE P AS BEGIN EXIT; END"},
        {TStatementKind::DDL, TStatementObjType::Procedure, TStatementOperation::Create, "Q", "",
         "RECREATE PROCEDURE Q AS BEGIN END"}}},
      {"SET TERM ^;\r\nCREATE OR ALTER TRIGGER TR FOR T AFTER INSERT AS BEGIN END^\r\n"
       "RECREATE TRIGGER TD ACTIVE ON CONNECT AS BEGIN END^",
       {{TStatementKind::DDL, TStatementObjType::Trigger, TStatementOperation::Create, "TR", "",
         "CREATE OR ALTER TRIGGER TR FOR T AFTER INSERT AS BEGIN END"},
        {TStatementKind::DDL, TStatementObjType::Trigger, TStatementOperation::Create, "TD", "",
         "RECREATE TRIGGER TD ACTIVE ON CONNECT AS BEGIN END"}}},
      {"CREATE OR ALTER VIEW V AS SELECT 1 FROM RDB$DATABASE; RECREATE VIEW W AS SELECT 2 FROM RDB$DATABASE;",
       {{TStatementKind::DDL, TStatementObjType::View, TStatementOperation::Create, "V", "",
         "CREATE OR ALTER VIEW V AS SELECT 1 FROM RDB$DATABASE"},
        {TStatementKind::DDL, TStatementObjType::View, TStatementOperation::Create, "W", "",
         "RECREATE VIEW W AS SELECT 2 FROM RDB$DATABASE"}}},
      {"CREATE OR ALTER EXCEPTION E 'a'; RECREATE EXCEPTION F 'b'; RECREATE TABLE T (A INTEGER);",
       {{TStatementKind::DDL, TStatementObjType::Exception, TStatementOperation::Create, "E", "",
         "CREATE OR ALTER EXCEPTION E 'a'"},
        {TStatementKind::DDL, TStatementObjType::Exception, TStatementOperation::Create, "F", "",
         "RECREATE EXCEPTION F 'b'"},
        {TStatementKind::DDL, TStatementObjType::Table, TStatementOperation::Create, "T", "",
         "RECREATE TABLE T (A INTEGER)"}}},
      {"EXECUTE PROCEDURE P 1, 'a;b';",
       {{TStatementKind::Update, TStatementObjType::Procedure, TStatementOperation::None, "P", "",
         "EXECUTE PROCEDURE P 1, 'a;b'"}}},
      {"SET TERM ^;\r\nEXECUTE BLOCK AS DECLARE X INTEGER; BEGIN X = 1; END^",
       {{TStatementKind::Update, TStatementObjType::None, TStatementOperation::None, "", "",
         "EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN X = 1; END"}}},
      {"UPDATE OR INSERT INTO T (A) VALUES (1) MATCHING (A);",
       {{TStatementKind::Update, TStatementObjType::Table, TStatementOperation::Update, "T", "",
         "UPDATE OR INSERT INTO T (A) VALUES (1) MATCHING (A)"}}},
      {"MERGE INTO T USING S ON T.A = S.A WHEN MATCHED THEN UPDATE SET B = S.B;",
       {{TStatementKind::Update, TStatementObjType::Table, TStatementOperation::Update, "T", "",
         "MERGE INTO T USING S ON T.A = S.A WHEN MATCHED THEN UPDATE SET B = S.B"}}},
      {"GRANT ALL PRIVILEGES ON T TO PUBLIC; GRANT UPDATE (A, B), REFERENCES (A) ON T TO ROLE R, U;",
       {{TStatementKind::DDL, TStatementObjType::Grant, TStatementOperation::Create, "T", "",
         "GRANT ALL PRIVILEGES ON T TO PUBLIC"},
        {TStatementKind::DDL, TStatementObjType::Grant, TStatementOperation::Create, "T", "",
         "GRANT UPDATE (A, B), REFERENCES (A) ON T TO ROLE R, U"}}},
      {"GRANT R TO U WITH ADMIN OPTION;",
       {{TStatementKind::DDL, TStatementObjType::Grant, TStatementOperation::Create, "R", "",
         "GRANT R TO U WITH ADMIN OPTION"}}},
      {"CREATE TABLE C (A INTEGER, B INTEGER, F COMPUTED BY (A + B), G VARCHAR(20) COMPUTED (B || 'x'),\r\n"
       "  CHECK (A > 0), FOREIGN KEY (B) REFERENCES U (ID) ON DELETE SET DEFAULT,\r\n"
       "  CONSTRAINT C_CK CHECK (B < 10), H INTEGER REFERENCES U);",
       {{TStatementKind::DDL, TStatementObjType::Table, TStatementOperation::Create, "C", "",
         "CREATE TABLE C (A INTEGER, B INTEGER, F COMPUTED BY (A + B), G VARCHAR(20) COMPUTED (B || 'x'),\r\n"
         "  CHECK (A > 0), FOREIGN KEY (B) REFERENCES U (ID) ON DELETE SET DEFAULT,\r\n"
         "  CONSTRAINT C_CK CHECK (B < 10), H INTEGER REFERENCES U)"}}},
      {"ALTER TABLE T ADD A INTEGER, ADD CONSTRAINT U_A UNIQUE (A), DROP B;",
       {{TStatementKind::DDL, TStatementObjType::Table, TStatementOperation::Alter, "T", "",
         "ALTER TABLE T ADD A INTEGER, ADD CONSTRAINT U_A UNIQUE (A), DROP B"}}},
      {"WITH X AS (SELECT 1 A FROM RDB$DATABASE) SELECT A FROM X;",
       {{TStatementKind::Select, TStatementObjType::None, TStatementOperation::None, "", "",
         "WITH X AS (SELECT 1 A FROM RDB$DATABASE) SELECT A FROM X"}}},
      {"COMMENT ON DATABASE IS 'Company'; COMMENT ON PARAMETER P.A IS 'p';",
       {{TStatementKind::DDL, TStatementObjType::Database, TStatementOperation::Description, "", "",
         "COMMENT ON DATABASE IS 'Company'"},
        {TStatementKind::DDL, TStatementObjType::Parameter, TStatementOperation::Description, "A", "P",
         "COMMENT ON PARAMETER P.A IS 'p'"}}},
  });
}

// Shows how the parser recovers. At statement level an unknown token costs one message and is
// skipped, so FROB THE T gives three, and the CREATE ROLE after the terminator is read normally.
// In CREATE SHADOW the word CREATE is used up before the failure, and the three tokens left over
// are then reported one by one, after which no statement is kept. DROP THING X is reported once
// and yet leaves a statement, because its shape, DROP, a type word and a name, is still readable.
TEST(IbParser, UnknownStatementsAreReportedTokenByToken) {
  // An empty statement passes, as isql-fb passes it.
  ExpectStatements({
      {"FROB THE T; CREATE ROLE R;",
       {{TStatementKind::DDL, TStatementObjType::Role, TStatementOperation::Create, "R", "", "CREATE ROLE R"}},
       {"Unknown statement: <Ident>", "Unknown statement: <Ident>", "Unknown statement: <Ident>"}},
      {"CREATE ROLE R;;",
       {{TStatementKind::DDL, TStatementObjType::Role, TStatementOperation::Create, "R", "", "CREATE ROLE R"}},
       {}},
      {"CREATE SHADOW 1 'f';",
       {},
       {"Unknown CREATE statement.", "Missing: <TERM> (<Ident>: SHADOW)", "Unknown statement: <Ident>",
        "Missing/unknown: DDL-statement: <Integer value>", "Missing/unknown: DDL-statement: <String value>"}},
      {"DROP THING X;",
       {{TStatementKind::DDL, TStatementObjType::None, TStatementOperation::Drop, "X", "", "DROP THING X"}},
       {"Unknown DROP statement"}},
  });
}

// Separates two outputs: Messages() collects all errors, while shown holds what is put before the
// user, which is the first error alone. Later errors are often consequences of the first, as here,
// where one absent table name leads to three messages.
TEST(IbParser, OnlyTheFirstErrorIsShownWithItsPosition) {
  // The terminator is not consumed when something is missing in front of it. The name, the opening
  // and the closing bracket are thus each found missing at the same ";", and the next statement
  // still starts in the right place, at FROB.
  const auto parsed = ParseScript("CREATE ROLE R;\r\n  CREATE TABLE ;\r\nFROB;");
  // An ASSERT, because the checks below only mean something once the script has failed in exactly
  // this order; the first entry is the one expected again in shown.
  ASSERT_THAT(parsed->Messages(), ElementsAre("Missing: <Ident> (<Terminator>)", "Missing: <(> (<Terminator>)",
                                              "Missing: <)> (<Terminator>)", "Unknown statement: <Ident>"));
  EXPECT_THAT(parsed->shown, ElementsAre("Missing: <Ident> (<Terminator>)\r\nScript:  Line:2 Pos:18\r\n"));
  // The statement in which the error stands is kept.
  EXPECT_THAT(parsed->Statements(), ElementsAre(ParsedStatement{TStatementKind::DDL, TStatementObjType::Role,
                                                                TStatementOperation::Create, "R", "", "CREATE ROLE R"},
                                                ParsedStatement{TStatementKind::DDL, TStatementObjType::Table,
                                                                TStatementOperation::Create, "", "", "CREATE TABLE"}));
}

// The same script can be right for one version and wrong for another, because the list of reserved
// words is chosen by version. The test covers the three effects this can have: no difference in
// the result, a different data type, and a name that is refused.
TEST(IbParser, ReservedWordsDependOnTheServerVersion) {
  // ROLE is a plain name for Firebird 2 and a keyword for Firebird 1.5; both read CREATE ROLE.
  for (const auto version : {st_FireBird_15, st_FireBird_2x}) {
    // Both versions must give the same statement and no message, although the word after CREATE
    // reaches the parser as a name in one and as a keyword in the other.
    ExpectStatements(
        {{"CREATE ROLE R;",
          {{TStatementKind::DDL, TStatementObjType::Role, TStatementOperation::Create, "R", "", "CREATE ROLE R"}}}},
        version);
  }
  // BIGINT is a type from Firebird 1.5 on; before, it is the name of a domain.
  for (const auto& [version, type] :
       {std::pair{st_FireBird_1x, TDataType::Domain}, std::pair{st_FireBird_15, TDataType::Bigint}}) {
    // The statement list would look the same for both readings of BIGINT, so the difference has to
    // be looked up in the model, in the type of the field.
    const auto parsed = ParseScript("CREATE TABLE T (A BIGINT);", version);
    // Stops the test if the field was not stored, since the next line dereferences the same
    // lookup.
    ASSERT_NE(parsed->objs.FindTableField("T", "A"), nullptr);
    EXPECT_EQ(parsed->objs.FindTableField("T", "A")->DataType, type);
  }
  // A word a version does not reserve names things there; where it is
  // reserved it is reported and passed.
  ExpectStatements({{"CREATE TABLE ROWS (A INTEGER);",
                     {{TStatementKind::DDL, TStatementObjType::Table, TStatementOperation::Create, "ROWS", "",
                       "CREATE TABLE ROWS (A INTEGER)"}}}},
                   st_FireBird_15);
  // TYPE is still usable as a column name in this version while ROWS is not. The refused word is
  // passed over, so the bracket after it is found and one message is enough; compare CREATE TABLE
  // followed directly by ";", which gives three. The statement is kept with an empty name and its
  // full text.
  ExpectStatements({{"CREATE TABLE T (TYPE INTEGER);",
                     {{TStatementKind::DDL, TStatementObjType::Table, TStatementOperation::Create, "T", "",
                       "CREATE TABLE T (TYPE INTEGER)"}}},
                    {"CREATE TABLE ROWS (A INTEGER);",
                     {{TStatementKind::DDL, TStatementObjType::Table, TStatementOperation::Create, "", "",
                       "CREATE TABLE ROWS (A INTEGER)"}},
                     {"Missing: <Ident> (ROWS)"}}},
                   st_FireBird_2x);
}

// Covers syntax that exists only from Firebird 3 on, so the version is passed for the whole table.
// The text has to survive exactly as written, and the classification falls back on existing types:
// a stored function is reported as UDF, like an external one, and a user has the object type None
// and an empty name.
TEST(IbParser, Firebird3FormsAreSentAsWritten) {
  // Used both in a script and as the expected text. It contains a semicolon inside BEGIN and END,
  // so the script around it sets "^" as the terminator first.
  const std::string package = "CREATE PACKAGE PK AS\r\nBEGIN\r\n  FUNCTION F RETURNS INTEGER;\r\nEND";
  // A package and its body are both reported as Package under the same name, and the body is told
  // apart only by its text. In the string q'(^)' the terminator in force stands between the
  // delimiters, and the statement must run on past it to the last END. In q'{it's; here}' the
  // apostrophe does not close the string, because only "}" followed by a quote does.
  ExpectStatements(
      {
          // The delimiter is the writer's choice; quotes and terminators inside are text.
          {"INSERT INTO T VALUES (q'{it's; here}', Q'!x'!');",
           {{TStatementKind::Insert, TStatementObjType::Table, TStatementOperation::Insert, "T", "",
             "INSERT INTO T VALUES (q'{it's; here}', Q'!x'!')"}}},
          {"SET TERM ^;\r\n" + package +
               "^\r\nRECREATE PACKAGE BODY PK AS BEGIN FUNCTION F RETURNS INTEGER AS "
               "BEGIN RETURN q'(^)' = '^'; END END^",
           {{TStatementKind::DDL, TStatementObjType::Package, TStatementOperation::Create, "PK", "", package},
            {TStatementKind::DDL, TStatementObjType::Package, TStatementOperation::Create, "PK", "",
             "RECREATE PACKAGE BODY PK AS BEGIN FUNCTION F RETURNS INTEGER AS BEGIN RETURN q'(^)' = '^'; END END"}}},
          {"SET TERM ^;\r\nCREATE OR ALTER FUNCTION F (X BOOLEAN) RETURNS INTEGER AS BEGIN RETURN 1; END^\r\n"
           "ALTER FUNCTION F RETURNS INTEGER AS BEGIN RETURN 2; END^\r\nDROP FUNCTION F^\r\nDROP PACKAGE BODY PK^",
           {{TStatementKind::DDL, TStatementObjType::UDF, TStatementOperation::Create, "F", "",
             "CREATE OR ALTER FUNCTION F (X BOOLEAN) RETURNS INTEGER AS BEGIN RETURN 1; END"},
            {TStatementKind::DDL, TStatementObjType::UDF, TStatementOperation::Alter, "F", "",
             "ALTER FUNCTION F RETURNS INTEGER AS BEGIN RETURN 2; END"},
            {TStatementKind::DDL, TStatementObjType::UDF, TStatementOperation::Drop, "F", "", "DROP FUNCTION F"},
            {TStatementKind::DDL, TStatementObjType::Package, TStatementOperation::Drop, "PK", "",
             "DROP PACKAGE BODY PK"}}},
          {"CREATE TABLE T (ID BIGINT GENERATED BY DEFAULT AS IDENTITY (START WITH 5) PRIMARY KEY, B BOOLEAN);",
           {{TStatementKind::DDL, TStatementObjType::Table, TStatementOperation::Create, "T", "",
             "CREATE TABLE T (ID BIGINT GENERATED BY DEFAULT AS IDENTITY (START WITH 5) PRIMARY KEY, B BOOLEAN)"}}},
          {"CREATE SEQUENCE S START WITH 5 INCREMENT BY 2; CREATE OR ALTER SEQUENCE S RESTART; RECREATE GENERATOR G;",
           {{TStatementKind::DDL, TStatementObjType::Generator, TStatementOperation::Create, "S", "",
             "CREATE SEQUENCE S START WITH 5 INCREMENT BY 2"},
            {TStatementKind::DDL, TStatementObjType::Generator, TStatementOperation::Create, "S", "",
             "CREATE OR ALTER SEQUENCE S RESTART"},
            {TStatementKind::DDL, TStatementObjType::Generator, TStatementOperation::Create, "G", "",
             "RECREATE GENERATOR G"}}},
          {"CREATE USER U PASSWORD 'p'; ALTER USER U SET FIRSTNAME 'A'; DROP USER U;",
           {{TStatementKind::DDL, TStatementObjType::None, TStatementOperation::Create, "", "",
             "CREATE USER U PASSWORD 'p'"},
            {TStatementKind::DDL, TStatementObjType::None, TStatementOperation::Alter, "", "",
             "ALTER USER U SET FIRSTNAME 'A'"},
            {TStatementKind::DDL, TStatementObjType::None, TStatementOperation::Drop, "", "", "DROP USER U"}}},
      },
      st_FireBird_3x);
  // The versions before keep their reading: none of this is theirs.
  for (const char* script : {"CREATE USER U PASSWORD 'p';", "CREATE FUNCTION F RETURNS INT AS BEGIN END;"}) {
    // The same words under Firebird 2 must fail, which guards against the newer forms being
    // accepted for every version.
    const auto parsed = ParseScript(script, st_FireBird_2x);
    // Contains looks for one element equal to the whole text and allows others around it, since
    // the tokens left over after the failure may add messages of their own. The script is added to
    // the output because both passes of the loop share this check.
    EXPECT_THAT(parsed->Messages(), ::testing::Contains("Unknown CREATE-statement")) << script;
  }
}

// A script starts in dialect 1, where "Mixed Case" in double quotes is a string and cannot name a
// table. SET SQL DIALECT 3 takes effect from the next statement on, so the same words further down
// become a name.
TEST(IbParser, DoubleQuotesMakeNamesInDialect3AndStringsInDialect1) {
  // The two CREATE TABLE statements begin with identical text on purpose; only the dialect in
  // force differs between them. Reading the whole script into tokens before acting on SET would
  // break this.
  const auto parsed = ParseScript(
      "CREATE TABLE \"Mixed Case\" (A INTEGER DEFAULT \"x\");\r\nSET SQL DIALECT 3;\r\n"
      "CREATE TABLE \"Mixed Case\" (\"a\" INTEGER);");
  // The first table is kept as a statement, but with an empty name, whereas the third statement
  // carries "Mixed Case" without its quotes. The text keeps the quotes in both.
  EXPECT_THAT(parsed->Statements(),
              ElementsAre(ParsedStatement{TStatementKind::DDL, TStatementObjType::Table, TStatementOperation::Create,
                                          "", "", "CREATE TABLE \"Mixed Case\" (A INTEGER DEFAULT \"x\")"},
                          ParsedStatement{TStatementKind::SQLDialect, TStatementObjType::None,
                                          TStatementOperation::SetOption, "3", "", "SET SQL DIALECT 3"},
                          ParsedStatement{TStatementKind::DDL, TStatementObjType::Table, TStatementOperation::Create,
                                          "Mixed Case", "", "CREATE TABLE \"Mixed Case\" (\"a\" INTEGER)"}));
  // Names in double quotes keep their letter case, so the lookup uses a lower-case "a". It also
  // shows that the second CREATE TABLE reached the model under its full name, blank included.
  ASSERT_NE(parsed->objs.FindTableField("Mixed Case", "a"), nullptr);
  // The dialect is held in two places, the parser's own options and those of the model, and a SET
  // in the script has to reach both.
  EXPECT_EQ(parsed->parser->ServerOptions.SQLDialect, 3);
  EXPECT_EQ(parsed->objs.IBServerOptions.SQLDialect, 3);  // the model gets the script's settings
}

}  // namespace
}  // namespace vantrel::sqlengine

namespace vantrel::sqlengine {
namespace {

// Reduces a parse to the kinds of its statements, in script order, for tests where the sequence
// matters and the names and texts would only get in the way.
std::vector<TStatementKind> Kinds(const ParsedScript& parsed) {
  std::vector<TStatementKind> kinds;
  for (const ParsedStatement& st : parsed.Statements()) kinds.push_back(st.kind);
  return kinds;
}

// The same script is parsed twice, with ScriptTransactions on and off. With it on, transaction
// control is returned to the caller as statements; with it off, COMMIT, ROLLBACK and the savepoint
// statements are read and dropped without a message.
TEST(IbParser, TransactionStatementsAreStatementsOnlyForARunThatFollowsThem) {
  // An empty statement and EXIT pass as isql-fb passes them; nothing after EXIT is read.
  const std::string script =
      "COMMIT WORK; ROLLBACK; SAVEPOINT A; ROLLBACK WORK TO SAVEPOINT A; RELEASE SAVEPOINT A ONLY;\r\n"
      "SET TRANSACTION READ COMMITTED NO WAIT; ;\r\nEXIT;\r\nCREATE TABLE NEVER (A INTEGER);\r\n";
  // The flag is set through the callback because the parser is created inside ParseScript. It has
  // to be in place before reading starts, as the very first statement, COMMIT WORK, already
  // depends on it.
  const auto followed =
      ParseScript(script, st_FireBird_3x, [](TIbParser& parser) { parser.ScriptTransactions = true; });
  EXPECT_THAT(followed->Messages(), IsEmpty());
  // Setting, rolling back to and releasing a savepoint share the kind Savepoint, so ROLLBACK WORK
  // TO SAVEPOINT A is not a Rollback. The empty statement adds nothing. The last Commit comes from
  // EXIT, which ends the script by committing, so the seven kinds match seven statements.
  EXPECT_THAT(Kinds(*followed), ElementsAre(TStatementKind::Commit, TStatementKind::Rollback, TStatementKind::Savepoint,
                                            TStatementKind::Savepoint, TStatementKind::Savepoint,
                                            TStatementKind::SetTransaction, TStatementKind::Commit));
  // Index 5 is the sixth statement, after one Commit, one Rollback and three Savepoints. The text
  // matters here because the isolation level and NO WAIT are found in it and not in the kind.
  EXPECT_EQ(followed->Statements()[5].text, "SET TRANSACTION READ COMMITTED NO WAIT");
  const auto update_run = ParseScript(script, st_FireBird_3x);
  EXPECT_THAT(update_run->Messages(), IsEmpty());
  // With the flag off, SET TRANSACTION alone survives, and as a SetOption rather than a
  // SetTransaction. EXIT leaves no Commit in this mode.
  EXPECT_THAT(Kinds(*update_run), ElementsAre(TStatementKind::SetOption));
  // EXIT stops reading in this mode too, although it yields no statement: the table after it must
  // not appear in the model.
  EXPECT_EQ(update_run->objs.FindTable("NEVER"), nullptr);
}

// Checks the end state in objs rather than the statements: later definitions replace earlier ones,
// and dropped objects are gone. The order inside the script therefore matters, since most of the
// checks concern what a later line did to an earlier one.
TEST(IbParser, TheModelHoldsWhatTheScriptLeavesBehind) {
  // No SET TERM is used, so the ";" after EXIT must be taken as part of the procedure body and not
  // as its end. The EXIT in that body must also not be mistaken for the script command that stops
  // reading, or the domains and the trigger below it would be missing.
  const auto parsed = ParseScript(
      "CREATE TABLE T (ID INTEGER PRIMARY KEY, A INTEGER);\r\n"
      "RECREATE TABLE T (ID INTEGER, B INTEGER);\r\n"
      "CREATE TABLE K (ID INTEGER, CONSTRAINT PK_K PRIMARY KEY (ID));\r\n"
      "CREATE PROCEDURE P AS BEGIN END;\r\n"
      "CREATE OR ALTER PROCEDURE P AS BEGIN EXIT; END;\r\n"
      "CREATE DOMAIN D AS INTEGER;\r\nDROP DOMAIN D;\r\n"
      "CREATE DOMAIN L AS LONG FLOAT;\r\n"
      "CREATE TRIGGER TR BEFORE INSERT OR UPDATE POSITION 3 ON T AS BEGIN END;\r\n",
      st_FireBird_3x);
  // Comes first because an error partway through could leave the model incomplete and make the
  // checks below fail for the wrong reason.
  EXPECT_THAT(parsed->Messages(), IsEmpty());
  const TTblData* t = parsed->objs.FindTable("T");
  ASSERT_NE(t, nullptr);
  EXPECT_NE(t->Fields.Find("B"), nullptr);
  // RECREATE replaces the table instead of merging into it: B is there, and A from the first
  // definition is not.
  EXPECT_EQ(t->Fields.Find("A"), nullptr);
  // The key was declared on the first T only. It has to go together with the old table, or the
  // model would describe a primary key that the recreated table does not have.
  EXPECT_EQ(parsed->objs.FindPrimaryKey("T"), nullptr);
  // The server makes a primary key's columns NOT NULL when it comes with the table.
  EXPECT_FALSE(parsed->objs.FindTable("K")->Fields.Find("ID")->Nullable);
  // Only the second definition contains EXIT, so finding it proves that CREATE OR ALTER replaced
  // the stored source and did not keep the first.
  EXPECT_NE(parsed->objs.FindProcedure("P")->Source.find("EXIT"), std::string::npos);
  EXPECT_EQ(parsed->objs.FindDomain("D"), nullptr);
  // LONG FLOAT is a two-word spelling of double precision, and the model stores the type it stands
  // for. A domain keeps its type in its base field, which is why the check goes through
  // BaseField().
  EXPECT_EQ(parsed->objs.FindDomain("L")->BaseField().DataType, TDataType::DoublePrecision);
  const TTrgData* trigger = parsed->objs.FindTrigger("TR");
  ASSERT_NE(trigger, nullptr);
  // The trigger names its table with ON after the event list and position, not with FOR directly
  // after its own name. Both forms must lead to the same table name.
  EXPECT_EQ(trigger->TableName(), "T");
  EXPECT_EQ(trigger->Position, 3);
  // The number packs the time and the events together. Adding one gives 18, binary 10010: the
  // lowest bit 0 means BEFORE, the next pair 01 is INSERT as the first event, and the pair above
  // it, 10, is UPDATE as the second.
  EXPECT_EQ(trigger->TriggerType, 17);  // BEFORE INSERT OR UPDATE
}

}  // namespace
}  // namespace vantrel::sqlengine
