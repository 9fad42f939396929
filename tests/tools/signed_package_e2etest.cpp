// Installations that trust the vendor's signing keys, run by the built program:
// a package signed by a trusted key for the product the catalogue selects
// installs; any other package ends with 307 before anything of it is installed
// or run, and the server is started again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

#include "common/app/test_installation.h"
#include "common/support/folder_snapshot.h"
#include "common/support/seven_zip_tool.h"
#include "pack_tool.h"
#include "platform/firebird/database.h"
#include "platform/sevenzip/archive_reader.h"

namespace vantrel {
namespace {

using testing::ChildResult;
using testing::ReadFileBytes;
using testing::TestInstallation;
using testing::WriteFileBytes;

constexpr char kRejectedText[] = "Възникнала е грешка при проверка на подписа на актуализацията!";

class SignedPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    company_ = installation_.CreateCompanyDatabase("company").Connection();
    installation_.CreateSystemDatabase({{.module_type = 2, .version = "1.0.0.0", .directory = company_}});
    Exec("create table SEEN (A integer)");
    vendor_key_ = MakeKey("vendor.key");
    content_ = installation_.Root() / "content";
    WriteFileBytes(content_ / "BEFORESQL.TXT", "insert into SEEN values (1)\r\n");
    WriteFileBytes(content_ / "Tillora.exe", "Tillora 2.1");
    WriteFileBytes(content_ / "Wizard.exe", "Wizard 2.1");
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

  // A package of content_ for Tillora `version`, signed with the key file
  // `key` unless it is empty.
  std::string Pack(const std::string& name, const std::string& version, const std::string& key) {
    const std::string package = (installation_.Root() / "packages" / name).string();
    std::filesystem::create_directories(installation_.Root() / "packages");
    std::vector<std::string> args = {"--config", installation_.SettingsFile(), "--library",
                                     testing::kArchiveLibraryPath, "--subid", "2", "--product-version", version};
    if (!key.empty()) args.insert(args.end(), {"--sign", (installation_.Root() / key).string()});
    args.insert(args.end(), {package, content_.string()});
    std::ostringstream out, err;
    EXPECT_EQ(RunPackTool(args, out, err), 0) << err.str();
    return package;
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
  void Exec(const std::string& sql) {
    fb::Database database;
    testing::ConfigureDatabase(database, company_);
    database.Open();
    testing::ExecSql(database, sql);
  }

  TestInstallation installation_;
  std::string company_;
  std::string vendor_key_;
  std::filesystem::path content_;
};

TEST_F(SignedPackageTest, ATrustedSignatureInstallsAndWithoutKeysASignedPackageInstallsAsAnyOther) {
  const std::string package = Pack("signed.qvr", "2.1.0.0", "vendor.key");
  for (const std::string& keys : {MakeKey("other.key") + " | " + vendor_key_, std::string()}) {
    SCOPED_TRACE("trusted keys: " + keys);
    installation_.Restore();
    Exec("delete from SEEN");
    WriteFileBytes(installation_.InstallDir() + "Tillora.exe", "Tillora 1.0");
    Trust(keys);
    const ChildResult result = RunUpdater({package});
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("] Актуализирането завърши успешно!"), std::string::npos) << result.output;
    EXPECT_EQ(ReadFileBytes(installation_.InstallDir() + "Tillora.exe"), "Tillora 2.1");
    EXPECT_EQ(ReadFileBytes(installation_.InstallDir() + "update/Tillora.exe"), "Tillora 2.1");
    EXPECT_EQ(ReadFileBytes(installation_.InstallDir() + "update/Wizard.exe"), "Wizard 2.1");
    EXPECT_EQ(ReadFileBytes(installation_.InstallDir() + "Tillora.tmp"), "Tillora 1.0");
    EXPECT_EQ(Seen(), std::vector<std::string>{"1"});
  }
}

TEST_F(SignedPackageTest, APackageTheKeysDoNotVouchForEndsWith307AndChangesNothing) {
  const std::string genuine = Pack("genuine.qvr", "2.1.0.0", "vendor.key");
  MakeKey("stranger.key");
  const auto remade = [&](const std::string& name, const std::function<void(std::vector<testing::PackageMember>&)>& change) {
    auto members = Members(genuine);
    change(members);
    return installation_.MakePackage(name, members);
  };
  struct Case {
    const char* name;
    std::function<std::vector<std::string>()> arrange;  // the updater's arguments
    const char* reason;                                  // in the detail after the text
  };
  const std::vector<Case> cases = {
      {"unsigned", [&] { return std::vector<std::string>{Pack("unsigned.qvr", "2.1.0.0", "")}; },
       "has no member PACKAGE.MANIFEST"},
      {"signed by another key", [&] { return std::vector<std::string>{Pack("stranger.qvr", "2.1.0.0", "stranger.key")}; },
       "signed by a key that is not trusted"},
      // After the genuine Tillora.exe in the package, which must wait for it.
      {"one byte of a member changed",
       [&] {
         const std::string package = remade("changed.qvr", [](auto& members) {
           for (auto& member : members)
             if (member.path == "Wizard.exe") member.bytes[7] = '3';
         });
         std::vector<std::string> order;
         for (const auto& member : Members(package)) order.push_back(member.path);
         const auto at = [&](const char* path) { return std::find(order.begin(), order.end(), path) - order.begin(); };
         EXPECT_LT(at("Tillora.exe"), at("Wizard.exe")) << ::testing::PrintToString(order);
         return std::vector<std::string>{package};
       },
       "Wizard.exe differs from the manifest"},
      {"a member the manifest does not list",
       [&] {
         return std::vector<std::string>{
             remade("added.qvr", [](auto& members) { members.push_back({"Extra.exe", "not the vendor's"}); })};
       },
       "Extra.exe, which the manifest does not list"},
      {"a genuine package for 2.0 that the catalogue offers as 3.0",
       [&] {
         auto& vendor = installation_.StartVendorServer();
         const std::string url = vendor.ServeFile("/packages/old.qvr", ReadFileBytes(Pack("old.qvr", "2.0.0.0", "vendor.key")));
         vendor.SetCatalogue(installation_.MakeCatalogue({{.subid = 2, .version = "3.0.0.0", .info_url = url}}));
         return std::vector<std::string>{};
       },
       "signed for module type 2 version 2.0.0.0, not for module type 2 version 3.0.0.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    installation_.Restore();
    auto& vendor = installation_.StartVendorServer();
    const std::size_t logs_before = vendor.LogRequests().size();
    WriteFileBytes(installation_.InstallDir() + "Tillora.exe", "Tillora 1.0");
    Trust(vendor_key_);
    const std::vector<std::string> arguments = c.arrange();
    const testing::FolderSnapshot before = ServerFolder();

    const ChildResult result = RunUpdater(arguments);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find(kRejectedText), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(c.reason), std::string::npos) << result.output;
    const auto logs = vendor.LogRequests();
    ASSERT_EQ(logs.size(), logs_before + 1);
    EXPECT_TRUE(logs.back().query_value.starts_with("update failed err:307 ")) << logs.back().query_value;

    EXPECT_EQ(ServerFolder(), before);  // the executables, the update folder, the server's configuration
    EXPECT_FALSE(std::filesystem::exists(installation_.InstallDir() + "update"));
    EXPECT_TRUE(Seen().empty());
    EXPECT_EQ(testing::ArgumentsOf(installation_.WaitForServerCalls(2)),
              (std::multiset<std::string>{"quit", "start min"}));
  }
}

TEST_F(SignedPackageTest, TheSecretKeyIsTheOwnersAloneAndNeverOverwritten) {
  const auto file = installation_.Root() / "vendor.key";
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const std::string secret = ReadFileBytes(file);
  std::ostringstream out, err;
  EXPECT_EQ(RunPackTool({"--keygen", file.string()}, out, err), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(ReadFileBytes(file), secret);
  // Signing needs the product the package is for.
  EXPECT_EQ(RunPackTool({"--sign", file.string(), "p.qvr", content_.string()}, out, err), 2);
}

TEST_F(SignedPackageTest, VerifyPassesWithTheSigningKeyOnly) {
  const std::string package = Pack("signed.qvr", "2.1.0.0", "vendor.key");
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
  EXPECT_NE(output.find("signed by " + vendor_key_ + " for module type 2 version 2.1.0.0"), std::string::npos)
      << output;
  EXPECT_EQ(verify({other}, output), 1) << output;
  EXPECT_NE(output.find("not trusted"), std::string::npos) << output;
  EXPECT_EQ(verify({"not a key"}, output), 1) << output;

  // A member changed after signing fails the check whatever key is given.
  auto members = Members(package);
  for (auto& member : members)
    if (member.path == "Wizard.exe") member.bytes[0] = 'h';
  const std::string changed = installation_.MakePackage("changed.qvr", members);
  std::ostringstream out, err;
  EXPECT_EQ(RunPackTool({"--config", installation_.SettingsFile(), "--library", testing::kArchiveLibraryPath,
                         "--verify", "--key", vendor_key_, changed},
                        out, err),
            1);
  EXPECT_NE(err.str().find("differs from the manifest"), std::string::npos) << err.str();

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
