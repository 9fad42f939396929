/*
 * Checks the byte stream whose reads and writes share one position, from small overwrites to
 * contents of several megabytes. Where bytes must stay in place, the tests compare data pointers,
 * because equal content alone would not reveal a copy. The large body repeats every 251 bytes,
 * which does not divide the 16384-byte chunks, so a chunk written at the wrong offset shows up.
 */
#include "support/files/memory_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "common/support/temp_folder.h"
#include "support/files/file_mapping.h"

namespace vantrel {
namespace {

TEST(MemoryStream, WritesOverwriteThenExtendFromThePosition) {
  MemoryStream stream;
  stream.Write("abcdef");
  stream.Seek(4);
  stream.Write("XYZ");
  EXPECT_EQ(stream.Bytes(), "abcdXYZ");
  EXPECT_EQ(stream.Position(), 7u);
  stream.Seek(1);
  stream.Write("-");
  EXPECT_EQ(stream.Bytes(), "a-cdXYZ");
  // Position 9 lies two bytes past the 7-byte content, so the gap must come out as zeros: 7 + 2 +
  // 1 = 10 bytes.
  stream.Seek(9);
  stream.Write("!");
  // The length is given because the literal would otherwise end at its first zero byte.
  EXPECT_EQ(stream.Bytes(), std::string("a-cdXYZ\0\0!", 10));
}

TEST(MemoryStream, ReadsUpToTheEndAndClearResets) {
  MemoryStream stream;
  stream.Write("hello");
  stream.Seek(3);
  char buffer[8] = {};
  EXPECT_EQ(stream.Read(buffer, sizeof buffer), 2u);
  EXPECT_EQ(std::string(buffer, 2), "lo");
  EXPECT_EQ(stream.Read(buffer, sizeof buffer), 0u);
  stream.Clear();
  EXPECT_EQ(stream.Size(), 0u);
  EXPECT_EQ(stream.Position(), 0u);
}

TEST(MemoryStream, AppendingWithinReservedRoomKeepsTheBuffer) {
  MemoryStream stream;
  stream.Reserve(1 << 20);
  stream.Write("x");
  const char* data = stream.Bytes().data();
  // 1 + 1000 * 1000 = 1,000,001 bytes, below the 1,048,576 reserved, so no write has a reason to
  // move the content.
  for (int i = 0; i < 1000; ++i) {
    stream.Write(std::string(1000, 'y'));
  }
  EXPECT_EQ(stream.Bytes().data(), data);
  EXPECT_EQ(stream.Size(), 1'000'001u);
}

TEST(MemoryStream, AssignTakesTheBytesWithoutCopyingAndStartsAtTheirBeginning) {
  MemoryStream stream;
  stream.Write("old content");
  std::string bytes(1 << 16, 'x');
  // At 65536 bytes the string keeps its content on the heap, so a move hands over the block and
  // this pointer stays comparable.
  const char* const buffer = bytes.data();
  stream.Assign(std::move(bytes));
  EXPECT_EQ(stream.Bytes().data(), buffer);
  EXPECT_EQ(stream.Size(), std::size_t{1} << 16);
  EXPECT_EQ(stream.Position(), 0u);
}

// A large body, as a download brings it: written in small chunks into room
// taken when its size was announced, it stays where it was put (no copy), and
// a stream that outgrows small storage keeps what it held.
TEST(MemoryStream, ALargeContentIsWrittenInPlaceAndKeptWhenItGrows) {
  std::string body(5 << 20, '\0');
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 13 % 251);

  MemoryStream announced;
  announced.Write("head ");
  // The room asked for includes the 5 bytes already written. The pointer is taken only afterwards,
  // since reserving may move them.
  announced.Reserve(5 + body.size());
  const char* const room = announced.Bytes().data();
  for (std::size_t offset = 0; offset < body.size(); offset += 16384) {
    announced.Write(std::string_view(body).substr(offset, 16384));
  }
  EXPECT_EQ(announced.Bytes().data(), room);
  EXPECT_EQ(announced.Bytes(), "head " + body);

  MemoryStream unannounced;
  for (std::size_t offset = 0; offset < body.size(); offset += 16384) {
    unannounced.Write(std::string_view(body).substr(offset, 16384));
  }
  EXPECT_EQ(unannounced.Bytes(), body);
  unannounced.Seek(body.size() + 3);
  unannounced.Write("!");
  EXPECT_EQ(unannounced.Bytes().substr(body.size()), std::string("\0\0\0!", 4));
  unannounced.Seek(1);
  char buffer[4] = {};
  EXPECT_EQ(unannounced.Read(buffer, sizeof buffer), sizeof buffer);
  EXPECT_EQ(std::string(buffer, 4), body.substr(1, 4));
  unannounced.Clear();
  EXPECT_EQ(unannounced.Size(), 0u);
}

TEST(MemoryStream, AViewReadsTheMappedFileInPlaceAndAWriteCopiesItFirst) {
  testing::TempFolder folder;
  const std::string path = (folder / "package.qvr").string();
  testing::WriteFileBytes(path, "package bytes");
  auto mapping = std::make_shared<const FileMapping>(path);
  MemoryStream stream;
  stream.Write("old content");
  stream.View(mapping);
  EXPECT_EQ(stream.Bytes().data(), mapping->Bytes().data());
  EXPECT_EQ(stream.Position(), 0u);
  // "package " is 8 bytes long, so the write replaces exactly "bytes"; the mapping and the file
  // must both keep the old text.
  stream.Seek(8);
  stream.Write("BYTES");
  EXPECT_EQ(stream.Bytes(), "package BYTES");
  EXPECT_EQ(mapping->Bytes(), "package bytes");
  EXPECT_EQ(testing::ReadFileBytes(path), "package bytes");
}

}  // namespace
}  // namespace vantrel
