// The signed manifest of a package and its signature, as an installation with
// trusted keys reads them: the manifest, a NUL, then the signature member.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "support/signing/manifest_check.h"

using namespace vantrel;
using fuzzing::Require;

namespace {

// The key of the seeds' signatures (RFC 8032's first test key).
const std::vector<PublicKey> kTrusted = {*ParsePublicKeyText("11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=")};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = fuzzing::AsText(data, size);
  const std::string_view manifest_text = fuzzing::TakeField(input);
  const std::string_view signature_text = input;

  // A manifest that is read is one the vendor's tool writes, byte for byte:
  // there is one text per manifest, so the signed bytes are what is checked.
  try {
    const PackageManifest manifest = ParseManifest(manifest_text);
    Require(FormatManifest(manifest) == manifest_text, "a manifest read back is written differently");
    std::vector<std::string> paths;
    for (const ManifestMember& member : manifest.members) paths.push_back(member.name);
    const auto matched = MatchMembers(manifest, paths);
    for (std::size_t i = 0; i < matched.size(); ++i)
      Require(matched[i] == &manifest.members[i], "a listed member is paired with another entry");
    // The run takes members in archive order: no other order than the listed one passes.
    if (paths.size() > 1) {
      std::swap(paths.front(), paths.back());
      bool reordered_passed = true;
      try {
        MatchMembers(manifest, paths);
      } catch (const PackageRejected&) {
        reordered_passed = false;
      }
      Require(!reordered_passed, "members in another order than the manifest's pass");
    }
    if (manifest.required) {
      const SignedVersionRange& range = *manifest.required;
      Require(InSignedRange(range.lowest, range) && InSignedRange(range.highest, range),
              "a signed range does not hold its own ends");
      Require(!InSignedRange(range.lowest + ".0", range), "a version of more fields lies in a signed range");
    }
    if (!manifest.members.empty()) {
      MemberCheck check(manifest.members.front());
      check.Add(signature_text.substr(0, 4096));
      check.Finish();  // passes only for the listed bytes
    }
  } catch (const PackageRejected&) {
  }

  try {
    const ManifestSignature signature = ParseSignature(signature_text);
    Require(FormatSignature(signature) == signature_text, "a signature read back is written differently");
  } catch (const PackageRejected&) {
  }

  try {
    const VerifiedManifest verified = VerifyManifest(manifest_text, signature_text, kTrusted);
    Require(verified.signer == kTrusted.front(), "a manifest passes with a key that is not trusted");
    Require(SignatureIsValid(verified.signer, manifest_text, ParseSignature(signature_text).signature),
            "a manifest passes without a valid signature");
  } catch (const PackageRejected&) {
  }
  return 0;
}
