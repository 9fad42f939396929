#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/sevenzip/archive_writer.h"
#include "support/signing/ed25519.h"
#include "support/signing/package_manifest.h"

namespace vantrel {

class ArchiveReader;

// Writes a new Ed25519 secret key to `secret_file` (mode 0600; an existing file
// is never overwritten) and prints its public key on `out` as one line of Base64.
void GenerateSigningKey(const std::string& secret_file, std::ostream& out);

// The manifest and signature members for a package of `entries` (listed in
// their order, the order the run takes them in) made for the product, release,
// module type, version and database range of `signed_for` (whose members are
// ignored), signed with the key in `secret_file`. They go first in the
// package, where they are quickest to read. Raises VantrelError for a key file
// open to group or others, an encrypted key, and a package with statements or
// scripts but no range.
std::vector<ArchiveEntry> SignedManifestEntries(const std::vector<ArchiveEntry>& entries,
                                                const std::string& secret_file, PackageManifest signed_for);

// `entries` in the order the archive library lays them out when the manifest
// and signature go in too: it groups and sorts members its own way, and the
// manifest must list them in the order the run meets them. Finds out by making
// the archive once without them (`settings` as the package's).
std::vector<ArchiveEntry> InArchiveOrder(const std::string& library, std::vector<ArchiveEntry> entries,
                                         const ArchiveSettings& settings);

// One line for --list: whether the package is signed, by which key, and for
// which product; a signature that does not fit its manifest is said to be so.
std::string SignatureSummary(ArchiveReader& archive);

// The keys of --key options; raises VantrelError for a text that is no key.
std::vector<PublicKey> ParseKeyOptions(const std::vector<std::string>& texts);

}  // namespace vantrel
