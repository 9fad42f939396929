#include "support/files/memory_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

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
  stream.Seek(9);
  stream.Write("!");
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
  const char* const buffer = bytes.data();
  stream.Assign(std::move(bytes));
  EXPECT_EQ(stream.Bytes().data(), buffer);
  EXPECT_EQ(stream.Size(), std::size_t{1} << 16);
  EXPECT_EQ(stream.Position(), 0u);
}

}  // namespace
}  // namespace vantrel
