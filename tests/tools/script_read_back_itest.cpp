// What the tool writes it reads back, and it reads the forms real Firebird 3
// schemas use as isql-fb reads them: each checked against isql-fb on the
// local server.
#include "script_tool.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/platform/firebird_fixture.h"
#include "common/platform/isql_tool.h"
#include "common/support/scoped_environment.h"
#include "common/support/temp_folder.h"

namespace vantrel {
namespace {

using testing::WriteFileBytes;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome Tool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunScriptTool(args, out, err);
  return {status, out.str(), err.str()};
}

// A script in a folder of its own, and the WIN1251 database isql-fb builds
// with it; the tool reaches the database with the test password.
struct BuiltByIsql {
  explicit BuiltByIsql(const std::string& text) : script((folder / "script.sql").string()) {
    WriteFileBytes(script, text);
    EXPECT_EQ(testing::RunIsql(database.Connection(), script), "");
  }
  // `text` written beside the script; answers its path.
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = (folder / name).string();
    WriteFileBytes(path, text);
    return path;
  }

  testing::ScopedEnvironment password{"ISC_PASSWORD", testing::TestPassword()};
  testing::TempFolder folder;
  std::string script;
  testing::TempDatabase database{"by_isql"};
};

// A schema whose stored texts end in line comments, as real ones do: the
// server keeps "DEFAULT 0 -- note", "(ID * 2) -- note", "= 5 -- note" and
// a body's or a view's comment after its last word. Cyrillic in WIN1251,
// which the tool reads from the database through a WIN1251 connection.
constexpr char kCommented[] =
    "CREATE DOMAIN D_QTY AS INTEGER DEFAULT 1 -- \xEF\xEE \xF3\xEC\xEE\xEB\xF7\xE0\xED\xE8\xFE\n"
    "  NOT NULL\n"
    "  CHECK (VALUE > 0) -- \xE1\xEE\xEB\xFC\xF8\xE5 \xED\xF3\xEB\xFF\n"
    ";\n"
    "CREATE DOMAIN D_NAME AS VARCHAR(20) CHARACTER SET WIN1251 DEFAULT '\xF2\xEE\xE2\xE0\xF0' -- \xE8\xEC\xFF\n"
    "  COLLATE PXW_CYRL;\n"
    "CREATE TABLE GOODS (\n"
    "  ID INTEGER DEFAULT 0 -- \xEA\xEE\xE4\n"
    "  , NAME VARCHAR(20) DEFAULT '\xF2\xEE\xE2\xE0\xF0' -- \xE8\xEC\xFF\n"
    "  , QTY D_QTY\n"
    "  , TOTAL COMPUTED BY (ID * 2) -- \xE2\xE4\xE2\xEE\xE5\n"
    "  , FLAGS BIGINT DEFAULT 0xF0000000 -- flags\n"
    "  , CONSTRAINT GOODS_CK CHECK (ID >= 0) -- \xE7\xED\xE0\xEA\n"
    ");\n"
    "CREATE INDEX GOODS_NEXT ON GOODS COMPUTED BY (ID + 1) -- \xF1\xEB\xE5\xE4\xF3\xFE\xF9\xE8\xE9\n"
    ";\n"
    "CREATE VIEW GOODS_V AS SELECT ID, NAME FROM GOODS -- \xE2\xF1\xE5\n"
    ";\n"
    "SET TERM ^;\n"
    "CREATE PROCEDURE P_PRICE (ID INTEGER, RATE INTEGER = 5 -- \xF1\xF2\xE0\xE2\xEA\xE0\n"
    "  , EXTRA INTEGER = 0 -- \xED\xE0\xE4\xE1\xE0\xE2\xEA\xE0\n"
    ") RETURNS (PRICE INTEGER -- \xF6\xE5\xED\xE0\n"
    ") AS\n"
    "BEGIN\n"
    "  PRICE = ID * RATE + EXTRA; -- \xF3\xEC\xED\xEE\xE6\xE5\xED\xE8\xE5\n"
    "  SUSPEND;\n"
    "END -- \xEA\xEE\xED\xE5\xF6\n"
    "^\n"
    "CREATE FUNCTION F_NEXT (X INTEGER = 1 -- \xF8\xE0\xE3\n"
    ") RETURNS INTEGER AS\n"
    "BEGIN\n"
    "  RETURN X + 1;\n"
    "END -- \xEA\xEE\xED\xE5\xF6\n"
    "^\n"
    "CREATE TRIGGER GOODS_BI FOR GOODS BEFORE INSERT AS\n"
    "BEGIN\n"
    "  NEW.ID = COALESCE(NEW.ID, 0);\n"
    "END -- \xEA\xEE\xED\xE5\xF6\n"
    "^\n"
    "SET TERM ;^\n";

TEST(ScriptReadBack, TextsThatEndInLineCommentsReadBackFromADatabase) {
  const BuiltByIsql original(kCommented);
  const Outcome generated = Tool({"--generate", "--no-database", "--charset", "WIN1251", "-d", original.database.Connection()});
  ASSERT_EQ(generated.status, 0) << generated.err;
  // The database and what --generate -d wrote of it, and the script that made it, compare equal.
  const std::string generated_script = original.Write("generated.sql", generated.out);
  for (const std::string& other : {generated_script, original.script}) {
    const Outcome compared = Tool({"--compare", "--charset", "WIN1251", "-d", original.database.Connection(), other});
    EXPECT_EQ(compared.status, 0) << other << ": " << compared.err;
    EXPECT_EQ(compared.out, "") << other;
  }
  // isql-fb builds from the generated script a database that compares equal too.
  testing::TempDatabase copy("copy");
  ASSERT_EQ(testing::RunIsql(copy.Connection(), generated_script), "") << generated.out;
  const Outcome copied = Tool({"--compare", "--charset", "WIN1251", "-d", copy.Connection(), original.script});
  EXPECT_EQ(copied.status, 0) << copied.err;
  EXPECT_EQ(copied.out, "");
}

// Forms of Firebird 3 schemas: hexadecimal and binary literals, computed
// columns without a type, DESC as a name, comments on a package routine's
// parameters, SET TERM to the terminator in force.
constexpr char kForms[] =
    "CREATE TABLE H (A BIGINT DEFAULT 0xF0000000, B VARCHAR(4) CHARACTER SET OCTETS DEFAULT x'ABCD',\n"
    "  DESC INTEGER, COL2 GENERATED ALWAYS AS (A + 1), COL3 COMPUTED BY (A * 2));\n"
    "CREATE DESC INDEX H_DESC ON H (DESC);\n"
    "INSERT INTO H (A, DESC) VALUES (0x10, 1);\n"
    "INSERT INTO H (A, B) VALUES (0X7FFFFFFFFFFFFFFF, X'0a0b');\n"
    "SET TERM ^;\n"
    "CREATE PACKAGE PKG AS BEGIN PROCEDURE PROC (PARAM INTEGER); FUNCTION FN (ARG INTEGER) RETURNS INTEGER; END^\n"
    "CREATE PACKAGE BODY PKG AS BEGIN\n"
    "  PROCEDURE PROC (PARAM INTEGER) AS BEGIN END\n"
    "  FUNCTION FN (ARG INTEGER) RETURNS INTEGER AS BEGIN RETURN ARG; END\n"
    "END^\n"
    "SET TERM ^;\n"
    "CREATE TABLE JOB (JOB_CODE VARCHAR(5), LANGUAGE_REQ VARCHAR(15) [1:5]);\n"
    "SET TERM ^;\n"
    "CREATE PROCEDURE LANGS RETURNS (L VARCHAR(15)) AS\n"
    "DECLARE VARIABLE I INTEGER;\n"
    "BEGIN\n"
    "  I = 1;\n"
    "  WHILE (I <= 5) DO BEGIN\n"
    "    SELECT LANGUAGE_REQ[:I] FROM JOB WHERE JOB_CODE = 'X' INTO :L;\n"
    "    SUSPEND;\n"
    "    I = I + 1;\n"
    "  END\n"
    "END^\n"
    "SET TERM ;^\n";

constexpr char kPackageParameterComments[] =
    "COMMENT ON PROCEDURE PARAMETER PKG.PROC.PARAM IS '\xEF\xE0\xF0\xE0\xEC\xE5\xF2\xF0';\n"
    "COMMENT ON FUNCTION PARAMETER PKG.FN.ARG IS '\xE0\xF0\xE3\xF3\xEC\xE5\xED\xF2';\n";

TEST(ScriptReadBack, Firebird3FormsRunAsUnderIsql) {
  const BuiltByIsql by_isql(std::string(kForms) + kPackageParameterComments);
  // --check and the run read the script with Firebird 3's words unless told otherwise.
  const Outcome checked = Tool({"--check", "-q", by_isql.script});
  EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
  testing::TempDatabase by_tool("by_tool");
  const Outcome run = Tool({"-q", "--charset", "WIN1251", "-d", by_tool.Connection(), by_isql.script});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(testing::SchemaExtract(by_tool.Connection()), testing::SchemaExtract(by_isql.database.Connection()));
  const char* rows = "SELECT A || ':' || COALESCE(B, '') AS V FROM H ORDER BY A";
  EXPECT_EQ(testing::QueryTexts(by_tool.Connection(), rows, "V"),
            testing::QueryTexts(by_isql.database.Connection(), rows, "V"));
}

TEST(ScriptReadBack, GenerateAndCompareReadAFirebird3ScriptByDefault) {
  const BuiltByIsql original(kForms);
  // No --server-version: the same words as --check and a run.
  const Outcome generated = Tool({"--generate", "--no-database", "--field-charsets", original.script});
  ASSERT_EQ(generated.status, 0) << generated.err;
  const std::string generated_script = original.Write("generated.sql", generated.out);
  testing::TempDatabase copy("copy");
  ASSERT_EQ(testing::RunIsql(copy.Connection(), generated_script), "") << generated.out;
  EXPECT_EQ(testing::SchemaExtract(copy.Connection()), testing::SchemaExtract(original.database.Connection()))
      << generated.out;

  const Outcome same = Tool({"--compare", original.script, original.script});
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.out, "");
  const Outcome live = Tool({"--compare", "-d", original.database.Connection(), original.script});
  EXPECT_EQ(live.status, 0) << live.err;
  EXPECT_EQ(live.out, "");
}

}  // namespace
}  // namespace vantrel
