/*
 * Wraps the block routine into a text format: EncipherText pads the value to whole blocks,
 * enciphers them and encodes the result as Base64, and DecipherText takes the same steps
 * backwards. Blocks are handled independently, and the count in the last one tells how much of it
 * to keep. The overloads that take settings parse the key on each call and hand over to those that
 * take a key.
 */
#include "support/cipher/cipher_text.h"

#include <cstdint>

#include "support/cipher/base64.h"
#include "support/config/settings.h"
#include "support/error.h"

namespace vantrel {
namespace {

constexpr size_t kBlockSize = 8;
constexpr size_t kCountByte = kBlockSize - 1;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

[[noreturn]] void InvalidFormat() { throw VantrelError("Invalid file format"); }

uint8_t* BlockAt(std::string& bytes, size_t index) {
  return reinterpret_cast<uint8_t*>(bytes.data() + index * kBlockSize);
}

}  // namespace

CipherKey ParseCipherKey(std::string_view hex) {
  CipherKey key{};
  if (hex.size() != key.size() * 2) throw VantrelError("The cipher key must be 32 hexadecimal digits");
  for (size_t i = 0; i < key.size(); ++i) {
    const int high = HexDigit(hex[2 * i]), low = HexDigit(hex[2 * i + 1]);
    // Tested before the shift, because HexDigit answers -1 for a character that is no digit; "1F"
    // gives 1 << 4 | 15 = 31.
    if (high < 0 || low < 0) throw VantrelError("The cipher key must be 32 hexadecimal digits");
    key[i] = static_cast<uint8_t>(high << 4 | low);
  }
  return key;
}

std::string DecipherText(std::string_view cipher_text, const CipherKey& key) {
  if (cipher_text.empty()) return {};
  std::string bytes = Base64Decode(cipher_text);
  const size_t blocks = bytes.size() / kBlockSize;
  // Without a whole block, blocks - 1 below would wrap around.
  if (blocks == 0) InvalidFormat();
  const BlockCipher cipher(key);
  for (size_t i = 0; i < blocks; ++i) cipher.Decipher(BlockAt(bytes, i));
  const size_t last = (blocks - 1) * kBlockSize;
  // Read as unsigned, so that a byte of 128 or more fails the test below instead of passing as a
  // negative count.
  const auto count = static_cast<uint8_t>(bytes[last + kCountByte]);
  if (count > kCountByte) InvalidFormat();
  bytes.resize(last + count);
  return bytes;
}

std::string EncipherText(std::string_view value, const CipherKey& key) {
  // Whole blocks of the value, then one block with the rest and its count.
  const size_t blocks = value.size() / kBlockSize + 1;
  std::string bytes(blocks * kBlockSize, '\0');
  bytes.replace(0, value.size(), value);
  // The rest is at most 7 bytes, so the count never overwrites the value: 11 bytes make two blocks
  // with 3 in byte 15, and deciphering resizes to 8 + 3.
  bytes.back() = static_cast<char>(value.size() % kBlockSize);
  const BlockCipher cipher(key);
  for (size_t i = 0; i < blocks; ++i) cipher.Encipher(BlockAt(bytes, i));
  return Base64Encode(bytes);
}

std::string DecipherText(std::string_view cipher_text, const Settings& settings) {
  // Tested before the key is parsed, so an empty text needs no valid key in the settings.
  if (cipher_text.empty()) return {};
  return DecipherText(cipher_text, ParseCipherKey(settings.CipherKey));
}

std::string EncipherText(std::string_view value, const Settings& settings) {
  return EncipherText(value, ParseCipherKey(settings.CipherKey));
}

std::string PackagePassword(const Settings& settings) {
  return DecipherText(settings.PackagePasswordText, settings);
}

}  // namespace vantrel
