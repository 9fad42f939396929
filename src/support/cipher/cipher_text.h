#pragma once

#include <string>
#include <string_view>

#include "support/cipher/block_cipher.h"

namespace vantrel {

struct Settings;

// Enciphered texts (the catalogue's vendor key, the package password): Base64
// of 8-byte blocks enciphered one by one. The value fills the blocks in order;
// the last block holds the remaining 0 to 7 bytes, zeros, and in its byte 7 the
// number of value bytes it holds, so a value of 8n bytes ends with a block that
// holds only the count 0.

// The key from its settings form, 32 hexadecimal digits. Raises VantrelError
// (without echoing the text) when it has another form.
CipherKey ParseCipherKey(std::string_view hex);

// Empty text gives empty text. Raises VantrelError "Invalid Base64 Character"
// for text that is not Base64, and "Invalid file format" when it decodes to
// fewer than eight bytes or the count in the last block is above 7 (no block
// this format makes has one; a wrong key usually gives one). Bytes after the
// last whole block are ignored.
std::string DecipherText(std::string_view cipher_text, const CipherKey& key);
std::string EncipherText(std::string_view value, const CipherKey& key);

// The same under the key of `settings` (its CipherKey).
std::string DecipherText(std::string_view cipher_text, const Settings& settings);
std::string EncipherText(std::string_view value, const Settings& settings);

// The password of the update packages: the settings' PackagePasswordText
// deciphered.
std::string PackagePassword(const Settings& settings);

}  // namespace vantrel
