/*
 * Checks the tables kPiP and kPiS in two ways: some entries, mostly at the ends, are compared
 * directly, then a cipher built on copies of both tables must give known results. A wrong digit in
 * the middle of a table escapes the first check but not the second.
 */
#include "support/cipher/pi_tables.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace vantrel {
namespace {

// The published Blowfish cipher, written here only to prove the generated
// tables: with the right digits of pi it reproduces the published test vectors.
class TextbookBlowfish {
 public:
  explicit TextbookBlowfish(const std::vector<uint8_t>& key) : p_(kPiP), s_(kPiS) {
    size_t next = 0;
    for (uint32_t& word : p_) {
      uint32_t key_word = 0;
      // The key bytes repeat as often as needed, high byte first: 18 words take 72 bytes, so an
      // 8-byte key goes round nine times. An empty key would divide by zero.
      for (int i = 0; i < 4; ++i, next = (next + 1) % key.size()) key_word = key_word << 8 | key[next];
      word ^= key_word;
    }
    // l and r are never reset: each result is the next input, and later calls already use the
    // replaced entries.
    uint32_t l = 0, r = 0;
    for (size_t i = 0; i < p_.size(); i += 2) {
      Encrypt(l, r);
      p_[i] = l;
      p_[i + 1] = r;
    }
    for (auto& box : s_) {
      for (size_t j = 0; j < box.size(); j += 2) {
        Encrypt(l, r);
        box[j] = l;
        box[j + 1] = r;
      }
    }
  }

  void Encrypt(uint32_t& l, uint32_t& r) const {
    for (int i = 0; i < 16; ++i) {
      l ^= p_[i];
      r ^= F(l);
      std::swap(l, r);
    }
    // Undoes the swap of the last round.
    std::swap(l, r);
    r ^= p_[16];
    l ^= p_[17];
  }

 private:
  uint32_t F(uint32_t x) const {
    return ((s_[0][x >> 24] + s_[1][x >> 16 & 255]) ^ s_[2][x >> 8 & 255]) + s_[3][x & 255];
  }

  std::array<uint32_t, 18> p_;
  std::array<std::array<uint32_t, 256>, 4> s_;
};

TEST(PiTables, StartWithTheDigitsOfPi) {
  EXPECT_EQ(kPiP[0], 0x243F6A88u);
  EXPECT_EQ(kPiP[1], 0x85A308D3u);
  EXPECT_EQ(kPiP[17], 0x8979FB1Bu);
  EXPECT_EQ(kPiS[0][0], 0xD1310BA6u);
  EXPECT_EQ(kPiS[3][255], 0x3AC372E6u);
}

TEST(PiTables, ReproduceThePublishedBlowfishTestVectors) {
  struct Case {
    uint8_t key_byte;
    uint32_t plain_l, plain_r, cipher_l, cipher_r;
  };
  const Case cases[] = {
      {0x00, 0x00000000, 0x00000000, 0x4EF99745, 0x6198DD78},
      {0xFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x51866FD5, 0xB85ECB8A},
  };
  for (const Case& c : cases) {
    const TextbookBlowfish cipher(std::vector<uint8_t>(8, c.key_byte));
    uint32_t l = c.plain_l, r = c.plain_r;
    cipher.Encrypt(l, r);
    EXPECT_EQ(l, c.cipher_l);
    EXPECT_EQ(r, c.cipher_r);
  }
}

}  // namespace
}  // namespace vantrel
