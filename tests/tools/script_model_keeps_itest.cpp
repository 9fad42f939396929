// What a database holds comes back whole through the object model, whether
// the model is read from the script that made the database, from its isql-fb
// extract or from the database itself: each generated script, run by isql-fb
// into a fresh database, builds the same schema, and compared with any of
// them the database needs no statement.
#include "script_generate.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/platform/firebird_fixture.h"
#include "common/platform/isql_tool.h"
#include "common/support/scoped_environment.h"
#include "common/support/temp_folder.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

using testing::WriteFileBytes;

// What the database's isql-fb extract gives the model.
enum class FromExtract {
  // The extract serves both as a source for a generated script and as a script to compare with the
  // database.
  Everything,
  // A package's invalid body shows as a remark alone: the extract compares
  // equal with the database, but a script made from it has no such body.
  AllButRemarks,
  // isql-fb writes parameters' comments as COMMENT ON PROCEDURE PARAMETER and
  // FUNCTION PARAMETER, which the grammar does not read yet.
  Nothing,
};

// One scenario, run from start to end in databases of its own. A new scenario needs only another
// element in kCases, as the test below treats them all alike.
struct Case {
  // Goes into the trace of each failure, so it is what tells the cases apart in the test's output.
  const char* what;
  // The text has to survive the conversion to WIN1251, so it can use only characters which that
  // set has; its own SET NAMES tells the server how to read the bytes.
  const char* script;              // in UTF-8 here, run in WIN1251
  // Each is searched for as an exact substring, so case and spacing count: "default 0" stays in
  // lower case because the extract shows the default as the script wrote it.
  std::vector<const char*> shows;  // in the database's extract: what the case is about
  // Cases without a limitation leave this out; the narrower values are for those whose extract
  // loses something.
  FromExtract from_extract = FromExtract::Everything;
};

// The scripts change objects after making them, since the final state is what has to survive. In
// the first case IME repeats its domain's default, which is then dropped, and KOLICINA has a
// default of 0 that its domain gets only later; both must stay the column's own, while CENA has
// none. In the third, P_SUMA trades parameter B for C: the comments on A and S stay, even though S
// becomes BIGINT. In the last, PK_CENI and PK_OTCHET get a new header after their body, which
// leaves it invalid, while PK_NOV gets a new body too.
const Case kCases[] = {
    // Defaults.
    {"a column's own default over a domain without one, or with the same one for a while",
     "SET NAMES WIN1251;\n"
     "CREATE DOMAIN DOM_KOLICINA AS NUMERIC(15,3);\n"
     "CREATE DOMAIN DOM_TEKST AS VARCHAR(40) DEFAULT 'няма';\n"
     "CREATE TABLE STOKA (ID INTEGER NOT NULL, KOLICINA DOM_KOLICINA default 0 NOT NULL,\n"
     "  IME DOM_TEKST DEFAULT 'няма', BELEZHKA DOM_TEKST DEFAULT 'Стока', CENA DOM_KOLICINA);\n"
     "ALTER DOMAIN DOM_TEKST DROP DEFAULT;\n"
     "ALTER DOMAIN DOM_KOLICINA SET DEFAULT 0;\n"
     "COMMENT ON TABLE STOKA IS 'Стоки на склад';\n",
     {"KOLICINA DOM_KOLICINA default 0 NOT NULL", "IME DOM_TEKST DEFAULT 'няма'"}},

    // Grants.
    {"roles granted to users and to their grantor, with and without ADMIN OPTION",
     "SET NAMES WIN1251;\n"
     "CREATE TABLE SKLAD (ID INTEGER, IME VARCHAR(30));\n"
     "CREATE ROLE SKLADOVIK;\nCREATE ROLE SCHETOVODITEL;\n"
     "COMMENT ON ROLE SKLADOVIK IS 'Складовик';\n"
     "GRANT SELECT ON SKLAD TO SKLADOVIK;\n"
     "GRANT SKLADOVIK TO IVAN;\nGRANT SCHETOVODITEL TO PETAR WITH ADMIN OPTION;\n"
     "GRANT SKLADOVIK TO SYSDBA;\nGRANT SCHETOVODITEL TO SYSDBA WITH ADMIN OPTION;\n",
     {"GRANT SKLADOVIK TO SYSDBA;", "GRANT SCHETOVODITEL TO SYSDBA WITH ADMIN OPTION;",
      "GRANT SCHETOVODITEL TO PETAR WITH ADMIN OPTION;"}},

    // Descriptions of objects defined anew in place.
    {"comments on the parameters of routines altered since, where the names stay",
     "SET NAMES WIN1251;\nSET TERM ^ ;\n"
     "CREATE PROCEDURE P_SUMA (A INTEGER, B INTEGER) RETURNS (S INTEGER) AS BEGIN S = A + B; SUSPEND; END^\n"
     "CREATE PROCEDURE P_VHOD (X INTEGER) RETURNS (Y INTEGER) AS BEGIN Y = X; SUSPEND; END^\n"
     "CREATE FUNCTION F_DVE (X INTEGER, Z INTEGER) RETURNS INTEGER AS BEGIN RETURN X * 2; END^\n"
     "CREATE FUNCTION F_TRI (X INTEGER) RETURNS INTEGER AS BEGIN RETURN X * 3; END^\n"
     "SET TERM ; ^\n"
     "COMMENT ON PROCEDURE P_VHOD IS 'Вход и изход';\n"
     "COMMENT ON PARAMETER P_SUMA.A IS 'Първо събираемо';\nCOMMENT ON PARAMETER P_SUMA.B IS 'Второ';\n"
     "COMMENT ON PARAMETER P_SUMA.S IS 'Сума';\nCOMMENT ON PARAMETER P_VHOD.X IS 'Вход';\n"
     "COMMENT ON FUNCTION F_DVE IS 'Удвоява';\nCOMMENT ON FUNCTION F_TRI IS 'Утроява';\n"
     "COMMENT ON PARAMETER F_DVE.X IS 'Число';\nCOMMENT ON PARAMETER F_DVE.Z IS 'Излишно';\n"
     "COMMENT ON PARAMETER F_TRI.X IS 'Число за утрояване';\n"
     "SET TERM ^ ;\n"
     "ALTER PROCEDURE P_SUMA (A INTEGER, C INTEGER) RETURNS (S BIGINT) AS BEGIN S = A + C; SUSPEND; END^\n"
     "CREATE OR ALTER PROCEDURE P_VHOD (X VARCHAR(10)) RETURNS (Y INTEGER) AS BEGIN Y = 1; SUSPEND; END^\n"
     "CREATE OR ALTER FUNCTION F_DVE (X INTEGER) RETURNS INTEGER AS BEGIN RETURN X + X; END^\n"
     "ALTER FUNCTION F_TRI (X INTEGER) RETURNS INTEGER AS BEGIN RETURN X + X + X; END^\n"
     "SET TERM ; ^\n",
     {"PARAMETER P_SUMA.A IS 'Първо събираемо'", "PARAMETER P_SUMA.S IS 'Сума'", "PARAMETER P_VHOD.X IS 'Вход'",
      "PARAMETER F_DVE.X IS 'Число'", "PARAMETER F_TRI.X IS 'Число за утрояване'", "F_DVE IS 'Удвоява'"},
     FromExtract::Nothing},
    {"comments on a view, its columns, a trigger, an exception and a package made again by CREATE OR ALTER",
     "SET NAMES WIN1251;\n"
     "CREATE TABLE T (A INTEGER, B VARCHAR(10));\n"
     "CREATE VIEW V (A, B) AS SELECT A, B FROM T;\n"
     "CREATE EXCEPTION E_LOSHO 'Лошо';\n"
     "SET TERM ^ ;\n"
     "CREATE TRIGGER T_BI FOR T BEFORE INSERT AS BEGIN END^\n"
     "CREATE PACKAGE PK AS BEGIN FUNCTION F RETURNS INTEGER; END^\n"
     "SET TERM ; ^\n"
     "COMMENT ON VIEW V IS 'Изглед';\nCOMMENT ON COLUMN V.A IS 'Колона А';\nCOMMENT ON COLUMN V.B IS 'Колона Б';\n"
     "COMMENT ON TRIGGER T_BI IS 'Преди запис';\nCOMMENT ON EXCEPTION E_LOSHO IS 'Грешка';\n"
     "COMMENT ON PACKAGE PK IS 'Пакет';\n"
     "CREATE OR ALTER VIEW V (A, C) AS SELECT A, B FROM T WHERE A > 0;\n"
     "CREATE OR ALTER EXCEPTION E_LOSHO 'Много лошо';\n"
     "SET TERM ^ ;\n"
     "CREATE OR ALTER TRIGGER T_BI FOR T BEFORE INSERT AS BEGIN NEW.A = 1; END^\n"
     "CREATE OR ALTER PACKAGE PK AS BEGIN FUNCTION G RETURNS INTEGER; END^\n"
     "SET TERM ; ^\n",
     {"V IS 'Изглед'", "V.A IS 'Колона А'", "T_BI IS 'Преди запис'", "PK IS 'Пакет'"}},

    // Collations.
    {"columns and parameters in collations other than their character set's default",
     "SET NAMES WIN1251;\n"
     "CREATE DOMAIN D_IME AS VARCHAR(30) CHARACTER SET WIN1251 COLLATE PXW_CYRL;\n"
     "CREATE TABLE KLIENT (ID INTEGER, IME VARCHAR(40) CHARACTER SET WIN1251 COLLATE PXW_CYRL,\n"
     "  GRAD VARCHAR(20) COLLATE WIN1251_UA, KOD VARCHAR(10) CHARACTER SET UTF8 COLLATE UNICODE_CI,\n"
     "  BELEZHKA VARCHAR(30) DEFAULT 'Няма', OBICHAEN VARCHAR(5) COLLATE WIN1251, A D_IME,\n"
     "  B D_IME COLLATE WIN1251_UA);\n"
     "CREATE INDEX IX_KLIENT_IME ON KLIENT (IME);\n"
     "SET TERM ^ ;\n"
     "CREATE PROCEDURE P_TARSI (IME VARCHAR(40) CHARACTER SET WIN1251 COLLATE PXW_CYRL) RETURNS (ID INTEGER) AS\n"
     "BEGIN FOR SELECT ID FROM KLIENT WHERE IME = :IME INTO :ID DO SUSPEND; END^\n"
     "SET TERM ; ^\n",
     {"IME VARCHAR(40) CHARACTER SET WIN1251 COLLATE PXW_CYRL", "GRAD VARCHAR(20) CHARACTER SET WIN1251 COLLATE WIN1251_UA",
      "KOD VARCHAR(10) CHARACTER SET UTF8 COLLATE UNICODE_CI", "B D_IME COLLATE WIN1251_UA"}},

    // Package bodies.
    {"a package body dropped, and bodies a new header left invalid",
     "SET NAMES WIN1251;\nSET TERM ^ ;\n"
     "CREATE PACKAGE PK_SKLAD AS BEGIN FUNCTION NALICHNOST(ID INTEGER) RETURNS INTEGER; END^\n"
     "CREATE PACKAGE BODY PK_SKLAD AS BEGIN FUNCTION NALICHNOST(ID INTEGER) RETURNS INTEGER AS\n"
     "  BEGIN RETURN 1; END END^\n"
     "CREATE PACKAGE PK_CENI AS BEGIN FUNCTION CENA(ID INTEGER) RETURNS VARCHAR(20); END^\n"
     "CREATE PACKAGE BODY PK_CENI AS BEGIN FUNCTION CENA(ID INTEGER) RETURNS VARCHAR(20) AS\n"
     "  BEGIN RETURN 'Цена'; END END^\n"
     "CREATE PACKAGE PK_OTCHET AS BEGIN FUNCTION REDOVE RETURNS INTEGER; END^\n"
     "CREATE PACKAGE BODY PK_OTCHET AS BEGIN FUNCTION REDOVE RETURNS INTEGER AS BEGIN RETURN 2; END END^\n"
     "CREATE PACKAGE PK_NOV AS BEGIN FUNCTION F RETURNS INTEGER; END^\n"
     "CREATE PACKAGE BODY PK_NOV AS BEGIN FUNCTION F RETURNS INTEGER AS BEGIN RETURN 3; END END^\n"
     "ALTER PACKAGE PK_CENI AS BEGIN FUNCTION CENA(ID INTEGER) RETURNS VARCHAR(20); FUNCTION OTSTAPKA RETURNS INTEGER; "
     "END^\n"
     "CREATE OR ALTER PACKAGE PK_OTCHET AS BEGIN FUNCTION REDOVE RETURNS INTEGER; END^\n"
     "CREATE OR ALTER PACKAGE PK_NOV AS BEGIN FUNCTION F RETURNS INTEGER; END^\n"
     "RECREATE PACKAGE BODY PK_NOV AS BEGIN FUNCTION F RETURNS INTEGER AS BEGIN RETURN 4; END END^\n"
     "SET TERM ; ^\n"
     "COMMENT ON PACKAGE PK_SKLAD IS 'Склад';\nCOMMENT ON PACKAGE PK_CENI IS 'Цени';\n"
     "DROP PACKAGE BODY PK_SKLAD;\n",
     {"Package body: PK_CENI, Owner: SYSDBA, Invalid", "Package body: PK_OTCHET, Owner: SYSDBA, Invalid",
      "RETURN 4"},
     FromExtract::AllButRemarks},
};

// The tool's output; a failure shows what it said.
std::string Written(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  // Not fatal, since the function returns a value; the caller then compares what was written, so
  // one bad run can show as two failures.
  EXPECT_EQ(RunScriptWriter(args, out, err), 0) << err.str();
  return out.str();
}

TEST(ScriptModelKeeps, EachSourceOfTheModelBuildsTheSchemaAgainAndComparesEqual) {
  // Set once for all cases, because every run of the writer with -d reads the database and none of
  // them is given a password.
  const testing::ScopedEnvironment password("ISC_PASSWORD", testing::TestPassword());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder folder;
    const std::string script = (folder / "script.sql").string();
    // Written in the character set that the script declares, as isql-fb passes the bytes on
    // unchanged.
    WriteFileBytes(script, Utf8ToAnsi(c.script));
    testing::TempDatabase original("original");
    // Without the original there is nothing to compare with, so a failure here ends the whole
    // test, later cases included. The checks on the copies use EXPECT and let the remaining
    // sources run.
    ASSERT_EQ(testing::RunIsql(original.Connection(), script), "");
    // The reference for every copy of this case; it is kept in WIN1251 and turned into UTF-8 only
    // for messages and comparisons.
    const std::string extract = testing::SchemaExtract(original.Connection());
    for (const char* shown : c.shows) {
      // Proves that the original really holds what the case is about. Otherwise a feature missing
      // from the original would be missing from the copies too, and the schemas would still match.
      EXPECT_NE(extract.find(Utf8ToAnsi(shown)), std::string::npos) << shown << " in\n" << AnsiToUtf8(extract);
    }
    const std::string extract_file = (folder / "extract.sql").string();
    // A separate extract, saved as a file for the writer to read as input, while the one above is
    // only compared.
    WriteFileBytes(extract_file, testing::ExtractScript(original.Connection()));
    // Used twice: as a source to generate from, and as the database side of each comparison. The
    // connection comes last, so that source.back() names this source in the trace.
    const std::vector<std::string> live = {"--charset", "WIN1251", "-d", original.Connection()};

    std::vector<std::vector<std::string>> sources = {{script}, live};
    // With AllButRemarks the extract is left out here, since a script made from it would lack the
    // invalid body and the copy's schema would differ.
    if (c.from_extract == FromExtract::Everything) sources.push_back({extract_file});
    // Has a name of its own because the comparisons after the loop read it again, while
    // generated.sql is overwritten by the next source that uses it.
    const std::string generated_live = (folder / "generated_live.sql").string();
    for (const std::vector<std::string>& source : sources) {
      SCOPED_TRACE(source.back());
      std::vector<std::string> args = {"--generate", "--no-database", "--server-version", "fb3x"};
      // A source is just the tail of the command line: a single file path, or the options that
      // lead to the database.
      args.insert(args.end(), source.begin(), source.end());
      const std::string generated = Written(args);
      // Compares the argument lists by value, so only the live source is written to
      // generated_live.sql.
      const std::string file = source == live ? generated_live : (folder / "generated.sql").string();
      WriteFileBytes(file, generated);
      // Made afresh for each source, so that no object left by the previous script can hide one
      // that this script lacks.
      testing::TempDatabase copy("copy");
      EXPECT_EQ(testing::RunIsql(copy.Connection(), file), "") << AnsiToUtf8(generated);
      // Both sides are converted so that a difference in Cyrillic text is readable in the failure
      // message.
      EXPECT_EQ(AnsiToUtf8(testing::SchemaExtract(copy.Connection())), AnsiToUtf8(extract)) << AnsiToUtf8(generated);
    }

    // The generated script is compared as well as the original, which shows that the writer's own
    // output reads back as the same model.
    std::vector<std::string> news = {script, generated_live};
    // Looser than the condition for sources: Everything gives three sources and three comparisons,
    // AllButRemarks two and three, Nothing two and two.
    if (c.from_extract != FromExtract::Nothing) news.push_back(extract_file);
    for (const std::string& compared : news) {
      SCOPED_TRACE(compared);
      std::vector<std::string> args = {"--compare"};
      // The order is the database's options first and the script last, as in --compare --charset
      // WIN1251 -d connection script.
      args.insert(args.end(), live.begin(), live.end());
      args.push_back(compared);
      // Empty output means that no statement is needed to bring the two together; Written also
      // checks that the exit code is 0, so a run that failed silently does not pass as equal.
      EXPECT_EQ(AnsiToUtf8(Written(args)), "");
    }
  }
}

}  // namespace
}  // namespace vantrel
