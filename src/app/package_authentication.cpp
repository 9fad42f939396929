/*
 * Decides during construction whether an open archive is a package signed for the wanted product.
 * The member paths are collected in index order, the manifest and its signature are found among
 * them and read into memory, and the signature is verified. After that the manifest's fields are
 * compared with the catalogue record and its list with the paths. A failed check ends construction
 * with an exception, so an existing object means that all of them passed.
 */
#include "app/package_authentication.h"

#include "platform/sevenzip/archive_reader.h"

namespace vantrel {
namespace {

// The index of the one member that `is_wanted` picks.
std::uint32_t FindOwnMember(const std::vector<std::string>& paths, bool (*is_wanted)(std::string_view),
                            const char* name) {
  std::optional<std::uint32_t> found;
  for (std::uint32_t index = 0; index < paths.size(); ++index) {
    if (!is_wanted(paths[index])) continue;
    // A second match is refused rather than skipped, so that there is no doubt about which member
    // was checked.
    if (found) throw PackageRejected(std::string("the package holds two members ") + name);
    found = index;
  }
  if (!found) throw PackageRejected(std::string("the package is not signed: it has no member ") + name);
  return *found;
}

// Appends a chunk of a member that is read whole, up to `limit` bytes.
void AppendUpTo(std::string& content, std::string_view chunk, std::size_t limit, const char* name) {
  // Tested before the chunk is added, so the string never grows past the limit however far the
  // member expands; exactly `limit` bytes still pass.
  if (content.size() + chunk.size() > limit)
    throw PackageRejected(std::string(name) + " is larger than " + std::to_string(limit) + " bytes");
  content.append(chunk);
}

std::string Described(const std::string& name, const std::optional<int>& release, int module_type,
                      const std::string& version) {
  return "product " + name + " release " + (release ? std::to_string(*release) : "(none)") + " module type " +
         std::to_string(module_type) + " version " + version;
}

// The catalogue record must name what the vendor signed, byte for byte: a
// version "2.1" is not the signed "2.1.0.0".
void CheckSignedFor(const PackageManifest& signed_for, const SignedProduct& product) {
  // An fID without a value never equals a release number, so such a record is refused for a
  // numbered release.
  if (signed_for.product != product.fName || product.fID != signed_for.release ||
      signed_for.module_type != product.fSubID || signed_for.version != product.fVersion) {
    throw PackageRejected(
        "the package is signed for " +
        Described(signed_for.product, signed_for.release, signed_for.module_type, signed_for.version) +
        ", not for the catalogue's " + Described(product.fName, product.fID, product.fSubID, product.fVersion));
  }
  if (!signed_for.required) return;
  const std::string range = RangeText(*signed_for.required);
  // With a signed range, a record lacking a required version is refused, since there is nothing to
  // hold against the range.
  if (!product.fRequired)
    throw PackageRejected("the catalogue names no required version; the package is signed for databases of " + range);
  if (!InSignedRange(*product.fRequired, *signed_for.required))
    throw PackageRejected("the catalogue requires version " + *product.fRequired +
                          "; the package is signed for databases of " + range);
}

}  // namespace

PackageAuthentication::PackageAuthentication(ArchiveReader& archive, std::span<const PublicKey> trusted,
                                             const std::optional<SignedProduct>& product) {
  std::vector<std::string> paths;
  const std::uint32_t count = archive.MemberCount();
  paths.reserve(count);
  for (std::uint32_t index = 0; index < count; ++index) paths.push_back(archive.MemberPath(index));
  const std::uint32_t manifest_index = FindOwnMember(paths, IsManifestMember, kManifestMemberName);
  const std::uint32_t signature_index = FindOwnMember(paths, IsSignatureMember, kSignatureMemberName);
  // Both in one pass: in a solid block each extraction decodes what precedes it.
  std::string manifest, signature;
  const std::uint32_t indices[] = {manifest_index, signature_index};
  archive.Extract(indices, [&](std::uint32_t index, std::string_view chunk) {
    if (index == manifest_index) {
      AppendUpTo(manifest, chunk, kMaxManifestSize, kManifestMemberName);
    } else {
      // Only two indices were asked for, so whatever is not the manifest is the signature.
      AppendUpTo(signature, chunk, kMaxSignatureSize, kSignatureMemberName);
    }
  });
  // Comes before the two checks below, which rely on the manifest's contents.
  verified_ = VerifyManifest(manifest, signature, trusted);
  if (product) CheckSignedFor(verified_.manifest, *product);
  // The pointers stored here lead into verified_, which must therefore be filled first and not
  // assigned again.
  listed_ = MatchMembers(verified_.manifest, paths);
}

}  // namespace vantrel
