#include "support/text/text_lines.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using Lines = std::vector<std::string>;

TEST(TextLines, BreaksAtCrLfLfOrCrAndNotAfterTheLastLine) {
  const struct {
    std::string_view text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\r\ntwo\nthree\rfour", {"one", "two", "three", "four"}},
      {"one\r\n", {"one"}},                   // a final break adds no empty line
      {"one\n\ntwo", {"one", "", "two"}},     // an empty line between two others counts
      {"one\r\n\r\n", {"one", ""}},           // only the very last break is dropped
      {"\n", {""}},
      {"one\n\rtwo", {"one", "", "two"}},     // LF CR is two breaks, not one
      {"a\r\r\nb", {"a", "", "b"}},
      {std::string_view("x\0y\n", 4), {std::string("x\0y", 3)}},  // bytes pass unchanged
  };
  for (const auto& c : cases) {
    const TextLines lines(c.text);
    EXPECT_EQ(Lines(lines.begin(), lines.end()), c.lines) << testing::PrintToString(std::string(c.text));
    EXPECT_EQ(lines.size(), c.lines.size());
  }
}

TEST(TextLines, LinesStayValidWhenTheListMovesAndClearEmptiesIt) {
  TextLines lines("a\nbb");  // short enough to sit inside a string object
  TextLines moved(std::move(lines));
  TextLines assigned;
  assigned = std::move(moved);
  ASSERT_EQ(assigned.size(), 2u);
  EXPECT_EQ(assigned[0], "a");
  EXPECT_EQ(assigned[1], "bb");
  assigned.clear();
  EXPECT_TRUE(assigned.empty());
}

}  // namespace
}  // namespace vantrel
