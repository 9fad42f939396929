/*
 * Checks the table that maps module numbers to executables, to InstallPath value names and to
 * whether a module has its own folder.
 */
#include "app/module_table.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(ModuleTable, ExecutablesAndOwnFolders) {
  struct Case {
    int type;
    const char* executable;
    bool own_folder;
  };
  for (const Case& c : {Case{0, "Halvard.exe", true}, Case{1, "", false}, Case{2, "Tillora.exe", false},
                        Case{8, "Pelk.exe", false}, Case{9, "Rennix.exe", true}, Case{11, "Mirrolan.exe", true},
                        Case{13, "Vantrel.exe", true}, Case{14, "", false}, Case{-1, "", false}}) {
    EXPECT_EQ(ModuleExecutable(c.type), c.executable) << c.type;
    EXPECT_EQ(IsOwnInstallPathModule(c.type), c.own_folder) << c.type;
  }
}

// 265 is 256 + 9 and counts as 9, while 25 stays 25, so fewer bits would not do.
TEST(ModuleTable, MembershipReadsTheLowEightBits) {
  EXPECT_TRUE(IsOwnInstallPathModule(256 + 9));
  EXPECT_TRUE(IsOwnInstallPathModule(256));
  EXPECT_FALSE(IsOwnInstallPathModule(15));
  EXPECT_FALSE(IsOwnInstallPathModule(16 + 9));
  EXPECT_FALSE(IsOwnInstallPathModule(255));
  // The value name keeps the whole number, unlike the membership test.
  EXPECT_EQ(InstallPathValueName(265), "InstallPath265");
  EXPECT_EQ(InstallPathValueName(0), "InstallPath0");
}

}  // namespace
}  // namespace vantrel
