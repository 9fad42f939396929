#pragma once

#include <array>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace vantrel {

// SHA-256 of bytes that arrive piece by piece (OpenSSL's EVP digest).
class Sha256 {
 public:
  static constexpr std::size_t kSize = 32;
  using Digest = std::array<unsigned char, kSize>;

  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void Update(std::string_view bytes);
  // The digest of everything given since the start; the hasher then starts anew.
  Digest Finish();

  static Digest Of(std::string_view bytes);

 private:
  void Start();

  evp_md_ctx_st* context_;
};

// Lower-case hexadecimal digits of a digest.
std::string DigestHex(const Sha256::Digest& digest);

}  // namespace vantrel
