// Opening package files from the desktop: the program registers the file type
// and its desktop entry for the user running it, and the freedesktop tools
// (xdg-mime, desktop-file-validate) then give *.qvr to the updater.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/desktop_association.h"
#include "common/support/child_process.h"
#include "common/support/temp_folder.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::ChildResult;
using testing::ReadFileBytes;
using testing::TempFolder;
using testing::WriteFileBytes;

// Both desktop home folders lie in the test's own folder, so what one Run registers is read back
// by the next Run of the same test and stays apart from the real user's associations.
class DesktopAssociationTest : public ::testing::Test {
 protected:
  // Runs `command` with the scratch desktop folders; the system's MIME
  // database stays visible, as on a real desktop.
  ChildResult Run(const std::vector<std::string>& command) const {
    return testing::RunChild(command, folder.path(),
                             {"XDG_DATA_HOME=" + DataHome(), "XDG_CONFIG_HOME=" + ConfigHome(),
                              "XDG_DATA_DIRS=/usr/share", "XDG_CURRENT_DESKTOP=", "DISPLAY=", "WAYLAND_DISPLAY=",
                              "VANTREL_REGISTRY=" + (folder / "registry.reg").string(), "VANTREL_UI=console"},
                             std::chrono::seconds(60));
  }
  // Strips trailing newlines and blanks, since the tools end their answer with a newline; blanks
  // at the front stay, and text of nothing else becomes empty.
  static std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
  }
  std::string DataHome() const { return (folder / "data").string(); }
  std::string ConfigHome() const { return (folder / "config").string(); }
  std::string Entry() const { return DataHome() + "/applications/vantrel.desktop"; }

  TempFolder folder;
};

// Registers once, then asks the tools in the order a desktop would: file to MIME type, MIME type
// to entry, and last whether the entry itself is valid.
TEST_F(DesktopAssociationTest, RegOnlyMakesPackageFilesOpenWithTheUpdater) {
  // A program folder whose name needs quoting in the Exec line.
  const std::string program_dir = (folder / "my $programs").string();
  fs::create_directories(program_dir);
  const std::string program = program_dir + "/vantrel";
  fs::copy_file(VANTREL_PROGRAM_PATH, program);
  WriteFileBytes(folder / "update.qvr", "7z");

  ASSERT_EQ(Run({program, "regonly"}).status, 0);
  EXPECT_EQ(Trimmed(Run({"xdg-mime", "query", "filetype", (folder / "update.qvr").string()}).output),
            kPackageMimeType);
  EXPECT_EQ(Trimmed(Run({"xdg-mime", "query", "default", kPackageMimeType}).output), kDesktopEntryName);
  const ChildResult valid = Run({"desktop-file-validate", Entry()});
  EXPECT_EQ(valid.status, 0) << valid.output;
  // The path is cut at its first "$" to put two backslashes there, so the file holds my
  // \\$programs. Reading the entry's string value turns the two into one, and the quoting rules of
  // Exec then turn \$ into a plain "$". A temp folder with a "$" in its own path would move the
  // cut.
  EXPECT_NE(ReadFileBytes(Entry()).find("Exec=\"" + program_dir.substr(0, program_dir.find('$')) + "\\\\$programs/vantrel\" %f\n"),
            std::string::npos)
      << ReadFileBytes(Entry());
}

// The user's choice is written before the program runs, so registering must leave it in place
// while still writing the program's own entry.
TEST_F(DesktopAssociationTest, AChosenDefaultStaysAndAMovedProgramIsFollowed) {
  WriteFileBytes(ConfigHome() + "/mimeapps.list",
                 std::string("[Default Applications]\n") + kPackageMimeType + "=other.desktop;\n");
  // The chosen entry has to exist, because a default whose desktop file is missing may be passed
  // over.
  WriteFileBytes(DataHome() + "/applications/other.desktop",
                 "[Desktop Entry]\nType=Application\nName=Other\nExec=true %f\n");
  const std::string first = (folder / "a" / "vantrel").string();
  fs::create_directories(folder / "a");
  fs::copy_file(VANTREL_PROGRAM_PATH, first);
  ASSERT_EQ(Run({first, "regonly"}).status, 0);
  EXPECT_EQ(Trimmed(Run({"xdg-mime", "query", "default", kPackageMimeType}).output), "other.desktop");
  EXPECT_EQ(ReadFileBytes(Entry()), DesktopEntryFor(first));

  const std::string second = (folder / "b" / "vantrel").string();
  fs::create_directories(folder / "b");
  fs::copy_file(VANTREL_PROGRAM_PATH, second);
  // Same data home, other program path: the entry from the first run must be replaced, not kept
  // because it is already there.
  ASSERT_EQ(Run({second, "regonly"}).status, 0);
  EXPECT_EQ(ReadFileBytes(Entry()), DesktopEntryFor(second));
}

TEST(DesktopPlaces, FollowTheBaseDirectoryRules) {
  // Other tests of this process see the environment as it was.
  struct Restore {
    // nullopt marks a variable that was unset, as opposed to one set to empty. The values are
    // copied because setenv may invalidate what getenv returned.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    Restore() {
      for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS"}) {
        const char* value = std::getenv(name);
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      }
    }
    ~Restore() {
      for (const auto& [name, value] : saved) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
  } restore;
  setenv("HOME", "/home/u", 1);
  setenv("XDG_DATA_HOME", "relative/data", 1);
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  setenv("XDG_DATA_DIRS", "/a::b:/c", 1);
  const DesktopPlaces places = DesktopPlacesFromEnvironment();
  // A relative XDG_DATA_HOME is ignored, which leaves the default below HOME.
  EXPECT_EQ(places.data_home, "/home/u/.local/share");
  EXPECT_EQ(places.config_home, "/cfg");
  // "/a::b:/c" splits into "/a", "", "b" and "/c"; the empty and the relative part are dropped and
  // the order is kept.
  EXPECT_EQ(places.data_dirs, (std::vector<std::string>{"/a", "/c"}));
  unsetenv("XDG_DATA_DIRS");
  EXPECT_EQ(DesktopPlacesFromEnvironment().data_dirs, (std::vector<std::string>{"/usr/local/share", "/usr/share"}));
}

}  // namespace
}  // namespace vantrel
