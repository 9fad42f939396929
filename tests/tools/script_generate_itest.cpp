// The generated creation script, run by the server's own tool on a fresh
// database, builds the same schema as the script it was generated from.
#include "script_generate.h"

#include <gtest/gtest.h>

#include <filesystem>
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

// The path is built from the compile-time VANTREL_TEST_SOURCE_DIR, so the script is found whatever
// directory the test runs in.
std::string SchemaScript(const std::string& name) {
  return testing::ReadFileBytes(std::filesystem::path(VANTREL_TEST_SOURCE_DIR) / "tools" / "scripts" / name);
}

// The tool's output; a failure shows what it said.
std::string Generate(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning void;
  // after a failure the caller goes on with whatever reached out.
  EXPECT_EQ(RunScriptWriter(args, out, err), 0) << err.str();
  return out.str();
}

TEST(ScriptGenerate, RecreatesEveryKindOfObject) {
  testing::TempFolder folder;
  const std::string source = SchemaScript("every_kind.sql");
  const std::string script = (folder / "every_kind.sql").string();
  WriteFileBytes(script, source);
  testing::TempDatabase original("original");
  // RunIsql gives back what the tool printed, so an empty string means that every statement ran
  // without a message. The rest compares against this database, hence ASSERT.
  ASSERT_EQ(testing::RunIsql(original.Connection(), script), "");

  // The generated script will run inside a TempDatabase that already exists, so it must not bring
  // a CREATE DATABASE of its own.
  const std::string generated = Generate({"--generate", "--no-database", script});
  EXPECT_EQ(generated.find("CREATE DATABASE"), std::string::npos);
  WriteFileBytes(folder / "generated.sql", generated);
  testing::TempDatabase copy("copy");
  ASSERT_EQ(testing::RunIsql(copy.Connection(), (folder / "generated.sql").string()), "") << generated;

  const std::string extract = testing::SchemaExtract(original.Connection());
  // Two extracts that both lack the schema would also be equal; finding a known trigger first
  // shows that the comparison below has content.
  EXPECT_NE(extract.find("CREATE TRIGGER ORDERS_BI"), std::string::npos);
  EXPECT_EQ(testing::SchemaExtract(copy.Connection()), extract);

  // The same from the database itself, read back from its system tables.
  const testing::ScopedEnvironment password("ISC_PASSWORD", testing::TestPassword());
  // The arguments carry no password; the client takes it from ISC_PASSWORD, set just above.
  const std::string read_back = Generate({"--generate", "--no-database", "-d", original.Connection()});
  WriteFileBytes(folder / "read_back.sql", read_back);
  testing::TempDatabase second_copy("second_copy");
  ASSERT_EQ(testing::RunIsql(second_copy.Connection(), (folder / "read_back.sql").string()), "") << read_back;
  EXPECT_EQ(testing::SchemaExtract(second_copy.Connection()), extract);
}

TEST(ScriptGenerate, HeaderCreatesTheDatabaseWithoutAPassword) {
  testing::TempFolder folder;
  // The server creates the database files itself, and it may run under another account than the
  // test, so the folder is opened to everyone.
  std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
  const std::string first = (folder / "first.fdb").string();
  const std::string second = (folder / "second.fdb").string();
  const std::string script = (folder / "created.sql").string();
  WriteFileBytes(script, "SET SQL DIALECT 3;\r\nCREATE DATABASE '127.0.0.1:" + first + "' USER 'SYSDBA' PASSWORD '" +
                             testing::TestPassword() +
                             "' PAGE_SIZE 16384 DEFAULT CHARACTER SET WIN1251;\r\n"
                             "CREATE TABLE T (A INTEGER, B VARCHAR(10));\r\n");
  ASSERT_EQ(testing::RunIsql("", script), "");

  std::string generated = Generate({"--generate", "--no-names", script});
  EXPECT_EQ(generated.find("PASSWORD"), std::string::npos) << generated;
  EXPECT_EQ(generated.find("SET NAMES"), std::string::npos) << generated;
  // Only the file path changes, so the second run creates a new database beside the first. The
  // count is the old path's length, so the longer second.fdb fits; if the path were not in the
  // script, find would give npos and replace would throw.
  generated.replace(generated.find(first), first.size(), second);
  WriteFileBytes(folder / "generated.sql", generated);
  ASSERT_EQ(testing::RunIsql("", (folder / "generated.sql").string()), "") << generated;

  const std::string extract = testing::SchemaExtract("127.0.0.1:" + first);
  // The extract includes the database's own attributes, so the equality below covers page size and
  // character set as well as the table.
  EXPECT_NE(extract.find("PAGE_SIZE 16384 DEFAULT CHARACTER SET WIN1251"), std::string::npos) << extract;
  EXPECT_EQ(testing::SchemaExtract("127.0.0.1:" + second), extract);
  // No TempDatabase owns these two, so the test drops them itself, while their folder still
  // exists.
  testing::DropDatabase("127.0.0.1:" + first);
  testing::DropDatabase("127.0.0.1:" + second);
}

TEST(ScriptGenerate, ParseErrorsWriteNothing) {
  testing::TempFolder folder;
  WriteFileBytes(folder / "bad.sql", "CREATE TABLE T (A INTEGER;\r\n");
  std::ostringstream out, err;
  // The parenthesis of CREATE TABLE is never closed. A script that does not parse gives 1, with
  // the file name and line in err and nothing in out.
  EXPECT_EQ(RunScriptWriter({"--generate", (folder / "bad.sql").string()}, out, err), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("bad.sql:1:"), std::string::npos) << err.str();
  // Exit code 2 stands apart from the parse error's 1. The streams still hold the earlier text, so
  // only the code is checked from here on.
  EXPECT_EQ(RunScriptWriter({"--generate", (folder / "missing.sql").string()}, out, err), 2);
  // The file is the one that fails to parse with 1, so getting 2 shows that the bad option value
  // is what decides.
  EXPECT_EQ(RunScriptWriter({"--generate", "--descriptions", "loud", (folder / "bad.sql").string()}, out, err), 2);
}

}  // namespace
}  // namespace vantrel
