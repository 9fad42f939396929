// Installations that trust the vendor's signing keys, run by the built program:
// a package signed by a trusted key for the product the catalogue selects
// installs; any other package ends with 307 before anything of it is installed
// or run, and the server is started again. The packages are made by
// vantrel_pack, the attacks on them with 7z.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <utility>

#include "common/app/test_installation.h"
#include "common/support/executable_fixtures.h"
#include "common/support/folder_snapshot.h"
#include "common/support/seven_zip_tool.h"
#include "pack_tool.h"
#include "platform/firebird/database.h"
#include "platform/sevenzip/archive_reader.h"
#include "platform/sevenzip/archive_writer.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

using testing::ChildResult;
using testing::ReadFileBytes;
using testing::TestInstallation;
using testing::WriteFileBytes;

constexpr char kRejectedText[] = "Възникнала е грешка при проверка на подписа на актуализацията!";

// Tillora.exe of release `minor` of version 2: a PE image with its file version.
std::string TilloraExe(std::uint16_t minor) {
  return testing::MakePeImage({.Version = std::array<std::uint16_t, 4>{2, minor, 0, 0}});
}
// An executable for the update folder; an image as Tillora.exe is, so that the
// archive library keeps the two together in name order.
const std::string kWizardExe = testing::MakePeImage({.Version = std::array<std::uint16_t, 4>{7, 0, 0, 0}});

// What vantrel_pack --sign is told a package is for.
struct PackOptions {
  std::string version = "2.1.0.0";
  std::string key = "vendor.key";  // in Root(); empty: unsigned
  std::string product = "Тилора";  // as typed: UTF-8
  std::uint16_t tillora_minor = 1;
  std::string before_sql = "insert into SEEN values (1)\r\n";
};

class SignedPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    company_ = installation_.CreateCompanyDatabase("company").Connection();
    system_ = installation_.CreateSystemDatabase({{.module_type = 2, .version = "1.0.0.0", .directory = company_}})
                  .Connection();
    Exec(company_, "create table SEEN (A integer)");
    vendor_key_ = MakeKey("vendor.key");
    content_ = installation_.Root() / "content";
    // The scripts run in archive order: the migration, then the drop of what it moved.
    WriteFileBytes(content_ / "A_MIGRATE.SQL", "insert into SEEN select A + 1 from SEEN;\r\n");
    WriteFileBytes(content_ / "B_DROP.SQL", "delete from SEEN where A = 1;\r\n");
    WriteFileBytes(content_ / "Wizard.exe", kWizardExe);
  }

  // A new secret key in Root()/name; gives its public key.
  std::string MakeKey(const std::string& name) {
    std::ostringstream out, err;
    EXPECT_EQ(RunPackTool({"--keygen", (installation_.Root() / name).string()}, out, err), 0) << err.str();
    std::string key = out.str();
    EXPECT_TRUE(key.ends_with('\n'));
    key.pop_back();
    return key;
  }

  // A package of content_ for release 21 of `options.product` for the
  // databases of version 1.0.0.0, signed as `options` say.
  std::string Pack(const std::string& name, const PackOptions& options = {}) {
    WriteFileBytes(content_ / "Tillora.exe", TilloraExe(options.tillora_minor));
    WriteFileBytes(content_ / "BEFORESQL.TXT", options.before_sql);
    const std::string package = (installation_.Root() / "packages" / name).string();
    std::filesystem::create_directories(installation_.Root() / "packages");
    std::vector<std::string> args = {"--config",  installation_.SettingsFile(), "--library", testing::kArchiveLibraryPath,
                                     "--subid",   "2", "--product-version", options.version, "--product", options.product,
                                     "--id",      "21", "--required", "1.0.0.0"};
    if (!options.key.empty()) args.insert(args.end(), {"--sign", (installation_.Root() / options.key).string()});
    args.insert(args.end(), {package, content_.string()});
    std::ostringstream out, err;
    EXPECT_EQ(RunPackTool(args, out, err), 0) << err.str();
    return package;
  }

  // A package of `members` made through the archive library as vantrel_pack
  // makes one: it lays the members out as it laid out those of the package
  // they were taken from.
  std::string Remade(const std::string& name, const std::vector<testing::PackageMember>& members) {
    std::vector<ArchiveEntry> entries;
    for (const auto& member : members) entries.push_back({.path = member.path, .bytes = member.bytes});
    const std::string package = (installation_.Root() / "packages" / name).string();
    WriteFileBytes(package, Make7zArchive(testing::kArchiveLibraryPath, entries,
                                          {.password = TestInstallation::PackagePassword(), .encrypt_headers = true}));
    return package;
  }

  // `package` repacked with 7z: its members but `last`, then `last` added on
  // its own, which 7z puts after everything that was there.
  std::string Repacked(const std::string& package, const std::string& name, const std::string& last) {
    auto members = Members(package);
    const auto moved = std::find_if(members.begin(), members.end(), [&](const auto& member) { return member.path == last; });
    const testing::PackageMember added = *moved;
    members.erase(moved);
    const std::string repacked = installation_.MakePackage(name, members);
    const auto staging = installation_.Root() / "staging" / "last";
    WriteFileBytes(staging / added.path, added.bytes);
    testing::Make7zArchive(repacked, staging, {added.path},
                           {.password = TestInstallation::PackagePassword(), .encrypt_headers = true});
    return repacked;
  }

  // The value the registry store keeps for module 2's signed release; empty for none.
  std::string SignedRelease() const {
    const std::string registry = ReadFileBytes(installation_.RegistryFile());
    const std::size_t at = registry.find("\"Module2\"=");
    return at == std::string::npos ? "" : registry.substr(at, registry.find('\r', at) - at);
  }

  // The catalogue of the vendor's site offers `package` for `product`.
  void Offer(const std::string& package, testing::CatalogueProduct product) {
    auto& vendor = installation_.StartVendorServer();
    product.info_url = vendor.ServeFile("/packages/offered.qvr", ReadFileBytes(package));
    vendor.SetCatalogue(installation_.MakeCatalogue({product}));
  }

  // Every member of `package`, in archive order.
  std::vector<testing::PackageMember> Members(const std::string& package) const {
    const std::string bytes = ReadFileBytes(package);
    ArchiveReader reader(testing::kArchiveLibraryPath);
    reader.SetPassword(TestInstallation::PackagePassword());
    reader.Open(bytes);
    std::vector<testing::PackageMember> members;
    for (std::uint32_t i = 0; i < reader.MemberCount(); ++i) {
      members.push_back({reader.MemberPath(i), {}});
      reader.ExtractMember(i, members.back().bytes);
    }
    return members;
  }

  void Trust(const std::string& keys) {
    installation_.ChangeSettings([&](Settings& settings) { settings.TrustedPackageKeys = keys; });
  }

  ChildResult RunUpdater(const std::vector<std::string>& arguments) {
    const std::string program_dir = (installation_.Root() / "program").string();
    return installation_.RunProgram(installation_.InstallProgram(program_dir), arguments, program_dir);
  }

  // The server's folder but its databases, whose files the server writes, and
  // the links to the system's libraries.
  testing::FolderSnapshot ServerFolder() const {
    return testing::TakeFolderSnapshot(installation_.InstallDir(), [](const std::string& path) {
      return path.starts_with("data") || path == "7z.so" || path == "libfbclient.so";
    });
  }

  std::vector<std::string> Seen() { return testing::QueryTexts(company_, "select A from SEEN order by A", "A"); }
  // Through an attachment of its own: the updater waits for the others to leave.
  static void Exec(const std::string& connection, const std::string& sql) {
    fb::Database database;
    testing::ConfigureDatabase(database, connection);
    database.Open();
    testing::ExecSql(database, sql);
  }

  TestInstallation installation_;
  std::string company_;
  std::string system_;
  std::string vendor_key_;
  std::filesystem::path content_;
};

TEST_F(SignedPackageTest, ATrustedSignatureInstallsAndWithoutKeysASignedPackageInstallsAsAnyOther) {
  const std::string package = Pack("signed.qvr");
  for (const std::string& keys : {MakeKey("other.key") + " | " + vendor_key_, std::string()}) {
    SCOPED_TRACE("trusted keys: " + keys);
    installation_.Restore();
    auto& vendor = installation_.StartVendorServer();
    const std::size_t logs_before = vendor.LogRequests().size();
    Exec(company_, "delete from SEEN");
    WriteFileBytes(installation_.InstallDir() + "Tillora.exe", TilloraExe(0));
    Trust(keys);
    const ChildResult result = RunUpdater({package});
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("] Актуализирането завърши успешно!"), std::string::npos) << result.output;
    EXPECT_EQ(ReadFileBytes(installation_.InstallDir() + "Tillora.exe"), TilloraExe(1));
    EXPECT_EQ(ReadFileBytes(installation_.InstallDir() + "update/Tillora.exe"), TilloraExe(1));
    EXPECT_EQ(ReadFileBytes(installation_.InstallDir() + "update/Wizard.exe"), kWizardExe);
    EXPECT_EQ(ReadFileBytes(installation_.InstallDir() + "Tillora.tmp"), TilloraExe(0));
    EXPECT_EQ(Seen(), std::vector<std::string>{"2"});  // A_MIGRATE.SQL ran before B_DROP.SQL
    // The installation keeps the signed release; an unsigned install is said to the vendor.
    const auto logs = vendor.LogRequests();
    ASSERT_GE(logs.size(), logs_before + 1);
    const bool said_unsigned = logs[logs_before].query_value.starts_with("installing an unsigned package");
    EXPECT_EQ(said_unsigned, keys.empty()) << logs[logs_before].query_value;
    EXPECT_EQ(SignedRelease(), keys.empty() ? "" : "\"Module2\"=\"2.1.0.0\"");
  }
}

TEST_F(SignedPackageTest, APackageTheKeysDoNotVouchForEndsWith307AndChangesNothing) {
  const std::string genuine = Pack("genuine.qvr");
  MakeKey("stranger.key");
  const auto remade = [&](const std::string& name, const std::function<void(std::vector<testing::PackageMember>&)>& change) {
    auto members = Members(genuine);
    change(members);
    return Remade(name, members);
  };
  const auto position = [&](const std::string& package, const char* path) {
    const auto members = Members(package);
    return std::find_if(members.begin(), members.end(), [&](const auto& member) { return member.path == path; }) -
           members.begin();
  };
  // What the catalogue record of the genuine package says.
  const testing::CatalogueProduct tillora{
      .subid = 2, .version = "2.1.0.0", .required = "1.0.0.0", .id = 21, .name = Utf8ToAnsi("Тилора")};
  const auto with = [&](const std::function<void(testing::CatalogueProduct&)>& change) {
    testing::CatalogueProduct product = tillora;
    change(product);
    return product;
  };
  struct Case {
    const char* name;
    std::function<std::vector<std::string>()> arrange;  // the updater's arguments
    const char* reason;                                  // in the detail after the text
  };
  const std::vector<Case> cases = {
      {"unsigned", [&] { return std::vector<std::string>{Pack("unsigned.qvr", {.key = ""})}; },
       "has no member PACKAGE.MANIFEST"},
      {"signed by another key", [&] { return std::vector<std::string>{Pack("stranger.qvr", {.key = "stranger.key"})}; },
       "signed by a key that is not trusted"},
      // After the genuine Tillora.exe in the package, which must wait for it.
      {"one byte of a member changed",
       [&] {
         // A member that follows Tillora.exe (the catalogue is read before the check).
         const std::string package = remade("changed.qvr", [](auto& members) {
           auto changed = std::find_if(members.begin(), members.end(),
                                       [](const auto& member) { return member.path == "Tillora.exe"; });
           ASSERT_TRUE(changed != members.end());
           changed = std::find_if(changed + 1, members.end(), [](const auto& member) { return member.path != "UPDATE.XML"; });
           ASSERT_TRUE(changed != members.end());
           changed->bytes.back() ^= 1;
         });
         return std::vector<std::string>{package};
       },
       " differs from the manifest: its SHA-256 does not match"},
      {"a member the manifest does not list",
       [&] {
         return std::vector<std::string>{
             remade("added.qvr", [](auto& members) { members.push_back({"Extra.exe", "not the vendor's"}); })};
       },
       "Extra.exe, which the manifest does not list"},
      {"the scripts repacked in another order",
       [&] {
         const std::string package = Repacked(genuine, "reordered.qvr", "A_MIGRATE.SQL");
         EXPECT_LT(position(package, "B_DROP.SQL"), position(package, "A_MIGRATE.SQL"));
         return std::vector<std::string>{package};
       },
       "in another order than the manifest lists them"},
      {"a genuine package for 2.0 that the catalogue offers as 3.0",
       [&] {
         Offer(Pack("old.qvr", {.version = "2.0.0.0"}), with([](auto& product) { product.version = "3.0.0.0"; }));
         return std::vector<std::string>{};
       },
       "signed for product Тилора release 21 module type 2 version 2.0.0.0, not for the catalogue's product "
       "Тилора release 21 module type 2 version 3.0.0.0"},
      {"the catalogue's version written otherwise",
       [&] {
         Offer(genuine, with([](auto& product) { product.version = "2.1"; }));
         return std::vector<std::string>{};
       },
       "version 2.1.0.0, not for the catalogue's product Тилора release 21 module type 2 version 2.1"},
      {"another product's package offered for this one",
       [&] {
         Offer(Pack("korvena.qvr", {.product = "Корвена"}), tillora);
         return std::vector<std::string>{};
       },
       "signed for product Корвена release 21"},
      {"a catalogue record without required",
       [&] {
         Offer(genuine, with([](auto& product) { product.required.clear(); }));
         return std::vector<std::string>{};
       },
       "the catalogue names no required version; the package is signed for databases of 1.0.0.0"},
      {"a company database outside the signed range",
       [&] {
         Exec(system_, "insert into GETBASEYEARSDIRECTORY (EXIST, MODULETYPE, VER1, DIRECTORY) values (1, 2, '0.9.0.0', '" +
                           company_ + "')");
         return std::vector<std::string>{genuine};
       },
       "a company database of version 0.9.0.0 is outside the versions the package is signed for, 1.0.0.0"},
      {"the genuine older release over a newer install",
       [&] {
         const std::string older = Pack("older.qvr", {.version = "2.0.0.0", .tillora_minor = 0});
         EXPECT_EQ(RunUpdater({genuine}).status, 0);
         installation_.WaitForServerCalls(2);
         Exec(company_, "delete from SEEN");
         return std::vector<std::string>{older};
       },
       "brings version 2.0.0.0 of module type 2, older than the signed release 2.1.0.0 installed"},
      {"an executable older than the installed one",
       [&] {
         WriteFileBytes(installation_.InstallDir() + "Tillora.exe", TilloraExe(2));
         return std::vector<std::string>{genuine};
       },
       "Tillora.exe has file version 2.1.0.0, older than the installed file's 2.2.0.0"},
      // Signed as it is, but more than the run reads: the package is refused, not failed.
      {"a statement list over its limit",
       [&] { return std::vector<std::string>{Pack("long.qvr", {.before_sql = std::string(1024 * 1024 + 1, '\n')})}; },
       "the most a statement list may hold"},
      {"signed packages required and no key set",
       [&] {
         installation_.ChangeSettings([](Settings& settings) {
           settings.TrustedPackageKeys.clear();
           settings.RequireSignedPackages = true;
         });
         return std::vector<std::string>{genuine};
       },
       "signed packages are required, but TrustedPackageKeys names no key"},
      {"a key setting that is no key",
       [&] {
         Trust(vendor_key_ + "|" + vendor_key_.substr(1));
         return std::vector<std::string>{genuine};
       },
       "TrustedPackageKeys holds a text that is no Ed25519 public key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    installation_.Restore();
    Exec(system_, "delete from GETBASEYEARSDIRECTORY where VER1 <> '1.0.0.0'");
    auto& vendor = installation_.StartVendorServer();
    WriteFileBytes(installation_.InstallDir() + "Tillora.exe", TilloraExe(0));
    Trust(vendor_key_);
    const std::vector<std::string> arguments = c.arrange();
    const std::size_t logs_before = vendor.LogRequests().size();
    const std::size_t calls_before = installation_.ServerCalls().size();
    const testing::FolderSnapshot before = ServerFolder();
    const std::string release_before = SignedRelease();

    const ChildResult result = RunUpdater(arguments);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find(kRejectedText), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(c.reason), std::string::npos) << result.output;
    const auto logs = vendor.LogRequests();
    ASSERT_EQ(logs.size(), logs_before + 1);
    EXPECT_TRUE(logs.back().query_value.starts_with("update failed err:307 ")) << logs.back().query_value;

    EXPECT_EQ(ServerFolder(), before);  // the executables, the update folder, the server's configuration
    EXPECT_EQ(SignedRelease(), release_before);  // no release recorded
    EXPECT_TRUE(Seen().empty());
    auto calls = installation_.WaitForServerCalls(calls_before + 2);
    calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(std::min(calls_before, calls.size())));
    EXPECT_EQ(testing::ArgumentsOf(calls), (std::multiset<std::string>{"quit", "start min"}));
  }
}

TEST_F(SignedPackageTest, SigningNeedsAKeyFileOfTheOwnersAloneAndUnencrypted) {
  const auto file = installation_.Root() / "vendor.key";
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const std::string secret = ReadFileBytes(file);
  std::ostringstream out, err;
  EXPECT_EQ(RunPackTool({"--keygen", file.string()}, out, err), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(ReadFileBytes(file), secret);
  // Signing needs the product the package is for.
  EXPECT_EQ(RunPackTool({"--sign", file.string(), "p.qvr", content_.string()}, out, err), 2);

  const auto sign_with = [&](const std::filesystem::path& key) {
    std::ostringstream sign_out, sign_err;
    const std::string package = (installation_.Root() / "refused.qvr").string();
    EXPECT_EQ(RunPackTool({"--config", installation_.SettingsFile(), "--library", testing::kArchiveLibraryPath,
                           "--subid", "2", "--product-version", "2.1.0.0", "--product", "Tillora", "--id", "21",
                           "--required", "1.0.0.0", "--sign", key.string(), package, content_.string()},
                          sign_out, sign_err),
              1);
    EXPECT_FALSE(std::filesystem::exists(package));
    return sign_err.str();
  };
  for (const auto perms : {std::filesystem::perms::group_read, std::filesystem::perms::others_read}) {
    std::filesystem::permissions(file, perms, std::filesystem::perm_options::add);
    EXPECT_NE(sign_with(file).find("is open to group or others (mode 06"), std::string::npos);
    std::filesystem::permissions(file, perms, std::filesystem::perm_options::remove);
  }
  const auto encrypted = installation_.Root() / "encrypted.key";
  WriteFileBytes(encrypted,
                 "-----BEGIN ENCRYPTED PRIVATE KEY-----\n"
                 "MIGbMFcGCSqGSIb3DQEFDTBKMCkGCSqGSIb3DQEFDDAcBAhZhnSJtj7KhAICCAAw\n"
                 "DAYIKoZIhvcNAgkFADAdBglghkgBZQMEASoEEDNk/cVVrRTZb1pg5TyF9hoEQFUJ\n"
                 "slLbkADJTP7qITh0Ad6QmqGhS4OlC9i87NoJDY5j7ikGS6qs1xEUKOtqxET/hZ+j\n"
                 "RzvV1w17+k7Pzn4i5nU=\n"
                 "-----END ENCRYPTED PRIVATE KEY-----\n");
  std::filesystem::permissions(encrypted, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_NE(sign_with(encrypted).find("the secret key is encrypted with a passphrase"), std::string::npos);
  // Statements and scripts are signed only for the database versions they are written for.
  std::ostringstream no_range_out, no_range_err;
  EXPECT_EQ(RunPackTool({"--config", installation_.SettingsFile(), "--library", testing::kArchiveLibraryPath, "--subid",
                         "2", "--product-version", "2.1.0.0", "--product", "Tillora", "--id", "21", "--sign",
                         file.string(), (installation_.Root() / "p.qvr").string(), content_.string()},
                        no_range_out, no_range_err),
            1);
  EXPECT_NE(no_range_err.str().find("signing needs --required"), std::string::npos) << no_range_err.str();
}

TEST_F(SignedPackageTest, VerifyPassesWithTheSigningKeyOnly) {
  const std::string package = Pack("signed.qvr");
  const std::string other = MakeKey("other.key");
  const auto verify = [&](const std::vector<std::string>& keys, std::string& output) {
    std::vector<std::string> args = {"--config", installation_.SettingsFile(), "--library",
                                     testing::kArchiveLibraryPath, "--verify"};
    for (const std::string& key : keys) args.insert(args.end(), {"--key", key});
    args.push_back(package);
    std::ostringstream out, err;
    const int status = RunPackTool(args, out, err);
    output = out.str() + err.str();
    return status;
  };
  std::string output;
  EXPECT_EQ(verify({other, vendor_key_}, output), 0) << output;
  EXPECT_NE(output.find("signed by " + vendor_key_ +
                        " for Тилора release 21 module type 2 version 2.1.0.0, databases of 1.0.0.0"),
            std::string::npos)
      << output;
  EXPECT_EQ(verify({other}, output), 1) << output;
  EXPECT_NE(output.find("not trusted"), std::string::npos) << output;
  EXPECT_EQ(verify({"not a key"}, output), 1) << output;

  // A member changed after signing, or the scripts repacked in another order,
  // fail the check whatever key is given.
  auto members = Members(package);
  for (auto& member : members)
    if (member.path == "Wizard.exe") member.bytes[0] = 'h';
  const std::string changed = Remade("changed.qvr", members);
  const std::string reordered = Repacked(package, "reordered.qvr", "A_MIGRATE.SQL");
  for (const auto& [failing, reason] : {std::pair{changed, "differs from the manifest"},
                                        std::pair{reordered, "in another order than the manifest lists them"}}) {
    std::ostringstream out, err;
    EXPECT_EQ(RunPackTool({"--config", installation_.SettingsFile(), "--library", testing::kArchiveLibraryPath,
                           "--verify", "--key", vendor_key_, failing},
                          out, err),
              1);
    EXPECT_NE(err.str().find(reason), std::string::npos) << err.str();
  }

  std::ostringstream listed, list_err;
  ASSERT_EQ(RunPackTool({"--config", installation_.SettingsFile(), "--library", testing::kArchiveLibraryPath,
                         "--list", package},
                        listed, list_err),
            0);
  EXPECT_NE(listed.str().find("signed manifest\tPACKAGE.MANIFEST\n"), std::string::npos) << listed.str();
  EXPECT_NE(listed.str().find("signed by " + vendor_key_), std::string::npos) << listed.str();
}

}  // namespace
}  // namespace vantrel
