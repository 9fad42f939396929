#include "support/files/file_mapping.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/support/temp_folder.h"
#include "support/error.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::WriteFileBytes;

std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(1 + i * 7 % 250);
  return bytes;
}

// Someone truncates the package while it is mapped: what lies past the new end
// reads as zeros instead of ending the process, and the mapping says so.
TEST(FileMapping, AFileThatShrinksWhileMappedReadsAsZerosAndIsNoLongerIntact) {
  TempFolder folder;
  const std::string path = (folder / "package.qvr").string();
  const std::string bytes = Pattern(256 * 1024);
  WriteFileBytes(path, bytes);
  const FileMapping mapping(path);
  const FileMapping untouched(path);
  ASSERT_EQ(mapping.Bytes(), bytes);
  EXPECT_TRUE(mapping.Intact());

  ASSERT_EQ(::truncate(path.c_str(), 100), 0);
  const std::string_view view = mapping.Bytes();
  const std::string seen(view);  // reads every page
  EXPECT_EQ(seen.substr(0, 100), bytes.substr(0, 100));
  EXPECT_EQ(seen.substr(64 * 1024), std::string(bytes.size() - 64 * 1024, '\0'));
  EXPECT_FALSE(mapping.Intact());
  EXPECT_FALSE(MappedBytesIntact(view.data() + 100 * 1024, 16));
  // Another mapping of the same file is damaged only once it is read past the end.
  EXPECT_TRUE(untouched.Intact());
  EXPECT_TRUE(MappedBytesIntact(bytes.data(), bytes.size()));
}

TEST(FileMapping, MapsRegularFilesOnlyAndKnowsWhichFileItMaps) {
  TempFolder folder;
  const std::string path = (folder / "a.qvr").string(), other = (folder / "b.qvr").string();
  WriteFileBytes(path, "package bytes");
  WriteFileBytes(other, "package bytes");
  const FileMapping mapping(path);
  EXPECT_EQ(mapping.Bytes(), "package bytes");
  EXPECT_TRUE(mapping.Maps(path));
  EXPECT_TRUE(mapping.Maps((folder / "." / "a.qvr").string()));
  EXPECT_FALSE(mapping.Maps(other));
  EXPECT_FALSE(mapping.Maps((folder / "missing.qvr").string()));
  fs::rename(other, path);  // another file under the same name
  EXPECT_FALSE(mapping.Maps(path));

  WriteFileBytes(folder / "empty.qvr", "");
  const FileMapping empty((folder / "empty.qvr").string());
  EXPECT_TRUE(empty.Bytes().empty());
  EXPECT_TRUE(empty.Intact());

  for (const fs::path& bad : {folder.path(), folder / "missing.qvr"}) {
    try {
      FileMapping refused(bad.string());
      ADD_FAILURE() << "no error for " << bad;
    } catch (const VantrelError& error) {
      EXPECT_NE(std::string(error.what()).find(bad.string()), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace vantrel
