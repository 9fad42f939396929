/*
 * Exercises IniFile on real files: reading and writing keys in memory, saving over an existing
 * file, and refusing what cannot be loaded or saved. Each test gets a temporary folder from the
 * fixture and mostly writes path_ itself, loads it into an IniFile and compares what Read and Keys
 * return.
 */
#include "support/config/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/support/temp_folder.h"
#include "support/files/file_reading.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

class IniFileTest : public ::testing::Test {
 protected:
  // A folder of each test's own: tests of this and other builds run at once.
  void SetUp() override { path_ = (folder_ / "Halvard.ini").string(); }

  std::string Content() const {
    // Binary mode, so the bytes are compared as they were stored.
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Must stay declared before folder_, which refers to the path inside it; members are initialised
  // in the order of their declaration.
  const testing::TempFolder temp_;
  const fs::path& folder_ = temp_.path();
  std::string path_;
};

TEST_F(IniFileTest, NamesCompareWithoutCaseAndKeysKeepTheirOrder) {
  // The stream is a temporary: it is closed at the end of the statement, so the file is complete
  // before Load opens it.
  std::ofstream(path_) << "[Database]\nPath=127.0.0.1:/srv/sys.fdb\n"
                          "[DeleteFiles]\nFileName2=b\nFileName10=c\nFileName1=a\n";
  IniFile ini;
  ASSERT_TRUE(ini.Load(path_));
  EXPECT_EQ(ini.Read("DATABASE", "path"), "127.0.0.1:/srv/sys.fdb");
  EXPECT_EQ(ini.Read("Database", "Missing"), std::nullopt);
  EXPECT_EQ(ini.Read("Nowhere", "Path"), std::nullopt);
  EXPECT_EQ(ini.Keys("deletefiles"), (std::vector<std::string>{"FileName2", "FileName10", "FileName1"}));
  ini.Write("DELETEFILES", "filename2", "B");  // replaces in place
  ini.Write("DeleteFiles", "FileName3", "d");  // new keys go last
  // The replaced key keeps its place and its first spelling, FileName2, although it was written as
  // filename2.
  EXPECT_EQ(ini.Keys("DeleteFiles"), (std::vector<std::string>{"FileName2", "FileName10", "FileName1", "FileName3"}));
  EXPECT_EQ(ini.Read("DeleteFiles", "FILENAME2"), "B");
  EXPECT_TRUE(ini.Keys("Nowhere").empty());
}

TEST_F(IniFileTest, SaveKeepsOtherSectionsAndWindows1251Bytes) {
  const std::string cyrillic = Utf8ToAnsi("Фирма \"Кварц\" ООД");
  std::ofstream(path_, std::ios::binary) << "[Server]\nPort=3050\nTitle=" << cyrillic
                                         << "\n[Database]\nPath=/srv/sys.fdb\n";
  IniFile ini;
  ASSERT_TRUE(ini.Load(path_));
  ini.Write("DeleteFiles", "FileName1", "/opt/qm/" + cyrillic + ".tmp");
  // Set before Save, to a mode that a newly created file would not normally get.
  fs::permissions(path_, fs::perms(0640));
  ASSERT_TRUE(ini.Save(path_));
  EXPECT_EQ(fs::status(path_).permissions(), fs::perms(0640));  // the replaced file's mode stays

  IniFile again;
  ASSERT_TRUE(again.Load(path_));
  EXPECT_EQ(again.Read("Server", "Port"), "3050");
  EXPECT_EQ(again.Read("Server", "Title"), cyrillic);
  EXPECT_EQ(again.Read("Database", "Path"), "/srv/sys.fdb");
  EXPECT_EQ(again.Read("DeleteFiles", "FileName1"), "/opt/qm/" + cyrillic + ".tmp");
  EXPECT_NE(Content().find(cyrillic), std::string::npos);  // stored as the same bytes
  // The settings file is the only entry left, so saving leaves no temporary file behind.
  for (const auto& entry : fs::directory_iterator(folder_)) EXPECT_EQ(entry.path().filename(), "Halvard.ini");
}

TEST_F(IniFileTest, MissingFileAndUnwritablePathReportFailure) {
  IniFile ini;
  EXPECT_FALSE(ini.Load((folder_ / "absent.ini").string()));
  ini.Write("A", "B", "C");
  // Save does not create a missing folder.
  EXPECT_FALSE(ini.Save((folder_ / "no folder" / "x.ini").string()));
  EXPECT_FALSE(fs::exists(folder_ / "no folder"));
}

// Only a regular file of settings size is handed to the INI parser: a folder
// once reached it as a request for 2^63 bytes, a pipe would wait for a writer.
TEST_F(IniFileTest, OnlyRegularFilesOfSettingsSizeAreRead) {
  const fs::path pipe = folder_ / "pipe.ini";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path big = folder_ / "big.ini";
  // The value alone is as long as the limit, so the section and key names push the file over it.
  std::ofstream(big) << "[Settings]\nKey=" << std::string(kMaxSettingsFileSize, 'x') << "\n";
  for (const fs::path& path : {folder_, pipe, big}) {
    IniFile ini;
    // Gives the object content beforehand, to show that a failed Load also drops what was there.
    ini.Write("Settings", "Key", "before");
    EXPECT_FALSE(ini.Load(path.string())) << path;
    EXPECT_EQ(ini.Read("Settings", "Key"), std::nullopt) << path;  // emptied
  }
  std::ofstream(path_) << "[Settings]\nKey=" << std::string(1000, 'y') << "\n";
  IniFile ini;
  ASSERT_TRUE(ini.Load(path_));
  EXPECT_EQ(ini.Read("Settings", "Key"), std::string(1000, 'y'));
}

}  // namespace
}  // namespace vantrel
