#include "support/files/large_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace vantrel {
namespace {

bool AllZero(const char* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] != 0) return false;
  }
  return true;
}

// Room comes in whole huge pages at their boundary; growing keeps the content
// (the pages move), and bytes added after a shrink are zero again.
TEST(LargeBuffer, GrowsKeepingItsContentAndAddsZeros) {
  LargeBuffer buffer;
  buffer.Resize(3 << 20);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.data()) % LargeBuffer::kGranule, 0u);
  EXPECT_EQ(buffer.capacity(), LargeBuffer::kGranule * 2);
  EXPECT_TRUE(AllZero(buffer.data(), buffer.size()));
  for (std::size_t i = 0; i < buffer.size(); ++i) buffer.data()[i] = static_cast<char>(1 + i % 251);
  const std::string written(buffer.data(), buffer.size());

  buffer.Resize(9 << 20);  // beyond double the room: moved into a larger mapping
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.data()) % LargeBuffer::kGranule, 0u);
  EXPECT_EQ(buffer.capacity(), std::size_t{10} << 20);
  EXPECT_EQ(std::string(buffer.data(), written.size()), written);
  EXPECT_TRUE(AllZero(buffer.data() + written.size(), buffer.size() - written.size()));

  buffer.Resize(10);
  buffer.Resize(written.size());
  EXPECT_EQ(std::string(buffer.data(), 10), written.substr(0, 10));
  EXPECT_TRUE(AllZero(buffer.data() + 10, written.size() - 10));

  const char* const before = buffer.data();
  buffer.Reserve(1 << 20);  // less than there is: nothing moves
  EXPECT_EQ(buffer.data(), before);
  buffer.Release();
  EXPECT_EQ(buffer.data(), nullptr);
  EXPECT_EQ(buffer.capacity(), 0u);
}

}  // namespace
}  // namespace vantrel
