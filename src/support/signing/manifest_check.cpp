#include "support/signing/manifest_check.h"

#include <algorithm>
#include <map>

#include "support/text/text_codec.h"

namespace vantrel {
namespace {

std::string_view Trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

}  // namespace

std::vector<PublicKey> ParseTrustedKeys(std::string_view text) {
  std::vector<PublicKey> keys;
  if (Trimmed(text).empty()) return keys;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('|', start), text.size());
    const auto key = ParsePublicKeyText(Trimmed(text.substr(start, end - start)));
    if (!key) throw PackageRejected("TrustedPackageKeys holds a text that is no Ed25519 public key");
    keys.push_back(*key);
    start = end + 1;
  }
  return keys;
}

VerifiedManifest VerifyManifest(std::string_view manifest, std::string_view signature,
                                std::span<const PublicKey> trusted) {
  const ManifestSignature signed_by = ParseSignature(signature);
  if (std::find(trusted.begin(), trusted.end(), signed_by.key) == trusted.end())
    throw PackageRejected("the package is signed by a key that is not trusted: " + PublicKeyText(signed_by.key));
  if (manifest.size() > kMaxManifestSize)
    throw PackageRejected("the manifest is larger than " + std::to_string(kMaxManifestSize) + " bytes");
  if (!SignatureIsValid(signed_by.key, manifest, signed_by.signature))
    throw PackageRejected("the manifest's signature is not valid");
  return {.manifest = ParseManifest(manifest), .signer = signed_by.key};
}

bool IsManifestMember(std::string_view stored_path) { return AnsiUpperCase(stored_path) == kManifestMemberName; }

bool IsSignatureMember(std::string_view stored_path) { return AnsiUpperCase(stored_path) == kSignatureMemberName; }

std::vector<const ManifestMember*> MatchMembers(const PackageManifest& manifest,
                                                const std::vector<std::string>& stored_paths) {
  std::map<std::string_view, const ManifestMember*> unmatched;
  for (const ManifestMember& member : manifest.members) unmatched.emplace(member.name, &member);
  std::vector<const ManifestMember*> matched;
  matched.reserve(stored_paths.size());
  const ManifestMember* previous = nullptr;  // the entry of the last member but the manifest's own
  for (const std::string& path : stored_paths) {
    if (IsManifestMember(path) || IsSignatureMember(path)) {
      matched.push_back(nullptr);
      continue;
    }
    const std::string name = ManifestName(path);
    const auto entry = unmatched.find(name);
    if (entry == unmatched.end()) {
      const bool listed = std::any_of(manifest.members.begin(), manifest.members.end(),
                                      [&](const ManifestMember& member) { return member.name == name; });
      throw PackageRejected(listed ? "the package holds " + name + " twice"
                                   : "the package holds " + name + ", which the manifest does not list");
    }
    // The run takes scripts in archive order: the signed order is the only one.
    if (previous != nullptr && entry->second < previous)
      throw PackageRejected("the package holds " + name + " after " + previous->name +
                            ", in another order than the manifest lists them");
    previous = entry->second;
    matched.push_back(entry->second);
    unmatched.erase(entry);
  }
  if (!unmatched.empty())
    throw PackageRejected("the package lacks " + std::string(unmatched.begin()->first) + ", which the manifest lists");
  return matched;
}

void MemberCheck::Add(std::string_view chunk) {
  received_ += chunk.size();
  if (received_ > listed_.size)
    throw PackageRejected(listed_.name + " is larger than the " + std::to_string(listed_.size) +
                          " bytes the manifest lists");
  hasher_.Update(chunk);
}

void MemberCheck::Finish() {
  if (received_ != listed_.size)
    throw PackageRejected(listed_.name + " has " + std::to_string(received_) + " bytes, the manifest lists " +
                          std::to_string(listed_.size));
  if (hasher_.Finish() != listed_.sha256)
    throw PackageRejected(listed_.name + " differs from the manifest: its SHA-256 does not match");
}

}  // namespace vantrel
