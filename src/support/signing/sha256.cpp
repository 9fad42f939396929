#include "support/signing/sha256.h"

#include <openssl/evp.h>

#include "support/error.h"

namespace vantrel {

Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
  if (context_ == nullptr) throw VantrelError("cannot start a SHA-256 digest: out of memory");
  Start();
}

Sha256::~Sha256() { EVP_MD_CTX_free(context_); }

void Sha256::Start() {
  if (EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) != 1) throw VantrelError("cannot start a SHA-256 digest");
}

void Sha256::Update(std::string_view bytes) {
  if (EVP_DigestUpdate(context_, bytes.data(), bytes.size()) != 1) throw VantrelError("SHA-256 digest failed");
}

Sha256::Digest Sha256::Finish() {
  Digest digest{};
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(context_, digest.data(), &size) != 1 || size != kSize)
    throw VantrelError("SHA-256 digest failed");
  Start();
  return digest;
}

Sha256::Digest Sha256::Of(std::string_view bytes) {
  Sha256 hasher;
  hasher.Update(bytes);
  return hasher.Finish();
}

std::string DigestHex(const Sha256::Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * digest.size());
  for (const unsigned char byte : digest) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
  }
  return hex;
}

}  // namespace vantrel
