#include "support/files/find_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/support/temp_folder.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::WriteFileBytes;

TEST(FindFileIgnoringCase, PrefersTheExactNameThenAnyLetterCase) {
  TempFolder folder;
  const std::string base = folder.path().string() + "/";
  WriteFileBytes(folder / "Halvard.exe", "a");
  WriteFileBytes(folder / "halvard.exe", "b");
  WriteFileBytes(folder / "rennix.EXE", "c");
  WriteFileBytes(folder / "RENNIX.exe", "d");
  fs::create_directory(folder / "UPDATE.XML");  // a folder never counts

  EXPECT_EQ(FindFileIgnoringCase(base, "halvard.exe"), base + "halvard.exe");
  EXPECT_EQ(FindFileIgnoringCase(base, "HALVARD.EXE"), base + "Halvard.exe");  // first in byte order
  EXPECT_EQ(FindFileIgnoringCase(base, "Rennix.exe"), base + "RENNIX.exe");
  EXPECT_EQ(FindFileIgnoringCase(base, "update.xml"), "");
  EXPECT_EQ(FindFileIgnoringCase(base, "Rennix"), "");
  EXPECT_EQ(FindFileIgnoringCase(base + "missing/", "Rennix.exe"), "");
  // Without the delimiter the folder's last part joins the name, as on Windows.
  EXPECT_EQ(FindFileIgnoringCase(folder.path().string(), "Rennix.exe"), "");
}

}  // namespace
}  // namespace vantrel
