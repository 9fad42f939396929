// What the script tool writes reads back as what it was written from.
#include "script_generate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/support/temp_folder.h"

namespace vantrel {
namespace {

// A failed run is reported with its stderr but doesn't stop the test, since gtest's ASSERT macros
// can't be used in a function that returns a value. The caller then goes on with whatever was
// written.
std::string Write(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  EXPECT_EQ(RunScriptWriter(args, out, err), 0) << err.str();
  return out.str();
}

TEST(ScriptWriter, AGeneratedScriptGeneratesItselfAndComparesEqualToItsSource) {
  testing::TempFolder folder;
  const std::string source =
      (std::filesystem::path(VANTREL_TEST_SOURCE_DIR) / "tools" / "scripts" / "every_kind.sql").string();
  const std::string generated = Write({"--generate", source});
  testing::WriteFileBytes(folder / "generated.sql", generated);
  // Generating from generated text must change nothing, down to the last byte.
  EXPECT_EQ(Write({"--generate", (folder / "generated.sql").string()}), generated);
  // Both directions are compared because an object found on one side only is an addition one way
  // and a drop the other.
  EXPECT_EQ(Write({"--compare", source, (folder / "generated.sql").string()}), "");
  EXPECT_EQ(Write({"--compare", (folder / "generated.sql").string(), source}), "");
}

TEST(ScriptWriter, ComparisonMovesOnlyTheColumnsOutOfPlace) {
  struct Case {
    const char* old_columns;
    const char* new_columns;
    const char* script;
  };
  // Each script turns the old table into the new one. ADD puts a column last, so A, C becomes A,
  // C, X and POSITION 2, counted from 1, makes it A, X, C. Swapping A and B takes one move, as A
  // and C keep their order. CHAR(3) to DATE drops the column and adds it again, which also costs
  // it its place. Keep this entry last: the --no-positions check after the loop reuses the files
  // it leaves behind.
  const Case cases[] = {
      {"A INTEGER, B INTEGER, C INTEGER", "A INTEGER, B INTEGER, C INTEGER", ""},
      {"A INTEGER, C INTEGER", "A INTEGER, X INTEGER, C INTEGER",
       "ALTER TABLE T ADD X INTEGER;\r\nALTER TABLE T ALTER X POSITION 2;\r\n"},
      {"A INTEGER, B INTEGER, C INTEGER", "B INTEGER, A INTEGER, C INTEGER", "ALTER TABLE T ALTER B POSITION 1;\r\n"},
      {"A INTEGER, B INTEGER, C INTEGER", "A INTEGER, C INTEGER", "ALTER TABLE T DROP B;\r\n"},
      {"A INTEGER, B CHAR(3), C INTEGER", "A INTEGER, B DATE, C INTEGER",
       "ALTER TABLE T DROP B;\r\nALTER TABLE T ADD B DATE;\r\nALTER TABLE T ALTER B POSITION 2;\r\n"},
  };
  testing::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.new_columns);
    testing::WriteFileBytes(folder / "old.sql", std::string("CREATE TABLE T (") + c.old_columns + ");\n");
    testing::WriteFileBytes(folder / "new.sql", std::string("CREATE TABLE T (") + c.new_columns + ");\n");
    EXPECT_EQ(Write({"--compare", "--allow-drop", (folder / "old.sql").string(), (folder / "new.sql").string()}),
              c.script);
  }
  // Asked to, the comparison leaves the columns where they are.
  EXPECT_EQ(Write({"--compare", "--allow-drop", "--no-positions", (folder / "old.sql").string(),
                   (folder / "new.sql").string()}),
            "ALTER TABLE T DROP B;\r\nALTER TABLE T ADD B DATE;\r\n");
}

TEST(ScriptWriter, ObjectsOfAnAdministrationToolAreKeptOnlyWhenAsked) {
  testing::TempFolder folder;
  const std::string script = (folder / "tool.sql").string();
  testing::WriteFileBytes(script, "CREATE TABLE IBE$LOG (A INTEGER);\nCREATE TABLE T (A INTEGER);\n");
  // The first run must leave the table out silently, still ending with status 0, which Write
  // checks.
  EXPECT_EQ(Write({"--generate", "--no-dialect", script}).find("IBE$LOG"), std::string::npos);
  EXPECT_NE(Write({"--generate", "--no-dialect", "--ibe-objects", script}).find("CREATE TABLE IBE$LOG"),
            std::string::npos);
}

TEST(ScriptWriter, WrongUsageIsStatusTwo) {
  // A comparison needs exactly two sides: two scripts, or a database given with -d and one script.
  // Generation takes a single source, so -d and a script together are refused, and --charset is
  // refused where no database is read.
  const std::vector<std::vector<std::string>> cases = {
      {"--generate"},
      {"--generate", "a.sql", "b.sql"},
      {"--compare", "a.sql"},
      {"--compare", "--generate", "a.sql"},
      {"--generate", "--server-version", "fb9x", "a.sql"},
      {"--generate", "--descriptions"},
      {"--generate", "--frobnicate", "a.sql"},
      {"--generate", "-d", "db.fdb", "a.sql"},
      {"--compare", "-d", "db.fdb"},
      {"--compare", "-d", "db.fdb", "a.sql", "b.sql"},
      {"--compare", "-d", "", "a.sql"},
      {"--compare", "--charset", "UTF8", "a.sql", "b.sql"},
  };
  for (const auto& args : cases) {
    // RunScriptWriter is called directly because Write expects status 0.
    std::ostringstream out, err;
    EXPECT_EQ(RunScriptWriter(args, out, err), 2) << args.size();
    EXPECT_EQ(out.str(), "");
    // None of the named files is created here, so the usage text is what shows that the arguments
    // were refused, not a file that couldn't be opened.
    EXPECT_NE(err.str().find("usage: vantrel_script --compare"), std::string::npos);
  }
}

}  // namespace
}  // namespace vantrel
