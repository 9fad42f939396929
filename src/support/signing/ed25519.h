#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct evp_pkey_st;

namespace vantrel {

// Ed25519 keys and signatures through OpenSSL's EVP interface. A public key is
// its 32 raw bytes, given to people as one line of standard Base64.
inline constexpr std::size_t kEd25519PublicKeySize = 32;
inline constexpr std::size_t kEd25519SignatureSize = 64;
using PublicKey = std::array<unsigned char, kEd25519PublicKeySize>;

std::string PublicKeyText(const PublicKey& key);
// The key whose text is `text`: Base64 of exactly 32 bytes, written the one way
// PublicKeyText writes it. Nothing for anything else.
std::optional<PublicKey> ParsePublicKeyText(std::string_view text);

// Whether `signature` is a valid signature of `message` by `key`.
bool SignatureIsValid(const PublicKey& key, std::string_view message, std::string_view signature);

// A secret key, kept by the vendor in a PEM file (PKCS #8, as `openssl genpkey
// -algorithm ed25519` writes it). Its bytes are never printed.
class SecretKey {
 public:
  static SecretKey Generate();
  // Raises VantrelError when `pem` holds no Ed25519 secret key, or one
  // encrypted with a passphrase (saying so).
  static SecretKey FromPem(std::string_view pem);

  SecretKey(SecretKey&& other) noexcept;
  SecretKey& operator=(SecretKey&& other) noexcept;
  SecretKey(const SecretKey&) = delete;
  SecretKey& operator=(const SecretKey&) = delete;
  ~SecretKey();

  std::string Pem() const;
  PublicKey Public() const;
  // The 64-byte signature of `message`.
  std::string Sign(std::string_view message) const;

 private:
  explicit SecretKey(evp_pkey_st* key) : key_(key) {}

  evp_pkey_st* key_;
};

}  // namespace vantrel
