#include "support/signing/package_manifest.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

const std::string kDigestHex = DigestHex(Sha256::Of("Tillora 2.1"));

constexpr char kHead[] = "Vantrel package manifest 2\nproduct \xD2\xE8\xEB\xEE\xF0\xE0 Pro\nrelease 21\n";

std::string ManifestText(const std::string& members) {
  return std::string(kHead) + "module 2\nversion 2.1.0.0\nrequired 1.0.0.0 1.0.9.0\n" + members;
}

TEST(PackageManifest, WhatIsWrittenIsReadBack) {
  const PackageManifest manifest{
      .product = "\xD2\xE8\xEB\xEE\xF0\xE0 Pro",
      .release = 21,
      .module_type = 2,
      .version = "2.1.0.0",
      .required = SignedVersionRange{.lowest = "1.0.0.0", .highest = "1.0.9.0"},
      .members = {{.name = "Tillora.exe", .size = 11, .sha256 = Sha256::Of("Tillora 2.1")},
                  {.name = "SCRIPTS/a b.SQL", .size = 0, .sha256 = Sha256::Of("")},
                  {.name = "\xCF\xF0\xE8.txt", .size = 1u << 31, .sha256 = {}}}};
  const std::string text = FormatManifest(manifest);
  EXPECT_TRUE(text.starts_with(ManifestText("member 11 " + kDigestHex + " Tillora.exe\n"))) << text;
  const PackageManifest read = ParseManifest(text);
  EXPECT_EQ(read.product, manifest.product);
  EXPECT_EQ(read.release, 21);
  EXPECT_EQ(read.module_type, 2);
  EXPECT_EQ(read.version, "2.1.0.0");
  EXPECT_EQ(read.required, manifest.required);
  ASSERT_EQ(read.members.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(read.members[i].name, manifest.members[i].name);
    EXPECT_EQ(read.members[i].size, manifest.members[i].size);
    EXPECT_EQ(read.members[i].sha256, manifest.members[i].sha256);
  }
  EXPECT_EQ(FormatManifest(read), text);

  // A package without statements or scripts names no database versions.
  PackageManifest executables_only = read;
  executables_only.required.reset();
  EXPECT_EQ(ParseManifest(FormatManifest(executables_only)).required, std::nullopt);
}

TEST(PackageManifest, AnythingElseIsRefused) {
  const std::string member = "member 11 " + kDigestHex + " Tillora.exe\n";
  const std::string cases[] = {
      "",
      // The first format binds neither product, release nor databases.
      "Vantrel package manifest 1\nmodule 2\nversion 2.1.0.0\n",
      "Vantrel package manifest 2\nmodule 2\nversion 2.1.0.0\n",
      "Vantrel package manifest 2\nproduct \nrelease 21\nmodule 2\nversion 2.1.0.0\n",
      "Vantrel package manifest 2\nproduct Tillora\tPro\nrelease 21\nmodule 2\nversion 2.1.0.0\n",
      "Vantrel package manifest 2\nproduct Tillora\nrelease -1\nmodule 2\nversion 2.1.0.0\n",
      "Vantrel package manifest 2\nproduct Tillora\nmodule 2\nversion 2.1.0.0\n",
      ManifestText(member).substr(0, ManifestText(member).size() - 1),  // no LF at the end
      std::string(kHead) + "module 02\nversion 2.1.0.0\n",
      std::string(kHead) + "module -2\nversion 2.1.0.0\n",
      std::string(kHead) + "module 99999999999\nversion 2.1.0.0\n",
      std::string(kHead) + "module 2\nversion \n",
      std::string(kHead) + "module 2\nversion 2.1.0.0 beta\n",
      std::string(kHead) + "module 2\nversion 2.1.0.x\n",
      std::string(kHead) + "module 2\nversion 2..0.0\n",
      std::string(kHead) + "module 2\nversion 1.2.3.4.5\n",
      std::string(kHead) + "module 2\nversion 123456789012345678901\n",
      std::string(kHead) + "version 2.1.0.0\nmodule 2\n",
      std::string(kHead) + "module 2\nversion 2.1.0.0\nrequired 1.0.0.0\n",
      std::string(kHead) + "module 2\nversion 2.1.0.0\nrequired 1.0.9.0 1.0.0.0\n",  // no range
      std::string(kHead) + "module 2\nversion 2.1.0.0\nrequired 1.0 1.0.0.0\n",      // not comparable
      std::string(kHead) + "module 2\nversion 2.1.0.0\nrequired 1.0.0.0 1.0.0.0 1.0.0.0\n",
      std::string(kHead) + "module 2\nversion 2.1.0.0\nrequired  1.0.0.0 1.0.0.0\n",
      std::string(kHead) + "module 2\nversion 2.1.0.0\nmember 11 " + kDigestHex + " Tillora.exe\nrequired 1.0 1.0\n",
      "Vantrel package manifest 2\r\nproduct Tillora\r\nrelease 21\r\nmodule 2\r\nversion 2.1.0.0\r\n",
      ManifestText("member 011 " + kDigestHex + " Tillora.exe\n"),
      ManifestText("member 18446744073709551616 " + kDigestHex + " Tillora.exe\n"),
      ManifestText("member 11 " + kDigestHex.substr(1) + " Tillora.exe\n"),
      ManifestText("member 11 " + kDigestHex.substr(0, 63) + "A Tillora.exe\n"),
      ManifestText("member 11 " + kDigestHex + "\n"),
      ManifestText("member 11 " + kDigestHex + " \n"),
      ManifestText("member 11 " + kDigestHex + " Tillora\t.exe\n"),
      ManifestText("member 11 " + kDigestHex + " BIN\\Tillora.exe\n"),
      ManifestText(member + "member 11 " + kDigestHex + " TILLORA.EXE\n"),
      ManifestText("member 11 " + kDigestHex + " package.manifest\n"),
      ManifestText("member 11 " + kDigestHex + " PACKAGE.SIGNATURE\n"),
      ManifestText(member + "\n"),
      ManifestText(member) + std::string(kMaxManifestSize, 'x'),
  };
  for (const std::string& text : cases) {
    EXPECT_THROW(ParseManifest(text), PackageRejected) << text;
  }
  EXPECT_EQ(ParseManifest(ManifestText(member)).members.size(), 1u);
}

TEST(PackageManifest, ASignatureNamesItsKey) {
  const SecretKey key = SecretKey::Generate();
  const ManifestSignature signature{.key = key.Public(), .signature = key.Sign("manifest")};
  const std::string text = FormatSignature(signature);
  const ManifestSignature read = ParseSignature(text);
  EXPECT_EQ(read.key, signature.key);
  EXPECT_EQ(read.signature, signature.signature);

  const std::string key_text = PublicKeyText(key.Public());
  const std::string cases[] = {
      "",
      text.substr(0, text.size() - 1),
      "ed448 " + text.substr(8),
      "ed25519 " + key_text + "\n",
      "ed25519 " + key_text.substr(1) + " " + text.substr(53),
      text.substr(0, text.size() - 5) + "\n",
      text.substr(0, text.size() - 1) + " \n",
      text + std::string(kMaxSignatureSize, '\n'),
  };
  for (const std::string& bad : cases) {
    EXPECT_THROW(ParseSignature(bad), PackageRejected) << bad;
  }
}

}  // namespace
}  // namespace vantrel
