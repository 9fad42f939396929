// The built program's run from discovery to product selection, in a test
// installation under the console host: what it prints, how it exits, the line
// the vendor's log endpoint receives and the calls the application server gets.

#include <gtest/gtest.h>

#include <set>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/update_form.h"
#include "common/app/test_installation.h"
#include "common/net/silent_server.h"
#include "common/support/executable_fixtures.h"
#include "net/fetch_text.h"
#include "support/cipher/cipher_text.h"
#include "support/text/text_codec.h"
#include "support/text/texts.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::CatalogueProduct;
using testing::ChildResult;
using testing::CompanyRow;
using testing::PackageMember;
using testing::TestInstallation;

// The installed versions that the selection cases are measured against.
const std::vector<CompanyRow> kCompanies = {
    {.module_type = 2, .version = "1.0.0.0", .directory = "127.0.0.1:/srv/a2024.fdb"},
    {.module_type = 3, .version = "1.9.0.0", .directory = "127.0.0.1:/srv/b2024.fdb"},
    {.module_type = 7, .version = "2.0.0.0", .directory = "127.0.0.1:/srv/c2024.fdb"},
};

// What one run of the program left behind.
struct RunRecord {
  ChildResult result;
  std::vector<std::string> log_lines;  // received by the log endpoint during the run, Windows-1251
  int catalogue_requests = 0;          // received by the catalogue endpoint during the run
};

// Text as the console host prints it: UTF-8, lines ended by LF alone.
std::string Utf8(const std::string& ansi) {
  std::string text = AnsiToUtf8(ansi);
  for (auto cr = text.find("\r\n"); cr != std::string::npos; cr = text.find("\r\n", cr)) text.erase(cr, 1);
  return text;
}
std::string Utf8(int state) { return Utf8(StateCaption(state)); }

// The console host's line for an error box.
std::string ErrorBox(const std::string& ansi_text) { return "[" + Utf8(Text(TextId::ErrorWord)) + "] " + Utf8(ansi_text); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// One installation with its system database for the whole suite: databases are
// slow to create. Every test starts from TestInstallation::Restore(), with the
// program in a folder of its own that holds nothing else.
class UpdateRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    installation_ = std::make_unique<TestInstallation>();
    installation_->CreateSystemDatabase(kCompanies);
    no_company_list_ = installation_->CreateCompanyDatabase("no_company_list").File();
    installation_->StartVendorServer();
  }
  static void TearDownTestSuite() { installation_.reset(); }

  void SetUp() override {
    Installation().Restore();
    fs::remove_all(ProgramDir());
    program_ = Installation().InstallProgram(ProgramDir());
    fs::create_directories(Installation().Root() / "cwd");
  }

  static TestInstallation& Installation() { return *installation_; }
  static std::string ProgramDir() { return (Installation().Root() / "program").string() + "/"; }
  static testing::VendorServer& Vendor() { return Installation().StartVendorServer(); }

  RunRecord Run(const std::vector<std::string>& arguments = {}) {
    const auto logs_before = Vendor().LogRequests().size();
    const auto catalogues_before = Vendor().CatalogueRequests().size();
    RunRecord run;
    run.result = Installation().RunProgram(program_, arguments, (Installation().Root() / "cwd").string());
    const auto logs = Vendor().LogRequests();
    for (auto i = logs_before; i < logs.size(); ++i) run.log_lines.push_back(logs[i].query_value);
    run.catalogue_requests = static_cast<int>(Vendor().CatalogueRequests().size() - catalogues_before);
    return run;
  }

  // The server is asked to quit once discovery has found it, and started again
  // minimised when the program ends; the launcher does not wait for either, so
  // a call that is not expected gets a moment to show up before it counts as missing.
  static void ExpectServerStoppedAndRestarted(bool expected) {
    if (!expected) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto calls = Installation().WaitForServerCalls(expected ? 2 : 0);
    ASSERT_EQ(calls.size(), expected ? 2u : 0u);
    if (!expected) return;
    EXPECT_EQ(testing::ArgumentsOf(calls), (std::multiset<std::string>{"quit", "start min"}));
    for (const auto& call : calls) EXPECT_EQ(call.working_dir, Installation().InstallDir());
  }

  static void WriteLocalCatalogue(const std::string& bytes) { testing::WriteFileBytes(ProgramDir() + "UPDATE.XML", bytes); }

  // A catalogue none of whose products this installation needs.
  static std::string NothingToUpdate() {
    return Installation().MakeCatalogue({{.subid = 2, .version = "1.0.0.0"}});
  }
  // A catalogue this updater refuses (code 106), to show a source was not used.
  static std::string RefusedCatalogue() { return Installation().MakeCatalogue({}, "9.9.9.9"); }

  // A package address on the vendor's server that it has no file for.
  static std::string MissingPackageUrl() {
    const std::string endpoint = Vendor().CatalogueEndpoint();
    return endpoint.substr(0, endpoint.rfind(testing::VendorServer::kCataloguePath)) + "/packages/missing.qvr";
  }

  // The failure report: caption, the box with the code's text (with the detail
  // after it when there is one), the end caption; exit status 1.
  static void ExpectFailure(const RunRecord& run, int code, const std::string& ansi_text, bool with_detail = false) {
    const std::string& output = run.result.output;
    EXPECT_FALSE(run.result.timed_out);
    EXPECT_EQ(run.result.status, 1) << output;
    EXPECT_TRUE(Contains(output, Utf8(kReportFailure) + "\n" + ErrorBox(ansi_text) + (with_detail ? "\n" : "\n" + Utf8(kFinishRun) + "\n")))
        << output;
    EXPECT_TRUE(output.ends_with(Utf8(kFinishRun) + "\n")) << output;
    ASSERT_EQ(run.log_lines.size(), 1u);
    const std::string prefix = "update failed err:" + std::to_string(code) + " ";
    if (with_detail) {
      EXPECT_TRUE(run.log_lines[0].starts_with(prefix + Text(TextId::ErrorWord) + ": ")) << run.log_lines[0];
    } else {
      EXPECT_EQ(run.log_lines[0], prefix);
    }
  }

  // Code 109: the information box, no error box, exit status 0.
  static void ExpectNothingToUpdate(const RunRecord& run) {
    const std::string& output = run.result.output;
    EXPECT_EQ(run.result.status, 0) << output;
    EXPECT_TRUE(Contains(output, Utf8(kReportFailure) + "\n[" + Utf8(Text(TextId::CaptionInformation)) + "] " +
                                     Utf8(Text(TextId::NothingToUpdate)) + "\n" + Utf8(kFinishRun) + "\n"))
        << output;
    EXPECT_FALSE(Contains(output, ErrorBox(""))) << output;
    EXPECT_EQ(run.log_lines, std::vector<std::string>{"update failed err:109 "});
  }

  // A product was selected: the run went on to its package, whose address
  // leads nowhere, and failed there (code 0, the detail in the box).
  static void ExpectSelected(const RunRecord& run) {
    const std::string& output = run.result.output;
    EXPECT_EQ(run.result.status, 1) << output;
    EXPECT_TRUE(Contains(output, Utf8(kEvaluateCatalogue) + "\n" + Utf8(kStartPackage) + "\n")) << output;
    ASSERT_EQ(run.log_lines.size(), 1u) << output;
    EXPECT_TRUE(run.log_lines[0].starts_with("update failed err:0 ")) << run.log_lines[0];
  }

  static std::unique_ptr<TestInstallation> installation_;
  static std::string no_company_list_;
  std::string program_;
};
std::unique_ptr<TestInstallation> UpdateRunTest::installation_;
std::string UpdateRunTest::no_company_list_;

TEST_F(UpdateRunTest, EachDiscoveryFailureIsReportedAndOnlyAStoppedServerIsRestarted) {
  struct Case {
    int code;
    std::function<void()> arrange;
    bool with_detail;
    bool server_stopped;
  };
  TestInstallation& installation = Installation();
  const std::vector<Case> cases = {
      {1, [&] { installation.RemoveInstallPath(0); }, false, false},
      {2, [&] { fs::remove(installation.InstallDir() + "7z.so"); }, false, false},
      {3, [&] { fs::remove(installation.ServerIniPath()); }, false, true},
      {6, [&] { installation.SetDatabasePath(""); }, false, true},
      {10, [&] { installation.SetDatabasePath("\\\\server"); }, false, true},
      {11, [&] { installation.SetDatabasePath(installation.DataDir() + "missing.fdb"); }, false, true},
      {12, [&] { installation.ChangeSettings([](Settings& s) { s.AdministratorPassword = "not-the-password"; }); },
       true, true},
      {13, [&] { installation.SetDatabasePath(no_company_list_); }, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    installation.Restore();
    c.arrange();
    const RunRecord run = Run();
    ExpectFailure(run, c.code, ErrorCodeText(c.code), c.with_detail);
    // Nothing but the report: the window's run never started.
    EXPECT_TRUE(run.result.output.starts_with(Utf8(kReportFailure) + "\n")) << run.result.output;
    EXPECT_EQ(run.catalogue_requests, 0);
    ExpectServerStoppedAndRestarted(c.server_stopped);
  }
}

TEST_F(UpdateRunTest, TheSiteIsAskedWhenThereIsNoOtherCatalogue) {
  Vendor().SetCatalogue(NothingToUpdate());
  const RunRecord run = Run();
  ExpectNothingToUpdate(run);
  EXPECT_EQ(run.catalogue_requests, 1);
  EXPECT_EQ(run.result.output, Utf8(kLoadCatalogue) + "\n" + Utf8(kEvaluateCatalogue) + "\n" + Utf8(kReportFailure) + "\n[" +
                                   Utf8(Text(TextId::CaptionInformation)) + "] " + Utf8(Text(TextId::NothingToUpdate)) +
                                   "\n" + Utf8(kFinishRun) + "\n");
  ExpectServerStoppedAndRestarted(true);
}

// A site catalogue that cannot be read is an empty one (102), and the user and
// the vendor's log learn why.
TEST_F(UpdateRunTest, ASiteCatalogueAboveTheSizeLimitSaysWhyWith102) {
  std::string oversized = NothingToUpdate();
  oversized.insert(oversized.rfind("</"), std::string(kMaxFetchedTextSize, ' '));
  Vendor().SetCatalogue(oversized);
  const RunRecord run = Run();
  Vendor().SetCatalogue(NothingToUpdate());
  const std::string detail = Text(TextId::ErrorWord) +
                             ": the site's catalogue could not be read: the answer is larger than " +
                             std::to_string(kMaxFetchedTextSize) + " bytes";
  ExpectFailure(run, 102, ErrorCodeText(102), true);
  EXPECT_TRUE(Contains(run.result.output, Utf8(detail))) << run.result.output;
  EXPECT_EQ(run.log_lines, std::vector<std::string>{"update failed err:102 " + detail});
  ExpectServerStoppedAndRestarted(true);
}

TEST_F(UpdateRunTest, CatalogueSourcesTakePrecedenceInTheirOrder) {
  Vendor().SetCatalogue(RefusedCatalogue());
  const std::string with_catalogue = Installation().MakePackage("with.qvr", {{"UPDATE.XML", NothingToUpdate()}});
  const std::string lower_case = Installation().MakePackage("lower.qvr", {{"update.xml", NothingToUpdate()}});
  // 7-Zip sorts the members, so the upper-case one comes first.
  const std::string twice = Installation().MakePackage(
      "twice.qvr", {{"update.xml", "<update><vendor>"}, {"UPDATE.XML", NothingToUpdate()}});
  const std::string in_folder = Installation().MakePackage("folder.qvr", {{"dir/UPDATE.XML", NothingToUpdate()}});

  struct Case {
    std::string name;
    std::string local_catalogue;  // UPDATE.XML beside the program; empty for none
    std::vector<std::string> arguments;
    int expected_code;  // 109 for the catalogue that needs nothing, else the failure code
  };
  const std::vector<Case> cases = {
      {"a local catalogue wins over the site", NothingToUpdate(), {}, 109},
      {"a package wins over the local catalogue and the site", RefusedCatalogue(), {with_catalogue}, 109},
      {"the package's catalogue in lower case", "", {lower_case}, 109},
      {"the first of two catalogues in the package", "", {twice}, 109},
      // The package is still the only source: its catalogue is empty.
      {"a catalogue inside a folder of the package", NothingToUpdate(), {in_folder}, 102},
      {"a package argument naming no file is dropped", NothingToUpdate(), {"missing.qvr"}, 109},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(ProgramDir() + "UPDATE.XML");
    if (!c.local_catalogue.empty()) WriteLocalCatalogue(c.local_catalogue);
    const RunRecord run = Run(c.arguments);
    if (c.expected_code == 109) {
      ExpectNothingToUpdate(run);
    } else {
      ExpectFailure(run, c.expected_code, ErrorCodeText(c.expected_code));
    }
    EXPECT_EQ(run.catalogue_requests, 0);
  }
}

TEST_F(UpdateRunTest, CatalogueLoadingFailures) {
  const std::string package = Installation().MakePackage("good.qvr", {{"UPDATE.XML", NothingToUpdate()}});
  const std::string bytes = testing::ReadFileBytes(package);
  const std::string damaged = (Installation().Root() / "packages" / "damaged.qvr").string();
  testing::WriteFileBytes(damaged, bytes.substr(0, bytes.size() / 2));

  struct Case {
    std::string name;
    std::function<void()> arrange;
    std::vector<std::string> arguments;
    int code;
  };
  const std::vector<Case> cases = {
      {"no package, no local catalogue and no site",
       [] { Installation().ChangeSettings([](Settings& s) { s.CatalogueEndpoint.clear(); }); }, {}, 605},
      {"a wrong package password",
       [] {
         Installation().ChangeSettings([](Settings& s) {
           s.PackagePasswordText = EncipherText("not-the-password", ParseCipherKey(s.CipherKey));
         });
       },
       {package}, 602},
      {"a damaged package", [] {}, {damaged}, 602},
      {"a local catalogue that is not well-formed", [] { WriteLocalCatalogue("<update><vendor>"); }, {}, 606},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Installation().Restore();
    fs::remove(ProgramDir() + "UPDATE.XML");
    c.arrange();
    const RunRecord run = Run(c.arguments);
    ExpectFailure(run, c.code, ErrorCodeText(c.code), c.code != 605);
    EXPECT_TRUE(Contains(run.result.output, Utf8(kLoadCatalogue) + "\n" + Utf8(kReportFailure) + "\n")) << run.result.output;
    EXPECT_EQ(run.catalogue_requests, 0);
    ExpectServerStoppedAndRestarted(true);
  }
}

TEST_F(UpdateRunTest, CataloguesThisUpdaterCannotRead) {
  const std::string vendor = "<vendor><name>Quill Mark</name><email>x@y</email></vendor>";
  const CatalogueProduct seven_children = {.subid = 2, .version = "1.1.0.0", .required = "1.0.0.0", .id = 1,
                                           .name = "N", .last_release = "20240101", .info_url = "x.qvr"};
  std::string bad_subid = Installation().MakeCatalogue({{.subid = 2, .version = "1.1.0.0"}});
  bad_subid.replace(bad_subid.find("<subid>2<"), 9, "<subid>two<");

  struct Case {
    std::string name;
    std::string catalogue;
    int code;
    bool with_detail;
  };
  const std::vector<Case> cases = {
      {"no vendor element", "<update><product><subid>2</subid><version>9.0</version></product></update>", 102, false},
      {"a vendor without a key", "<update>" + vendor + "</update>", 105, false},
      {"a key of another format", RefusedCatalogue(), 106, false},
      {"a product with seven children", Installation().MakeCatalogue({seven_children}), 107, false},
      {"a subid that is not an integer", bad_subid, 108, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteLocalCatalogue(c.catalogue);
    const RunRecord run = Run();
    std::string text = ErrorCodeText(c.code);
    if (c.code == 106 || c.code == 107) {
      const Settings& settings = Installation().CurrentSettings();
      // The contact line after the code's text.
      text += "\r\n" + Text(TextId::ContactLabelWeb) + ":" + settings.VendorWebAddress + ", " +
              Text(TextId::ContactLabelEmail) + ": " + settings.VendorEmailAddress;
    }
    ExpectFailure(run, c.code, text, c.with_detail);
  }
}

TEST_F(UpdateRunTest, ProductsAreSelectedByDatabaseAndExecutableVersions) {
  // The updater's own module lives in its own folder, and its version decides.
  const std::string rennix_dir = (Installation().Root() / "rennix").string() + "/";
  fs::create_directories(rennix_dir);
  testing::WriteFileBytes(rennix_dir + "Rennix.exe", testing::MakePeImage({.Version = std::array<std::uint16_t, 4>{1, 0, 0, 0}}));

  struct Case {
    std::string name;
    CatalogueProduct product;
    bool selected;
  };
  const std::vector<Case> cases = {
      {"a database older than the product", {.subid = 2, .version = "1.1.0.0"}, true},
      {"every database as new as the product", {.subid = 2, .version = "1.0.0.0"}, false},
      {"1.10 against a database at 1.9", {.subid = 3, .version = "1.10.0.0"}, true},
      {"required matching the database", {.subid = 7, .version = "2.1.0.0", .required = "2.0.0.0"}, true},
      {"required matching nothing", {.subid = 7, .version = "2.1.0.0", .required = "1.5.0.0"}, false},
      {"an executable older than the product", {.subid = 9, .version = "1.1.0.0"}, true},
      {"an executable as new as the product", {.subid = 9, .version = "1.0.0.0"}, false},
      {"a module of the server's folder without an older database", {.subid = 8, .version = "5.0.0.0"}, false},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    Installation().Restore();
    Installation().SetInstallPath(9, rennix_dir);
    c.product.info_url = MissingPackageUrl();
    WriteLocalCatalogue(Installation().MakeCatalogue({c.product}));
    const RunRecord run = Run();
    if (c.selected) {
      ExpectSelected(run);
    } else {
      ExpectNothingToUpdate(run);
    }
  }
}

// A site that takes the package request and then sends nothing: the run gives
// up after the stall limit, reports it as any failed download and starts the
// server again.
TEST_F(UpdateRunTest, AStalledPackageDownloadFailsAfterTheStallLimit) {
  const SilentServer silent;
  Installation().ChangeSettings([](Settings& s) { s.DownloadStallSeconds = 2; });
  WriteLocalCatalogue(
      Installation().MakeCatalogue({{.subid = 2, .version = "1.1.0.0", .info_url = silent.Url("/packages/p.qvr")}}));
  const RunRecord run = Run();
  const std::string detail = Text(TextId::ErrorWord) + ": The transfer received nothing for 2 seconds";
  EXPECT_FALSE(run.result.timed_out);
  EXPECT_EQ(run.result.status, 1) << run.result.output;
  EXPECT_TRUE(Contains(run.result.output, ErrorBox(detail) + "\n" + Utf8(kFinishRun) + "\n")) << run.result.output;
  EXPECT_EQ(run.log_lines, std::vector<std::string>{"update failed err:0 " + detail});
  ExpectServerStoppedAndRestarted(true);
}

}  // namespace
}  // namespace vantrel
