#include "support/signing/manifest_check.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

PackageManifest Manifest() {
  return {.product = "Tillora",
          .release = 21,
          .module_type = 2,
          .version = "2.1.0.0",
          .required = SignedVersionRange{.lowest = "1.0.0.0", .highest = "1.0.0.0"},
          .members = {{.name = "Tillora.exe", .size = 11, .sha256 = Sha256::Of("Tillora 2.1")},
                      {.name = "SCRIPTS/A.SQL", .size = 3, .sha256 = Sha256::Of("sql")}}};
}

TEST(TrustedKeys, TheSettingListsKeysOrNothing) {
  const std::string a = PublicKeyText(SecretKey::Generate().Public());
  const std::string b = PublicKeyText(SecretKey::Generate().Public());
  EXPECT_TRUE(ParseTrustedKeys("").empty());
  EXPECT_TRUE(ParseTrustedKeys("  ").empty());
  const auto keys = ParseTrustedKeys(" " + a + " | " + b);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(PublicKeyText(keys[1]), b);
  // A key that cannot be read never leaves the others trusted alone, nor none.
  for (const std::string& bad : {a + "|", a + "||" + b, a + "|" + b.substr(1), std::string("|")}) {
    EXPECT_THROW(ParseTrustedKeys(bad), PackageRejected) << bad;
  }
}

TEST(ManifestCheck, OnlyATrustedKeysSignatureOfTheExactBytesPasses) {
  const SecretKey vendor = SecretKey::Generate();
  const SecretKey stranger = SecretKey::Generate();
  const std::vector<PublicKey> trusted = {SecretKey::Generate().Public(), vendor.Public()};
  const std::string manifest = FormatManifest(Manifest());
  const auto signature = [&](const SecretKey& key, const std::string& text) {
    return FormatSignature({.key = key.Public(), .signature = key.Sign(text)});
  };

  const VerifiedManifest verified = VerifyManifest(manifest, signature(vendor, manifest), trusted);
  EXPECT_EQ(verified.signer, vendor.Public());
  EXPECT_EQ(verified.manifest.members.size(), 2u);

  std::string changed = manifest;
  changed.replace(changed.find("2.1.0.0"), 7, "3.0.0.0");
  // The stranger's key named in its own signature, and the vendor's key named
  // on the stranger's signature.
  std::string claimed = signature(stranger, manifest);
  claimed.replace(8, 44, PublicKeyText(vendor.Public()));
  const struct {
    const char* what;
    std::string manifest, signature;
  } cases[] = {
      {"another key", manifest, signature(stranger, manifest)},
      {"a trusted key named on another's signature", manifest, claimed},
      {"a changed manifest", changed, signature(vendor, manifest)},
      {"a signed manifest that cannot be read", "no manifest\n", signature(vendor, "no manifest\n")},
      {"no signature", manifest, ""},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(VerifyManifest(c.manifest, c.signature, trusted), PackageRejected) << c.what;
  }
}

TEST(ManifestCheck, EveryMemberIsListedOnceAndEveryListedOneIsThere) {
  const PackageManifest manifest = Manifest();
  const auto matched = MatchMembers(manifest, {"package.manifest", "Tillora.exe", "PACKAGE.SIGNATURE", "SCRIPTS\\A.SQL"});
  ASSERT_EQ(matched.size(), 4u);
  EXPECT_EQ(matched[0], nullptr);
  EXPECT_EQ(matched[1], &manifest.members[0]);
  EXPECT_EQ(matched[2], nullptr);
  EXPECT_EQ(matched[3], &manifest.members[1]);

  const std::vector<std::string> refused[] = {
      {"Tillora.exe"},                                // a listed member missing
      {"Tillora.exe", "SCRIPTS/A.SQL", "EXTRA.SQL"},  // one not listed
      {"Tillora.exe", "SCRIPTS/A.SQL", "Tillora.exe"},
      {"TILLORA.EXE", "SCRIPTS/A.SQL"},  // listed names match exactly
      {"SCRIPTS/A.SQL", "Tillora.exe"},  // scripts run in archive order: the signed order only
  };
  for (const auto& paths : refused) {
    EXPECT_THROW(MatchMembers(manifest, paths), PackageRejected) << paths.back();
  }
}

TEST(ManifestCheck, AMembersBytesMustBeThoseListed) {
  const ManifestMember listed = Manifest().members[0];
  MemberCheck whole(listed);
  whole.Add("Tillora");
  whole.Add(" 2.1");
  EXPECT_NO_THROW(whole.Finish());

  MemberCheck changed(listed);
  changed.Add("Tillora 2.2");
  EXPECT_THROW(changed.Finish(), PackageRejected);
  MemberCheck shorter(listed);
  shorter.Add("Tillora");
  EXPECT_THROW(shorter.Finish(), PackageRejected);
  // More bytes than listed stop the extraction at the chunk that brings them.
  MemberCheck longer(listed);
  longer.Add("Tillora 2.1");
  EXPECT_THROW(longer.Add("!"), PackageRejected);
}

}  // namespace
}  // namespace vantrel
