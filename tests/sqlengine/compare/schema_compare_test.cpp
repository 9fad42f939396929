/*
 * Runs pairs of old and new DDL scripts through the parser and CompareModels and matches the
 * resulting migration against an expected list of lines. Compare ties the steps together: Parse
 * fills one model per script, RecordingSink turns each statement into a line, and problems and row
 * checks are appended after them. The cases sit in tables of ComparePair, which the tests at the
 * end walk through. The order of lines is part of the expectation, because a statement may be
 * valid only after what depends on its object has let go.
 */
#include "sqlengine/compare/schema_compare.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "sqlengine/model/objs.h"
#include "sqlengine/parser/ib_ex_parser.h"
#include "sqlengine/script/statement.h"
#include "sqlengine/script/statement_sink.h"

namespace vantrel::sqlengine {
namespace {

// Keeps what the comparison hands over, one line per statement: its operation
// and object type, its name (with its parent's), and its text with CR LF
// shown as " | ".
class RecordingSink : public TStatementSink {
 public:
  // Holds the statements in the order they arrive. The tests compare the sequence as a whole, so a
  // statement that merely moves makes its case fail.
  std::vector<std::string> lines;

  // Kind, object type and operation are recorded as numbers, so renumbering one of those enums
  // changes the expected lines. The terminator is left out of the line, which means no case here
  // notices a change in it.
  TStatement* AddStatement(const std::string& SQL, TStatementKind Kind, const std::string& Name,
                           TStatementObjType ObjType, TStatementOperation Operation, const std::string& ParentName,
                           const std::string& /*Terminator*/) override {
    std::string text = SQL;
    // The search resumes at the place just replaced, and the replacement holds no CR LF, so the
    // loop moves on and ends. A bare LF is left as it is and would show up as a real line break in
    // the recorded text.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
      text.replace(at, 2, " | ");
    }
    // A column arrives with its table as parent and reads CUSTOMERS.NAME. Constraints arrive
    // without one: the foreign key on ORDERS is recorded as plain FK_CUSTOMER.
    const std::string name = ParentName.empty() ? Name : ParentName + "." + Name;
    lines.push_back(std::to_string(static_cast<int>(Kind)) + "/" + std::to_string(static_cast<int>(ObjType)) + "/" +
                    std::to_string(static_cast<int>(Operation)) + " " + name + ": " + text);
    // The caller receives a raw pointer to an object the sink owns. Holding each statement through
    // a unique_ptr keeps its address fixed when the vector grows, so pointers handed out earlier
    // stay valid as long as the sink lives.
    statements_.push_back(std::make_unique<TStatement>(nullptr));
    return statements_.back().get();
  }
  // None of the expected lists holds a comment line, so a comparison that began to write comments
  // would fail the cases where it does. No statement object is made for a comment, hence the null
  // result.
  TStatement* AddComment(const std::string& Text) override {
    lines.push_back("comment: " + Text);
    return nullptr;
  }

 private:
  std::vector<std::unique_ptr<TStatement>> statements_;
};

// A model of `script` in dialect 3, as the script tool reads one.
void Parse(const std::string& script, TObjs& objs) {
  TIbExParser parser(&objs);
  // The scripts below use PSQL functions and packages, which Firebird has from version 3 on, so
  // the server version is set before any text is parsed.
  parser.ServerOptions.SQLServerVersion = st_FireBird_3x;
  std::vector<std::string> errors;
  // The parser reports errors through this callback, which collects them in a local vector by
  // reference. The vector must therefore outlive the call to ParseText, and the check after it
  // sees every message reported during parsing.
  parser.OnErrorMessage = [&errors](TObject&, const std::string& text) { errors.push_back(text); };
  // The dialect has to be set ahead of the script: in dialect 3 double quotes enclose a name, as
  // in the scripts that write \"T\" or \"B\", whereas dialect 1 takes them for string quotes.
  parser.ParseText("SET SQL DIALECT 3;\n" + script, &objs);
  // ASSERT_TRUE needs a function that returns void, so the model goes out through a parameter. It
  // leaves only Parse; Compare goes on with whatever was read, so when both fail, this message is
  // the one to look at first. errors.front() is evaluated only on failure, when the vector is not
  // empty.
  ASSERT_TRUE(errors.empty()) << errors.front() << "\n" << script;
  // As the script tool compares: columns with their character sets.
  objs.IBServerOptions.IBCompareOptions.FldCharsetCompare = true;
}

// The statements, then "problem: OBJECT: reason" for each problem and
// "check: OBJECT: query" for each check of the old database's rows.
std::vector<std::string> Compare(const std::string& old_script, const std::string& new_script, bool allow_drop) {
  // target is the database as it stands and source is the schema it should reach. An empty script
  // gives a model without objects, which is how the tables express a table that is new or one that
  // is no longer defined.
  TObjs target;
  TObjs source;
  Parse(old_script, target);
  Parse(new_script, source);
  RecordingSink sink;
  // The new schema goes first here, the reverse of this function's own parameter order. Swapping
  // the two arguments would produce the migration from new back to old, and both have the same
  // type, so the compiler would not object.
  const TSchemaCompareResult result = CompareModels(source, target, sink, TSchemaCompareOptions{allow_drop});
  std::vector<std::string> lines = sink.lines;
  // A problem may come along with statements or in place of them. A column narrowed without leave
  // to drop still yields its DROP and ADD before the problem, while a table that is gone yields
  // the problem alone. Since problems follow all the statements, only the object's name ties one
  // to its statement.
  for (const TCompareProblem& problem : result.Problems) {
    lines.push_back("problem: " + problem.Object + ": " + problem.Reason);
  }
  // The queries are worded so that a row found means trouble, such as values that would be lost,
  // NULLs in a column that becomes NOT NULL, or duplicates under a new key. FIRST 1 is enough,
  // since one such row settles the question.
  for (const TRowCheck& check : result.RowChecks) lines.push_back("check: " + check.Object + ": " + check.Query);
  return lines;
}

// Each statement is "kind/object type/operation name: text", by the codes of
// statement_codes.h: kinds DDL 6, ProcedureBody 8, TriggerBody 9; object types
// Table 1, Procedure 2, Trigger 3, Exception 5, Domain 7, View 8, Field 11,
// PrimaryKey 15, ForeignKey 16; operations Create 1, Alter 2, Drop 3,
// EmptyBody 4, RestoreBody 5.
struct ComparePair {
  const char* what;
  std::string old_script;
  std::string new_script;
  // Decides how a loss of rows or values is reported. Narrowing NAME from 20 to 10 gives the same
  // DROP and ADD either way, followed by a row check when this is true and by a problem when it is
  // false. Views, triggers, functions and packages hold no rows, and the cases below drop them
  // with false as well.
  bool allow_drop;
  // The complete expected output in order, with problems and checks at the end; an empty list
  // means the two schemas count as equal. Two codes used below are not listed above: object type
  // 17 goes with a unique key, and operation 6 with creating a function that still has an empty
  // body.
  std::vector<std::string> statements;
};

// Taking a span lets tables of different lengths share this loop. Each pair is run in one
// direction only, from old to new.
void ExpectMigrations(std::span<const ComparePair> pairs) {
  for (const ComparePair& pair : pairs) {
    SCOPED_TRACE(pair.what);
    // EXPECT_EQ does not stop the loop, so one run reports every pair that fails, each under its
    // trace text. Comparing whole lists also catches a statement too many, not just a missing one.
    EXPECT_EQ(Compare(pair.old_script, pair.new_script, pair.allow_drop), pair.statements);
  }
}

// The starting point for the column cases: NAME at 20 can be widened to 40, which is altered in
// place, or narrowed to 10, which needs a drop and an add. It must stay defined above kPairs,
// which copies it while being initialized; objects in one source file are initialized in the order
// they are defined.
const std::string kCustomers = "CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL, NAME VARCHAR(20));\n";

// Dependents let go first, the object changes, and the dependents come back. For a narrowed NAME,
// procedure N is emptied (operation 4), the column is dropped and added, and N gets its body back
// (5). A view cannot be emptied, so it is dropped and created again around the same two
// statements. A foreign key goes before the primary key because the server refuses to drop a key
// that is still referenced. In that case FK_CUSTOMER does not return, as the new script no longer
// has it.
const ComparePair kPairs[] = {
    {"the same schema", kCustomers, kCustomers, false, {}},
    {"a new table", "", kCustomers, false,
     {"6/1/1 CUSTOMERS: CREATE TABLE CUSTOMERS(ID INTEGER NOT NULL, | NAME VARCHAR(20))"}},
    {"a widened column is altered in place", kCustomers,
     "CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL, NAME VARCHAR(40));\n", false,
     {"6/11/2 CUSTOMERS.NAME: ALTER TABLE CUSTOMERS ALTER NAME TYPE VARCHAR(40)"}},
    {"a narrowed column is dropped and added again when allowed, if its rows hold no values", kCustomers,
     "CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL, NAME VARCHAR(10));\n", true,
     {"6/11/3 CUSTOMERS.NAME: ALTER TABLE CUSTOMERS DROP NAME",
      "6/11/1 CUSTOMERS.NAME: ALTER TABLE CUSTOMERS ADD NAME VARCHAR(10)",
      "check: CUSTOMERS.NAME: SELECT FIRST 1 1 FROM CUSTOMERS WHERE NAME IS NOT NULL"}},
    {"a narrowed column is a problem unless dropping is allowed", kCustomers,
     "CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL, NAME VARCHAR(10));\n", false,
     {"6/11/3 CUSTOMERS.NAME: ALTER TABLE CUSTOMERS DROP NAME",
      "6/11/1 CUSTOMERS.NAME: ALTER TABLE CUSTOMERS ADD NAME VARCHAR(10)",
      "problem: CUSTOMERS.NAME: cannot change from VARCHAR(20) to VARCHAR(10) in place; dropping and adding it "
      "again loses its values"}},
    {"a view over a changing column goes and comes back",
     kCustomers + "CREATE VIEW CUSTOMER_NAMES AS SELECT NAME FROM CUSTOMERS;\n",
     "CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL, NAME VARCHAR(10));\n"
     "CREATE VIEW CUSTOMER_NAMES AS SELECT NAME FROM CUSTOMERS;\n",
     true,
     {"6/8/3 CUSTOMER_NAMES: DROP VIEW CUSTOMER_NAMES", "6/11/3 CUSTOMERS.NAME: ALTER TABLE CUSTOMERS DROP NAME",
      "6/11/1 CUSTOMERS.NAME: ALTER TABLE CUSTOMERS ADD NAME VARCHAR(10)",
      "6/8/1 CUSTOMER_NAMES: CREATE VIEW CUSTOMER_NAMES |  AS  | SELECT NAME FROM CUSTOMERS",
      "check: CUSTOMERS.NAME: SELECT FIRST 1 1 FROM CUSTOMERS WHERE NAME IS NOT NULL"}},
    {"a domain's default", "CREATE DOMAIN MONEY AS NUMERIC(15, 2);\n",
     "CREATE DOMAIN MONEY AS NUMERIC(15, 2) DEFAULT 0;\n", false,
     {"6/7/2 MONEY: ALTER DOMAIN MONEY SET DEFAULT 0"}},
    {"an exception's message", "CREATE EXCEPTION E_NONE 'None';\n", "CREATE EXCEPTION E_NONE 'Nothing';\n", false,
     {"6/5/2 E_NONE: ALTER EXCEPTION E_NONE 'Nothing'"}},
    {"a procedure's body",
     "SET TERM ^;\nCREATE PROCEDURE ONE RETURNS (R INTEGER) AS BEGIN R = 1; SUSPEND; END^\nSET TERM ;^\n",
     "SET TERM ^;\nCREATE PROCEDURE ONE RETURNS (R INTEGER) AS BEGIN R = 2; SUSPEND; END^\nSET TERM ;^\n", false,
     {"8/2/5 ONE: ALTER PROCEDURE ONE RETURNS(R INTEGER) |  AS | BEGIN R = 2; SUSPEND; END"}},
    {"a procedure that uses a changing table is emptied first and restored last",
     kCustomers +
         "SET TERM ^;\nCREATE PROCEDURE N RETURNS (C INTEGER) AS BEGIN SELECT COUNT(*) FROM CUSTOMERS INTO :C; "
         "SUSPEND; END^\nSET TERM ;^\n",
     "CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL, NAME VARCHAR(10));\n"
     "SET TERM ^;\nCREATE PROCEDURE N RETURNS (C INTEGER) AS BEGIN SELECT COUNT(*) FROM CUSTOMERS INTO :C; "
     "SUSPEND; END^\nSET TERM ;^\n",
     true,
     {"8/2/4 N: ALTER PROCEDURE N RETURNS(C INTEGER) |  AS |  BEGIN SUSPEND; END",
      "6/11/3 CUSTOMERS.NAME: ALTER TABLE CUSTOMERS DROP NAME",
      "6/11/1 CUSTOMERS.NAME: ALTER TABLE CUSTOMERS ADD NAME VARCHAR(10)",
      "8/2/5 N: ALTER PROCEDURE N RETURNS(C INTEGER) |  AS | BEGIN SELECT COUNT(*) FROM CUSTOMERS INTO :C; SUSPEND; "
      "END",
      "check: CUSTOMERS.NAME: SELECT FIRST 1 1 FROM CUSTOMERS WHERE NAME IS NOT NULL"}},
    {"a table no longer defined is a problem unless dropping is allowed", kCustomers, "", false,
     {"problem: CUSTOMERS: the new schema has no such table; dropping it loses its rows"}},
    {"a table no longer defined is dropped when allowed", kCustomers, "", true, {"6/1/3 CUSTOMERS: DROP TABLE CUSTOMERS"}},
    {"a foreign key goes before the key it references",
     kCustomers + "ALTER TABLE CUSTOMERS ADD CONSTRAINT PK_CUSTOMERS PRIMARY KEY (ID);\n"
                  "CREATE TABLE ORDERS (ID INTEGER, CUSTOMER_ID INTEGER);\n"
                  "ALTER TABLE ORDERS ADD CONSTRAINT FK_CUSTOMER FOREIGN KEY (CUSTOMER_ID) REFERENCES CUSTOMERS (ID);\n",
     "CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL, NAME VARCHAR(20));\n"
     "ALTER TABLE CUSTOMERS ADD CONSTRAINT PK_CUSTOMERS PRIMARY KEY (ID, NAME);\n"
     "CREATE TABLE ORDERS (ID INTEGER, CUSTOMER_ID INTEGER);\n",
     false,
     {"6/16/3 FK_CUSTOMER: ALTER TABLE ORDERS DROP CONSTRAINT FK_CUSTOMER",
      "6/15/3 PK_CUSTOMERS: ALTER TABLE CUSTOMERS DROP CONSTRAINT PK_CUSTOMERS",
      "6/15/1 PK_CUSTOMERS: ALTER TABLE CUSTOMERS ADD CONSTRAINT PK_CUSTOMERS PRIMARY KEY (ID, NAME)",
      "check: PK_CUSTOMERS: SELECT FIRST 1 1 FROM CUSTOMERS WHERE ID IS NOT NULL AND NAME IS NOT NULL GROUP BY ID, "
      "NAME HAVING COUNT(*) > 1"}},
};

// The expected texts are in the comparison's own layout, not the script's: 'CUSTOMERS (ID' comes
// out as 'CUSTOMERS(ID', with a line break after the comma between columns. A change in how DDL is
// written out therefore fails here even when the migration itself is the same. Routine bodies keep
// the wording of the script.
TEST(CompareModels, WritesTheStatementsThatTurnOldIntoNew) {
  ExpectMigrations(kPairs);
}


// The same objects written as a database's extract writes them: other case,
// blanks, quotes and comments, and a view's column list.
const ComparePair kSamePairs[] = {
    {"a view, a trigger on it and a procedure",
     "create table t1 (id int, name varchar(10));\n"
     "create view vt(id,name) as select * from t1;\n"
     "set term ^;\n"
     "create trigger vt_bi for vt before insert as begin insert into t1 values (new.id, new.name); end^\n"
     "create procedure p (a integer) returns (b integer) as\nbegin\n  b = a;\n  suspend;\nend^\n"
     "set term ;^\n",
     "CREATE TABLE T1 (ID INTEGER,\n        NAME VARCHAR(10));\n"
     "CREATE VIEW VT (ID, NAME) AS\n select * from t1;\n"
     "SET TERM ^ ;\n"
     "CREATE TRIGGER VT_BI FOR VT ACTIVE BEFORE INSERT POSITION 0 AS\n"
     "begin insert into t1 values (new.id, new.name); end ^\n"
     "CREATE PROCEDURE P (A INTEGER)\nRETURNS (B INTEGER)\nAS\nbegin\n b = a;\n suspend;\nend ^\n"
     "SET TERM ; ^\n",
     false,
     {}},
    {"a domain's check, a column's default and a named key",
     "create domain dpos as integer check (value > 0);\n"
     "create table \"T\" (a dpos, b varchar(5) default 'x' not null, constraint pk_t primary key (b));\n",
     "CREATE DOMAIN DPOS AS INTEGER\n         CHECK (VALUE>0);\n"
     "CREATE TABLE T (A DPOS, B VARCHAR(5) DEFAULT 'x' NOT NULL /* the key */);\n"
     "ALTER TABLE T ADD CONSTRAINT PK_T PRIMARY KEY (\"B\");\n",
     false,
     {}},
    {"functions, packages and generators as a database's extract writes them",
     "create sequence g start with 5 increment by 3;\n"
     "set term ^;\n"
     "create function f (x int) returns varchar(10) deterministic as begin return x; end^\n"
     "create package pk as begin function pf returns int; end^\n"
     "create package body pk as begin function pf returns int as begin return f(1); end end^\n"
     "set term ;^\n",
     "CREATE GENERATOR G START WITH 5 INCREMENT 3;\n"
     "SET TERM ^ ;\n"
     "CREATE OR ALTER FUNCTION F (X INTEGER)\nRETURNS VARCHAR(10) CHARACTER SET NONE\nDETERMINISTIC \nAS \n"
     "BEGIN END ^\n"
     "CREATE PACKAGE PK AS\nbegin function pf returns int; end^\n"
     "ALTER FUNCTION F (X INTEGER)\nRETURNS VARCHAR(10) CHARACTER SET NONE\nDETERMINISTIC \nAS \n"
     "begin return x; end ^\n"
     "CREATE PACKAGE BODY PK AS\nbegin function pf returns int as begin return f(1); end end^\n"
     "SET TERM ; ^\n",
     false,
     {}},
    {"a column in the collation its character set was given as default, named or not",
     "ALTER CHARACTER SET WIN1252 SET DEFAULT COLLATION PXW_SWEDFIN;\n"
     "CREATE TABLE T (ID INTEGER, NOTE VARCHAR(32) CHARACTER SET WIN1252 COLLATE PXW_SWEDFIN);\n",
     "alter character set win1252 set default collation pxw_swedfin;\n"
     "create table t (id int, note varchar(32) character set win1252);\n",
     false,
     {}},
    {"a column in the database's default character set, named or not",
     "SET NAMES ISO8859_1;\nCREATE TABLE S (F VARCHAR(10) COLLATE DE_DE, G VARCHAR(5));\n",
     "CREATE TABLE S (F VARCHAR(10) CHARACTER SET ISO8859_1 COLLATE DE_DE, G VARCHAR(5));\n", false, {}},
};

// Covers spellings that must count as equal: int and INTEGER, a key inside the table or added
// later, a trigger with or without ACTIVE and POSITION 0, a character set named or taken from the
// default. The extract also writes function F twice, first with an empty body and then through
// ALTER FUNCTION, so the model must end up with the later body for the pair to match.
TEST(CompareModels, TheSameObjectsWrittenOtherwiseNeedNoStatement) {
  for (const ComparePair& pair : kSamePairs) {
    SCOPED_TRACE(pair.what);
    EXPECT_EQ(Compare(pair.old_script, pair.new_script, pair.allow_drop), pair.statements);
    // The swapped run catches a difference that would be noticed only when it sits on one
    // particular side, such as an attribute spelled out in just one script. The same expectation
    // serves both runs because each list in this table is empty.
    EXPECT_EQ(Compare(pair.new_script, pair.old_script, pair.allow_drop), pair.statements);
  }
}

// Shares no column with the table below, so moving from one to the other replaces every column. A
// table must keep at least one column, which is why ID and S have to be added before X is dropped.
const std::string kOneColumn = "CREATE TABLE TEST (X SMALLINT);\n";
// Also serves as a base that other cases extend with a unique key, or with a view and its trigger.
// The final line break lets more statements be appended directly.
const std::string kTwoColumns = "CREATE TABLE TEST (ID INTEGER, S VARCHAR(10));\n";

// What may lose data or meet rows that stop it, and the order that keeps
// each statement valid.
const ComparePair kSafetyPairs[] = {
    {"new columns come before the last old one goes", kOneColumn, kTwoColumns, true,
     {"6/11/1 TEST.ID: ALTER TABLE TEST ADD ID INTEGER", "6/11/1 TEST.S: ALTER TABLE TEST ADD S VARCHAR(10)",
      "6/11/3 TEST.X: ALTER TABLE TEST DROP X"}},
    {"a column that goes is a problem unless dropping is allowed", kOneColumn, kTwoColumns, false,
     {"6/11/1 TEST.ID: ALTER TABLE TEST ADD ID INTEGER", "6/11/1 TEST.S: ALTER TABLE TEST ADD S VARCHAR(10)",
      "6/11/3 TEST.X: ALTER TABLE TEST DROP X", "problem: TEST.X: the new schema has no such column; dropping it loses its values"}},
    {"a NOT NULL column without a default needs an empty table", kOneColumn,
     "CREATE TABLE TEST (X SMALLINT, Y INTEGER NOT NULL, Z INTEGER DEFAULT 0 NOT NULL);\n", false,
     {"6/11/1 TEST.Y: ALTER TABLE TEST ADD Y INTEGER NOT NULL",
      "6/11/1 TEST.Z: ALTER TABLE TEST ADD Z INTEGER DEFAULT 0 NOT NULL",
      "check: TEST.Y: SELECT FIRST 1 1 FROM TEST"}},
    {"a column made NOT NULL needs rows without NULL in it", kOneColumn,
     "CREATE TABLE TEST (X SMALLINT NOT NULL);\n", false,
     {"6/11/2 TEST.X: ALTER TABLE TEST ALTER X SET NOT NULL",
      "check: TEST.X: SELECT FIRST 1 1 FROM TEST WHERE X IS NULL"}},
    {"a new unique key needs rows without duplicates", kTwoColumns,
     kTwoColumns + "ALTER TABLE TEST ADD CONSTRAINT UQ_TEST UNIQUE (ID, S);\n", false,
     {"6/17/1 UQ_TEST: ALTER TABLE TEST ADD CONSTRAINT UQ_TEST UNIQUE (ID, S)",
      "check: UQ_TEST: SELECT FIRST 1 1 FROM TEST WHERE ID IS NOT NULL AND S IS NOT NULL GROUP BY ID, S HAVING "
      "COUNT(*) > 1"}},
    {"a column whose collation changes is dropped and added again",
     "CREATE TABLE S (F VARCHAR(10) CHARACTER SET ISO8859_1);\n",
     "CREATE TABLE S (F VARCHAR(10) CHARACTER SET ISO8859_1 COLLATE DE_DE);\n", true,
     {"6/11/3 S.F: ALTER TABLE S DROP F", "6/11/1 S.F: ALTER TABLE S ADD F VARCHAR(10) CHARACTER SET ISO8859_1 COLLATE DE_DE",
      "check: S.F: SELECT FIRST 1 1 FROM S WHERE F IS NOT NULL"}},
    {"a computed column that reads another table's new one is added after it",
     "CREATE TABLE A (X INTEGER);\nCREATE TABLE B (Y INTEGER);\n",
     "CREATE TABLE B (Y INTEGER, SY COMPUTED BY (Y * 2));\n"
     "CREATE TABLE A (X INTEGER, SX COMPUTED BY ((SELECT SUM(SY) FROM B)));\n",
     false,
     {"6/11/1 B.SY: ALTER TABLE B ADD SY COMPUTED BY (Y * 2)",
      "6/11/1 A.SX: ALTER TABLE A ADD SX COMPUTED BY ((SELECT SUM(SY) FROM B))"}},
    {"a computed column that reads another table's is dropped before it",
     "CREATE TABLE A (Y INTEGER, SY COMPUTED BY (Y * 2));\n"
     "CREATE TABLE B (X INTEGER, SX COMPUTED BY ((SELECT SUM(SY) FROM A)));\n",
     "CREATE TABLE A (Y INTEGER);\nCREATE TABLE B (X INTEGER);\n", true,
     {"6/11/3 B.SX: ALTER TABLE B DROP SX", "6/11/3 A.SY: ALTER TABLE A DROP SY"}},
    {"a table that becomes a temporary one cannot be migrated", kOneColumn,
     "CREATE GLOBAL TEMPORARY TABLE TEST (X SMALLINT) ON COMMIT PRESERVE ROWS;\n", true,
     {"problem: TEST: changes between a table, a global temporary table and an external file, which the server "
      "cannot alter"}},
    {"a domain that narrows cannot be migrated", "CREATE DOMAIN D AS VARCHAR(20);\n",
     "CREATE DOMAIN D AS VARCHAR(10);\n", true,
     {"6/7/2 D: ALTER DOMAIN D TYPE VARCHAR(10)",
      "problem: domain D: cannot change from VARCHAR(20) to VARCHAR(10) in place"}},
    {"a domain's collation cannot be migrated", "CREATE DOMAIN D AS VARCHAR(10) CHARACTER SET WIN1251;\n",
     "CREATE DOMAIN D AS VARCHAR(10) CHARACTER SET WIN1251 COLLATE PXW_CYRL;\n", false,
     {"problem: domain D: changes in a way no ALTER DOMAIN expresses"}},
    {"a trigger on a view that changes goes and comes back with it",
     kTwoColumns + "CREATE VIEW V AS SELECT ID FROM TEST;\nSET TERM ^;\n"
                   "CREATE TRIGGER V_BI FOR V BEFORE INSERT AS BEGIN INSERT INTO TEST (ID) VALUES (NEW.ID); END^\n"
                   "SET TERM ;^\n",
     kTwoColumns + "CREATE VIEW V AS SELECT ID, S FROM TEST;\nSET TERM ^;\n"
                   "CREATE TRIGGER V_BI FOR V BEFORE INSERT AS BEGIN INSERT INTO TEST (ID) VALUES (NEW.ID); END^\n"
                   "SET TERM ;^\n",
     false,
     {"6/3/3 V_BI: DROP TRIGGER V_BI", "6/8/3 V: DROP VIEW V",
      "6/8/1 V: CREATE VIEW V |  AS  | SELECT ID, S FROM TEST",
      "9/3/1 V_BI: CREATE TRIGGER V_BI FOR V | ACTIVE BEFORE INSERT POSITION 0  | AS BEGIN INSERT INTO TEST (ID) "
      "VALUES (NEW.ID); END"}},
};

// P_USE calls F_NEXT, and neither touches T. A change to the body of F_NEXT alone leaves P_USE
// untouched, whereas new parameters, or dropping the function, require P_USE to be emptied first.
// T is the same in the new scripts too, so it adds no statement to the expected lists.
const std::string kCounter =
    "CREATE TABLE T (ID INTEGER, CODE VARCHAR(10));\n"
    "SET TERM ^;\nCREATE FUNCTION F_NEXT (X INTEGER) RETURNS INTEGER AS BEGIN RETURN X + 1; END^\n"
    "CREATE PROCEDURE P_USE RETURNS (R INTEGER) AS BEGIN R = F_NEXT(1); SUSPEND; END^\nSET TERM ;^\n";

// A package whose body reads T.CODE, and a procedure that calls it.
std::string Package(const std::string& header, const std::string& body) {
  // Header and body are passed without their outer BEGIN and END, which are added here; an empty
  // body leaves out CREATE PACKAGE BODY altogether. P_USE calls PK.F(1), so the header has to
  // declare F with one parameter. One case below looks up 'CODE VARCHAR(10)' in the result and
  // replaces its 16 characters. If this column were worded otherwise, find would return npos and
  // replace would throw while the table is being initialized, before any test runs.
  return "CREATE TABLE T (ID INTEGER, CODE VARCHAR(10));\nSET TERM ^;\n"
         "CREATE PACKAGE PK AS BEGIN " + header + " END^\n" +
         (body.empty() ? "" : "CREATE PACKAGE BODY PK AS BEGIN " + body + " END^\n") +
         "CREATE PROCEDURE P_USE RETURNS (R INTEGER) AS BEGIN R = PK.F(1); SUSPEND; END^\nSET TERM ;^\n";
}
// kBody repeats this declaration without the semicolon, so the two must be changed together. The
// case with a new header passes its own pair of texts, with BIGINT in both.
const std::string kHeader = "FUNCTION F(X INTEGER) RETURNS INTEGER;";
// Only the body reads T.CODE, so narrowing that column needs no more than dropping the package
// body; the header stays and P_USE is not emptied. The text is also pasted into an expected line,
// so it has to pass through the comparison unchanged.
const std::string kBody = "FUNCTION F(X INTEGER) RETURNS INTEGER AS BEGIN RETURN (SELECT COUNT(*) FROM T "
                          "WHERE CODE = :X); END";

// PSQL functions (object type 4) and packages (25) change as procedures do:
// what uses a changing signature or header is emptied first and restored
// last; generators (9) change their increment in place. Computed columns
// that call routines come after the stubs and headers, indices (6) and checks
// (18) that call them after the bodies.
const ComparePair kRoutinePairs[] = {
    {"a function's body", kCounter,
     "CREATE TABLE T (ID INTEGER, CODE VARCHAR(10));\n"
     "SET TERM ^;\nCREATE FUNCTION F_NEXT (X INTEGER) RETURNS INTEGER AS BEGIN RETURN X + 2; END^\n"
     "CREATE PROCEDURE P_USE RETURNS (R INTEGER) AS BEGIN R = F_NEXT(1); SUSPEND; END^\nSET TERM ;^\n",
     false,
     {"8/4/5 F_NEXT: ALTER FUNCTION F_NEXT(X INTEGER) |  RETURNS INTEGER |  AS | BEGIN RETURN X + 2; END"}},
    {"a function whose parameters change: its users let go first and come back last", kCounter,
     "CREATE TABLE T (ID INTEGER, CODE VARCHAR(10));\n"
     "SET TERM ^;\nCREATE FUNCTION F_NEXT (X INTEGER, Y INTEGER) RETURNS INTEGER AS BEGIN RETURN X + Y; END^\n"
     "CREATE PROCEDURE P_USE RETURNS (R INTEGER) AS BEGIN R = F_NEXT(1, 2); SUSPEND; END^\nSET TERM ;^\n",
     false,
     {"8/2/4 P_USE: ALTER PROCEDURE P_USE RETURNS(R INTEGER) |  AS |  BEGIN SUSPEND; END",
      "8/4/4 F_NEXT: ALTER FUNCTION F_NEXT(X INTEGER) |  RETURNS INTEGER |  AS |  BEGIN END",
      "8/4/4 F_NEXT: ALTER FUNCTION F_NEXT(X INTEGER, | Y INTEGER) |  RETURNS INTEGER |  AS |  BEGIN END",
      "8/2/5 P_USE: ALTER PROCEDURE P_USE RETURNS(R INTEGER) |  AS | BEGIN R = F_NEXT(1, 2); SUSPEND; END",
      "8/4/5 F_NEXT: ALTER FUNCTION F_NEXT(X INTEGER, | Y INTEGER) |  RETURNS INTEGER |  AS | BEGIN RETURN X + Y; "
      "END"}},
    {"a new function: its stub, then its body", "",
     "SET TERM ^;\nCREATE FUNCTION F_ONE RETURNS INTEGER DETERMINISTIC AS BEGIN RETURN 1; END^\nSET TERM ;^\n", false,
     {"8/4/6 F_ONE: CREATE FUNCTION F_ONE RETURNS INTEGER DETERMINISTIC |  AS |  BEGIN END",
      "8/4/2 F_ONE: ALTER FUNCTION F_ONE RETURNS INTEGER DETERMINISTIC |  AS | BEGIN RETURN 1; END"}},
    {"a function no longer defined is dropped once its users let go", kCounter,
     "CREATE TABLE T (ID INTEGER, CODE VARCHAR(10));\n"
     "SET TERM ^;\nCREATE PROCEDURE P_USE RETURNS (R INTEGER) AS BEGIN R = 2; SUSPEND; END^\nSET TERM ;^\n",
     false,
     {"8/2/4 P_USE: ALTER PROCEDURE P_USE RETURNS(R INTEGER) |  AS |  BEGIN SUSPEND; END",
      "8/4/4 F_NEXT: ALTER FUNCTION F_NEXT(X INTEGER) |  RETURNS INTEGER |  AS |  BEGIN END",
      "6/4/3 F_NEXT: DROP FUNCTION F_NEXT",
      "8/2/5 P_USE: ALTER PROCEDURE P_USE RETURNS(R INTEGER) |  AS | BEGIN R = 2; SUSPEND; END"}},
    {"a package's body is made again", Package(kHeader, kBody),
     Package(kHeader, "FUNCTION F(X INTEGER) RETURNS INTEGER AS BEGIN RETURN 0; END"), false,
     {"8/25/5 PK: RECREATE PACKAGE BODY PK AS | BEGIN FUNCTION F(X INTEGER) RETURNS INTEGER AS BEGIN RETURN 0; END "
      "END"}},
    {"a package's header: its users let go, and its body comes after the new header", Package(kHeader, kBody),
     Package("FUNCTION F(X INTEGER) RETURNS BIGINT;",
             "FUNCTION F(X INTEGER) RETURNS BIGINT AS BEGIN RETURN 0; END"),
     false,
     {"8/2/4 P_USE: ALTER PROCEDURE P_USE RETURNS(R INTEGER) |  AS |  BEGIN SUSPEND; END",
      "8/25/2 PK: ALTER PACKAGE PK AS | BEGIN FUNCTION F(X INTEGER) RETURNS BIGINT; END",
      "8/2/5 P_USE: ALTER PROCEDURE P_USE RETURNS(R INTEGER) |  AS | BEGIN R = PK.F(1); SUSPEND; END",
      "8/25/5 PK: RECREATE PACKAGE BODY PK AS | BEGIN FUNCTION F(X INTEGER) RETURNS BIGINT AS BEGIN RETURN 0; END "
      "END"}},
    {"a package that reads a changing column lets go of its body meanwhile", Package(kHeader, kBody),
     Package(kHeader, kBody).replace(Package(kHeader, kBody).find("CODE VARCHAR(10)"), 16, "CODE VARCHAR(5)"), true,
     {"8/25/4 PK: DROP PACKAGE BODY PK", "6/11/3 T.CODE: ALTER TABLE T DROP CODE",
      "6/11/1 T.CODE: ALTER TABLE T ADD CODE VARCHAR(5)",
      "8/25/5 PK: RECREATE PACKAGE BODY PK AS | BEGIN " + kBody + " END",
      "check: T.CODE: SELECT FIRST 1 1 FROM T WHERE CODE IS NOT NULL"}},
    {"a package no longer defined is dropped once its users let go", Package(kHeader, kBody),
     "CREATE TABLE T (ID INTEGER, CODE VARCHAR(10));\n"
     "SET TERM ^;\nCREATE PROCEDURE P_USE RETURNS (R INTEGER) AS BEGIN R = 2; SUSPEND; END^\nSET TERM ;^\n",
     false,
     {"8/2/4 P_USE: ALTER PROCEDURE P_USE RETURNS(R INTEGER) |  AS |  BEGIN SUSPEND; END",
      "8/25/3 PK: DROP PACKAGE PK",
      "8/2/5 P_USE: ALTER PROCEDURE P_USE RETURNS(R INTEGER) |  AS | BEGIN R = 2; SUSPEND; END"}},
    {"a package that no longer has a body", Package(kHeader, kBody), Package(kHeader, ""), false,
     {"8/25/4 PK: DROP PACKAGE BODY PK"}},
    {"a function a computed column calls cannot change its parameters",
     "SET TERM ^;\nCREATE FUNCTION F_TWICE (X INTEGER) RETURNS INTEGER AS BEGIN RETURN 2 * X; END^\nSET TERM ;^\n"
     "CREATE TABLE T (A INTEGER, B COMPUTED BY (F_TWICE(A)));\n",
     "SET TERM ^;\nCREATE FUNCTION F_TWICE (X BIGINT) RETURNS INTEGER AS BEGIN RETURN 2 * X; END^\nSET TERM ;^\n"
     "CREATE TABLE T (A INTEGER, B COMPUTED BY (F_TWICE(A)));\n",
     false,
     {"8/4/4 F_TWICE: ALTER FUNCTION F_TWICE(X INTEGER) |  RETURNS INTEGER |  AS |  BEGIN END",
      "8/4/4 F_TWICE: ALTER FUNCTION F_TWICE(X BIGINT) |  RETURNS INTEGER |  AS |  BEGIN END",
      "8/4/5 F_TWICE: ALTER FUNCTION F_TWICE(X BIGINT) |  RETURNS INTEGER |  AS | BEGIN RETURN 2 * X; END",
      "problem: function F_TWICE: goes or changes its parameters, but T.B uses it, which the comparison cannot let "
      "go of"}},
    {"a new function that a new computed column, check and computed index call: the column after its stub, "
     "the check and the index after its body, which the index's keys need",
     "CREATE TABLE T (A INTEGER);\n",
     "SET TERM ^;\nCREATE FUNCTION F_TWICE (X INTEGER) RETURNS INTEGER AS BEGIN RETURN 2 * X; END^\nSET TERM ;^\n"
     "CREATE TABLE T (A INTEGER, B COMPUTED BY (F_TWICE(A)), CONSTRAINT CK_A CHECK (F_TWICE(A) < 100));\n"
     "CREATE INDEX IX_TWICE ON T COMPUTED BY (F_TWICE(A));\n",
     false,
     {"8/4/6 F_TWICE: CREATE FUNCTION F_TWICE(X INTEGER) |  RETURNS INTEGER |  AS |  BEGIN END",
      "6/11/1 T.B: ALTER TABLE T ADD B COMPUTED BY (F_TWICE(A))",
      "8/4/2 F_TWICE: ALTER FUNCTION F_TWICE(X INTEGER) |  RETURNS INTEGER |  AS | BEGIN RETURN 2 * X; END",
      "6/6/1 IX_TWICE: CREATE INDEX IX_TWICE ON T COMPUTED BY(F_TWICE(A))",
      "6/18/1 CK_A: ALTER TABLE T ADD CONSTRAINT CK_A CHECK (F_TWICE(A) < 100)"}},
    {"a new table whose computed column calls a new package's function: the table without the column, the "
     "header, the column moved to its place, the body",
     "",
     "SET TERM ^;\nCREATE PACKAGE PK AS BEGIN FUNCTION HALF(X INTEGER) RETURNS INTEGER; END^\n"
     "CREATE PACKAGE BODY PK AS BEGIN FUNCTION HALF(X INTEGER) RETURNS INTEGER AS BEGIN RETURN X / 2; END END^\n"
     "SET TERM ;^\nCREATE TABLE T (A INTEGER, H COMPUTED BY (PK.HALF(A)), C INTEGER);\n",
     false,
     {"6/1/1 T: CREATE TABLE T(A INTEGER, | C INTEGER)",
      "8/25/1 PK: CREATE PACKAGE PK AS | BEGIN FUNCTION HALF(X INTEGER) RETURNS INTEGER; END",
      "6/11/1 T.H: ALTER TABLE T ADD H COMPUTED BY (PK.HALF(A))", "6/11/2 T.H: ALTER TABLE T ALTER H POSITION 2",
      "8/25/1 PK: CREATE PACKAGE BODY PK AS | BEGIN FUNCTION HALF(X INTEGER) RETURNS INTEGER AS BEGIN RETURN X / 2; "
      "END END"}},
    {"a domain whose check calls a new function gets its check after the function's body; a domain that comes to "
     "call it too",
     "CREATE DOMAIN D_OLD AS INTEGER CHECK (VALUE > 0);\n",
     "SET TERM ^;\nCREATE FUNCTION F_TWICE (X INTEGER) RETURNS INTEGER AS BEGIN RETURN 2 * X; END^\nSET TERM ;^\n"
     "CREATE DOMAIN D_OLD AS INTEGER CHECK (F_TWICE(VALUE) > 0);\n"
     "CREATE DOMAIN D_NEW AS INTEGER DEFAULT 1 CHECK (F_TWICE(VALUE) < 10);\n",
     false,
     {"6/7/1 D_NEW: CREATE DOMAIN D_NEW AS INTEGER DEFAULT 1",
      "6/7/2 D_OLD: ALTER DOMAIN D_OLD DROP CONSTRAINT",
      "8/4/6 F_TWICE: CREATE FUNCTION F_TWICE(X INTEGER) |  RETURNS INTEGER |  AS |  BEGIN END",
      "8/4/2 F_TWICE: ALTER FUNCTION F_TWICE(X INTEGER) |  RETURNS INTEGER |  AS | BEGIN RETURN 2 * X; END",
      "6/7/2 D_NEW: ALTER DOMAIN D_NEW ADD CHECK (F_TWICE(VALUE) < 10)",
      "6/7/2 D_OLD: ALTER DOMAIN D_OLD ADD CHECK (F_TWICE(VALUE) > 0)"}},
    {"a computed column that comes to call a new function: altered after the function's stub",
     "CREATE TABLE T (A INTEGER, B COMPUTED BY (A * 2));\n",
     "SET TERM ^;\nCREATE FUNCTION F_TWICE (X INTEGER) RETURNS INTEGER AS BEGIN RETURN 2 * X; END^\nSET TERM ;^\n"
     "CREATE TABLE T (A INTEGER, B COMPUTED BY (F_TWICE(A)));\n",
     false,
     {"8/4/6 F_TWICE: CREATE FUNCTION F_TWICE(X INTEGER) |  RETURNS INTEGER |  AS |  BEGIN END",
      "6/11/2 T.B: ALTER TABLE T ALTER B COMPUTED BY (F_TWICE(A))",
      "8/4/2 F_TWICE: ALTER FUNCTION F_TWICE(X INTEGER) |  RETURNS INTEGER |  AS | BEGIN RETURN 2 * X; END"}},
    {"a generator's increment changes in place", "CREATE SEQUENCE G START WITH 5 INCREMENT BY 2;\n",
     "CREATE SEQUENCE G START WITH 5 INCREMENT BY 3;\n", false, {"6/9/2 G: ALTER SEQUENCE G INCREMENT BY 3"}},
    {"a generator's start changes by a restart that keeps its value", "CREATE SEQUENCE G START WITH 5;\n",
     "CREATE SEQUENCE G START WITH 100;\n", false,
     {"8/9/2 G: EXECUTE BLOCK AS | DECLARE KEPT BIGINT; | BEGIN |   KEPT = GEN_ID(G, 0); |   EXECUTE STATEMENT "
      "'ALTER SEQUENCE G RESTART WITH 100 INCREMENT BY 1' WITH AUTONOMOUS TRANSACTION; |   EXECUTE STATEMENT "
      "'SET GENERATOR G TO ' || KEPT; | END"}},
};

// Giving F_NEXT a second parameter shows the full sequence: P_USE is emptied, F_NEXT is emptied
// under its old parameters, then altered to the new ones while still empty, and only then do both
// get their bodies. A new function starts as a stub (operation 6) and is filled by an ALTER (2),
// while one that already existed is restored with 5. A package has no empty form of its body, so
// the body is dropped and later made again.
TEST(CompareModels, MigratesFunctionsPackagesAndGeneratorsAsProceduresAre) {
  // Parts that call a new routine are split off and added later. Table T is created with A and C
  // only; H can be added once the package header exists, lands at the end, and is then moved to
  // position 2. D_NEW likewise starts without its check, and D_OLD loses its old check early and
  // gets the new one after the function body. The generator case reads the current value with
  // GEN_ID(G, 0), which does not advance it, and sets it again after the restart.
  ExpectMigrations(kRoutinePairs);
}

// Leave to drop does not cover everything: turning a table into a temporary one or narrowing a
// domain is a problem even with allow_drop set. Computed columns follow what they read, so SX,
// which sums SY of another table, is added after SY and dropped before it. Row checks are as
// narrow as the risk: Y, NOT NULL without a default, asks whether TEST has any row at all, while Z
// with DEFAULT 0 asks nothing.
TEST(CompareModels, NamesWhatLosesDataOrMeetsRowsAndOrdersAdditionsFirst) {
  ExpectMigrations(kSafetyPairs);
}

}  // namespace
}  // namespace vantrel::sqlengine
