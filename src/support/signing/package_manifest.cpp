#include "support/signing/package_manifest.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "support/cipher/base64.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

constexpr std::string_view kHeader = "Vantrel package manifest 2";
constexpr std::string_view kSignatureScheme = "ed25519";

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; });
}

void CheckVersion(std::string_view version) {
  if (version.size() > kMaxManifestVersionLength || !IsStrictVersion(version))
    throw PackageRejected("the manifest's version is not a version text");
}

void CheckProduct(std::string_view product) {
  if (product.empty() || product.size() > kMaxManifestProductLength || HasControlCharacter(product))
    throw PackageRejected("the manifest's product is not a product name");
}

void CheckRange(const SignedVersionRange& range) {
  CheckVersion(range.lowest);
  CheckVersion(range.highest);
  const auto order = CompareStrictVersions(range.lowest, range.highest);
  if (!order || *order > 0) throw PackageRejected("the manifest's required versions are no range");
}

// Names the run would take for one another (letter case, "\" for "/"), and the
// names of the manifest and signature themselves, are refused.
class NameCheck {
 public:
  void Add(std::string_view name) {
    if (name.empty() || name.size() > kMaxManifestNameLength || HasControlCharacter(name) ||
        name.find('\\') != std::string_view::npos)
      throw PackageRejected("the manifest lists a member name that no package holds");
    const std::string upper = AnsiUpperCase(name);
    if (upper == kManifestMemberName || upper == kSignatureMemberName)
      throw PackageRejected("the manifest lists itself or its signature");
    if (!seen_.insert(upper).second) throw PackageRejected("the manifest lists " + std::string(name) + " twice");
  }

 private:
  std::set<std::string> seen_;
};

// Takes the text up to the next LF off `rest`; every line ends with one.
std::string_view TakeLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  if (end == std::string_view::npos) throw PackageRejected("the manifest ends in the middle of a line");
  const std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end + 1);
  return line;
}

// Takes the text up to the next blank off `rest`.
std::string_view TakeWord(std::string_view& rest) {
  const std::size_t end = rest.find(' ');
  const std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return word;
}

// A decimal number without sign or leading zeros.
template <typename Number>
bool ParseDecimal(std::string_view text, Number& value) {
  if (text.empty() || text[0] < '0' || text[0] > '9' || (text.size() > 1 && text[0] == '0')) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseDigest(std::string_view hex, Sha256::Digest& digest) {
  if (hex.size() != 2 * digest.size()) return false;
  for (std::size_t i = 0; i < digest.size(); ++i) {
    unsigned value = 0;
    for (const char c : hex.substr(2 * i, 2)) {
      if (c >= '0' && c <= '9') {
        value = value * 16 + static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        value = value * 16 + static_cast<unsigned>(c - 'a' + 10);
      } else {
        return false;
      }
    }
    digest[i] = static_cast<unsigned char>(value);
  }
  return true;
}

std::string_view AfterPrefix(std::string_view line, std::string_view prefix, const char* what) {
  if (!line.starts_with(prefix)) throw PackageRejected(std::string("the manifest has no ") + what + " line");
  return line.substr(prefix.size());
}

}  // namespace

std::string FormatManifest(const PackageManifest& manifest) {
  CheckProduct(manifest.product);
  CheckVersion(manifest.version);
  if (manifest.module_type < 0) throw PackageRejected("the manifest's module type is negative");
  if (manifest.release < 0) throw PackageRejected("the manifest's release is negative");
  std::string text(kHeader);
  text += "\nproduct " + manifest.product + "\nrelease " + std::to_string(manifest.release) + "\nmodule " +
          std::to_string(manifest.module_type) + "\nversion " + manifest.version + "\n";
  if (manifest.required) {
    CheckRange(*manifest.required);
    text += "required " + manifest.required->lowest + " " + manifest.required->highest + "\n";
  }
  NameCheck names;
  for (const ManifestMember& member : manifest.members) {
    names.Add(member.name);
    text += "member " + std::to_string(member.size) + " " + DigestHex(member.sha256) + " " + member.name + "\n";
  }
  if (text.size() > kMaxManifestSize) throw PackageRejected("the manifest is too large: the package has too many members");
  return text;
}

PackageManifest ParseManifest(std::string_view text) {
  if (text.size() > kMaxManifestSize)
    throw PackageRejected("the manifest is larger than " + std::to_string(kMaxManifestSize) + " bytes");
  std::string_view rest = text;
  if (TakeLine(rest) != kHeader) throw PackageRejected("the manifest is not one this program reads");
  PackageManifest manifest;
  manifest.product = AfterPrefix(TakeLine(rest), "product ", "product");
  CheckProduct(manifest.product);
  if (!ParseDecimal(AfterPrefix(TakeLine(rest), "release ", "release"), manifest.release))
    throw PackageRejected("the manifest's release is not a number");
  if (!ParseDecimal(AfterPrefix(TakeLine(rest), "module ", "module"), manifest.module_type))
    throw PackageRejected("the manifest's module type is not a number");
  manifest.version = AfterPrefix(TakeLine(rest), "version ", "version");
  CheckVersion(manifest.version);
  if (rest.starts_with("required ")) {
    std::string_view range = AfterPrefix(TakeLine(rest), "required ", "required");
    SignedVersionRange required;
    required.lowest = TakeWord(range);
    required.highest = range;
    CheckRange(required);
    manifest.required = std::move(required);
  }
  NameCheck names;
  while (!rest.empty()) {
    std::string_view fields = AfterPrefix(TakeLine(rest), "member ", "member");
    ManifestMember member;
    if (!ParseDecimal(TakeWord(fields), member.size) || !ParseDigest(TakeWord(fields), member.sha256))
      throw PackageRejected("the manifest has a member line without size and SHA-256");
    names.Add(fields);
    member.name = fields;
    manifest.members.push_back(std::move(member));
  }
  return manifest;
}

std::string SignedForText(const PackageManifest& manifest) {
  std::string text = manifest.product + " release " + std::to_string(manifest.release) + " module type " +
                     std::to_string(manifest.module_type) + " version " + manifest.version;
  if (manifest.required) text += ", databases of " + RangeText(*manifest.required);
  return text;
}

std::string FormatSignature(const ManifestSignature& signature) {
  return std::string(kSignatureScheme) + " " + PublicKeyText(signature.key) + " " +
         Base64Encode(signature.signature) + "\n";
}

ManifestSignature ParseSignature(std::string_view text) {
  if (text.size() > kMaxSignatureSize)
    throw PackageRejected("the signature is larger than " + std::to_string(kMaxSignatureSize) + " bytes");
  if (!text.ends_with('\n')) throw PackageRejected("the signature is not one this program reads");
  text.remove_suffix(1);
  if (TakeWord(text) != kSignatureScheme) throw PackageRejected("the signature is not an Ed25519 one");
  const auto key = ParsePublicKeyText(TakeWord(text));
  if (!key) throw PackageRejected("the signature names no public key");
  ManifestSignature signature{.key = *key, .signature = {}};
  try {
    signature.signature = Base64Decode(text);
  } catch (const VantrelError&) {
    throw PackageRejected("the signature is not Base64");
  }
  if (signature.signature.size() != kEd25519SignatureSize || Base64Encode(signature.signature) != text)
    throw PackageRejected("the signature is not 64 bytes of Base64");
  return signature;
}

std::string ManifestName(std::string_view stored_path) {
  std::string name(stored_path);
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

}  // namespace vantrel
