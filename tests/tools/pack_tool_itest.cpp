/*
 * Builds update packages with the packing tool, called in process, and reads them back through its
 * --list and --verify modes. The fixture lays out a small input tree and a settings file holding
 * the package password, and the tests vary the options, the password and the bytes of the finished
 * package. Status 0 stands for success, 1 for refused content or an unreadable package, and 2 for
 * wrong usage. The archive library must be present at the path the test support names.
 */
#include "pack_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "common/support/seven_zip_tool.h"
#include "common/support/temp_folder.h"
#include "support/cipher/cipher_text.h"
#include "support/config/settings.h"

namespace vantrel {
namespace {

using testing::ReadFileBytes;
using testing::WriteFileBytes;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Gives each test a fresh folder with the inputs and settings, and wraps the tool so that a test
// names just what differs. Make writes the package and Read opens the same path again, so a test
// can alter the file between the two calls.
class PackToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("VANTREL_CONFIG");
    WriteSettings(config, "Vendor-Password-17");
    WriteFileBytes(folder / "in" / "BEFORESQL.TXT", "insert into T values (1)\r\n");
    WriteFileBytes(folder / "in" / "scripts" / "a.sql", "create table A (X integer);\n");
    WriteFileBytes(folder / "in" / "bin" / "Tool.exe", "tool");
    WriteFileBytes(folder / "Tillora.exe", "Tillora 2.1");
    WriteFileBytes(folder / "readme.txt", "read me");
  }

  // A settings file with its own key and the package password `password`.
  static void WriteSettings(const std::filesystem::path& path, const std::string& password) {
    // The password is enciphered with the same key that the file states as CipherKey, otherwise
    // the tool could not recover it. Files written here differ in their password alone.
    const std::string key = "0123456789ABCDEF0123456789ABCDEF";
    WriteFileBytes(path, "[Settings]\nCipherKey=" + key + "\nPackagePasswordText=" +
                             EncipherText(password, ParseCipherKey(key)) + "\nVendorEmailAddress=v@example.org\n");
  }

  Outcome Run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = RunPackTool(args, out, err);
    return {status, out.str(), err.str()};
  }

  // The extra arguments go after the input paths, so options are accepted behind them, and an
  // extra that is a plain path becomes one more input.
  Outcome Make(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"--config", config.string(), "--library", testing::kArchiveLibraryPath,
                                     package.string(), (folder / "in").string(), (folder / "Tillora.exe").string(),
                                     (folder / "readme.txt").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return Run(args);
  }

  Outcome Read(const char* mode, const std::filesystem::path& settings) {
    return Run({mode, "--config", settings.string(), "--library", testing::kArchiveLibraryPath, package.string()});
  }

  // Must stay the first member: the initialisers of config and package build their paths from it,
  // and members are initialised in the order they are declared.
  testing::TempFolder folder;
  std::filesystem::path config = folder / "vendor.conf";
  std::filesystem::path package = folder / "out.qvr";
};

TEST_F(PackToolTest, MakesAPackageThatListsAndVerifiesWithTheVendorsPassword) {
  const Outcome made = Make({"--subid", "2", "--product-version", "2.1.0.0", "--product", "Тилора", "--change",
                             "first line", "--change", "second line"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out.find("Vendor-Password-17"), std::string::npos);

  const Outcome listed = Read("--list", config);
  ASSERT_EQ(listed.status, 0) << listed.err;
  // In the archive's order, which 7-Zip chooses; here sorted.
  std::vector<std::string> lines;
  std::istringstream lister(listed.out);
  for (std::string line; std::getline(lister, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  // Members of the folder "in" are named relative to it, while the two files given singly are
  // stored under their bare names. The "2" in "type 2" is the --subid given above, and "not
  // signed" is a line about the package, not a member.
  EXPECT_EQ(lines, (std::vector<std::string>{"catalogue\tUPDATE.XML", "executable, to the update folder\tbin/Tool.exe",
                                             "ignored\treadme.txt", "initial statements\tBEFORESQL.TXT",
                                             "module executable, type 2\tTillora.exe", "not signed",
                                             "script\tscripts/a.sql"}));

  const Outcome verified = Read("--verify", config);
  EXPECT_EQ(verified.status, 0) << verified.err;
  // Six members: the generated UPDATE.XML, three files from the folder "in", Tillora.exe and
  // readme.txt.
  EXPECT_NE(verified.out.find("6 members extracted, catalogue passes"), std::string::npos) << verified.out;

  // Under the built-in settings (another password) it does not open.
  EXPECT_EQ(Run({"--list", "--library", testing::kArchiveLibraryPath, package.string()}).status, 1);
}

TEST_F(PackToolTest, VerifyRejectsAWrongPasswordADamagedPackageAndARefusedCatalogue) {
  ASSERT_EQ(Make({"--subid", "2", "--product-version", "2.1.0.0"}).status, 0);
  const auto other = folder / "other.conf";
  // Same cipher key, different package password, so the failure comes from the password and not
  // from deciphering the settings.
  WriteSettings(other, "Another-Password-1");
  const Outcome wrong = Read("--verify", other);
  EXPECT_EQ(wrong.status, 1);
  EXPECT_NE(wrong.err.find("wrong password or damaged archive"), std::string::npos) << wrong.err;
  EXPECT_EQ(wrong.err.find("Another-Password-1"), std::string::npos);

  const std::string bytes = ReadFileBytes(package);
  // One byte is changed in the middle and one near the end, each time in a fresh copy of the good
  // bytes. XOR with a non-zero value always alters the byte. Just the common start of the message
  // is checked, as the two places need not fail at the same step.
  for (const std::size_t at : {bytes.size() / 2, bytes.size() - 10}) {
    std::string damaged = bytes;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
    WriteFileBytes(package, damaged);
    const Outcome result = Read("--verify", config);
    EXPECT_EQ(result.status, 1) << at;
    EXPECT_NE(result.err.find("vantrel_pack: cannot "), std::string::npos) << result.err;
  }
  WriteFileBytes(package, bytes.substr(0, bytes.size() / 3));
  EXPECT_EQ(Read("--verify", config).status, 1);

  // Make accepts this format key and ends with 0; it is --verify that refuses the catalogue. The
  // call also replaces the truncated file left by the step before.
  ASSERT_EQ(Make({"--subid", "2", "--product-version", "2.1.0.0", "--format-key", "9.9.9.9"}).status, 0);
  const Outcome refused = Read("--verify", config);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("code 106"), std::string::npos) << refused.err;
}

TEST_F(PackToolTest, RefusesWhatTheUpdaterWouldRefuseAndWrongUsage) {
  struct Case {
    std::vector<std::string> extra;
    int status;
    const char* message;
  };
  // The case with status 0 has an empty message, which find locates in whatever text there is, so
  // just its status counts. The case with "at most six elements" gives seven different catalogue
  // options, one too many.
  const Case cases[] = {
      {{"--subid", "2"}, 2, "needs --subid and --product-version"},
      {{"--subid", "two", "--product-version", "1.0"}, 2, "--subid needs a whole number"},
      {{"--bogus"}, 2, "unrecognized option '--bogus'"},
      {{"--subid", "2", "--product-version", "2.1"}, 0, ""},
      {{"--subid", "2", "--product-version", "2..1"}, 1, "dotted version"},
      {{"--subid", "2", "--product-version", "2.1", "--last-release", "20241301"}, 1, "YYYYMMDD"},
      {{"--subid", "2", "--product-version", "2.1", "--required", "1.0", "--id", "4", "--product", "P",
        "--info-url", "p.qvr", "--change", "x"},
       1, "at most six elements"},
      {{(std::filesystem::path(::testing::TempDir()) / "missing-input").string()}, 1, "no such file or folder"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Make(c.extra);
    EXPECT_EQ(outcome.status, c.status) << ::testing::PrintToString(c.extra) << outcome.err;
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
  }
  // An UPDATE.XML among the files and one from the options are two members of one name.
  WriteFileBytes(folder / "in" / "update.xml", "<update/>");
  // The file is named in lower case and still clashes with UPDATE.XML, so member names are
  // compared without regard to case. It is written after the loop because it would make the
  // accepted case above fail.
  EXPECT_NE(Make({"--subid", "2", "--product-version", "2.1"}).err.find("two members named UPDATE.XML"),
            std::string::npos);

  EXPECT_EQ(Run({"--version"}).out, std::string("vantrel_pack ") + VANTREL_VERSION + "\n");
  const Outcome help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("usage: vantrel_pack")) << help.out;
  EXPECT_EQ(Run({}).status, 2);
}

}  // namespace
}  // namespace vantrel
