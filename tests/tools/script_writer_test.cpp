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
  EXPECT_EQ(Write({"--generate", (folder / "generated.sql").string()}), generated);
  EXPECT_EQ(Write({"--compare", source, (folder / "generated.sql").string()}), "");
  EXPECT_EQ(Write({"--compare", (folder / "generated.sql").string(), source}), "");
}

TEST(ScriptWriter, WrongUsageIsStatusTwo) {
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
  };
  for (const auto& args : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(RunScriptWriter(args, out, err), 2) << args.size();
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("usage: vantrel_script --compare"), std::string::npos);
  }
}

}  // namespace
}  // namespace vantrel
