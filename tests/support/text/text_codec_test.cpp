#include "support/text/text_codec.h"

#include <gtest/gtest.h>

#include "support/text/texts.h"

namespace vantrel {
namespace {

TEST(TextCodec, RoundTripsCyrillicThroughWindows1251) {
  const std::string utf8 = "Грешка: ёЁ abc";
  const std::string ansi = Utf8ToAnsi(utf8);
  EXPECT_EQ(ansi, "\xC3\xF0\xE5\xF8\xEA\xE0: \xB8\xA8 abc");
  EXPECT_EQ(AnsiToUtf8(ansi), utf8);
}

TEST(TextCodec, ReplacesWhatWindows1251CannotHold) {
  EXPECT_EQ(Utf8ToAnsi("a\xE2\x82\xACz"), "a\x88z");  // the euro sign exists in 1251
  EXPECT_EQ(Utf8ToAnsi("a\xE4\xB8\xADz"), "a?z");     // a CJK letter does not
  EXPECT_EQ(Utf8ToAnsi("a\xFFz"), "a?z");             // malformed UTF-8
}

TEST(TextCodec, ExactConversionFailsWhereTheLossyOneReplaces) {
  EXPECT_EQ(ConvertExactly("Ходова \xE2\x82\xAC", "UTF-8", "CP1251"), "\xD5\xEE\xE4\xEE\xE2\xE0 \x88");
  EXPECT_EQ(ConvertExactly("a\xE4\xB8\xADz", "UTF-8", "CP1251"), std::nullopt);
  EXPECT_EQ(ConvertExactly("a\xFFz", "UTF-8", "CP1251"), std::nullopt);
  EXPECT_EQ(ConvertExactly("abc", "UTF-8", "NO-SUCH-ENCODING"), std::nullopt);
  EXPECT_EQ(ConvertExactly("", "UTF-8", "CP1251"), "");
}

TEST(TextCodec, CaseMappingCoversCyrillic) {
  EXPECT_EQ(AnsiUpperCase(Utf8ToAnsi("halvard.exe ёжик")), Utf8ToAnsi("HALVARD.EXE ЁЖИК"));
  EXPECT_EQ(AnsiLowerCase(Utf8ToAnsi("ЯБЪЛКА")), Utf8ToAnsi("ябълка"));
  EXPECT_TRUE(SameTextAnsi(Utf8ToAnsi("Халвард.Exe"), Utf8ToAnsi("ХАЛВАРД.EXE")));
  EXPECT_FALSE(SameTextAnsi("abc", "abd"));
}

TEST(Texts, AreWindows1251AndCoverTheCodeTable) {
  EXPECT_EQ(Text(TextId::ErrorWord), Utf8ToAnsi("Грешка"));
  EXPECT_EQ(StateCaption(7), Utf8ToAnsi("Възникнали са грешки при актуализирането"));
  EXPECT_EQ(StateCaption(5), "");
  EXPECT_EQ(StateCaption(10), "");
  EXPECT_EQ(ErrorCodeText(0), "");
  EXPECT_EQ(ErrorCodeText(109), "");
  EXPECT_EQ(ErrorCodeText(4), "");
  EXPECT_EQ(ErrorCodeText(104), Utf8ToAnsi("Липсва системна информация от актуализиращата конфигурация!"));
  EXPECT_EQ(ErrorCodeText(402), Utf8ToAnsi("Базта за актуализиране не е намерена!"));
  EXPECT_EQ(ErrorCodeText(603), ErrorCodeText(601));
  EXPECT_NE(ErrorCodeText(107).find("\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vantrel
