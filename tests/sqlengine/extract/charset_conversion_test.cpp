// Texts the system tables hold in UTF-8, written in a script's character set.
#include "sqlengine/extract/charset_conversion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vantrel::sqlengine {
namespace {

struct ConversionCase {
  std::string text;
  const char* from;
  const char* to;
  std::optional<std::string> written;
};

TEST(CharsetConversion, WritesTextsInTheScriptsCharacterSet) {
  const ConversionCase cases[] = {
      {"Ходова «Електрика» №1", "UTF8", "WIN1251", "\xD5\xEE\xE4\xEE\xE2\xE0 \xAB\xC5\xEB\xE5\xEA\xF2\xF0\xE8\xEA\xE0\xBB \xB9" "1"},
      {"ґєії Ґ", "UNICODE_FSS", "WIN1251", "\xB4\xBA\xB3\xBF \xA5"},
      {"\xD5\xEE\xE4\xEE\xE2\xE0", "WIN1251", "UTF8", "Ходова"},
      {"Ходова", "UTF8", "UTF8", "Ходова"},
      {"Ходова", "UTF8", "KOI8R", "\xE8\xCF\xC4\xCF\xD7\xC1"},
      {"Ходова", "UTF8", "DOS866", "\x95\xAE\xA4\xAE\xA2\xA0"},
      {"", "UTF8", "WIN1251", ""},
      {"plain ASCII", "UTF8", "ISO8859_1", "plain ASCII"},
      // NONE and OCTETS pass bytes through, whichever side they stand on.
      {"Ходова", "UTF8", "NONE", "Ходова"},
      {"Ходова", "UTF8", "OCTETS", "Ходова"},
      {"\xD5\xEE\xE4", "NONE", "UTF8", "\xD5\xEE\xE4"},
      {std::string("\xFF\x00\x01", 3), "OCTETS", "WIN1251", std::string("\xFF\x00\x01", 3)},
      // What the target cannot hold, or the source is not, fails: never a "?".
      {"Ωμέγα", "UTF8", "WIN1251", std::nullopt},
      {"Фирми 中", "UTF8", "WIN1251", std::nullopt},
      {"Ходова", "UTF8", "ISO8859_1", std::nullopt},
      {"\xD5\xEE\xE4", "UTF8", "WIN1251", std::nullopt},  // WIN1251 bytes are no UTF-8
      {"\xD5\xEE\xE4", "UTF8", "UTF8", std::nullopt},
      {"\x98", "WIN1251", "UTF8", std::nullopt},  // the one byte WIN1251 leaves undefined
      // A character set the program cannot convert.
      {"abc", "UTF8", "CYRL", std::nullopt},
      {"abc", "NOSUCH", "UTF8", std::nullopt},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to + ": " + c.text);
    EXPECT_EQ(ConvertCharset(c.text, c.from, c.to), c.written);
  }
}

}  // namespace
}  // namespace vantrel::sqlengine
