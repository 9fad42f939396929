#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/signing/ed25519.h"
#include "support/signing/package_manifest.h"
#include "support/signing/sha256.h"

namespace vantrel {

// The keys of the setting TrustedPackageKeys: Base64 public keys separated by
// "|" (blanks around each are dropped). Empty text: no keys, packages go
// unchecked. A key that cannot be read raises PackageRejected, so that a
// mistyped setting refuses every package rather than trusting any.
std::vector<PublicKey> ParseTrustedKeys(std::string_view text);

// A manifest whose signature is that of one of the trusted keys.
struct VerifiedManifest {
  PackageManifest manifest;
  PublicKey signer{};
};

// Reads the signature and the manifest and checks that one of `trusted` signed
// the manifest's exact bytes. Raises PackageRejected saying why not.
VerifiedManifest VerifyManifest(std::string_view manifest, std::string_view signature,
                                std::span<const PublicKey> trusted);

// Pairs the members of a package (their stored paths, in archive order) with
// the manifest's entries: every member but the manifest and its signature must
// be listed, each entry must be there exactly once, and in the manifest's
// order, which is the order the run takes them in (scripts run in archive
// order). Gives, for each member, its entry, or nullptr for the manifest and
// signature; raises PackageRejected.
std::vector<const ManifestMember*> MatchMembers(const PackageManifest& manifest,
                                                const std::vector<std::string>& stored_paths);

// Whether a stored path names the manifest or its signature (either letter case).
bool IsManifestMember(std::string_view stored_path);
bool IsSignatureMember(std::string_view stored_path);

// The bytes of one member checked against its entry as they arrive: more bytes
// than listed fail at once, so a member cannot fill the disk; Finish checks the
// size and the SHA-256. Both raise PackageRejected.
class MemberCheck {
 public:
  explicit MemberCheck(const ManifestMember& listed) : listed_(listed) {}

  void Add(std::string_view chunk);
  void Finish();

 private:
  const ManifestMember& listed_;
  std::uint64_t received_ = 0;
  Sha256 hasher_;
};

}  // namespace vantrel
