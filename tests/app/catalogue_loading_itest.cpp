/*
 * Runs the catalogue loading stage against real sources: 7z packages built in a temporary folder,
 * a catalogue file beside the program and a loopback web server. Each catalogue carries its source
 * as the vendor name, so one string tells which source was used. A test sets up its sources, calls
 * the fixture's Load, then checks the outcome code, the loaded vendor and the fields the stage
 * writes back. The request counter shows whether the site was asked at all.
 */
#include "app/catalogue_loading.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/catalogue_document.h"
#include "common/net/loopback_http_server.h"
#include "common/support/seven_zip_tool.h"
#include "common/support/temp_folder.h"
#include "common/support/test_bytes.h"
#include "net/fetch_text.h"
#include "platform/sevenzip/archive_reader.h"
#include "support/cipher/cipher_text.h"
#include "support/config/settings.h"
#include "support/files/file_mapping.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::WriteFileBytes;
using Members = std::vector<std::pair<std::string, std::string>>;  // path, content

// A catalogue that says where it came from.
std::string CatalogueFrom(const std::string& source) {
  return "<?xml version=\"1.0\" encoding=\"windows-1251\"?><update><vendor><name>" + source +
         "</name></vendor></update>";
}

class CatalogueLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Routes().Get("/update/getupdate.php", [this](const httplib::Request&, httplib::Response& response) {
      ++requests_;
      response.set_content(CatalogueFrom("site"), "text/xml");
    });
    // The 404 answer carries a well-formed catalogue: a stage that looked only at the body would
    // load the vendor "error page", and the test would see it.
    server_.Routes().Get("/missing", [this](const httplib::Request&, httplib::Response& response) {
      ++requests_;
      response.status = 404;
      response.set_content(CatalogueFrom("error page"), "text/xml");
    });
    server_.Routes().Get("/text", [this](const httplib::Request&, httplib::Response& response) {
      ++requests_;
      response.set_content("no catalogue today", "text/plain");
    });
    server_.Routes().Get("/oversized", [this](const httplib::Request&, httplib::Response& response) {
      ++requests_;
      std::string body = CatalogueFrom("too big");
      // The padding goes in front of the closing tag, so the document stays well-formed and only
      // its size can make it fail. With kMaxFetchedTextSize spaces added to a complete catalogue,
      // the body is over the limit by that catalogue's length.
      body.insert(body.size() - std::string("</update>").size(), std::string(kMaxFetchedTextSize, ' '));
      response.set_content(body, "text/xml");
    });
    server_.Routes().Get("/moved", [this](const httplib::Request&, httplib::Response& response) {
      ++requests_;
      // Points at the route that serves a good catalogue, so a client that followed the redirect
      // would load "site" and raise requests_ by two instead of one.
      response.set_redirect("/update/getupdate.php");
    });
    server_.Start();
    fs::create_directories(exe_dir());
  }

  std::string exe_dir() const { return (folder_ / "exe").string() + "/"; }
  std::string SiteUrl(const std::string& path = "/update/getupdate.php") const { return server_.Url(path); }

  // Packs `members` into a package protected with `password` (UTF-8; the
  // package password when empty).
  std::string MakePackage(const Members& members, std::string password = "", bool encrypt_names = true) {
    const fs::path source = folder_ / ("source" + std::to_string(++packages_));
    std::vector<std::string> paths;
    for (const auto& [path, content] : members) {
      WriteFileBytes(source / path, content);
      paths.push_back(path);
    }
    if (password.empty()) password = AnsiToUtf8(PackagePassword(AppSettings()));
    const fs::path package = folder_ / ("package" + std::to_string(packages_) + ".qvr");
    testing::Make7zArchive(package, source, paths, {password, encrypt_names});
    return package.string();
  }

  // The stage calls process_messages while it works, which gives a test a point to change the
  // package in mid-run. Results are written through to the fixture's fields, so a test reads them
  // there after the call.
  StageOutcome Load(const std::string& package_file, std::function<void()> process_messages = [] {}) {
    return RunCatalogueLoading({.package_file = package_file,
                                .exe_dir = exe_dir(),
                                .catalogue_url = catalogue_url_,
                                .archive_library = testing::kArchiveLibraryPath,
                                .trace = [](const std::string&) {},
                                .process_messages = std::move(process_messages),
                                .catalogue = catalogue_,
                                .settings = AppSettings(),
                                .site_failure = site_failure_,
                                .package_mapping = package_mapping_});
  }

  // The vendor name of the loaded catalogue, or "(empty)".
  std::string Loaded() const {
    const pugi::xml_node root = catalogue_.document_element();
    return root ? ElementText(FindElement(root, "name")) : "(empty)";
  }

  TempFolder folder_;
  LoopbackHttpServer server_;
  // Atomic because the server's handlers raise it on the server's own threads while the test
  // thread reads it.
  std::atomic<int> requests_ = 0;
  int packages_ = 0;
  std::string catalogue_url_;
  pugi::xml_document catalogue_;
  std::string site_failure_;
  std::shared_ptr<const FileMapping> package_mapping_;
};

TEST_F(CatalogueLoadingTest, APackageIsTheOnlySourceWhenNamed) {
  // Both members match the catalogue's name when case is ignored. The lower-case one comes first
  // in this list, so loading "upper" shows that the order inside the archive decides. The file
  // system must tell upper from lower case, or one source file would overwrite the other.
  const std::string upper_first = MakePackage({{"update.xml", CatalogueFrom("lower")},
                                               {"UPDATE.XML", CatalogueFrom("upper")}});
  {
    // The precondition of the "first match" case: 7-Zip sorts the members.
    ArchiveReader reader(testing::kArchiveLibraryPath);
    reader.SetPassword(PackagePassword(AppSettings()));
    reader.Open(testing::ReadFileBytes(upper_first));
    ASSERT_EQ(reader.MemberPath(0), "UPDATE.XML");
  }
  const std::string valid = MakePackage({{"readme.txt", "x"}, {"update.xml", CatalogueFrom("package")}});
  const std::string package_bytes = testing::ReadFileBytes(valid);
  const std::string truncated = (folder_ / "truncated.qvr").string();
  WriteFileBytes(truncated, package_bytes.substr(0, package_bytes.size() / 2));
  const std::string not_archive = (folder_ / "text.qvr").string();
  WriteFileBytes(not_archive, CatalogueFrom("text"));

  struct Case {
    const char* name;
    std::string package;
    int code;
    std::string loaded;
  };
  // The codes separate the steps: 601 for a missing package, 602 for one that cannot be opened or
  // listed, 604 for a catalogue member that cannot be read or parsed. A wrong password therefore
  // gives 602 if the names are encrypted too, and 604 if the names are readable and only the
  // content fails. A package without a catalogue at its root is no error: code 0 with an empty
  // document.
  const Case cases[] = {
      {"member in lower case", valid, 0, "package"},
      {"first of two matching members", upper_first, 0, "upper"},
      {"member inside a folder", MakePackage({{"dir/UPDATE.XML", CatalogueFrom("folder")}}), 0, "(empty)"},
      {"no catalogue member", MakePackage({{"readme.txt", "x"}}), 0, "(empty)"},
      {"malformed catalogue member", MakePackage({{"UPDATE.XML", "<update><vendor>"}}), 604, "(empty)"},
      {"wrong password, names encrypted", MakePackage({{"UPDATE.XML", CatalogueFrom("p")}}, "other"), 602,
       "(empty)"},
      {"wrong password, names readable", MakePackage({{"UPDATE.XML", CatalogueFrom("p")}}, "other", false), 604,
       "(empty)"},
      {"damaged package", truncated, 602, "(empty)"},
      {"not an archive", not_archive, 602, "(empty)"},
      {"missing package", (folder_ / "gone.qvr").string(), 601, "(empty)"},
  };
  // Neither of these may be consulted.
  WriteFileBytes(exe_dir() + "UPDATE.XML", CatalogueFrom("local"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    catalogue_url_ = SiteUrl();
    // Leaves a catalogue from an earlier load in place, so "(empty)" can only come from the stage
    // clearing it. Without this the expected value would hold even if the stage left the document
    // alone.
    LoadCatalogue(catalogue_, CatalogueFrom("previous"));
    const StageOutcome outcome = Load(c.package);
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(outcome.last_error.empty(), c.code == 0) << outcome.last_error;
    EXPECT_EQ(Loaded(), c.loaded);
    EXPECT_EQ(catalogue_url_, SiteUrl());
  }
  EXPECT_EQ(requests_, 0);
}

// The package file is read once, by mapping it, and the mapping stays for
// acquisition; a file that shrinks while it is read fails the stage with 602
// and says so, and never ends the process.
TEST_F(CatalogueLoadingTest, ThePackageStaysMappedAndOneThatShrinksWhileReadFailsWith602) {
  // The incompressible payload keeps the package well above 4096 bytes, so the truncation below
  // takes away pages that were mapped. Reading such a page raises SIGBUS, which ends a process
  // that does not handle it.
  const std::string package = MakePackage(
      {{"UPDATE.XML", CatalogueFrom("package")}, {"payload.bin", testing::IncompressibleBytes(256 * 1024)}});
  ASSERT_EQ(Load(package).code, 0);
  ASSERT_TRUE(package_mapping_);
  EXPECT_TRUE(package_mapping_->Maps(package));
  EXPECT_EQ(package_mapping_->Bytes(), testing::ReadFileBytes(package));

  int messages = 0;
  const StageOutcome outcome = Load(package, [&] {
    // Just after the file was mapped: its first page stays, the rest goes.
    if (++messages == 2) {
      ASSERT_EQ(::truncate(package.c_str(), 4096), 0);
    }
  });
  EXPECT_EQ(outcome.code, 602);
  EXPECT_EQ(outcome.last_error,
            Utf8ToAnsi("Грешка: ") + "cannot read the package: the file changed or shrank while it was in use");
  EXPECT_EQ(Loaded(), "(empty)");
}

// Every source has the site's size limit: a package may hold a catalogue that
// unpacks to far more than the package's own size.
TEST_F(CatalogueLoadingTest, ACatalogueAboveTheSizeLimitFailsFromAPackageOrBesideTheUpdater) {
  std::string oversized = CatalogueFrom("too big");
  oversized.insert(oversized.size() - std::string("</update>").size(), std::string(kMaxCatalogueSize, ' '));
  const std::string too_big = "UPDATE.XML is larger than " + std::to_string(kMaxCatalogueSize) +
                              " bytes, the most a catalogue may hold";
  StageOutcome outcome = Load(MakePackage({{"UPDATE.XML", oversized}}));
  EXPECT_EQ(outcome.code, 604);
  EXPECT_EQ(outcome.last_error, Utf8ToAnsi("Грешка: ") + too_big);
  EXPECT_EQ(Loaded(), "(empty)");

  // The same content gives 604 from a package and 606 from the file beside the program, so the
  // code tells which source failed.
  WriteFileBytes(exe_dir() + "UPDATE.XML", oversized);
  outcome = Load("");
  EXPECT_EQ(outcome.code, 606);
  EXPECT_NE(outcome.last_error.find("is larger than " + std::to_string(kMaxCatalogueSize) + " bytes"),
            std::string::npos)
      << outcome.last_error;
  EXPECT_EQ(Loaded(), "(empty)");
}

TEST_F(CatalogueLoadingTest, ALocalCatalogueWinsOverTheSiteForTheRestOfTheRun) {
  WriteFileBytes(exe_dir() + "update.xml", CatalogueFrom("local"));
  // The address names a site that would answer. The stage has to empty it once the local file is
  // used, so no later step that goes by this address can ask the site.
  catalogue_url_ = SiteUrl();
  const StageOutcome outcome = Load("");
  EXPECT_EQ(outcome.code, 0);
  EXPECT_EQ(Loaded(), "local");
  EXPECT_EQ(catalogue_url_, "");
  EXPECT_EQ(requests_, 0);

  // 606 rather than 605 shows that the broken file was found and counted as the source; the
  // "local" document of the load before is dropped.
  WriteFileBytes(exe_dir() + "update.xml", "<update><vendor>");
  EXPECT_EQ(Load("").code, 606);
  EXPECT_EQ(Loaded(), "(empty)");
}

TEST_F(CatalogueLoadingTest, TheSiteGivesItsCatalogueOrNothing) {
  struct Case {
    const char* name;
    std::string url;
    std::string loaded;
    std::string failure;  // why the site's answer reads as nothing
  };
  const Case cases[] = {
      {"catalogue", SiteUrl(), "site", ""},
      {"error status", SiteUrl("/missing"), "(empty)", "the answer has HTTP status 404"},
      {"not XML", SiteUrl("/text"), "(empty)", "the answer is no XML document: "},
      {"above the size limit", SiteUrl("/oversized"), "(empty)",
       "the answer is larger than " + std::to_string(kMaxFetchedTextSize) + " bytes"},
      {"redirect, not followed", SiteUrl("/moved"), "(empty)", "the answer has HTTP status 302"},
      {"unreachable", "http://127.0.0.1:1/update/getupdate.php", "(empty)", "no answer: "},
      {"not a web address", "file:///etc/hostname", "(empty)", "no answer: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    catalogue_url_ = c.url;
    // A leftover reason, which the successful case must clear and the others must replace.
    site_failure_ = "from before";
    const StageOutcome outcome = Load("");
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.last_error, "");
    EXPECT_EQ(Loaded(), c.loaded);
    EXPECT_EQ(catalogue_url_, c.url);
    // Any text starts with an empty string, so for the catalogue case the second half does the
    // checking: the failure must be empty exactly when none is expected. The reasons that end in a
    // colon are prefixes, and the detail after them is not fixed here.
    EXPECT_TRUE(site_failure_.starts_with(c.failure) && site_failure_.empty() == c.failure.empty()) << site_failure_;
  }
  // Five of the seven cases reach the server, with one request each; a followed redirect would
  // make it six. The closed port and the file address never get there.
  EXPECT_EQ(requests_, 5);
}

TEST_F(CatalogueLoadingTest, NoSourceAtAll) {
  LoadCatalogue(catalogue_, CatalogueFrom("previous"));
  // The address is empty and nothing was written into the program's folder, so all three sources
  // are missing. Unlike the package failures, 605 comes without a text in last_error.
  const StageOutcome outcome = Load("");
  EXPECT_EQ(outcome.code, 605);
  EXPECT_EQ(outcome.last_error, "");
  EXPECT_EQ(Loaded(), "(empty)");
}

}  // namespace
}  // namespace vantrel
