/*
 * Starts the built program as a child process and checks the file association it registers for
 * .qvr, and how a run without a display reports its failure. The child and the fixture share a
 * registry file in a temporary folder, whose path reaches the child through its environment. A
 * test seeds that file or the settings file first, then calls Run, and only afterwards reads the
 * registry, the output or the requests the vendor server received.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/net/vendor_server.h"
#include "common/support/child_process.h"
#include "common/support/temp_folder.h"
#include "platform/registry_store.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

using testing::ChildResult;
using testing::TempFolder;
using testing::VendorServer;

constexpr RootKey kClasses = RootKey::ClassesRoot;

class ProgramEntryTest : public ::testing::Test {
 protected:
  // Runs the program without a display; `ui` is the value of VANTREL_UI ("" for none).
  ChildResult Run(std::vector<std::string> arguments, const std::string& ui = "console") {
    arguments.insert(arguments.begin(), VANTREL_PROGRAM_PATH);
    // Both display variables are emptied so that the desktop of whoever runs the tests is not
    // used. The time limit turns a program waiting on a window into timed_out instead of a hanging
    // test. The fixture does not create vantrel.conf; a test that needs settings writes it before
    // calling Run.
    return testing::RunChild(arguments, folder.path(),
                             {"VANTREL_REGISTRY=" + registry_path.string(),
                              "VANTREL_CONFIG=" + (folder / "vantrel.conf").string(), "VANTREL_UI=" + ui,
                              "DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=offscreen"},
                             std::chrono::seconds(30));
  }

  // An absent value reads as "<missing>", which keeps it distinct from an empty one and shows up
  // plainly in a failed comparison. An empty name means the key's default value.
  std::string Read(const std::string& key, const std::string& name = "") const {
    return registry.ReadString(kClasses, key, name).value_or("<missing>");
  }

  // The values in the store, counted from its text: one line each.
  int ValueCount() const {
    int count = 0;
    // Named values start with a quote and default values with @, so key headers and blank lines
    // are not counted.
    for (const std::string& line : Lines(testing::ReadFileBytes(registry_path)))
      if (!line.empty() && (line[0] == '"' || line[0] == '@')) ++count;
    return count;
  }

  // Splits at newlines, keeping empty lines inside the text but adding none after a final newline:
  // "a\n\nb\n" gives "a", "" and "b". A last line without a newline is still returned.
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

  // The order of these members matters: registry_path is built from folder, and registry from
  // registry_path. Destruction runs backwards, so the folder outlives the store.
  TempFolder folder;
  std::filesystem::path registry_path = folder / "registry.reg";
  RegistryStore registry{registry_path.string()};
  // Resolved to its canonical form because the open command is expected to hold that path, even if
  // the program was started through a symbolic link.
  const std::string program = std::filesystem::canonical(VANTREL_PROGRAM_PATH).string();
};

TEST_F(ProgramEntryTest, RegOnlyWritesTheSixEntriesAndEndsWithoutAWindow) {
  // The window host is asked for: a window or a box would keep the program waiting.
  const ChildResult result = Run({"/RegOnly"}, "gui");
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "");

  EXPECT_EQ(Read(".qvr"), "Quillmark.Vantrel");
  EXPECT_EQ(Read("Quillmark.Vantrel"), "Quillmark Vantrel File");
  EXPECT_EQ(registry.ReadDword(kClasses, "Quillmark.Vantrel", "BrowserFlags"), 8u);
  EXPECT_EQ(registry.ReadDword(kClasses, "Quillmark.Vantrel", "EditFlags"), 0u);
  EXPECT_EQ(Read("Quillmark.Vantrel\\shell"), "open");
  EXPECT_EQ(Read("Quillmark.Vantrel\\shell\\open\\command"), "\"" + program + "\" %s");
  // The six values read above are therefore the whole store; an extra entry would fail here.
  EXPECT_EQ(ValueCount(), 6);
}

// Here the extension's ProgID has an open command, which is what makes the program keep its hands
// off. Comparing the file's bytes also catches a rewrite that leaves the values equal. The switch
// works without a prefix, and the package named after it, which does not exist, does not make the
// run fail.
TEST_F(ProgramEntryTest, AnAssociationWithAnotherProgramIsLeftAlone) {
  ASSERT_TRUE(registry.WriteString(kClasses, ".qvr", "", "Other.Package"));
  ASSERT_TRUE(registry.WriteString(kClasses, "Other.Package\\shell\\open\\command", "",
                                   "\"/usr/bin/other\" \"%1\""));
  const std::string before = testing::ReadFileBytes(registry_path);

  const ChildResult result = Run({"regonly", "package.qvr"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(testing::ReadFileBytes(registry_path), before);
  EXPECT_FALSE(registry.KeyExists(kClasses, "Quillmark.Vantrel"));
}

// The ProgID has a shell key but no open command, so it does not count as another program's
// association. Of the two seeded values, the one under .qvr is overwritten and the other stays,
// which gives 2 - 1 + 6 = 7.
TEST_F(ProgramEntryTest, AProgIdWithoutAnOpenCommandGetsAllSixEntriesRewritten) {
  ASSERT_TRUE(registry.WriteString(kClasses, ".qvr", "", "Stale.Package"));
  ASSERT_TRUE(registry.WriteString(kClasses, "Stale.Package\\shell", "", "edit"));

  const ChildResult result = Run({"-REGONLY"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(Read(".qvr"), "Quillmark.Vantrel");
  EXPECT_EQ(Read("Quillmark.Vantrel\\shell\\open\\command"), "\"" + program + "\" %s");
  EXPECT_EQ(ValueCount(), 7);  // the six, and the stale ProgID's own value
}

// With two dashes the argument is not taken as the switch, so the program registers the file type
// and then goes on to a run. The fixture sets up no installation, so that run ends with status 1.
TEST_F(ProgramEntryTest, WithoutADisplayARunReportsOnTheConsoleAndToTheLogEndpoint) {
  VendorServer vendor;
  testing::WriteFileBytes(folder / "vantrel.conf", "[Settings]\nLogEndpoint=" + vendor.LogEndpoint() + "\n");
  // No switch: registration, then a run. No VANTREL_UI and no display: the console.
  const ChildResult result = Run({"--regonly"}, "");
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(Read(".qvr"), "Quillmark.Vantrel");

  // The failure report of the installation discovery: caption, one error box, end.
  const std::vector<std::string> lines = Lines(result.output);
  ASSERT_EQ(lines.size(), 3u) << result.output;
  EXPECT_EQ(lines[0], "Възникнали са грешки при актуализирането");
  // Only the start of the box is compared, since rfind at position 0 is a prefix test; the message
  // after it may vary.
  EXPECT_EQ(lines[1].rfind("[Грешка] ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2], "Актуализирането е завършено");

  const auto requests = vendor.LogRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].user_agent, "Vantrel");
  EXPECT_EQ(requests[0].query_value.rfind("update failed err:", 0), 0u);
}

}  // namespace
}  // namespace vantrel
