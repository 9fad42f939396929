/*
 * Checks how a stored member path is turned into a name with forward slashes, its upper-case form
 * and its extension. The upper-case form is what the module lookup expects, and a separate check
 * rejects names that would leave the target folder.
 */
#include "app/package_member.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(PackageMember, NameUpperCaseAndExtension) {
  const struct {
    const char* stored;
    const char* name;
    const char* upper;
    const char* extension;
  } cases[] = {
      {"Scripts\\a.Sql", "Scripts/a.Sql", "SCRIPTS/A.SQL", ".SQL"},
      {"bin/Halvard.exe", "bin/Halvard.exe", "BIN/HALVARD.EXE", ".EXE"},
      {"v1.2/README", "v1.2/README", "V1.2/README", ""},     // a dot in a folder is no extension
      {"drive.c:x", "drive.c:x", "DRIVE.C:X", ""},           // nor one followed by ":"
      {"\xEF\xF0\xEE\xE1\xE0.exe", "\xEF\xF0\xEE\xE1\xE0.exe", "\xCF\xD0\xCE\xC1\xC0.EXE", ".EXE"},  // Cyrillic
      {"noext", "noext", "NOEXT", ""},
  };
  for (const auto& c : cases) {
    const PackageMember member = DescribeMember(c.stored);
    EXPECT_EQ(member.stored_path, c.stored);
    EXPECT_EQ(member.name, c.name);
    EXPECT_EQ(member.upper, c.upper);
    EXPECT_EQ(member.extension, c.extension) << c.stored;
  }
}

TEST(PackageMember, ModuleByExactExecutableName) {
  EXPECT_EQ(ModuleOfMember("HALVARD.EXE"), 0);
  EXPECT_EQ(ModuleOfMember("TILLORA.EXE"), 2);
  // Modules 10 and 11 share this executable, and the lookup stops at the first match.
  EXPECT_EQ(ModuleOfMember("MIRROLAN.EXE"), 10);  // the first of the two rows
  EXPECT_EQ(ModuleOfMember("VANTREL.EXE"), 13);
  EXPECT_EQ(ModuleOfMember("Halvard.exe"), -1);  // callers pass the upper-cased name
  // The whole name is compared, so a module inside a folder is not recognised.
  EXPECT_EQ(ModuleOfMember("BIN/HALVARD.EXE"), -1);
  EXPECT_EQ(ModuleOfMember(""), -1);  // rows without an executable never match
}

TEST(PackageMember, NamesThatLeadOutOfTheFolder) {
  // A ".." part is refused wherever it stands, even in "a/..", which ends in the folder itself.
  // One letter and a colon at the start count as a drive.
  for (const char* name : {"../x.exe", "a/../../x.exe", "a/..", "..", "/etc/x.exe", "C:/x.exe", "c:x.exe", "a:b.exe"})
    EXPECT_TRUE(LeadsOutOfFolder(name)) << name;
  // Dots count only as a part that is exactly "..", and "12:" is no drive.
  for (const char* name : {"x.exe", "a/b/x.exe", "..x.exe", "a/...", "a/x..exe", "./x.exe", "12:x"})
    EXPECT_FALSE(LeadsOutOfFolder(name)) << name;
}

}  // namespace
}  // namespace vantrel
