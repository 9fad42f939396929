/*
 * Schedules a 16-byte key into word tables and runs eight-byte blocks through them in place. The
 * constructor must finish the schedule before a block is enciphered, and it uses E itself to do
 * so; afterwards the tables stay constant. Encipher and Decipher load the two halves, pass them to
 * E or D, and store them back.
 */
#include "support/cipher/block_cipher.h"

#include <cstddef>

#include "support/cipher/pi_tables.h"

namespace vantrel {
namespace {

// Block halves are little-endian words: L is bytes 0 to 3, R bytes 4 to 7.
uint32_t LoadWord(const uint8_t* bytes) {
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

void StoreWord(uint32_t word, uint8_t* bytes) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(word >> (8 * i));
}

}  // namespace

BlockCipher::BlockCipher(const CipherKey& key) : p_(kPiP), s_(kPiS) {
  size_t next = 0;
  for (uint32_t& word : p_) {
    uint32_t key_word = 0;
    // The key bytes repeat after 16, high byte first, so p_[4] is mixed with the same four bytes
    // as p_[0].
    for (int i = 0; i < 4; ++i, next = (next + 1) % key.size()) key_word = key_word << 8 | key[next];
    word ^= key_word;
  }
  uint32_t l = 0, r = 0;
  for (size_t i = 0; i < p_.size(); i += 2) {
    // E reads p_ while this loop replaces it, so each pair depends on the pairs already written;
    // another order would give another schedule.
    E(l, r);
    p_[i] = l;
    p_[i + 1] = r;
  }
  for (auto& box : s_) {
    for (size_t j = 0; j < box.size(); j += 2) {
      E(l, r);
      box[j] = l;
      box[j + 1] = r;
    }
  }
}

uint32_t BlockCipher::F(uint32_t x) const {
  return ((s_[0][x >> 24] + s_[1][x >> 16 & 255]) ^ s_[2][x >> 8 & 255]) + s_[3][x & 255];
}

void BlockCipher::E(uint32_t& l, uint32_t& r) const {
  // With the F terms cancelled, l ends xor-ed with p_[0], p_[2] to p_[16], and r with p_[1], p_[3]
  // to p_[15] and p_[17].
  const uint32_t l0 = l, r0 = r;
  l ^= p_[0];
  for (int i = 1; i <= 15; i += 2) {
    r ^= p_[i] ^ F(l0);
    l ^= p_[i + 1] ^ F(r0);
  }
  r ^= p_[17];
}

void BlockCipher::D(uint32_t& l, uint32_t& r) const {
  // D applies the same words as E in reverse order, and its F terms cancel likewise, so it
  // restores what E changed.
  const uint32_t l0 = l, r0 = r;
  r ^= p_[17];
  for (int i = 16; i >= 2; i -= 2) {
    l ^= p_[i] ^ F(r0);
    r ^= p_[i - 1] ^ F(l0);
  }
  l ^= p_[0];
}

void BlockCipher::Encipher(uint8_t* block) const {
  uint32_t l = LoadWord(block), r = LoadWord(block + 4);
  E(l, r);
  StoreWord(l, block);
  StoreWord(r, block + 4);
}

void BlockCipher::Decipher(uint8_t* block) const {
  uint32_t l = LoadWord(block), r = LoadWord(block + 4);
  D(l, r);
  StoreWord(l, block);
  StoreWord(r, block + 4);
}

}  // namespace vantrel
