/*
 * Makes, lists and verifies 7z update packages and creates signing keys. The command line becomes
 * one request whose mode decides the path taken. Making collects the members in memory, adds the
 * catalogue, puts the signed manifest in front when asked, and writes the file last. Reading opens
 * the package with the same password, then either lists the members or extracts them all and
 * checks catalogue and signature. The later steps dereference optional fields without testing them
 * again, so they depend on the combinations that argument parsing has enforced.
 */
#include "pack_tool.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>

#include "app/module_table.h"
#include "app/package_authentication.h"
#include "app/package_member.h"
#include "pack_tool_signing.h"
#include "package_catalogue.h"
#include "platform/sevenzip/archive_reader.h"
#include "platform/sevenzip/archive_writer.h"
#include "standard_options.h"
#include "support/cipher/cipher_text.h"
#include "support/error.h"
#include "support/files/file_reading.h"
#include "support/files/file_writing.h"
#include "support/text/text_codec.h"
#include "support/text/text_lines.h"
#include "vendor_settings.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

constexpr char kUsage[] =
    "usage: vantrel_pack [OPTION]... PACKAGE FILE|FOLDER...\n"
    "       vantrel_pack --list|--verify [OPTION]... PACKAGE\n"
    "       vantrel_pack --keygen SECRET_FILE\n"
    "Makes an update package: a 7z archive whose members and member list are\n"
    "enciphered with the package password of the vendor's settings. A FILE goes\n"
    "into the package under its own name; a FOLDER adds everything below it, with\n"
    "the paths below it.\n"
    "  --config FILE       the vendor's settings (CipherKey, PackagePasswordText,\n"
    "                      VendorEmailAddress); else $VANTREL_CONFIG, else the defaults\n"
    "  --library FILE      7-Zip's library (default /usr/lib/p7zip/7z.so)\n"
    "  --list              list PACKAGE's members with what the updater does with each\n"
    "  --verify            open PACKAGE with the password, extract every member and\n"
    "                      check its catalogue; exit status 0 when it passes\n"
    "Signed packages (installations with TrustedPackageKeys install no others):\n"
    "  --keygen SECRET_FILE  write a new Ed25519 secret key to SECRET_FILE (mode 0600,\n"
    "                      never over an existing file); print its public key\n"
    "  --sign SECRET_FILE  sign the package's manifest for the product of --product,\n"
    "                      --id, --subid and --product-version (all needed) and\n"
    "                      the databases of --required (needed with statement lists\n"
    "                      or scripts); SECRET_FILE must be its owner's alone\n"
    "  --required-through V  with --sign: the databases from --required up to V\n"
    "  --key PUBLIC        with --verify: pass only when one of these keys signed\n"
    "                      the package and every member matches its manifest\n"
    "The catalogue UPDATE.XML is written into the package when --subid is given:\n"
    "  --subid N --product-version V    the product's module type and version\n"
    "  --product NAME --id N --required V --info-url URL --last-release YYYYMMDD\n"
    "  --change LINE (again for each line)    at most four of these six\n"
    "  --vendor-name NAME (default Quill Mark) --vendor-email ADDRESS\n"
    "  --format-key KEY (default 1.0.1.0)\n"
    "  --help              display this help and exit\n"
    "  --version           output version information and exit\n";

constexpr char kDefaultLibrary[] = "/usr/lib/p7zip/7z.so";
// Upper case, because it is also compared with the upper form of member paths.
constexpr char kCatalogueName[] = "UPDATE.XML";

// Making a package is the mode when none of the mode options is given.
enum class Mode { kMake, kList, kVerify, kKeygen };

struct Request {
  Mode mode = Mode::kMake;
  std::optional<std::string> config;
  std::string library = kDefaultLibrary;
  // Set only after the module type and the version are known to be there; its presence is what
  // puts a catalogue into the package.
  std::optional<CatalogueRequest> catalogue;
  std::optional<std::string> secret_file;  // --sign
  std::optional<std::string> required_through;  // --required-through
  std::vector<std::string> keys;           // --key
  std::vector<std::string> operands;  // the package, then what goes into it; the secret file of --keygen
};

// A wrong command line: the usage is shown.
struct UsageError {
  // Kept apart from the other exceptions so that the caller can answer it with the usage text and
  // status 2.
  std::string message;
};

int ParseInteger(const std::string& option, const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text: "12a" stops at the letter and is refused, and so are
  // "+5" and a value too large for int. "-5" is accepted.
  if (error != std::errc() || end != text.data() + text.size() || text.empty())
    throw UsageError{option + " needs a whole number, not '" + text + "'"};
  return value;
}

Request ParseArguments(const std::vector<std::string>& args) {
  Request request;
  // Kept outside the catalogue, whose own field cannot tell a missing value from a given one.
  std::optional<int> subid;
  CatalogueRequest catalogue;
  bool catalogue_option = false;
  // Maps each option with a value to the place that stores it. The functions refer to the locals
  // above, so the table must not outlive this call. A repeated option replaces its value, except
  // --change and --key, which collect.
  const std::map<std::string, std::function<void(const std::string&)>> valued = {
      {"--config", [&](const std::string& v) { request.config = v; }},
      {"--library", [&](const std::string& v) { request.library = v; }},
      {"--subid", [&](const std::string& v) { subid = ParseInteger("--subid", v); }},
      {"--product-version", [&](const std::string& v) { catalogue.version = v; }},
      {"--required", [&](const std::string& v) { catalogue.required = v; }},
      {"--id", [&](const std::string& v) { catalogue.id = ParseInteger("--id", v); }},
      {"--product", [&](const std::string& v) { catalogue.name = v; }},
      {"--last-release", [&](const std::string& v) { catalogue.last_release = v; }},
      {"--info-url", [&](const std::string& v) { catalogue.info_url = v; }},
      {"--change", [&](const std::string& v) { catalogue.changes.push_back(v); }},
      {"--vendor-name", [&](const std::string& v) { catalogue.vendor_name = v; }},
      {"--vendor-email", [&](const std::string& v) { catalogue.vendor_email = v; }},
      {"--format-key", [&](const std::string& v) { catalogue.format_key = v; }},
      {"--sign", [&](const std::string& v) { request.secret_file = v; }},
      {"--required-through", [&](const std::string& v) { request.required_through = v; }},
      {"--key", [&](const std::string& v) { request.keys.push_back(v); }},
  };
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only "--" marks an option, so "-x" is an operand. After a bare "--" everything is, which
    // allows file names that begin with two dashes.
    if (options_ended || !arg.starts_with("--")) {
      request.operands.push_back(arg);
    } else if (arg == "--") {
      options_ended = true;
    } else if (arg == "--list" || arg == "--verify" || arg == "--keygen") {
      // Any mode other than the initial one has been chosen already, so giving --list twice is
      // refused as well.
      if (request.mode != Mode::kMake) throw UsageError{"--list, --verify and --keygen exclude each other"};
      request.mode = arg == "--list" ? Mode::kList : arg == "--verify" ? Mode::kVerify : Mode::kKeygen;
    } else if (const auto option = valued.find(arg); option != valued.end()) {
      if (i + 1 >= args.size()) throw UsageError{"option '" + arg + "' requires a value"};
      // The next argument is the value whatever it looks like: in "--key --list", the key is
      // "--list".
      option->second(args[++i]);
      // These five do not describe the product. Any other option here asks for a catalogue and
      // makes its mandatory fields due below.
      if (arg != "--config" && arg != "--library" && arg != "--sign" && arg != "--key" &&
          arg != "--required-through")
        catalogue_option = true;
    } else {
      throw UsageError{"unrecognized option '" + arg + "'"};
    }
  }
  // The combinations are checked after the loop, so the order of the options does not matter.
  if (request.secret_file && request.mode != Mode::kMake) throw UsageError{"--sign only goes with making a package"};
  if (!request.keys.empty() && request.mode != Mode::kVerify) throw UsageError{"--key only goes with --verify"};
  // Name and number are checked here; module type and version follow in the catalogue check below.
  // Together they make up the four that the message names.
  if (request.secret_file && (!catalogue_option || !catalogue.name || !catalogue.id))
    throw UsageError{"--sign needs --subid, --product-version, --product and --id"};
  if (request.required_through && (!request.secret_file || !catalogue.required))
    throw UsageError{"--required-through goes with --sign and --required"};
  if (catalogue_option) {
    if (request.mode != Mode::kMake) throw UsageError{"catalogue options only go with making a package"};
    if (!subid || catalogue.version.empty()) throw UsageError{"a catalogue needs --subid and --product-version"};
    catalogue.subid = *subid;
    request.catalogue = catalogue;
  }
  // Making needs the package and at least one source; the other modes take exactly one operand.
  const std::size_t wanted = request.mode == Mode::kMake ? 2 : 1;
  if (request.operands.size() < wanted || (request.mode != Mode::kMake && request.operands.size() > 1))
    throw UsageError{request.mode == Mode::kMake     ? "give the package and what goes into it"
                     : request.mode == Mode::kKeygen ? "give one file for the secret key"
                                                     : "give one package"};
  return request;
}

// What the updater does with a member, by its path, as package processing
// decides it.
std::string MemberRole(const std::string& stored_path) {
  const PackageMember member = DescribeMember(stored_path);
  // Full names are tested before extensions: further down, BEFORESQL.TXT would count as ignored
  // for not ending in .EXE.
  if (member.upper == kCatalogueName) return "catalogue";
  if (IsManifestMember(stored_path)) return "signed manifest";
  if (IsSignatureMember(stored_path)) return "manifest signature";
  if (member.upper == "BEFORESQL.TXT") return "initial statements";
  if (member.upper == "AFTERSQL.TXT") return "final statements";
  if (member.extension == ".SQL") return "script";
  if (member.extension != ".EXE") return "ignored";
  // Type 0 is a valid module, and a negative answer means none. A module executable is reported as
  // such before its path is looked at.
  if (const int module = ModuleOfMember(member.upper); module >= 0)
    return "module executable, type " + std::to_string(module);
  if (LeadsOutOfFolder(member.name)) return "skipped: leads out of the update folder";
  return "executable, to the update folder";
}

// Everything a package holds is read into memory before it is packed.
constexpr std::uintmax_t kMaxPackageContent = std::uintmax_t{2} << 30;

std::string ReadMemberFile(const fs::path& path, std::uintmax_t& total) {
  // The size is added before the file is read, so the limit stops the run before the memory is
  // taken. Exactly 2147483648 bytes still pass.
  total += fs::file_size(path);
  if (total > kMaxPackageContent) throw VantrelError("the files come to more than 2 GiB, too much for one package");
  return ReadWholeFile(path.string());
}

void AddMember(std::vector<ArchiveEntry>& entries, std::set<std::string>& names, ArchiveEntry entry) {
  std::string upper = DescribeMember(entry.path).upper;
  // The upper form is what counts as the name, and insert reports false in second when the set
  // already holds it.
  if (!names.insert(upper).second) throw VantrelError("two members named " + AnsiToUtf8(entry.path));
  entries.push_back(std::move(entry));
}

// The members for the operands: a file under its name, the files below a
// folder under their paths below it, in name order so that packages come out
// the same. Folders are no members of their own: the updater has no use for them.
std::vector<ArchiveEntry> CollectMembers(const std::vector<std::string>& sources) {
  std::vector<ArchiveEntry> entries;
  // Names and total span all operands, so a clash between two folders is found and the size limit
  // holds for the whole package.
  std::set<std::string> names;
  std::uintmax_t total = 0;
  for (const std::string& source : sources) {
    const fs::path path(source);
    if (fs::is_regular_file(path)) {
      // Only the last part of the path is kept: "build/a.sql" goes in as "a.sql".
      AddMember(entries, names, {.path = Utf8ToAnsi(path.filename().string()), .bytes = ReadMemberFile(path, total)});
    } else if (fs::is_directory(path)) {
      std::vector<fs::path> below;
      for (const auto& entry : fs::recursive_directory_iterator(path))
        if (entry.is_regular_file()) below.push_back(entry.path());
      // Directory iteration has no defined order, so the paths are collected first and then
      // sorted.
      std::sort(below.begin(), below.end());
      for (const fs::path& item : below) {
        // For the folder "in", the file "in/sql/a.sql" is stored as "sql/a.sql", with forward
        // slashes on every platform.
        AddMember(entries, names,
                  {.path = Utf8ToAnsi(item.lexically_relative(path).generic_string()),
                   .bytes = ReadMemberFile(item, total)});
      }
    } else {
      throw VantrelError("no such file or folder: " + source);
    }
  }
  return entries;
}

std::string PackagePasswordOf(const Settings& settings) {
  // The settings hold the password enciphered, so the cipher key is needed for every package that
  // is made or read.
  return DecipherText(settings.PackagePasswordText, ParseCipherKey(settings.CipherKey));
}

// A signed package whose members the library laid out otherwise than the
// manifest lists them would be refused by every installation: never written.
void CheckSignedOrder(const std::string& library, const std::string& bytes, const ArchiveSettings& settings,
                      const std::string& manifest) {
  ArchiveReader reader(library);
  // The member list is encrypted too, so the password has to be set before the archive is opened.
  reader.SetPassword(settings.password);
  reader.Open(bytes);
  std::vector<std::string> paths;
  for (std::uint32_t index = 0; index < reader.MemberCount(); ++index) paths.push_back(reader.MemberPath(index));
  try {
    // Called for its exception alone: a return means that the paths agree with the manifest.
    MatchMembers(ParseManifest(manifest), paths);
  } catch (const PackageRejected& error) {
    throw VantrelError(std::string("the signed package came out unlike its manifest: ") + error.what());
  }
}

// What --sign signs the package for: the catalogue's product, and the
// database versions from --required up to --required-through.
PackageManifest SignedFor(const Request& request) {
  // Reached only with --sign, for which parsing has made sure of the catalogue, its name and its
  // number.
  const CatalogueRequest& catalogue = *request.catalogue;
  PackageManifest manifest{.product = Utf8ToAnsi(*catalogue.name),
                           .release = *catalogue.id,
                           .module_type = catalogue.subid,
                           .version = catalogue.version,
                           .required = std::nullopt,
                           .members = {}};
  // Without an upper end the range is a single version: --required 5.1 gives 5.1 to 5.1, and
  // --required-through 5.3 extends it to 5.3. Without --required there is no range at all.
  if (catalogue.required)
    manifest.required = {.lowest = *catalogue.required, .highest = request.required_through.value_or(*catalogue.required)};
  return manifest;
}

int MakePackage(const Request& request, const Settings& settings, std::ostream& out) {
  const std::string& package = request.operands.front();
  std::vector<ArchiveEntry> entries =
      CollectMembers(std::vector<std::string>(request.operands.begin() + 1, request.operands.end()));
  if (request.catalogue) {
    // The set is built again because collecting keeps its own. An UPDATE.XML among the sources
    // therefore clashes with the generated one and stops the run.
    std::set<std::string> names;
    for (const ArchiveEntry& entry : entries) names.insert(DescribeMember(entry.path).upper);
    AddMember(entries, names, {.path = kCatalogueName, .bytes = MakePackageCatalogue(*request.catalogue, settings)});
  }
  const ArchiveSettings archive_settings{.password = PackagePasswordOf(settings), .encrypt_headers = true};
  if (request.secret_file) {
    // The manifest lists members in the order of the archive, so the entries are put into that
    // order before they are signed.
    entries = InArchiveOrder(request.library, std::move(entries), archive_settings);
    // Must run while the entries still own their contents; the next statement moves them behind
    // the signed ones.
    std::vector<ArchiveEntry> signed_entries = SignedManifestEntries(entries, *request.secret_file, SignedFor(request));
    signed_entries.insert(signed_entries.end(), std::make_move_iterator(entries.begin()),
                          std::make_move_iterator(entries.end()));
    entries = std::move(signed_entries);
  }
  const std::string bytes = Make7zArchive(request.library, entries, archive_settings);
  // The manifest is the first entry here. The check comes before the write, so a failed one leaves
  // an existing package file as it was.
  if (request.secret_file) CheckSignedOrder(request.library, bytes, archive_settings, entries.front().bytes);
  WriteFileReplacing(package, bytes);
  // The count includes the catalogue and the entries added by signing.
  out << package << ": " << entries.size() << " members, " << bytes.size() << " bytes\n";
  return 0;
}

// The last line of --verify, for a package that passed.
int ReportVerified(const std::string& package, std::uint32_t count, const std::optional<std::string>& catalogue,
                   const std::optional<PackageAuthentication>& authentication, const Settings& settings,
                   std::ostream& out, std::ostream& err) {
  // A missing catalogue is no failure: the line below mentions it and the status stays 0.
  if (catalogue) {
    // An empty string means that the catalogue passed. Otherwise nothing goes to the normal
    // output.
    if (const std::string failure = CheckPackageCatalogue(*catalogue, settings); !failure.empty()) {
      err << "vantrel_pack: the catalogue fails the updater's checks: " << failure << '\n';
      return 1;
    }
  }
  out << package << ": " << count << " members extracted, "
      << (catalogue ? "catalogue passes" : "no catalogue (the updater needs one from the site or beside it)");
  // Set only when keys were given and no check has refused the package.
  if (authentication) {
    const VerifiedManifest& verified = authentication->Verified();
    out << ", signed by " << PublicKeyText(verified.signer) << " for " << AnsiToUtf8(SignedForText(verified.manifest))
        << ", every member matches in the listed order";
  }
  out << '\n';
  return 0;
}

// Opens the package as the updater does; lists or checks its members.
int ReadPackage(const Request& request, const Settings& settings, std::ostream& out, std::ostream& err) {
  const std::string bytes = ReadWholeFile(request.operands.front());
  ArchiveReader reader(request.library);
  reader.SetPassword(PackagePasswordOf(settings));
  reader.Open(bytes);
  const std::uint32_t count = reader.MemberCount();
  // Listing needs the member paths and the signature summary, so it returns before the members are
  // extracted.
  if (request.mode == Mode::kList) {
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::string path = reader.MemberPath(i);
      out << MemberRole(path) << '\t' << AnsiToUtf8(path) << '\n';
    }
    out << AnsiToUtf8(SignatureSummary(reader)) << '\n';
    return 0;
  }
  // With keys the package is checked as an installation that trusts them checks it.
  const std::vector<PublicKey> keys = ParseKeyOptions(request.keys);
  // Stays empty without --key; members are then extracted and the catalogue checked, but no
  // signature is required.
  std::optional<PackageAuthentication> authentication;
  try {
    if (!keys.empty()) authentication.emplace(reader, keys, std::nullopt);
    std::optional<std::string> catalogue;
    std::string content;
    for (std::uint32_t i = 0; i < count; ++i) {
      // Extracting is a test in itself, so it is done even for members whose content is not looked
      // at. One buffer serves them all and is overwritten each time.
      reader.ExtractMember(i, content);
      const std::string path = reader.MemberPath(i);
      // The first catalogue counts. It is copied, because the buffer is used again for the next
      // member.
      if (!catalogue && DescribeMember(path).upper == kCatalogueName) catalogue = content;
      // The authentication's own members are passed over; each other one is compared with its
      // entry in the manifest.
      if (authentication && !authentication->IsOwnMember(i)) {
        // Each member gets a fresh check: the content goes in as one piece and Finish completes
        // the comparison.
        MemberCheck check(authentication->ListingOf(i));
        check.Add(content);
        check.Finish();
      }
    }
    return ReportVerified(request.operands.front(), count, catalogue, authentication, settings, out, err);
  } catch (const PackageRejected& error) {
    // A refused signature is told apart from other errors, which go on to the caller's handler.
    err << "vantrel_pack: the package fails the signature check: " << AnsiToUtf8(error.what()) << '\n';
    return 1;
  }
}

}  // namespace

int RunPackTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Comes before parsing, which would reject --help and --version as unrecognized.
  if (const auto answered = AnswerStandardOption(args, "vantrel_pack", kUsage, out)) return *answered;
  Request request;
  try {
    request = ParseArguments(args);
  } catch (const UsageError& error) {
    // Only a wrong command line brings the usage text and status 2; failures during the work give
    // one message and status 1.
    err << "vantrel_pack: " << error.message << '\n' << kUsage;
    return 2;
  }
  try {
    // A new key depends on no settings, so this mode works before any settings file exists.
    if (request.mode == Mode::kKeygen) {
      GenerateSigningKey(request.operands.front(), out);
      return 0;
    }
    const Settings settings = VendorSettings(request.config);
    if (request.mode == Mode::kMake) return MakePackage(request, settings, out);
    return ReadPackage(request, settings, out, err);
  } catch (const std::exception& error) {
    // Messages may hold ANSI member names, so they are converted to UTF-8 for the terminal.
    err << "vantrel_pack: " << AnsiToUtf8(error.what()) << '\n';
    return 1;
  }
}

}  // namespace vantrel
