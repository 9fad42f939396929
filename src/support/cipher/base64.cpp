/*
 * Converts between bytes and Base64 text, three bytes to four digits at a time. The table for
 * decoding is computed at compile time from the encoding alphabet, so both directions share one
 * digit order. Decoding raises at the first bad character, so a caller gets no partial result.
 */
#include "support/cipher/base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "support/error.h"

namespace vantrel {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kFill = -2;     // "="
constexpr int kInvalid = -1;  // anything else that is no Base64 digit

constexpr std::array<int, 256> MakeDigitValues() {
  std::array<int, 256> values{};
  for (int& v : values) v = kInvalid;
  // The bound is 64, not the array's size, so the NUL that closes kAlphabet stays kInvalid.
  for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = i;
  values['='] = kFill;
  return values;
}
constexpr std::array<int, 256> kDigitValues = MakeDigitValues();

[[noreturn]] void InvalidCharacter() { throw VantrelError("Invalid Base64 Character"); }

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t group = 0;
    for (size_t k = 0; k < 3; ++k) group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0);
    // n bytes give n + 1 digits and the rest is fill: the single byte 65 makes the group 0x410000,
    // digits 16 and 16, hence "QQ==".
    for (size_t k = 0; k < 4; ++k) text += k <= n ? kAlphabet[group >> (18 - 6 * k) & 63] : '=';
  }
  return text;
}

std::string Base64Decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3 + 2);
  for (size_t i = 0; i < text.size(); i += 4) {
    // A short final group counts as if filled with "=".
    int digits[4] = {kFill, kFill, kFill, kFill};
    for (size_t k = 0; k < 4 && i + k < text.size(); ++k) {
      digits[k] = kDigitValues[static_cast<unsigned char>(text[i + k])];
      if (digits[k] == kInvalid) InvalidCharacter();
    }
    // A digit carries 6 bits, so even one byte needs two of them; the test also keeps the negative
    // kFill out of the shifts below.
    if (digits[0] == kFill || digits[1] == kFill) InvalidCharacter();
    bytes += static_cast<char>(digits[0] << 2 | digits[1] >> 4);
    // Fill ends its own group, not the text: "QQ==QQ==" decodes to two bytes.
    if (digits[2] == kFill) continue;
    bytes += static_cast<char>((digits[1] & 15) << 4 | digits[2] >> 2);
    if (digits[3] == kFill) continue;
    bytes += static_cast<char>((digits[2] & 3) << 6 | digits[3]);
  }
  return bytes;
}

}  // namespace vantrel
