#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/error.h"
#include "support/signing/ed25519.h"
#include "support/signing/sha256.h"
#include "support/signing/signed_version.h"

namespace vantrel {

// A signed package carries two members besides its own: the manifest, a text
// that names the product and release it brings and lists every other member
// with its size and SHA-256, in the order the run takes them, and the signature
// of the manifest's exact bytes. Neither name means anything else to the run.
inline constexpr char kManifestMemberName[] = "PACKAGE.MANIFEST";
inline constexpr char kSignatureMemberName[] = "PACKAGE.SIGNATURE";

// The most either may hold; both come from outside and are read whole.
inline constexpr std::size_t kMaxManifestSize = 1024 * 1024;
inline constexpr std::size_t kMaxSignatureSize = 1024;
// The longest version text of a manifest: that of an update record.
inline constexpr std::size_t kMaxManifestVersionLength = 20;
inline constexpr std::size_t kMaxManifestNameLength = 1024;
// The longest product name: that of an update record.
inline constexpr std::size_t kMaxManifestProductLength = 100;

// Why a package is refused: a manifest or signature that cannot be read, a
// signature that is not the trusted vendor's, a member that differs from its
// listing. The message says which.
class PackageRejected : public VantrelError {
 public:
  using VantrelError::VantrelError;
};

struct ManifestMember {
  std::string name;  // Windows-1251, "/" between folders
  std::uint64_t size = 0;
  Sha256::Digest sha256{};
};

struct PackageManifest {
  std::string product;  // the update record's fName, Windows-1251
  int release = 0;      // its fID
  int module_type = 0;  // its fSubID
  std::string version;  // its fVersion, a strict version
  // The versions of the company databases the statements and scripts are
  // written for; the catalogue's `required` lies in it. None: the package has
  // no statements or scripts.
  std::optional<SignedVersionRange> required;
  // In archive order, which is the order the run takes them in.
  std::vector<ManifestMember> members;
};

// The manifest's text:
//   Vantrel package manifest 2
//   product <name>
//   release <identifier>
//   module <module type>
//   version <version>
//   required <lowest version> <highest version>                  (when given)
//   member <size> <SHA-256, 64 lower-case hex digits> <name>     (one a member)
// with LF after each line. Raises PackageRejected for what ParseManifest
// would refuse (a name with a control character, two names that differ only
// in letter case, a version that is no strict version, ...).
std::string FormatManifest(const PackageManifest& manifest);
// Raises PackageRejected for anything but a text FormatManifest writes, and for
// a text longer than kMaxManifestSize.
PackageManifest ParseManifest(std::string_view text);

// What a manifest is signed for, in one line (Windows-1251): product, release,
// module type, version and the databases' versions.
std::string SignedForText(const PackageManifest& manifest);

// The signature member's text: "ed25519 <public key> <signature>" and LF, both
// in Base64. The key names the signer; only a trusted one is ever believed.
struct ManifestSignature {
  PublicKey key{};
  std::string signature;  // 64 bytes
};
std::string FormatSignature(const ManifestSignature& signature);
ManifestSignature ParseSignature(std::string_view text);

// A member name as the manifest lists it: the stored path with "\" turned into "/".
std::string ManifestName(std::string_view stored_path);

}  // namespace vantrel
