#include "support/signing/ed25519.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <utility>

#include "support/cipher/base64.h"
#include "support/error.h"

namespace vantrel {
namespace {

struct FreeKey {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct FreeDigestContext {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct FreeBio {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, FreeKey>;
using DigestContextPtr = std::unique_ptr<EVP_MD_CTX, FreeDigestContext>;
using BioPtr = std::unique_ptr<BIO, FreeBio>;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

std::string PublicKeyText(const PublicKey& key) {
  return Base64Encode(std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
}

std::optional<PublicKey> ParsePublicKeyText(std::string_view text) {
  // 32 bytes take 44 characters; checking the length first keeps the decoder
  // away from long texts.
  if (text.size() != 44) return std::nullopt;
  std::string bytes;
  try {
    bytes = Base64Decode(text);
  } catch (const VantrelError&) {
    return std::nullopt;
  }
  if (bytes.size() != kEd25519PublicKeySize) return std::nullopt;
  PublicKey key{};
  std::copy(bytes.begin(), bytes.end(), key.begin());
  if (PublicKeyText(key) != text) return std::nullopt;  // one text per key
  return key;
}

bool SignatureIsValid(const PublicKey& key, std::string_view message, std::string_view signature) {
  if (signature.size() != kEd25519SignatureSize) return false;
  const KeyPtr public_key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()));
  const DigestContextPtr context(EVP_MD_CTX_new());
  if (!public_key || !context) return false;
  if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, public_key.get()) != 1) return false;
  return EVP_DigestVerify(context.get(), Bytes(signature), signature.size(), Bytes(message), message.size()) == 1;
}

SecretKey SecretKey::Generate() {
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
  if (key == nullptr) throw VantrelError("cannot make an Ed25519 key");
  return SecretKey(key);
}

SecretKey SecretKey::FromPem(std::string_view pem) {
  const BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  if (!bio) throw VantrelError("cannot read the secret key: out of memory");
  // A key file with a passphrase is refused rather than asked about on the
  // terminal: PKCS #8 says so in its label, the older PEM form in a header.
  if (pem.find("-----BEGIN ENCRYPTED PRIVATE KEY-----") != std::string_view::npos ||
      pem.find("Proc-Type: 4,ENCRYPTED") != std::string_view::npos)
    throw VantrelError("the secret key is encrypted with a passphrase, which this version cannot sign with: "
                       "give a key file without one, readable by its owner alone");
  pem_password_cb* const no_passphrase = [](char*, int, int, void*) { return 0; };
  KeyPtr key(PEM_read_bio_PrivateKey(bio.get(), nullptr, no_passphrase, nullptr));
  if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
    throw VantrelError("the file holds no Ed25519 secret key");
  return SecretKey(key.release());
}

SecretKey::SecretKey(SecretKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}

SecretKey& SecretKey::operator=(SecretKey&& other) noexcept {
  std::swap(key_, other.key_);
  return *this;
}

SecretKey::~SecretKey() { EVP_PKEY_free(key_); }

std::string SecretKey::Pem() const {
  const BioPtr bio(BIO_new(BIO_s_secmem()));
  if (!bio || PEM_write_bio_PrivateKey(bio.get(), key_, nullptr, nullptr, 0, nullptr, nullptr) != 1)
    throw VantrelError("cannot write the secret key");
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<std::size_t>(size));
}

PublicKey SecretKey::Public() const {
  PublicKey key{};
  std::size_t size = key.size();
  if (EVP_PKEY_get_raw_public_key(key_, key.data(), &size) != 1 || size != key.size())
    throw VantrelError("cannot read the public key");
  return key;
}

std::string SecretKey::Sign(std::string_view message) const {
  const DigestContextPtr context(EVP_MD_CTX_new());
  std::string signature(kEd25519SignatureSize, '\0');
  std::size_t size = signature.size();
  if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key_) != 1 ||
      EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size, Bytes(message),
                     message.size()) != 1 ||
      size != kEd25519SignatureSize)
    throw VantrelError("cannot sign");
  return signature;
}

}  // namespace vantrel
