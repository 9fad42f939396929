#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/sevenzip/archive_writer.h"
#include "support/signing/ed25519.h"

namespace vantrel {

class ArchiveReader;

// Writes a new Ed25519 secret key to `secret_file` (mode 0600; an existing file
// is never overwritten) and prints its public key on `out` as one line of Base64.
void GenerateSigningKey(const std::string& secret_file, std::ostream& out);

// The manifest and signature members for a package of `entries` made for
// module type `subid`, version `version`, signed with the key in `secret_file`.
// They go first in the package, where they are quickest to read.
std::vector<ArchiveEntry> SignedManifestEntries(const std::vector<ArchiveEntry>& entries,
                                                const std::string& secret_file, int subid,
                                                const std::string& version);

// One line for --list: whether the package is signed, by which key, and for
// which product; a signature that does not fit its manifest is said to be so.
std::string SignatureSummary(ArchiveReader& archive);

// The keys of --key options; raises VantrelError for a text that is no key.
std::vector<PublicKey> ParseKeyOptions(const std::vector<std::string>& texts);

}  // namespace vantrel
