#include <gtest/gtest.h>

#include <filesystem>

#include "common/loopback_http_server.h"
#include "common/program_runner.h"
#include "common/temp_folder.h"
#include "platform/registry_store.h"
#include "support/text_codec.h"

namespace vantrel {
namespace {

using testing::LoopbackHttpServer;
using testing::ProgramResult;
using testing::RunProgram;
using testing::TempFolder;

constexpr RootKey kClasses = RootKey::ClassesRoot;

class ProgramEntryTest : public ::testing::Test {
 protected:
  ProgramResult Run(const std::vector<std::string>& arguments, const char* ui = "console") {
    return RunProgram(arguments, {{"VANTREL_REGISTRY", registry_path.string()},
                                  {"VANTREL_CONFIG", (folder / "vantrel.conf").string()},
                                  {"VANTREL_UI", ui ? std::optional<std::string>(ui) : std::nullopt},
                                  {"DISPLAY", std::nullopt},
                                  {"WAYLAND_DISPLAY", std::nullopt},
                                  {"QT_QPA_PLATFORM", "offscreen"}});
  }

  std::string Read(const std::string& key, const std::string& name = "") const {
    return registry.ReadString(kClasses, key, name).value_or("<missing>");
  }

  // The values in the store, counted from its text: one line each.
  int ValueCount() const {
    int count = 0;
    for (const std::string& line : Lines(testing::ReadFileBytes(registry_path)))
      if (!line.empty() && (line[0] == '"' || line[0] == '@')) ++count;
    return count;
  }

  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }

  TempFolder folder;
  std::filesystem::path registry_path = folder / "registry.reg";
  RegistryStore registry{registry_path.string()};
  const std::string program = std::filesystem::canonical(VANTREL_PROGRAM_PATH).string();
};

TEST_F(ProgramEntryTest, RegOnlyWritesTheSixEntriesAndEndsWithoutAWindow) {
  // The window host is asked for: a window or a box would keep the program waiting.
  const ProgramResult result = Run({"/RegOnly"}, "gui");
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, "");

  EXPECT_EQ(Read(".qvr"), "Quillmark.Vantrel");
  EXPECT_EQ(Read("Quillmark.Vantrel"), "Quillmark Vantrel File");
  EXPECT_EQ(registry.ReadDword(kClasses, "Quillmark.Vantrel", "BrowserFlags"), 8u);
  EXPECT_EQ(registry.ReadDword(kClasses, "Quillmark.Vantrel", "EditFlags"), 0u);
  EXPECT_EQ(Read("Quillmark.Vantrel\\shell"), "open");
  EXPECT_EQ(Read("Quillmark.Vantrel\\shell\\open\\command"), "\"" + program + "\" %s");
  EXPECT_EQ(ValueCount(), 6);
}

TEST_F(ProgramEntryTest, AnAssociationWithAnotherProgramIsLeftAlone) {
  ASSERT_TRUE(registry.WriteString(kClasses, ".qvr", "", "Other.Package"));
  ASSERT_TRUE(registry.WriteString(kClasses, "Other.Package\\shell\\open\\command", "",
                                   "\"/usr/bin/other\" \"%1\""));
  const std::string before = testing::ReadFileBytes(registry_path);

  const ProgramResult result = Run({"regonly", "package.qvr"});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(testing::ReadFileBytes(registry_path), before);
  EXPECT_FALSE(registry.KeyExists(kClasses, "Quillmark.Vantrel"));
}

TEST_F(ProgramEntryTest, AProgIdWithoutAnOpenCommandGetsAllSixEntriesRewritten) {
  ASSERT_TRUE(registry.WriteString(kClasses, ".qvr", "", "Stale.Package"));
  ASSERT_TRUE(registry.WriteString(kClasses, "Stale.Package\\shell", "", "edit"));

  const ProgramResult result = Run({"-REGONLY"});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(Read(".qvr"), "Quillmark.Vantrel");
  EXPECT_EQ(Read("Quillmark.Vantrel\\shell\\open\\command"), "\"" + program + "\" %s");
  EXPECT_EQ(ValueCount(), 7);  // the six, and the stale ProgID's own value
}

TEST_F(ProgramEntryTest, WithoutADisplayARunReportsOnTheConsoleAndToTheLogEndpoint) {
  LoopbackHttpServer log_server;
  testing::WriteFileBytes(folder / "vantrel.conf",
                          "[Settings]\nLogEndpoint=" + log_server.Url() + "/update/logging.php\n");
  // No switch: registration, then a run. No VANTREL_UI and no display: the console.
  const ProgramResult result = Run({"--regonly"}, nullptr);
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(Read(".qvr"), "Quillmark.Vantrel");

  // The failure report of the installation discovery: caption, one error box, end.
  const std::vector<std::string> lines = Lines(result.output);
  ASSERT_EQ(lines.size(), 3u) << result.output;
  EXPECT_EQ(lines[0], "Възникнали са грешки при актуализирането");
  EXPECT_EQ(lines[1].rfind("[Грешка] ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2], "Актуализирането е завършено");

  const auto requests = log_server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].user_agent, "Vantrel");
  EXPECT_EQ(requests[0].params.find("log")->second.rfind("update failed err:", 0), 0u);
}

}  // namespace
}  // namespace vantrel
