/*
 * Checks how LoadSettings turns a file into Settings and how SettingsPath chooses that file. Each
 * loading test writes a small file of its own name in the shared temporary folder, loads it and
 * compares fields, with a default-constructed Settings as the measure for what the file leaves out
 * or gets wrong.
 */
#include "support/config/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace vantrel {
namespace {

TEST(Settings, FileOverridesDefaultsKeyByKeyIgnoringCase) {
  const auto path = std::filesystem::path(::testing::TempDir()) / "settings_test.conf";
  // The first section is a decoy: its LogEndpoint must not be taken, as only [settings] counts.
  // Section and key names are in lower case to show that case is ignored.
  std::ofstream(path) << "[other]\nLogEndpoint=http://wrong/\n"
                         "[settings]\nlogendpoint=http://127.0.0.1:1/update/logging.php\n"
                         "CipherKey=00112233445566778899AABBCCDDEEFF\nClientLines=A|B\n"
                         "trustedpackagekeys=K1|K2\n";
  const Settings settings = LoadSettings(path.string());
  EXPECT_EQ(settings.LogEndpoint, "http://127.0.0.1:1/update/logging.php");
  EXPECT_EQ(settings.CipherKey, "00112233445566778899AABBCCDDEEFF");
  EXPECT_EQ(settings.ClientLines, "A|B");
  EXPECT_EQ(settings.TrustedPackageKeys, "K1|K2");
  EXPECT_EQ(Settings{}.TrustedPackageKeys, "");
  EXPECT_EQ(settings.AdministratorPassword, "masterkey");
  EXPECT_EQ(settings.VendorWebAddress, Settings{}.VendorWebAddress);
}

// Signed packages are required when the file says so, and always once it names a key.
TEST(Settings, AKeyRequiresSignedPackagesWhateverTheFileSays) {
  const auto path = std::filesystem::path(::testing::TempDir()) / "settings_signed_test.conf";
  // A named key wins over "off". A value that is empty or just a blank names no key, so the last
  // row stays false.
  const struct {
    const char* lines;
    bool required;
  } cases[] = {{"", false},
               {"RequireSignedPackages=on\n", true},
               {"RequireSignedPackages=on\nTrustedPackageKeys=\n", true},
               {"TrustedPackageKeys=K1\n", true},
               {"RequireSignedPackages=off\nTrustedPackageKeys=K1\n", true},
               {"RequireSignedPackages=off\nTrustedPackageKeys= \n", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    // Opening the stream again truncates the file, so no line of the previous case remains.
    std::ofstream(path) << "[Settings]\n" << c.lines;
    const Settings settings = LoadSettings(path.string());
    EXPECT_EQ(settings.RequireSignedPackages, c.required);
    EXPECT_TRUE(settings.FileRead);
  }
  EXPECT_FALSE(LoadSettings((path.parent_path() / "missing.conf").string()).FileRead);
  EXPECT_FALSE(LoadSettings(path.parent_path().string()).FileRead);  // a folder, not a file
}

// The stall limit is whole seconds from 1 to a day; any other text keeps the default.
TEST(Settings, DownloadStallSecondsTakesOnlyASensibleNumber) {
  const auto path = std::filesystem::path(::testing::TempDir()) / "settings_stall_test.conf";
  const struct {
    const char* text;
    int seconds;
  } cases[] = {{"2", 2}, {"86400", 86400}, {"0", 60}, {"86401", 60}, {"-5", 60},
               {"2s", 60}, {"", 60}, {"99999999999", 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::ofstream(path) << "[Settings]\nDownloadStallSeconds=" << c.text << "\n";
    EXPECT_EQ(LoadSettings(path.string()).DownloadStallSeconds, c.seconds);
  }
}

// The backup switches take "on" and "off" in any letter case; any other text keeps the default.
TEST(Settings, BackupSwitchesTakeOnAndOff) {
  const auto path = std::filesystem::path(::testing::TempDir()) / "settings_backup_test.conf";
  const struct {
    const char* text;
    bool backup;
    bool keep;
  } cases[] = {{"off", false, false}, {"ON", true, true}, {"Off", false, false}, {"1", true, false},
               {"", true, false}, {"yes", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::ofstream(path) << "[Settings]\nDatabaseBackup=" << c.text << "\nDatabaseBackupKeep=" << c.text
                        << "\nDatabaseBackupFolder=/srv/backups\n";
    const Settings settings = LoadSettings(path.string());
    EXPECT_EQ(settings.DatabaseBackup, c.backup);
    EXPECT_EQ(settings.DatabaseBackupKeep, c.keep);
    EXPECT_EQ(settings.DatabaseBackupFolder, "/srv/backups");
  }
  EXPECT_TRUE(Settings{}.DatabaseBackup);
  EXPECT_FALSE(Settings{}.DatabaseBackupKeep);
}

// DatabaseInUse takes "wait" and "force" in any letter case, DatabaseInUseWait
// whole seconds; anything else keeps the default.
TEST(Settings, DatabaseInUsePolicyAndWait) {
  const auto path = std::filesystem::path(::testing::TempDir()) / "settings_in_use_test.conf";
  const struct {
    const char* policy;
    const char* wait;
    bool force;
    int seconds;
  } cases[] = {{"force", "5", true, 5}, {"FORCE", "0", true, 60}, {"Wait", "120", false, 120},
               {"kill", "-3", false, 60}, {"", "1.5", false, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.policy);
    std::ofstream(path) << "[Settings]\nDatabaseInUse=" << c.policy << "\nDatabaseInUseWait=" << c.wait << "\n";
    const Settings settings = LoadSettings(path.string());
    EXPECT_EQ(settings.DatabaseInUseForce, c.force);
    EXPECT_EQ(settings.DatabaseInUseWait, c.seconds);
  }
}

TEST(Settings, MissingFileGivesDefaultsAndPathFollowsEnvironment) {
  EXPECT_EQ(LoadSettings("/nonexistent/vantrel.conf").CatalogueEndpoint, Settings{}.CatalogueEndpoint);
  // Clears a value that the environment of the test run may have brought along, since it would
  // replace the default path.
  unsetenv("VANTREL_CONFIG");
  EXPECT_EQ(SettingsPath("/opt/q/"), "/opt/q/vantrel.conf");
  setenv("VANTREL_CONFIG", "/etc/v.conf", 1);
  // The variable replaces the whole path; the folder passed in no longer matters.
  EXPECT_EQ(SettingsPath("/opt/q/"), "/etc/v.conf");
  // The environment belongs to the whole process, so the variable must not stay set for later
  // tests.
  unsetenv("VANTREL_CONFIG");
}

}  // namespace
}  // namespace vantrel
