#include "support/pe/file_version.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "common/support/executable_fixtures.h"
#include "support/pe/pe_version.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::MakeElfHeader;
using testing::MakePeImage;
using testing::PeImageOptions;

// Each process works in a folder named after its id, so parallel runs do not disturb each other.
// The folder is cleared first because an earlier process with the same id may have left one
// behind.
class FileVersionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("file_version_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    testing::WriteFile(path, bytes);
    return path;
  }

  fs::path dir_;
};

// "none" keeps a missing version apart from a version that really is 0.0.0.0.
std::string ReadFromBytes(const std::string& bytes) {
  std::istringstream in(bytes);
  const auto version = ReadPeFileVersion(in, bytes.size());
  return version ? VersionNumbersText(*version) : "none";
}

TEST_F(FileVersionTest, ReadsTheFixedFileVersionOfPeImages) {
  struct Case {
    const char* name;
    PeImageOptions options;
    const char* expected;
  };
  const std::array<std::uint16_t, 4> version{1, 2, 3, 4};
  // 65535 and 40000 need unsigned 16-bit fields; read as signed, 40000 would come out as -25536.
  for (const Case& c : {
           Case{"pe32.exe", {.Pe32Plus = false, .Version = version}, "1.2.3.4"},
           Case{"pe32plus.dll", {.Pe32Plus = true, .Version = version}, "1.2.3.4"},
           Case{"wide.exe", {.Version = std::array<std::uint16_t, 4>{65535, 0, 40000, 7}}, "65535.0.40000.7"},
           Case{"no_version.exe", {.Version = std::nullopt}, "0.0.0.0"},
           Case{"no_resources.exe", {.Version = version, .ResourceDirectory = false}, "0.0.0.0"},
       }) {
    EXPECT_EQ(GetFileVersionText(Write(c.name, MakePeImage(c.options))), c.expected) << c.name;
  }
  // Starting from -1 shows that each number was really written.
  int major = -1, minor = -1, release = -1, build = -1;
  std::string text;
  GetFileVersionNumbers(Write("numbers.exe", MakePeImage({.Version = version})), major, minor, release,
                        build, text);
  EXPECT_EQ(std::vector<int>({major, minor, release, build}), std::vector<int>({1, 2, 3, 4}));
  EXPECT_EQ(text, "1.2.3.4");
}

TEST_F(FileVersionTest, FilesWithoutVersionGiveZeros) {
  // The call must overwrite these with zeros even though the file does not exist.
  int major = -1, minor = -1, release = -1, build = -1;
  std::string text;
  GetFileVersionNumbers((dir_ / "missing.exe").string(), major, minor, release, build, text);
  EXPECT_EQ(std::vector<int>({major, minor, release, build}), std::vector<int>({0, 0, 0, 0}));
  EXPECT_EQ(text, "0.0.0.0");
  EXPECT_EQ(GetFileVersionText(""), "0.0.0.0");
  EXPECT_EQ(GetFileVersionText(dir_.string()), "0.0.0.0");
  EXPECT_EQ(GetFileVersionText(Write("empty.exe", "")), "0.0.0.0");
  // Neither the "MZ" at the start nor the version in the name counts when the content is neither a
  // PE image nor an ELF shared object.
  EXPECT_EQ(GetFileVersionText(Write("text.so.1.2", "MZ but not really")), "0.0.0.0");
}

// Every cut of the image: before the end of the file version nothing is read;
// after it the version may or may not be readable, but never anything else.
TEST(PeVersion, TruncatedImagesNeverGiveAWrongVersion) {
  for (const bool plus : {false, true}) {
    const std::string image = MakePeImage({.Pe32Plus = plus, .Version = std::array<std::uint16_t, 4>{5, 6, 7, 8}});
    ASSERT_EQ(ReadFromBytes(image), "5.6.7.8");
    for (std::size_t length = 0; length < image.size(); ++length) {
      const std::string result = ReadFromBytes(image.substr(0, length));
      // Up to this offset the version bytes are incomplete, so any version reported would be made
      // up.
      if (length < testing::PeImageFileVersionEnd()) {
        ASSERT_EQ(result, "none") << length;
      } else {
        // Later cuts may still remove something the reader needs, so both answers are accepted,
        // but a different number is not.
        ASSERT_TRUE(result == "none" || result == "5.6.7.8") << length;
      }
    }
  }
}

// Each byte of the headers and of the resource tree set to values that break
// offsets and counts: the reader must stay in bounds (the sanitizer build checks
// that) and give some answer.
TEST(PeVersion, DamagedImagesAreReadSafely) {
  const std::string image = MakePeImage({.Version = std::array<std::uint16_t, 4>{5, 6, 7, 8}});
  for (std::size_t at = 0; at < image.size(); ++at) {
    // The values are the extremes of a byte, signed and unsigned. In the high byte of a
    // little-endian field they turn an offset or count into zero or something huge.
    for (const char value : {'\x00', '\x7F', '\x80', '\xFF'}) {
      std::string damaged = image;
      damaged[at] = value;
      // Damage may hit the version numbers themselves, so the test does not insist on a particular
      // version.
      const std::string result = ReadFromBytes(damaged);
      ASSERT_FALSE(result.empty()) << at;
    }
  }
}

TEST_F(FileVersionTest, SharedObjectsTakeTheVersionOfTheNameTheyResolveTo) {
  struct Case {
    const char* name;
    std::uint16_t type;
    const char* expected;
  };
  // These are the ELF header's type values for executables and shared objects.
  constexpr std::uint16_t kExecutable = 2, kSharedObject = 3;
  for (const Case& c : {
           Case{"libone.so.7.2", kSharedObject, "7.2.0.0"},
           Case{"libtwo.so.1.2.3.4.5", kSharedObject, "1.2.3.4"},
           Case{"libthree.so.3.0.11", kSharedObject, "3.0.11.0"},
           Case{"libfour.so.2.x", kSharedObject, "2.0.0.0"},
           Case{"libfive.so", kSharedObject, "0.0.0.0"},
           Case{"libsix.so.abc", kSharedObject, "0.0.0.0"},
           Case{"libseven.so.1234567890", kSharedObject, "0.0.0.0"},  // too long for an int
           Case{"program.so.1.2", kExecutable, "0.0.0.0"},
       }) {
    EXPECT_EQ(GetFileVersionText(Write(c.name, MakeElfHeader(c.type))), c.expected) << c.name;
  }
  // A chain of links gives the version of the last name.
  Write("libchain.so.4.5.6", MakeElfHeader(kSharedObject));
  // Relative link targets are resolved from the folder that holds the link, so bare names are
  // enough.
  fs::create_symlink("libchain.so.4.5.6", dir_ / "libchain.so.4");
  fs::create_symlink("libchain.so.4", dir_ / "libchain.so");
  EXPECT_EQ(GetFileVersionText((dir_ / "libchain.so").string()), "4.5.6.0");
  // A link named with a version says nothing: the target's name counts.
  fs::create_symlink("libfive.so", dir_ / "libfive.so.9.9");
  EXPECT_EQ(GetFileVersionText((dir_ / "libfive.so.9.9").string()), "0.0.0.0");
  fs::create_symlink("nowhere.so.1", dir_ / "libdangling.so");
  EXPECT_EQ(GetFileVersionText((dir_ / "libdangling.so").string()), "0.0.0.0");
}

TEST(FileVersion, ReadsTheSystemFirebirdClient) {
  const fs::path client = "/usr/lib/x86_64-linux-gnu/libfbclient.so";
  // With an error code a missing library leads to a skipped test instead of an exception.
  std::error_code error;
  const fs::path resolved = fs::canonical(client, error);
  if (error) GTEST_SKIP() << "no Firebird client library installed";
  // libfbclient.so.3.0.11 -> "3.0.11" and a fourth field of 0.
  const std::string name = resolved.filename().string();
  const std::string prefix = "libfbclient.so.";
  ASSERT_TRUE(name.starts_with(prefix)) << name;
  std::string expected = name.substr(prefix.size());
  for (auto dots = std::count(expected.begin(), expected.end(), '.'); dots < 3; ++dots) expected += ".0";
  // The unresolved path is passed on purpose, so the function has to follow the links itself.
  EXPECT_EQ(GetFileVersionText(client.string()), expected);
}

}  // namespace
}  // namespace vantrel
