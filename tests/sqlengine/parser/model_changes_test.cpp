// What a script does to objects it made before: the model holds the schema the
// server holds after the script, and writes it back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ib_parser_fixture.h"

namespace vantrel::sqlengine {
namespace {

using ::testing::IsEmpty;

// The generated creation script of a parsed Firebird 3 script, lines joined by LF.
std::string Generated(TObjs& objs) {
  // The options are set on the caller's own model, so DDL asked of it after this call is written
  // under them too. They have to be in place before GenerateScript runs, because the version
  // decides which clauses are written.
  objs.IBServerOptions.SQLServerVersion = st_FireBird_3x;
  objs.IBServerOptions.IBCompareOptions.FldCharsetCompare = true;
  std::string text;
  // GenerateScript hands back lines without their breaks, and each gets a single LF here.
  // Multi-line texts searched for in the result therefore use a bare LF, while the GetCreateDDL
  // texts in these tests hold CR LF.
  for (const std::string& line : objs.GenerateScript()) text += line + "\n";
  return text;
}

// Whether `first` stands before `second` in `text`, both there.
::testing::AssertionResult Before(const std::string& text, const std::string& first, const std::string& second) {
  // Only the first occurrence of each text counts. A search text must be long enough not to match
  // an earlier statement: "CREATE VIEW V" would also be found inside "CREATE VIEW VB".
  const std::size_t a = text.find(first);
  const std::size_t b = text.find(second);
  // Both npos tests matter. npos is the largest size_t, so with a missing `second` the comparison
  // a < b alone would hold and the check would pass on a text that is not there.
  if (a != std::string::npos && b != std::string::npos && a < b) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "[" << first << "] not before [" << second << "] in\n" << text;
}

// Each case parses the same table followed by one change, so no case sees the result of another.
// The whole creation text is compared, which also proves that the columns a change does not name
// are left as they were.
TEST(ModelChanges, AlterTableChangesTheColumns) {
  // The table has a column with a default, a plain one, one with a length and a computed one, so
  // that a change to one attribute can be seen to spare the others. D reads A, and for that reason
  // no case drops or renames A.
  const std::string table =
      "CREATE TABLE T(A INTEGER DEFAULT 1, B INTEGER, C VARCHAR(5), D COMPUTED BY (A + 1));\r\n";
  // The expected texts are written the model's way: no space before the opening parenthesis, and a
  // CR LF after each comma between columns.
  const struct {
    const char* change;
    const char* table_text;
  } cases[] = {
      {"ALTER TABLE T DROP B", "CREATE TABLE T(A INTEGER DEFAULT 1,\r\nC VARCHAR(5),\r\nD COMPUTED BY (A + 1))"},
      {"ALTER TABLE T ALTER B TO E", "CREATE TABLE T(A INTEGER DEFAULT 1,\r\nE INTEGER,\r\nC VARCHAR(5),\r\n"
                                     "D COMPUTED BY (A + 1))"},
      {"ALTER TABLE T ALTER COLUMN C POSITION 1", "CREATE TABLE T(C VARCHAR(5),\r\nA INTEGER DEFAULT 1,\r\n"
                                                  "B INTEGER,\r\nD COMPUTED BY (A + 1))"},
      {"ALTER TABLE T ALTER C TYPE VARCHAR(20)", "CREATE TABLE T(A INTEGER DEFAULT 1,\r\nB INTEGER,\r\n"
                                                 "C VARCHAR(20),\r\nD COMPUTED BY (A + 1))"},
      {"ALTER TABLE T ALTER A DROP DEFAULT, ALTER B SET DEFAULT 5, ALTER C SET NOT NULL",
       "CREATE TABLE T(A INTEGER,\r\nB INTEGER DEFAULT 5,\r\nC VARCHAR(5) NOT NULL,\r\nD COMPUTED BY (A + 1))"},
      // The form isql-fb -x writes a computed column in, after its placeholder.
      {"ALTER TABLE T ALTER D TYPE BIGINT COMPUTED BY (A * 2)",
       "CREATE TABLE T(A INTEGER DEFAULT 1,\r\nB INTEGER,\r\nC VARCHAR(5),\r\nD COMPUTED BY (A * 2))"},
      {"ALTER TABLE T DROP B, ADD E SMALLINT", "CREATE TABLE T(A INTEGER DEFAULT 1,\r\nC VARCHAR(5),\r\n"
                                               "D COMPUTED BY (A + 1),\r\nE SMALLINT)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    // Creation and change go through one parse, so the ALTER meets a table that so far exists only
    // in the model. The terminator is added here and is not part of the cases.
    const auto parsed = ParseScript(table + c.change + ";\r\n", st_FireBird_3x);
    EXPECT_THAT(parsed->Messages(), IsEmpty());
    const TTblData* t = parsed->objs.FindTable("T");
    // A failed ASSERT leaves the whole test, not just this round of the loop, so the cases after
    // it are not run. It is needed because t is dereferenced next.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetCreateDDL(), c.table_text);
    // Position counts from 0 and must match the place in the list after a drop, a move or an add.
    // POSITION in the SQL counts from 1: moving C to POSITION 1 puts it at index 0 and pushes A to
    // 1 and B to 2. Dropping B brings C from 2 to 1 and D from 3 to 2.
    for (int i = 0; i < t->Fields.Count(); ++i) EXPECT_EQ(t->Fields[i].Position, i);
  }
}

// Keys and indices must follow a column's new name, or the script written back would name columns
// that its own CREATE TABLE no longer has.
TEST(ModelChanges, RenamedColumnsAndDroppedConstraintsLeaveTheKeys) {
  // One ALTER renames both columns, and together they cover a named key, an unnamed one and an
  // index over two columns. The foreign key still refers to T (A) at that moment and is dropped
  // only afterwards.
  const auto parsed = ParseScript(
      "CREATE TABLE T(A INTEGER NOT NULL, B INTEGER, CONSTRAINT PK_T PRIMARY KEY (A), UNIQUE (B));\r\n"
      "CREATE INDEX IX_T ON T (A, B);\r\n"
      "CREATE TABLE U (R INTEGER, CONSTRAINT FK_U FOREIGN KEY (R) REFERENCES T (A));\r\n"
      "ALTER TABLE T ALTER A TO Z, ALTER B TO Y;\r\n"
      "ALTER TABLE U DROP CONSTRAINT FK_U;\r\n");
  EXPECT_THAT(parsed->Messages(), IsEmpty());
  const TCtrData* key = parsed->objs.FindConstraint("PK_T");
  ASSERT_NE(key, nullptr);
  // The key was declared inside CREATE TABLE but is written as an ALTER TABLE of its own, with A
  // replaced by Z.
  EXPECT_EQ(key->GetCreateDDL(), "ALTER TABLE T ADD CONSTRAINT PK_T PRIMARY KEY (Z)");
  // An unnamed constraint is found under its new text.
  EXPECT_NE(parsed->objs.FindConstraint("ALTER TABLE T ADD UNIQUE (Y)"), nullptr);
  // Both index columns are renamed and keep their order, which matters to an index: (A, B) becomes
  // (Z, Y).
  EXPECT_EQ(parsed->objs.FindIndex("IX_T")->GetCreateDDL(), "CREATE INDEX IX_T ON T(Z, Y)");
  // Dropping the constraint takes it out of the lookup by name, so nothing is left that would
  // write it again.
  EXPECT_EQ(parsed->objs.FindConstraint("FK_U"), nullptr);
}

// Each change touches one part of the domain, and the full text shows that the other parts survive
// in their fixed order: type, default, NOT NULL, check.
TEST(ModelChanges, AlterDomainChangesItsDefinition) {
  // All the optional parts the changes below act on are present from the start, so a DROP has
  // something to remove and a SET has something to replace.
  const std::string domain = "CREATE DOMAIN D AS VARCHAR(5) DEFAULT 'x' NOT NULL CHECK (VALUE > '');\r\n";
  const struct {
    const char* change;
    const char* domain_text;
  } cases[] = {
      {"ALTER DOMAIN D DROP DEFAULT", "CREATE DOMAIN D AS VARCHAR(5) NOT NULL CHECK (VALUE > '')"},
      {"ALTER DOMAIN D SET DEFAULT 'q'", "CREATE DOMAIN D AS VARCHAR(5) DEFAULT 'q' NOT NULL CHECK (VALUE > '')"},
      {"ALTER DOMAIN D DROP CONSTRAINT", "CREATE DOMAIN D AS VARCHAR(5) DEFAULT 'x' NOT NULL"},
      // The form isql-fb -x writes a domain's check in, after the domain.
      {"ALTER DOMAIN D DROP CONSTRAINT ADD CONSTRAINT\r\n         check (value <> 'a')",
       "CREATE DOMAIN D AS VARCHAR(5) DEFAULT 'x' NOT NULL check (value <> 'a')"},
      {"ALTER DOMAIN D DROP NOT NULL", "CREATE DOMAIN D AS VARCHAR(5) DEFAULT 'x' CHECK (VALUE > '')"},
      {"ALTER DOMAIN D TYPE VARCHAR(8)", "CREATE DOMAIN D AS VARCHAR(8) DEFAULT 'x' NOT NULL CHECK (VALUE > '')"},
  };
  // DROP CONSTRAINT removes the check and leaves NOT NULL, which has a DROP of its own. When the
  // same statement adds a new check, its text is kept in the case it was written in, so the
  // expected text has a lowercase "check (value <> 'a')".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    const auto parsed = ParseScript(domain + c.change + ";\r\n", st_FireBird_3x);
    EXPECT_THAT(parsed->Messages(), IsEmpty());
    // Asserted before the text is read through the same lookup, since a lost domain would
    // otherwise be dereferenced as null.
    ASSERT_NE(parsed->objs.FindDomain("D"), nullptr);
    EXPECT_EQ(parsed->objs.FindDomain("D")->GetCreateDDL(), c.domain_text);
  }
  // A renamed domain is refiled, and its columns follow it.
  const auto parsed = ParseScript(domain + "CREATE TABLE T(A D);\r\nALTER DOMAIN D TO E;\r\n");
  // The old name must stop resolving. If the domain stayed filed under D as well, one domain could
  // be reached, and written, under two names.
  EXPECT_EQ(parsed->objs.FindDomain("D"), nullptr);
  ASSERT_NE(parsed->objs.FindDomain("E"), nullptr);
  // The column was declared with type D before the rename. Its text is made from the domain's
  // present name, so it reads E although no statement altered the table.
  EXPECT_EQ(parsed->objs.FindTable("T")->GetCreateDDL(), "CREATE TABLE T(A E)");
}

// What is kept is the definition of a sequence, not its current value. SET GENERATOR G TO 10 only
// moves the value, so the text stays plain, while RESTART WITH -1 shows up as START WITH -1.
TEST(ModelChanges, SequencesKeepTheirStartAndIncrement) {
  const struct {
    const char* script;
    TIBSQLServerVersionType version;
    const char* text;
  } cases[] = {
      {"CREATE SEQUENCE G START WITH 5 INCREMENT BY 3", st_FireBird_3x,
       "CREATE GENERATOR G START WITH 5 INCREMENT BY 3"},
      {"CREATE GENERATOR G; SET GENERATOR G TO 10", st_FireBird_3x, "CREATE GENERATOR G"},
      {"CREATE SEQUENCE G; ALTER SEQUENCE G RESTART WITH -1 INCREMENT -2", st_FireBird_3x,
       "CREATE GENERATOR G START WITH -1 INCREMENT BY -2"},
      {"RECREATE SEQUENCE G START WITH 7; ALTER SEQUENCE G RESTART", st_FireBird_3x,
       "CREATE GENERATOR G START WITH 7"},
      // Before Firebird 3 a generator has neither.
      {"CREATE SEQUENCE G; ALTER SEQUENCE G RESTART WITH 4", st_FireBird_2x, "CREATE GENERATOR G"},
  };
  // A bare RESTART names no new start, so the 7 given by RECREATE is still written. INCREMENT is
  // read with or without BY, but it is written with it, and CREATE SEQUENCE comes back as CREATE
  // GENERATOR.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    // A case may hold several statements parted by semicolons. Only the last one lacks its
    // terminator, which is added here.
    const auto parsed = ParseScript(std::string(c.script) + ";\r\n", c.version);
    EXPECT_THAT(parsed->Messages(), IsEmpty());
    // The writer takes the version from the model's options, so they are set to the version the
    // script was read under before any DDL is asked for. With st_FireBird_2x the START WITH clause
    // must vanish even though the script restarts the sequence with 4.
    parsed->objs.IBServerOptions.SQLServerVersion = c.version;
    ASSERT_NE(parsed->objs.FindGenerator("G"), nullptr);
    EXPECT_EQ(parsed->objs.FindGenerator("G")->GetCreateDDL(), c.text);
  }
}

// Leaving a rule out and writing NO ACTION are different things to the model: the first is written
// as nothing, the second is written back in words.
TEST(ModelChanges, ForeignKeysKeepTheRulesWritten) {
  const struct {
    const char* rules;
    const char* written;
  } cases[] = {
      {"", ""},  // the server keeps RESTRICT, which is not written
      {" ON DELETE NO ACTION", " ON DELETE NO ACTION"},
      {" ON UPDATE NO ACTION ON DELETE CASCADE", " ON UPDATE NO ACTION ON DELETE CASCADE"},
      {" ON DELETE SET NULL ON UPDATE SET DEFAULT", " ON UPDATE SET DEFAULT ON DELETE SET NULL"},
  };
  // A key that names no columns references the primary key's, as the server keeps it.
  const auto implicit = ParseScript(
      "CREATE TABLE U (ID INTEGER NOT NULL PRIMARY KEY);\r\nCREATE TABLE T (R INTEGER REFERENCES U);\r\n");
  // The reference written on column R becomes a constraint of the table. It has no name, so it is
  // looked up by its full text, in which (R) comes from the column and (ID) from the primary key
  // of U.
  EXPECT_NE(implicit->objs.FindConstraint("ALTER TABLE T ADD FOREIGN KEY (R) REFERENCES U (ID)"), nullptr);
  // Rules come out with ON UPDATE first, whatever order they were read in. The last case is read
  // as DELETE then UPDATE and has to come back the other way round.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rules);
    // The rules are put in just before the parenthesis that closes CREATE TABLE, so they belong to
    // the constraint FK. An empty string leaves a key without rules.
    const auto parsed = ParseScript(std::string("CREATE TABLE U (ID INTEGER NOT NULL PRIMARY KEY);\r\n"
                                                "CREATE TABLE T (R INTEGER, CONSTRAINT FK FOREIGN KEY (R) "
                                                "REFERENCES U (ID)") +
                                    c.rules + ");\r\n");
    EXPECT_THAT(parsed->Messages(), IsEmpty());
    ASSERT_NE(parsed->objs.FindConstraint("FK"), nullptr);
    EXPECT_EQ(parsed->objs.FindConstraint("FK")->GetCreateDDL(),
              std::string("ALTER TABLE T ADD CONSTRAINT FK FOREIGN KEY (R) REFERENCES U (ID)") + c.written);
  }
}

// Follows a function and a package from the script to the model and on to the generated script,
// where each is written in two steps: a stub or a header first, the real body later.
TEST(ModelChanges, FunctionsAndPackagesAreObjectsOfTheirOwn) {
  // The terminator is ^ while routines are defined, because their bodies hold semicolons that must
  // not end the statement. F is altered after the package body that calls it, and its second
  // parameter, which had a default, goes away.
  const auto parsed = ParseScript(
      "CREATE TABLE T(A INTEGER);\r\n"
      "SET TERM ^ ;\r\n"
      "CREATE FUNCTION F (X INTEGER, Y INTEGER = 2) RETURNS VARCHAR(10) DETERMINISTIC AS\r\n"
      "BEGIN RETURN X + Y; END^\r\n"
      "CREATE FUNCTION GONE RETURNS INTEGER AS BEGIN RETURN 1; END^\r\n"
      "CREATE PACKAGE P AS BEGIN FUNCTION G RETURNS INTEGER; END^\r\n"
      "CREATE PACKAGE BODY P AS BEGIN FUNCTION G RETURNS INTEGER AS BEGIN RETURN F(1); END END^\r\n"
      "CREATE PACKAGE Q AS BEGIN PROCEDURE R; END^\r\n"
      "ALTER FUNCTION F (X INTEGER) RETURNS INTEGER AS BEGIN RETURN X; END^\r\n"
      "SET TERM ; ^\r\n"
      "CREATE VIEW V (B) AS SELECT F(A) FROM T;\r\n"
      "DROP FUNCTION GONE;\r\n"
      "COMMENT ON FUNCTION F IS 'the function';\r\n"
      "COMMENT ON PACKAGE P IS 'the package';\r\n"
      "CREATE FUNCTION UDR (X INTEGER) RETURNS INTEGER EXTERNAL NAME 'm!f' ENGINE UDR;\r\n",
      st_FireBird_3x);
  // An external function is reported and left out of the model. ElementsAre also proves that this
  // is the only message, so the other statements were read in full.
  EXPECT_THAT(parsed->Messages(), ::testing::ElementsAre("Function of an external engine not modelled: UDR"));
  EXPECT_EQ(parsed->objs.FindFunction("UDR"), nullptr);
  const TFncData* function = parsed->objs.FindFunction("F");
  ASSERT_NE(function, nullptr);
  // Functions are filed apart from procedures: a lookup of the same name as a procedure finds
  // nothing.
  EXPECT_EQ(parsed->objs.FindProcedure("F"), nullptr);
  EXPECT_EQ(parsed->objs.FindFunction("GONE"), nullptr);
  EXPECT_EQ(function->Description, "the function");
  // The text shows the definition of the later ALTER. Parameter Y, the VARCHAR(10) result and
  // DETERMINISTIC all belonged to the first definition, and none of them may linger.
  EXPECT_EQ(function->GetAlterDDL(), "ALTER FUNCTION F(X INTEGER)\r\n RETURNS INTEGER\r\n AS\r\nBEGIN RETURN X; END");
  // The stub has the same parameters and result as the real function but an empty body. Callers
  // can be created against it before the objects that the real body uses exist.
  EXPECT_EQ(function->GetStubDDL(), "CREATE FUNCTION F(X INTEGER)\r\n RETURNS INTEGER\r\n AS\r\n BEGIN END");
  const TPkgData* package = parsed->objs.FindPackage("P");
  ASSERT_NE(package, nullptr);
  EXPECT_EQ(package->Description, "the package");
  // Header and body are held side by side in one package object, and the creation text gives the
  // header alone. This lets the generator place the two far apart.
  EXPECT_EQ(package->GetCreateDDL(), "CREATE PACKAGE P AS\r\nBEGIN FUNCTION G RETURNS INTEGER; END");
  EXPECT_EQ(package->GetBodyDDL(),
            "CREATE PACKAGE BODY P AS\r\nBEGIN FUNCTION G RETURNS INTEGER AS BEGIN RETURN F(1); END END");
  EXPECT_EQ(parsed->objs.FindPackage("Q")->GetBodyDDL(), "");  // a header alone

  // Stubs and headers before the views, which may use them; bodies after.
  const std::string text = Generated(parsed->objs);
  // The writer puts no space between a routine's name and its parameter list, unlike the script
  // above, so the search text has none either.
  EXPECT_TRUE(Before(text, "CREATE FUNCTION F(X INTEGER)", "CREATE PACKAGE P AS"));
  EXPECT_TRUE(Before(text, "CREATE PACKAGE P AS", "CREATE VIEW V"));
  // View V calls F(A), so the stub has to stand before the view. The ALTER that fills in the body
  // follows the view, because a body may in turn read views.
  EXPECT_TRUE(Before(text, "CREATE VIEW V", "ALTER FUNCTION F"));
  EXPECT_TRUE(Before(text, "ALTER FUNCTION F", "CREATE PACKAGE BODY P"));
  // A comment can only be set on an object that exists, so the header has to come first.
  EXPECT_TRUE(Before(text, "CREATE PACKAGE P AS", "COMMENT ON PACKAGE P IS"));
  EXPECT_NE(text.find("COMMENT ON FUNCTION F IS"), std::string::npos) << text;
}

// ALTER and CREATE OR ALTER define an object anew where it is: the server
// keeps its descriptions, those of the parameters and view columns that keep
// their names, and a package's body, invalid; RECREATE and DROP keep nothing.
TEST(ModelChanges, ObjectsDefinedAnewKeepWhatTheServerKeeps) {
  // The prefix leaves ^ as the terminator, and so the changes below end in ^ themselves.
  // Parameters A, B and S, the function's X and the view column V.A carry descriptions, so keeping
  // and losing them can both be seen.
  const std::string made =
      "CREATE TABLE T(A INTEGER, B INTEGER);\r\n"
      "CREATE VIEW V (A, B) AS SELECT A, B FROM T;\r\n"
      "SET TERM ^ ;\r\n"
      "CREATE PROCEDURE P (A INTEGER, B INTEGER) RETURNS (S INTEGER) AS BEGIN S = A; END^\r\n"
      "CREATE FUNCTION F (X INTEGER) RETURNS INTEGER AS BEGIN RETURN X; END^\r\n"
      "CREATE PACKAGE PK AS BEGIN FUNCTION G RETURNS INTEGER; END^\r\n"
      "CREATE PACKAGE BODY PK AS BEGIN FUNCTION G RETURNS INTEGER AS BEGIN RETURN 1; END END^\r\n"
      "SET TERM ; ^\r\n"
      "COMMENT ON PROCEDURE P IS 'p';\r\nCOMMENT ON PARAMETER P.A IS 'a';\r\nCOMMENT ON PARAMETER P.B IS 'b';\r\n"
      "COMMENT ON PARAMETER P.S IS 's';\r\nCOMMENT ON FUNCTION F IS 'f';\r\nCOMMENT ON PARAMETER F.X IS 'x';\r\n"
      "COMMENT ON VIEW V IS 'v';\r\nCOMMENT ON COLUMN V.A IS 'va';\r\nCOMMENT ON PACKAGE PK IS 'pk';\r\n"
      "SET TERM ^ ;\r\n";
  // The lists hold pieces of the generated script that must or must not occur. A missing piece is
  // given as short as will do, such as "P.B IS", so that it catches a comment on that parameter
  // whatever its text.
  const struct {
    const char* change;
    // After ALTER PACKAGE the old body is still there but no longer valid. The script rebuilds
    // that state by creating an empty header with an empty body and then altering the header to
    // the real one. The old body's text is not written, hence "RETURN 1" among the missing pieces.
    // Dropping or recreating the body ends that state, and the header is then created directly.
    std::vector<const char*> kept;
    std::vector<const char*> gone;
  } cases[] = {
      {"ALTER PROCEDURE P (A VARCHAR(5), C INTEGER) RETURNS (S INTEGER) AS BEGIN S = 1; END^",
       {"COMMENT ON PROCEDURE P IS", "COMMENT ON PARAMETER P.A IS", "COMMENT ON PARAMETER P.S IS"},
       {"P.B IS", "P.C IS"}},
      {"CREATE OR ALTER PROCEDURE P (B INTEGER) AS BEGIN END^",
       {"COMMENT ON PROCEDURE P IS", "COMMENT ON PARAMETER P.B IS"}, {"P.A IS", "P.S IS"}},
      {"RECREATE PROCEDURE P (A INTEGER) AS BEGIN END^", {}, {"COMMENT ON PROCEDURE P IS", "P.A IS"}},
      {"CREATE OR ALTER FUNCTION F (X BIGINT) RETURNS INTEGER AS BEGIN RETURN 2; END^",
       {"COMMENT ON FUNCTION F IS", "COMMENT ON PARAMETER F.X IS"}, {}},
      {"ALTER FUNCTION F (Y INTEGER) RETURNS INTEGER AS BEGIN RETURN 2; END^", {"COMMENT ON FUNCTION F IS"},
       {"F.X IS", "F.Y IS"}},
      {"CREATE OR ALTER VIEW V (A, C) AS SELECT A, B FROM T^", {"COMMENT ON VIEW V IS", "COMMENT ON COLUMN V.A IS"},
       {}},
      {"RECREATE VIEW V (A, B) AS SELECT A, B FROM T^", {}, {"COMMENT ON VIEW V IS", "V.A IS"}},
      {"ALTER PACKAGE PK AS BEGIN FUNCTION G RETURNS INTEGER; FUNCTION H RETURNS INTEGER; END^",
       {"COMMENT ON PACKAGE PK IS", "CREATE PACKAGE PK AS\nBEGIN END\n^\nCREATE PACKAGE BODY PK AS\nBEGIN END\n^\n"
                                   "ALTER PACKAGE PK AS\nBEGIN FUNCTION G RETURNS INTEGER; FUNCTION H"},
       {"RETURN 1"}},
      {"CREATE OR ALTER PACKAGE PK AS BEGIN FUNCTION G RETURNS INTEGER; END^\r\nDROP PACKAGE BODY PK^",
       {"COMMENT ON PACKAGE PK IS", "CREATE PACKAGE PK AS\nBEGIN FUNCTION G"}, {"PACKAGE BODY", "ALTER PACKAGE"}},
      {"CREATE OR ALTER PACKAGE PK AS BEGIN FUNCTION G RETURNS INTEGER; END^\r\n"
       "RECREATE PACKAGE BODY PK AS BEGIN FUNCTION G RETURNS INTEGER AS BEGIN RETURN 2; END END^",
       {"CREATE PACKAGE PK AS\nBEGIN FUNCTION G", "CREATE PACKAGE BODY PK AS\nBEGIN FUNCTION G"},
       {"ALTER PACKAGE", "RETURN 1"}},
      {"RECREATE PACKAGE PK AS BEGIN FUNCTION G RETURNS INTEGER; END^", {"CREATE PACKAGE PK AS\nBEGIN FUNCTION G"},
       {"COMMENT ON PACKAGE PK IS", "PACKAGE BODY", "ALTER PACKAGE"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    // Only a line break is added, since the changes bring their own terminators and some are two
    // statements long.
    const auto parsed = ParseScript(made + c.change + "\r\n", st_FireBird_3x);
    EXPECT_THAT(parsed->Messages(), IsEmpty());
    const std::string text = Generated(parsed->objs);
    // Descriptions follow names, not places or types. A stays described when its type becomes
    // VARCHAR(5), and B does when it moves to first place, but a new name such as C or Y starts
    // without one.
    for (const char* kept : c.kept) EXPECT_NE(text.find(kept), std::string::npos) << kept << " in\n" << text;
    for (const char* gone : c.gone) EXPECT_EQ(text.find(gone), std::string::npos) << gone << " in\n" << text;
  }
}

// The script makes objects in an order that cannot simply be replayed from their final
// definitions, and the generated script has to find one that works.
TEST(ModelChanges, TheScriptWritesObjectsInTheOrderTheyNeedEachOther) {
  // T uses generator G before the script creates it, and M, added to T later, reads the younger
  // table U. W in turn reads M, so its own computed column depends on T being complete.
  const auto parsed = ParseScript(
      "ALTER CHARACTER SET WIN1252 SET DEFAULT COLLATION PXW_SWEDFIN;\r\n"
      "CREATE TABLE T (ID INTEGER, N COMPUTED BY (GEN_ID(G, 0)), C INTEGER);\r\n"
      "CREATE SEQUENCE G;\r\n"
      "CREATE TABLE U (ID INTEGER);\r\n"
      "ALTER TABLE T ADD M COMPUTED BY ((SELECT COUNT(*) FROM U));\r\n"
      "ALTER TABLE T ALTER M POSITION 2;\r\n"
      "CREATE TABLE W (ID INTEGER, K COMPUTED BY ((SELECT MAX(M) FROM T)));\r\n"
      "CREATE VIEW VB AS SELECT ID FROM T;\r\n"
      "CREATE VIEW VA AS SELECT ID FROM VB;\r\n"
      "CREATE VIEW VC AS SELECT ID FROM U;\r\n"
      "ALTER VIEW VB AS SELECT ID FROM U;\r\n"
      "RECREATE VIEW VC AS SELECT ID FROM VA;\r\n"
      "ALTER TABLE U ADD CHECK (ID > 1), ADD CHECK(ID < 9), ADD CHECK (ID <> 5);\r\n",
      st_FireBird_3x);
  EXPECT_THAT(parsed->Messages(), IsEmpty());
  // M must not stand in CREATE TABLE T. Its first mention has to be the ALTER, and 18 is the
  // length of "ALTER TABLE T ADD " in front of the name. If neither text were found, npos + 18
  // would wrap round to 17 and the comparison would still fail.
  const std::string text = Generated(parsed->objs);
  EXPECT_TRUE(Before(text, "ALTER CHARACTER SET WIN1252 SET DEFAULT COLLATION PXW_SWEDFIN;", "CREATE GENERATOR G"));
  // N calls GEN_ID(G, 0) and stays inside CREATE TABLE, so the generator has to be there first.
  EXPECT_TRUE(Before(text, "CREATE GENERATOR G", "CREATE TABLE T"));
  // A computed column that reads other tables comes once they, and the
  // computed columns it reads, are there, and goes to its place.
  EXPECT_EQ(text.find("M COMPUTED BY"), text.find("ALTER TABLE T ADD M COMPUTED BY") + 18) << text;
  // ADD puts a column last, after C, so a second ALTER takes M back to second place. The two
  // statements are searched for as one text and must follow each other directly.
  EXPECT_TRUE(Before(text, "CREATE TABLE U", "ALTER TABLE T ADD M COMPUTED BY ((SELECT COUNT(*) FROM U));\n"
                                             "ALTER TABLE T ALTER M POSITION 2;"));
  // K selects MAX(M) from T, which fails until M has been added.
  EXPECT_TRUE(Before(text, "ALTER TABLE T ADD M", "ALTER TABLE W ADD K COMPUTED BY"));
  // Views in the order the server made them; ALTER keeps a view's place.
  EXPECT_TRUE(Before(text, "CREATE VIEW VB", "CREATE VIEW VA"));
  // VA reads VB, so VB must not move to the end when it is altered, late in the script. VC is
  // recreated to read VA and has to come after it.
  EXPECT_TRUE(Before(text, "CREATE VIEW VA", "CREATE VIEW VC"));
  // Only the recreated VC selects from VA, so this shows that its new query replaced the one on U.
  EXPECT_NE(text.find("SELECT ID FROM VA"), std::string::npos);
  // Unnamed constraints in the order they were made, which the server numbers them in.
  EXPECT_TRUE(Before(text, "CHECK (ID > 1)", "CHECK(ID < 9)"));
  // The second check is written without a space on purpose of order: sorted by text, both "CHECK
  // (" forms would come before "CHECK(", so only the order of making passes both tests.
  EXPECT_TRUE(Before(text, "CHECK(ID < 9)", "CHECK (ID <> 5)"));
}

// Routines' stubs and packages' headers take column types from the tables,
// and computed columns, checks and computed indices call them; computed
// columns that read other tables wait for those.
TEST(ModelChanges, TheScriptWritesRoutinesBetweenTheTablesAndWhatCallsThem) {
  // The dependencies form a chain: F_LEN takes its parameter type from T.CODE, U.K calls F_LEN,
  // and T.M reads U.K. T must therefore be created without M, and M added once the function's stub
  // and K are there.
  const auto parsed = ParseScript(
      "CREATE DOMAIN DCODE AS VARCHAR(10);\r\n"
      "CREATE DOMAIN DSHORT AS VARCHAR(10) NOT NULL CHECK (F_LEN(VALUE) < 3) COLLATE UNICODE;\r\n"
      // As a database is read back: its tables in the order they were made,
      // each with its computed columns, here one that reads a later table.
      "CREATE TABLE EARLY (ID INTEGER, N COMPUTED BY ((SELECT COUNT(*) FROM LATE)));\r\n"
      "CREATE TABLE LATE (ID INTEGER);\r\n"
      "CREATE TABLE U (ID INTEGER, K INTEGER);\r\n"
      "CREATE TABLE T (A INTEGER, CODE DCODE, C INTEGER);\r\n"
      "SET TERM ^ ;\r\n"
      "CREATE FUNCTION F_LEN (S TYPE OF COLUMN T.CODE) RETURNS INTEGER AS BEGIN RETURN CHAR_LENGTH(S); END^\r\n"
      "CREATE PACKAGE PK AS BEGIN FUNCTION HALF (X INTEGER) RETURNS INTEGER; END^\r\n"
      "CREATE PACKAGE BODY PK AS BEGIN FUNCTION HALF (X INTEGER) RETURNS INTEGER AS BEGIN RETURN X / 2; END END^\r\n"
      "SET TERM ; ^\r\n"
      "ALTER TABLE U DROP K;\r\n"
      "ALTER TABLE U ADD K COMPUTED BY (F_LEN(ID));\r\n"
      // M waits for U.K, N only for the package: N is added first, yet both
      // end where the script put them.
      "ALTER TABLE T ADD M COMPUTED BY ((SELECT MAX(K) FROM U)), ADD N COMPUTED BY (PK.HALF(A));\r\n"
      "ALTER TABLE T ALTER M POSITION 2, ALTER N POSITION 3;\r\n"
      "ALTER TABLE T ADD CONSTRAINT CK_CODE CHECK (F_LEN(CODE) < 5);\r\n"
      "CREATE INDEX IX_HALF ON T COMPUTED BY (PK.HALF(A));\r\n"
      "CREATE VIEW V AS SELECT N FROM T;\r\n",
      st_FireBird_3x);
  EXPECT_THAT(parsed->Messages(), IsEmpty());
  const std::string text = Generated(parsed->objs);
  // EARLY is older than LATE but reads it, so its computed column is split off and added when both
  // tables exist.
  EXPECT_TRUE(Before(text, "CREATE TABLE LATE", "ALTER TABLE EARLY ADD N COMPUTED BY"));
  // The table is written with its plain columns only. M and N are missing here because both need
  // objects that come later.
  EXPECT_TRUE(Before(text, "CREATE TABLE T(A INTEGER,\nCODE DCODE,\nC INTEGER);", "CREATE FUNCTION F_LEN"));
  // N is given POSITION 2 although it ends up third, because M is not there yet. Adding N gives A,
  // CODE, C, N, and the move gives A, N, CODE, C. M is added later and moved to 2, which pushes N
  // to 3: A, M, N, CODE, C.
  EXPECT_TRUE(Before(text, "CREATE PACKAGE PK AS", "ALTER TABLE T ADD N COMPUTED BY (PK.HALF(A));\n"
                                                    "ALTER TABLE T ALTER N POSITION 2;"));
  // N needs only the package header and K only the function's stub, so both can be added before
  // any body is written.
  EXPECT_TRUE(Before(text, "ALTER TABLE T ADD N", "ALTER TABLE U ADD K COMPUTED BY (F_LEN(ID));"));
  // M reads U.K, so it is the last of the three. Its POSITION 2 is already the final place, since
  // N then moves up by itself.
  EXPECT_TRUE(Before(text, "ALTER TABLE U ADD K", "ALTER TABLE T ADD M COMPUTED BY ((SELECT MAX(K) FROM U));\n"
                                                  "ALTER TABLE T ALTER M POSITION 2;"));
  // V selects only N, yet it waits until the computed columns as a whole are in place.
  EXPECT_TRUE(Before(text, "ALTER TABLE T ADD M", "CREATE VIEW V"));
  EXPECT_TRUE(Before(text, "CREATE VIEW V", "ALTER FUNCTION F_LEN"));
  // An index's keys are computed when it is made: after the bodies.
  EXPECT_TRUE(Before(text, "ALTER FUNCTION F_LEN", "CREATE INDEX IX_HALF"));
  EXPECT_TRUE(Before(text, "CREATE PACKAGE BODY PK", "CREATE INDEX IX_HALF"));
  // The check calls F_LEN, so it is kept out of CREATE TABLE T and added as a constraint near the
  // end.
  EXPECT_TRUE(Before(text, "CREATE PACKAGE BODY PK", "CHECK (F_LEN(CODE) < 5)"));
  // A domain's check that calls a routine is added after the bodies.
  EXPECT_NE(text.find("CREATE DOMAIN DSHORT AS VARCHAR(10) NOT NULL COLLATE UNICODE;"), std::string::npos) << text;
  // Domains come before the tables, and F_LEN needs a table, so the check cannot be part of CREATE
  // DOMAIN. NOT NULL and COLLATE call nothing and stay there, with the check cut out from between
  // them.
  EXPECT_TRUE(Before(text, "ALTER FUNCTION F_LEN", "ALTER DOMAIN DSHORT ADD CHECK (F_LEN(VALUE) < 3);"));
}

// The model follows only what is certain from the script's text: a plain literal that the block
// runs unconditionally.
TEST(ModelChanges, ABlockChangesTheSchemaWithTheTextsItRunsWhateverHappens) {
  // T is dropped by a lowercase text, which finds it because unquoted names are folded to
  // uppercase. One DROP of U stands under an IF and the other is joined from two strings, so
  // neither is applied. The INSERT with a parameter changes no schema and must pass without a
  // message.
  const auto parsed = ParseScript(
      "CREATE TABLE T (A INTEGER);\r\n"
      "CREATE TABLE U (B INTEGER);\r\n"
      "SET TERM ^ ;\r\n"
      "EXECUTE BLOCK AS\r\n"
      "DECLARE N INTEGER = 0;\r\n"
      "BEGIN\r\n"
      "  EXECUTE STATEMENT 'drop table t';\r\n"
      "  IF (N = 1) THEN EXECUTE STATEMENT 'DROP TABLE U';\r\n"
      "  EXECUTE STATEMENT 'CREATE TABLE W (C VARCHAR(5))';\r\n"
      "  EXECUTE STATEMENT 'DROP TABLE ' || 'U';\r\n"
      "  IN AUTONOMOUS TRANSACTION DO\r\n"
      "    EXECUTE STATEMENT ('INSERT INTO W VALUES (?)') ('x') WITH AUTONOMOUS TRANSACTION;\r\n"
      "END^\r\n"
      "SET TERM ; ^\r\n",
      st_FireBird_3x);
  EXPECT_THAT(parsed->Messages(), IsEmpty());
  EXPECT_EQ(parsed->objs.FindTable("T"), nullptr);
  EXPECT_NE(parsed->objs.FindTable("U"), nullptr);  // only perhaps dropped, or by a text made at run time
  ASSERT_NE(parsed->objs.FindTable("W"), nullptr);
  // The table exists only through a text inside the block, and it is modelled as fully as one
  // created by the script itself.
  EXPECT_EQ(parsed->objs.FindTable("W")->GetCreateDDL(), "CREATE TABLE W(C VARCHAR(5))");
  // The three are the two CREATE TABLE statements and the block. SET TERM is not counted, nor are
  // the texts that the block executes.
  EXPECT_EQ(parsed->Statements().size(), 3u);  // the block is one statement of the script
}

}  // namespace
}  // namespace vantrel::sqlengine
