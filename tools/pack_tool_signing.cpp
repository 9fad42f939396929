/*
 * Makes signing keys, builds the manifest and signature members of a package, and sums up the
 * signature of an existing one. The manifest records its members in the order it is given them, so
 * entries belong in InArchiveOrder's order before SignedManifestEntries hashes and signs them.
 * That order is found by building a trial archive and reading it back. Failures to read or write a
 * key file leave as VantrelError.
 */
#include "pack_tool_signing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>

#include "app/package_member.h"
#include "platform/sevenzip/archive_reader.h"
#include "support/error.h"
#include "support/files/file_reading.h"
#include "support/signing/manifest_check.h"

namespace vantrel {
namespace {

// Creates `path` for the owner alone and writes `bytes` into it; a file that is
// there already is left alone, a failed write leaves no file.
void WriteNewPrivateFile(const std::string& path, const std::string& bytes) {
  // O_EXCL makes the open fail when the path exists, and giving 0600 at creation leaves no moment
  // when others could open the file; the umask can only narrow it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw VantrelError("cannot create " + path + ": " + std::strerror(errno));
  std::size_t written = 0;
  // write may take fewer bytes than offered, so each pass goes on from the count reached; an
  // interrupted call is tried again.
  while (written < bytes.size()) {
    const ssize_t result = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (result < 0 && errno == EINTR) continue;
    if (result <= 0) break;
    written += static_cast<std::size_t>(result);
  }
  // fsync runs only once all bytes are written. Its errno is kept here because the close below may
  // overwrite it.
  const int error = written == bytes.size() && ::fsync(fd) == 0 ? 0 : errno;
  // close stands first in the condition so that the descriptor is released even when the write has
  // already failed.
  if (::close(fd) != 0 || error != 0) {
    ::unlink(path.c_str());
    throw VantrelError("cannot write " + path + ": " + std::strerror(error != 0 ? error : errno));
  }
}

// The secret key, from a file that no one but its owner may read or change.
SecretKey ReadSecretKey(const std::string& secret_file) {
  struct stat status {};
  if (::stat(secret_file.c_str(), &status) != 0)
    throw VantrelError("cannot read " + secret_file + ": " + std::strerror(errno));
  // 077 covers the group and other bits: 0600 and 0400 pass, while 0640 leaves 040 and is refused.
  if ((status.st_mode & 077) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
    throw VantrelError("the secret key file " + secret_file + " is open to group or others (mode " + mode +
                       "): anyone who reads it can sign packages; chmod 600 it (and make a new key if others "
                       "may have read it)");
  }
  return SecretKey::FromPem(ReadWholeFile(secret_file));
}

// Answers the index of the first member whose path the predicate accepts, or nullopt when none
// does.
std::optional<std::uint32_t> FindMember(ArchiveReader& archive, bool (*is_wanted)(std::string_view)) {
  for (std::uint32_t index = 0; index < archive.MemberCount(); ++index)
    if (is_wanted(archive.MemberPath(index))) return index;
  return std::nullopt;
}

}  // namespace

void GenerateSigningKey(const std::string& secret_file, std::ostream& out) {
  const SecretKey key = SecretKey::Generate();
  // The secret is on disk before the public key is printed, so a failed write never hands out a
  // public key whose secret is lost.
  WriteNewPrivateFile(secret_file, key.Pem());
  out << PublicKeyText(key.Public()) << '\n';
}

std::vector<ArchiveEntry> SignedManifestEntries(const std::vector<ArchiveEntry>& entries,
                                                const std::string& secret_file, PackageManifest manifest) {
  const SecretKey key = ReadSecretKey(secret_file);
  // The manifest is the caller's copy; only its other fields are kept, and the member list is
  // built from the entries alone.
  manifest.members.clear();
  for (const ArchiveEntry& entry : entries) {
    // Folders are left out of the manifest, so only files are named, sized and hashed.
    if (entry.is_folder) continue;
    if (IsManifestMember(entry.path) || IsSignatureMember(entry.path))
      throw VantrelError("a signed package makes its own " + entry.path);
    // Statement lists and scripts must say which database versions they are for.
    if (!manifest.required && RunsOnCompanyDatabases(DescribeMember(entry.path)))
      throw VantrelError(entry.path + " runs on company databases: signing needs --required, the version of "
                         "the databases it is written for");
    manifest.members.push_back({.name = ManifestName(entry.path),
                                .size = entry.bytes.size(),
                                .sha256 = Sha256::Of(entry.bytes)});
  }
  std::string text = FormatManifest(manifest);
  // The signature covers the exact bytes of the text, so the text is signed before it is moved
  // away and must not change afterwards.
  std::string signature = FormatSignature({.key = key.Public(), .signature = key.Sign(text)});
  return {{.path = kManifestMemberName, .bytes = std::move(text)},
          {.path = kSignatureMemberName, .bytes = std::move(signature)}};
}

std::vector<ArchiveEntry> InArchiveOrder(const std::string& library, std::vector<ArchiveEntry> entries,
                                         const ArchiveSettings& settings) {
  // Stand-ins of the manifest and signature, text as they are, so that the
  // library places everything as it will with the real ones.
  std::vector<ArchiveEntry> trial = entries;
  trial.push_back({.path = kManifestMemberName, .bytes = "Vantrel package manifest\n"});
  trial.push_back({.path = kSignatureMemberName, .bytes = "ed25519\n"});
  const std::string bytes = Make7zArchive(library, trial, settings);
  ArchiveReader reader(library);
  reader.SetPassword(settings.password);
  reader.Open(bytes);
  std::vector<ArchiveEntry> ordered;
  ordered.reserve(entries.size());
  for (std::uint32_t index = 0; index < reader.MemberCount(); ++index) {
    const std::string path = reader.MemberPath(index);
    // Both paths go through ManifestName, so they are compared in the form the manifest uses. An
    // empty path marks an entry already taken, so two entries with equal names are matched one
    // after the other.
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const ArchiveEntry& candidate) {
      return !candidate.path.empty() && ManifestName(candidate.path) == ManifestName(path);
    });
    if (entry == entries.end()) continue;  // the stand-ins
    ordered.push_back(std::move(*entry));
    // A moved-from string has no guaranteed content, so the path is cleared explicitly.
    entry->path.clear();  // taken
  }
  // Taken entries stay in the vector, so its size is still the original count: five entries with
  // four found again is an error.
  if (ordered.size() != entries.size()) throw VantrelError("the archive library left members out of the package");
  return ordered;
}

std::string SignatureSummary(ArchiveReader& archive) {
  const auto manifest_index = FindMember(archive, IsManifestMember);
  const auto signature_index = FindMember(archive, IsSignatureMember);
  // Both members are needed; a manifest without a signature, or the reverse, counts as unsigned.
  if (!manifest_index || !signature_index) return "not signed";
  std::string manifest, signature;
  archive.ExtractMember(*manifest_index, manifest);
  archive.ExtractMember(*signature_index, signature);
  try {
    const ManifestSignature signed_by = ParseSignature(signature);
    // The only key offered is the one the signature itself names, so success shows that the
    // signature fits the manifest, not that the key is one the reader knows.
    const std::vector<PublicKey> named{signed_by.key};
    const VerifiedManifest verified = VerifyManifest(manifest, signature, named);
    return "signed by " + PublicKeyText(verified.signer) + " for " + SignedForText(verified.manifest);
  } catch (const PackageRejected& error) {
    return std::string("signed, but not readably: ") + error.what();
  }
}

// Keeps the order and any duplicates of the options; the first bad text ends the whole call, and
// no texts give an empty list.
std::vector<PublicKey> ParseKeyOptions(const std::vector<std::string>& texts) {
  std::vector<PublicKey> keys;
  for (const std::string& text : texts) {
    const auto key = ParsePublicKeyText(text);
    if (!key) throw VantrelError("--key needs a public key: 44 characters of Base64, as --keygen prints it");
    keys.push_back(*key);
  }
  return keys;
}

}  // namespace vantrel
