#include "support/signing/ed25519.h"

#include <gtest/gtest.h>

#include "support/error.h"
#include "support/signing/sha256.h"

namespace vantrel {
namespace {

TEST(Sha256, DigestOfPiecesIsThatOfTheWhole) {
  // FIPS 180-2's example "abc".
  EXPECT_EQ(DigestHex(Sha256::Of("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  Sha256 hasher;
  hasher.Update("a");
  hasher.Update("");
  hasher.Update("bc");
  EXPECT_EQ(hasher.Finish(), Sha256::Of("abc"));
  EXPECT_EQ(hasher.Finish(), Sha256::Of(""));  // starts anew after Finish
}

TEST(Ed25519, ASignatureHoldsForItsKeyAndMessageOnly) {
  const SecretKey key = SecretKey::Generate();
  const SecretKey other = SecretKey::Generate();
  const std::string message = "module 2\nversion 2.1.0.0\n";
  const std::string signature = key.Sign(message);
  EXPECT_EQ(signature.size(), kEd25519SignatureSize);
  EXPECT_TRUE(SignatureIsValid(key.Public(), message, signature));
  EXPECT_FALSE(SignatureIsValid(other.Public(), message, signature));
  EXPECT_FALSE(SignatureIsValid(key.Public(), "module 2\nversion 3.0.0.0\n", signature));
  std::string flipped = signature;
  flipped[10] = static_cast<char>(flipped[10] ^ 1);
  EXPECT_FALSE(SignatureIsValid(key.Public(), message, flipped));
  EXPECT_FALSE(SignatureIsValid(key.Public(), message, signature.substr(1)));

  // The key file gives back the same key.
  const SecretKey read = SecretKey::FromPem(key.Pem());
  EXPECT_EQ(read.Public(), key.Public());
  EXPECT_TRUE(SignatureIsValid(key.Public(), message, read.Sign(message)));
  EXPECT_THROW(SecretKey::FromPem("-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n"), VantrelError);
}

TEST(Ed25519, APublicKeyHasOneTextOnly) {
  const PublicKey key = SecretKey::Generate().Public();
  const std::string text = PublicKeyText(key);
  EXPECT_EQ(text.size(), 44u);
  EXPECT_EQ(ParsePublicKeyText(text), key);
  // RFC 8032's first test key; its last character carries two unused bits.
  const std::string rfc = "11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=";
  ASSERT_TRUE(ParsePublicKeyText(rfc));
  for (const std::string& bad : {std::string(""), text.substr(0, 43), text + "=", " " + text.substr(1),
                                 std::string("11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURp="),
                                 std::string("11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHUR==")}) {
    EXPECT_FALSE(ParsePublicKeyText(bad)) << bad;
  }
}

}  // namespace
}  // namespace vantrel
