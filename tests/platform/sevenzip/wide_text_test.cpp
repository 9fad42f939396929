#include "platform/sevenzip/wide_text.h"

#include <gtest/gtest.h>

#include "support/text/text_codec.h"

namespace vantrel::sevenzip {
namespace {

TEST(WideTextTest, Windows1251TextBecomesUtf16CodeUnitsAndBack) {
  const std::string ansi = Utf8ToAnsi("Парола-1 ёЁ №");
  const std::wstring text = AnsiToLibraryText(ansi);
  EXPECT_EQ(text, std::wstring({0x41F, 0x430, 0x440, 0x43E, 0x43B, 0x430, L'-', L'1', L' ', 0x451,
                                0x401, L' ', 0x2116}));
  EXPECT_EQ(LibraryTextToAnsi(text), ansi);
}

TEST(WideTextTest, CharacterOutsideWindows1251BecomesOneQuestionMark) {
  // U+1F600 as a surrogate pair of code units and as one whole code point.
  EXPECT_EQ(LibraryTextToAnsi(std::wstring({L'a', 0xD83D, 0xDE00, L'b'})), "a?b");
  EXPECT_EQ(LibraryTextToAnsi(std::wstring({L'a', 0x1F600, L'b'})), "a?b");
  EXPECT_EQ(LibraryTextToAnsi(std::wstring({L'a', 0xD83D, L'b'})), "a?b");  // lone surrogate
}

}  // namespace
}  // namespace vantrel::sevenzip
