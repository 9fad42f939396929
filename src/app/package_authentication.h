#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "support/signing/manifest_check.h"

namespace vantrel {

class ArchiveReader;

// The product a package must be signed for: the fields of the selected update
// record, which the catalogue (unsigned when it comes from the site) gives.
struct SignedProduct {
  std::string fName;
  std::optional<int> fID;
  int fSubID = 0;
  std::string fVersion;
  std::optional<std::string> fRequired;
};

// A package's signed manifest, checked against the open archive before any of
// its members is used: the manifest and its signature are read (each up to its
// size limit), the signature must be one of `trusted`, the manifest must be for
// `product` (when given: the same product name, release, module type and
// version text, and the record's required version within the signed range),
// and every other member must be listed exactly once, in the listed order,
// every listed one present. Raises PackageRejected saying why not. The members'
// bytes are checked as they are extracted, against ListingOf.
class PackageAuthentication {
 public:
  PackageAuthentication(ArchiveReader& archive, std::span<const PublicKey> trusted,
                        const std::optional<SignedProduct>& product);
  // The listing points into the manifest held here.
  PackageAuthentication(const PackageAuthentication&) = delete;
  PackageAuthentication& operator=(const PackageAuthentication&) = delete;

  const VerifiedManifest& Verified() const { return verified_; }
  // The manifest or its signature: nothing of the run's.
  bool IsOwnMember(std::uint32_t index) const { return listed_.at(index) == nullptr; }
  // The manifest's entry for member `index`, which is not one of the two.
  const ManifestMember& ListingOf(std::uint32_t index) const { return *listed_.at(index); }

 private:
  VerifiedManifest verified_;
  std::vector<const ManifestMember*> listed_;  // by member index
};

}  // namespace vantrel
