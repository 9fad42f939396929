#pragma once

#include <array>
#include <cstdint>

namespace vantrel {

using CipherKey = std::array<uint8_t, 16>;

// The 64-bit block routine of the enciphered texts (catalogue key, package
// password). Its key schedule starts from the Blowfish tables, but the rounds
// feed the mixing function with the block's input halves instead of the running
// ones: every F term enters a half eight times and cancels, so a block is in
// effect xor-ed with two words of the scheduled key. That is the format the
// vendor's texts are made in, so it is kept exactly; it hides a text, it does
// not protect it.
class BlockCipher {
 public:
  explicit BlockCipher(const CipherKey& key);

  // Enciphers or deciphers the eight bytes at `block` in place.
  void Encipher(uint8_t* block) const;
  void Decipher(uint8_t* block) const;

 private:
  uint32_t F(uint32_t x) const;
  void E(uint32_t& l, uint32_t& r) const;
  void D(uint32_t& l, uint32_t& r) const;

  std::array<uint32_t, 18> p_;
  std::array<std::array<uint32_t, 256>, 4> s_;
};

}  // namespace vantrel
