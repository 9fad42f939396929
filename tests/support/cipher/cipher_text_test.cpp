#include "support/cipher/cipher_text.h"

#include <gtest/gtest.h>

#include <string>

#include "support/cipher/base64.h"
#include "support/config/settings.h"
#include "support/error.h"

namespace vantrel {
namespace {

const CipherKey kKey = ParseCipherKey("00112233445566778899AABBCCDDEEFF");

// Runs `action`, expecting it to raise VantrelError with exactly `message`.
template <typename Action>
void ExpectError(Action action, const std::string& message) {
  try {
    action();
    ADD_FAILURE() << "no error, expected \"" << message << '"';
  } catch (const VantrelError& error) {
    EXPECT_EQ(error.what(), message);
  }
}

// A value of n bytes that uses the whole byte range, zero bytes included.
std::string Value(size_t n) {
  std::string value;
  for (size_t i = 0; i < n; ++i) value += static_cast<char>(i * 37 + (i % 2 ? 0xC0 : 0));
  return value;
}

TEST(CipherText, RoundTripsEveryLengthInWholeBlocksPlusACountBlock) {
  for (size_t n = 0; n <= 24; ++n) {
    const std::string value = Value(n);
    const std::string text = EncipherText(value, kKey);
    const size_t blocks = n / 8 + 1;
    EXPECT_EQ(Base64Decode(text).size(), blocks * 8) << n;
    EXPECT_EQ(text.size(), (blocks * 8 + 2) / 3 * 4) << n;
    EXPECT_EQ(DecipherText(text, kKey), value) << n;
  }
}

TEST(CipherText, BlockCountRule) {
  // Seven bytes fit one block with the count 7 in its last byte.
  const std::string seven = EncipherText("1.0.1.0", kKey);
  EXPECT_EQ(seven.size(), 12u);
  std::string block = Base64Decode(seven);
  BlockCipher(kKey).Decipher(reinterpret_cast<uint8_t*>(block.data()));
  EXPECT_EQ(block, std::string("1.0.1.0\x07", 8));

  // Sixteen bytes take three blocks, the last holding nothing but the count 0.
  const std::string sixteen = EncipherText("0123456789ABCDEF", kKey);
  EXPECT_EQ(sixteen.size(), 32u);
  std::string last = Base64Decode(sixteen).substr(16);
  BlockCipher(kKey).Decipher(reinterpret_cast<uint8_t*>(last.data()));
  EXPECT_EQ(last, std::string(8, '\0'));
  EXPECT_EQ(DecipherText(sixteen, kKey), "0123456789ABCDEF");
}

TEST(CipherText, BlockRoutineXorsWithKeyWords) {
  // The rounds feed F the input halves, so the F terms cancel and every block
  // is xor-ed with the same eight bytes; the published cipher would not be.
  const BlockCipher cipher(kKey);
  uint8_t zero[8] = {};
  cipher.Encipher(zero);
  for (uint8_t seed : {0x01, 0x5A, 0xFF}) {
    uint8_t block[8], plain[8];
    for (int i = 0; i < 8; ++i) block[i] = plain[i] = static_cast<uint8_t>(seed * (i + 3));
    cipher.Encipher(block);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(block[i] ^ plain[i], zero[i]);
    cipher.Decipher(block);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(block[i], plain[i]);
  }
}

TEST(CipherText, ErrorTexts) {
  const std::string valid = EncipherText("1.0.1.0", kKey);
  const char* const bad_characters[] = {"AAAA\r\nAAAAAAAA", "AAAA AAAAAAA", "AAA[AAAAAAAA", "AAAA*AAAAAAA",
                                        "=AAAAAAAAAAA",   "A=AAAAAAAAAA", "AAAAAAAAA",    "\xC0\xC1\xC2\xC3"};
  for (const char* text : bad_characters) ExpectError([&] { DecipherText(text, kKey); }, "Invalid Base64 Character");
  ExpectError([&] { DecipherText(valid + "\r\n", kKey); }, "Invalid Base64 Character");

  for (const char* text : {"AAAAAAAAAA==", "QUJD", "QQ=="})  // 7, 3 and 1 decoded bytes
    ExpectError([&] { DecipherText(text, kKey); }, "Invalid file format");

  // A last block whose count is above 7 is no text of this format.
  std::string block("1234567\x08", 8);
  BlockCipher(kKey).Encipher(reinterpret_cast<uint8_t*>(block.data()));
  ExpectError([&] { DecipherText(Base64Encode(block), kKey); }, "Invalid file format");
}

TEST(CipherText, LenientWhereTheFormatAllows) {
  EXPECT_EQ(DecipherText("", kKey), "");
  const std::string value = "1.0.0.0";
  const std::string text = EncipherText(value, kKey);
  // Bytes after the last whole block are ignored; "=" in third place ends a group.
  EXPECT_EQ(DecipherText(text + "QUJD", kKey), value);
  EXPECT_EQ(DecipherText(text + "QQ=A", kKey), value);
  // A wrong key gives a wrong value or a format error, never a crash.
  const CipherKey other = ParseCipherKey("FFEEDDCCBBAA99887766554433221100");
  try {
    EXPECT_NE(DecipherText(text, other), value);
  } catch (const VantrelError& error) {
    EXPECT_STREQ(error.what(), "Invalid file format");
  }
}

TEST(CipherText, KeyFromSettings) {
  Settings settings;
  settings.CipherKey = "00112233445566778899aabbccddeeff";  // either letter case
  settings.PackagePasswordText = EncipherText("Package password 01", kKey);
  EXPECT_EQ(PackagePassword(settings), "Package password 01");
  EXPECT_EQ(DecipherText(EncipherText("x", settings), settings), "x");

  settings.CipherKey = "not a key at all, and secret";
  EXPECT_EQ(DecipherText("", settings), "");  // empty text never needs the key
  try {
    PackagePassword(settings);
    ADD_FAILURE() << "a malformed key was accepted";
  } catch (const VantrelError& error) {
    EXPECT_EQ(std::string(error.what()).find("secret"), std::string::npos);  // the key is not echoed
  }
  for (const char* key : {"00112233445566778899AABBCCDDEE", "00112233445566778899AABBCCDDEEFG"})
    EXPECT_THROW(ParseCipherKey(key), VantrelError) << key;
}

TEST(CipherText, DefaultPackagePasswordDeciphersUnderDefaultKey) {
  const Settings defaults;
  ASSERT_EQ(defaults.PackagePasswordText.size(), 32u);
  const std::string password = DecipherText(defaults.PackagePasswordText, ParseCipherKey(defaults.CipherKey));
  EXPECT_GE(password.size(), 16u);
  EXPECT_LE(password.size(), 23u);
}

}  // namespace
}  // namespace vantrel
