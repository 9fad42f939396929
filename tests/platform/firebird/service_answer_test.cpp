/*
 * Feeds hand-made answers of the services manager to ReadServiceAnswer and checks that only one
 * form of answer counts as the end of an action.
 */
#include "platform/firebird/service_answer.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel::fb {
namespace {

ServiceAnswer Read(const std::string& bytes) {
  return ReadServiceAnswer(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Item bytes: 62 a line, 64 time-out, 4 data not ready, 2 truncated, 1 end.
TEST(ServiceAnswer, OnlyAnEmptyLineWithoutAWaitingFlagEndsTheAction) {
  // Lengths are given explicitly because the answers contain zero bytes. After item 62 come two
  // length bytes, low byte first: 02 00 is followed by the two bytes "ok", whereas 09 00 promises
  // nine and has only three left. Anything incomplete or unexpected reads as Running.
  const struct {
    const char* name;
    std::string bytes;
    ServiceAnswer answer;
  } cases[] = {
      {"empty line", std::string("\x3e\x00\x00\x01", 4), ServiceAnswer::Finished},
      {"empty line after a time-out", std::string("\x3e\x00\x00\x40\x01", 5), ServiceAnswer::Running},
      {"data not ready", std::string("\x3e\x00\x00\x04\x01", 5), ServiceAnswer::Running},
      {"a line of output", std::string("\x3e\x02\x00ok\x01", 6), ServiceAnswer::Running},
      {"a line cut short", std::string("\x3e\x09\x00ok\x01", 6), ServiceAnswer::Running},
      {"truncated", std::string("\x3e\x00\x00\x02\x01", 5), ServiceAnswer::Running},
      {"no end mark", std::string("\x3e\x00\x00", 3), ServiceAnswer::Running},
      {"an item not asked for", std::string("\x3f\x00\x00\x01", 4), ServiceAnswer::Running},
      {"nothing", std::string(), ServiceAnswer::Running},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(c.bytes), c.answer);
  }
}

}  // namespace
}  // namespace vantrel::fb
