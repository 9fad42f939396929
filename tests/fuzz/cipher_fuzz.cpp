// Base64 and enciphered texts (the catalogue's vendor key, the package
// password). Input: 16 key bytes, then the text.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "support/cipher/base64.h"
#include "support/cipher/cipher_text.h"
#include "support/error.h"

using namespace vantrel;
using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CipherKey key{};
  // An input shorter than the key leaves the remaining key bytes zero and the text empty: 5 bytes
  // fill key[0] to key[4].
  const std::size_t key_size = size < key.size() ? size : key.size();
  for (std::size_t i = 0; i < key_size; ++i) key[i] = data[i];
  const std::string_view text = fuzzing::AsText(data + key_size, size - key_size);

  // Arbitrary text may be refused with VantrelError; another exception type ends the run. Separate
  // try blocks let deciphering run even when Base64 refuses the text.
  try {
    const std::string decoded = Base64Decode(text);
    Require(decoded.size() <= text.size(), "Base64 decoded to more bytes than it had characters");
  } catch (const VantrelError&) {
  }
  try {
    const std::string value = DecipherText(text, key);
    Require(value.size() <= text.size(), "a deciphered text is longer than its cipher text");
  } catch (const VantrelError&) {
  }

  // Outside the try blocks on purpose: text the code encoded itself must be accepted, so even a
  // VantrelError fails here.
  Require(Base64Decode(Base64Encode(text)) == text, "Base64 does not give back what it encoded");
  Require(DecipherText(EncipherText(text, key), key) == text, "a text does not decipher to what was enciphered");
  return 0;
}
