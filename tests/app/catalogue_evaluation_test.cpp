/*
 * Tests the stage that decides which catalogue products an installation needs and writes them to
 * the update table. A test sets up a TestInstallation, builds catalogue XML with Catalogue and
 * Product, and passes it with company database rows to Evaluate, which runs the stage. It then
 * checks the outcome code, the error detail and the records. The installation must exist before
 * the catalogue is built, because the format key is enciphered with the settings then in force.
 */
#include "app/catalogue_evaluation.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/catalogue_document.h"
#include "app/module_table.h"
#include "common/app/in_memory_company_list.h"
#include "common/support/executable_fixtures.h"
#include "common/support/scoped_environment.h"
#include "common/support/temp_folder.h"
#include "platform/registry_helpers.h"
#include "support/cipher/cipher_text.h"
#include "support/config/settings.h"
#include "support/text/texts.h"
#include "support/text/versions.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::InMemoryCompanyList;
using Rows = std::vector<InMemoryCompanyList::Row>;

// An installation of its own per test: a registry store and module folders in a
// temporary folder, and a cipher key that is not the product's.
class TestInstallation {
 public:
  // The current settings are copied in the initialiser, before the body replaces them, so that the
  // destructor can put them back for the next test.
  TestInstallation() : saved_settings_(AppSettings()) {
    Settings settings;
    settings.CipherKey = "0F1E2D3C4B5A69788796A5B4C3D2E1F0";
    UseSettings(settings);
  }
  ~TestInstallation() { UseSettings(saved_settings_); }

  // An executable with the given file version in a folder recorded under
  // InstallPath<value_type>.
  void InstallExecutable(int value_type, const std::string& file_name, std::array<std::uint16_t, 4> version) {
    // The full value type names the folder, so types that share their low 8 bits still get
    // separate folders.
    const fs::path folder = folder_ / ("module" + std::to_string(value_type));
    fs::create_directories(folder);
    testing::WriteFile((folder / file_name).string(), testing::MakePeImage({.Version = version}));
    // The path is recorded with a trailing slash.
    WriteInstallPath(InstallPathValueName(value_type), folder.string() + "/");
  }

 private:
  // Must be declared before registry_, whose initialiser uses it. Members are destroyed in
  // reverse, so the environment variable is restored before the folder goes.
  testing::TempFolder folder_;
  testing::ScopedEnvironment registry_{"VANTREL_REGISTRY", (folder_ / "registry.reg").string()};
  Settings saved_settings_;
};

// The products are inserted as raw XML, so callers escape special characters themselves. The
// default format key is one the stage accepts.
std::string Catalogue(const std::string& products, const std::string& format_key = "1.0.0.0") {
  return "<update><vendor><name>Quill Mark</name><email>support@example.com</email><key>" +
         EncipherText(format_key, AppSettings()) + "</key></vendor>" + products + "</update>";
}

// Writes two children, subid and version, before the extra ones. A product may have six at most,
// so "more" can add four before the product is refused.
std::string Product(int subid, const std::string& version, const std::string& more = "") {
  return "<product><subid>" + std::to_string(subid) + "</subid><version>" + version + "</version>" + more +
         "</product>";
}

// The table is passed in and not emptied here, so a test can run the stage twice on the same one.
// The document and the company list last for this call alone.
StageOutcome Evaluate(const std::string& catalogue, const Rows& rows, UpdateTable& updates,
                      const std::string& package_file = "", const std::string& site_failure = "") {
  pugi::xml_document document;
  LoadCatalogue(document, catalogue);
  InMemoryCompanyList companies(rows);
  return RunCatalogueEvaluation({.catalogue = document,
                                 .companies = companies,
                                 .package_file = package_file,
                                 .process_messages = [] {},
                                 .updates = updates,
                                 .settings = AppSettings(),
                                 .site_failure = site_failure});
}

// "subid:version" of every record, in table order.
std::vector<std::string> Selected(UpdateTable& updates) {
  // Moves the table's cursor and leaves it past the last record, so a test that checks where the
  // stage left the cursor must do so before calling this.
  std::vector<std::string> selected;
  for (updates.First(); !updates.Eof(); updates.Next())
    selected.push_back(std::to_string(updates.Current().fSubID) + ":" + updates.Current().fVersion);
  return selected;
}

// Arguments for one InstallExecutable call, kept as data so that a case can list what is
// installed.
struct Executable {
  int value_type;
  std::string file_name;
  std::array<std::uint16_t, 4> version;
};

// Every case has a single product, so the result is simply selected or not. The rows give module
// and database version, and the executables are written to disk with a real version resource.
TEST(CatalogueEvaluation, SelectsByCompanyDatabasesAndOwnFolderExecutables) {
  struct Case {
    const char* name;
    std::string products;
    Rows rows;
    std::vector<Executable> executables;
    bool selected;
  };
  const std::string required_15 = "<required>1.5.0.0</required>";
  const Case cases[] = {
      {"older database", Product(2, "1.1.0.0"), {{2, "1.0.0.0"}}, {}, true},
      {"equal and newer databases", Product(2, "1.1.0.0"), {{2, "1.1.0.0"}, {2, "1.2.0.0"}}, {}, false},
      {"database of another module", Product(3, "1.1.0.0"), {{2, "1.0.0.0"}}, {}, false},
      {"fields compare as numbers", Product(2, "1.10.0.0"), {{2, "1.9.0.0"}}, {}, true},
      {"one database at the required version", Product(2, "2.0.0.0", required_15),
       {{2, "2.1.0.0"}, {2, "1.5.0.0"}}, {}, true},
      {"no database at the required version", Product(2, "2.0.0.0", required_15), {{2, "1.4.0.0"}}, {}, false},
      {"empty required is no requirement", Product(2, "2.0.0.0", "<required></required>"), {{2, "1.4.0.0"}}, {},
       true},
      {"older server without databases", Product(0, "5.0.0.0"), {}, {{0, "Halvard.exe", {4, 9, 0, 0}}}, true},
      {"executable in other letter case", Product(9, "2.0.0.0"), {}, {{9, "RENNIX.EXE", {1, 0, 0, 0}}}, true},
      {"newer executable", Product(9, "2.0.0.0"), {}, {{9, "Rennix.exe", {2, 0, 0, 1}}}, false},
      {"executable at the required version", Product(12, "2.0.0.0", required_15), {},
       {{12, "Basteel.exe", {1, 5, 0, 0}}}, true},
      {"executable not at the required version", Product(12, "2.0.0.0", required_15), {},
       {{12, "Basteel.exe", {1, 4, 0, 0}}}, false},
      {"module 2 lives in the server folder", Product(2, "9.0.0.0"), {{3, "1.0.0.0"}},
       {{2, "Tillora.exe", {1, 0, 0, 0}}}, false},
      {"no install path recorded", Product(10, "2.0.0.0"), {}, {}, false},
      {"install path missing the executable", Product(10, "2.0.0.0"), {}, {{10, "Other.exe", {1, 0, 0, 0}}}, false},
      {"low 8 bits pick the executable, the full type the value", Product(265, "2.0.0.0"), {},
       {{265, "Rennix.exe", {1, 0, 0, 0}}}, true},
      {"product without subid or version",
       "<product><version>2.0.0.0</version></product><product><subid>2</subid></product>", {{2, "1.0.0.0"}}, {},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so that install paths recorded by one case cannot select a product
    // in the next.
    TestInstallation installation;
    for (const Executable& e : c.executables) installation.InstallExecutable(e.value_type, e.file_name, e.version);
    UpdateTable updates;
    const StageOutcome outcome = Evaluate(Catalogue(c.products), c.rows, updates);
    // Code 109 means that the catalogue was read but nothing in it was selected; it comes without
    // an error detail.
    EXPECT_EQ(outcome.code, c.selected ? 0 : 109);
    EXPECT_EQ(outcome.last_error, "");
    EXPECT_EQ(updates.Count(), c.selected ? 1u : 0u);
  }
}

TEST(CatalogueEvaluation, RecordsAreOrderedByVersionAndNumberedInCatalogueOrder) {
  TestInstallation installation;
  UpdateTable updates;
  const StageOutcome outcome =
      Evaluate(Catalogue(Product(2, "2.0.0.0") + Product(3, "1.0.0.0") + Product(3, "1.10.0.0") +
                         Product(7, "1.9.0.0")),
               {{2, "1.0.0.0"}, {3, "1.5.0.0"}, {7, "1.0.0.0"}}, updates);
  ASSERT_EQ(outcome.code, 0);
  EXPECT_EQ(updates.SortField(), UpdateSortField::fFVersion);
  // Checked before Selected, which moves the cursor.
  EXPECT_EQ(updates.Current().fVersion, "1.9.0.0");  // positioned on the first
  EXPECT_EQ(Selected(updates), (std::vector<std::string>{"7:1.9.0.0", "3:1.10.0.0", "2:2.0.0.0"}));
  std::vector<int> numbers;
  for (updates.First(); !updates.Eof(); updates.Next()) numbers.push_back(updates.Current().RecID);
  EXPECT_EQ(numbers, (std::vector<int>{3, 2, 1}));  // the product not selected takes no number
}

TEST(CatalogueEvaluation, FillsTheRecordFromTheProduct) {
  TestInstallation installation;
  // The address has 20 characters before the 200 added ones, 220 in all, so it is long enough to
  // show the cut to 150.
  const std::string long_url = "https://example.com/" + std::string(200, 'u');
  // Six children at most: name is found inside changes, where it is also a line.
  const std::string product = Product(
      2, "1.2.3.4",
      "<id>42</id><last-release>20100228</last-release><info-url>" + long_url +
          "</info-url><changes><line>First</line><name>Tillora &amp; co</name><line>Third</line></changes>");
  // Without a package file the record takes the product's own address; with one it takes the
  // package path instead.
  for (const std::string package_file : {"", "/tmp/package.qvr"}) {
    SCOPED_TRACE(package_file);
    UpdateTable updates;
    ASSERT_EQ(Evaluate(Catalogue(product), {{2, "1.0.0.0"}}, updates, package_file).code, 0);
    const UpdateRecord& record = updates.Current();
    EXPECT_EQ(record.RecID, 1);
    EXPECT_EQ(record.fID, 42);
    EXPECT_EQ(record.fSubID, 2);
    EXPECT_EQ(record.fName, "Tillora & co");
    EXPECT_EQ(record.fVersion, "1.2.3.4");
    // The sort key is stored beside the version text, because the text itself would put 1.10
    // before 1.9.
    EXPECT_EQ(record.fFVersion, VersionSortKey("1.2.3.4"));
    EXPECT_EQ(record.fDate, DateTime::FromDate(2010, 2, 28));
    EXPECT_EQ(record.fURL, package_file.empty() ? long_url.substr(0, 150) : package_file);
    // Each child of changes gives one line whatever its tag, joined by carriage returns with none
    // at the end.
    EXPECT_EQ(record.fChanges, "First\rTillora & co\rThird");
  }
}

TEST(CatalogueEvaluation, MissingOptionalElementsAndAnUnreadableDate) {
  TestInstallation installation;
  UpdateTable updates;
  // Taken before the run, so that the date can be checked against a range. Comparing with a single
  // "today" would fail if midnight passed during the test.
  const DateTime before = DateTime::Now().DateOnly();
  ASSERT_EQ(Evaluate(Catalogue(Product(2, "1.0.0.0", "<last-release>2010-02</last-release>")),
                     {{2, "0.9.0.0"}}, updates)
                .code,
            0);
  const UpdateRecord& record = updates.Current();
  // A missing id or address leaves the field without a value, while a missing name or list of
  // changes gives an empty string.
  EXPECT_FALSE(record.fID.has_value());
  EXPECT_EQ(record.fName, "");
  EXPECT_FALSE(record.fURL.has_value());
  EXPECT_EQ(record.fChanges, "");
  ASSERT_TRUE(record.fDate.has_value());  // today
  EXPECT_GE(record.fDate->DateOnly(), before);
  EXPECT_LE(record.fDate->DateOnly(), DateTime::Now().DateOnly());
}

TEST(CatalogueEvaluation, AnEmptyInfoUrlIsAnEmptyAddressNotAMissingOne) {
  TestInstallation installation;
  UpdateTable updates;
  ASSERT_EQ(Evaluate(Catalogue(Product(2, "1.0.0.0", "<info-url/>")), {{2, "0.9.0.0"}}, updates).code, 0);
  // The comparison is with an optional holding an empty string, which differs from an optional
  // without a value.
  EXPECT_EQ(updates.Current().fURL, std::optional<std::string>(""));
}

TEST(CatalogueEvaluation, CataloguesThisUpdaterCannotRead) {
  struct Case {
    const char* name;
    std::string catalogue;
    int code;
    bool detail;  // an exception's message in last_error
  };
  // Has to come before the table of cases, whose entries encipher their format keys while the
  // table is being built.
  TestInstallation installation;  // the cipher key of the catalogues below
  const std::string selected = Product(2, "2.0.0.0");
  // Six elements, two comments and the line breaks between them: the product passes if the
  // elements alone are counted, and would fail with 107 otherwise.
  const std::string comments_and_blanks =
      "<product>\n  <!-- one -->\n  <subid>2</subid>\n  <version>2.0.0.0</version>\n  <id>1</id>\n"
      "  <!-- two -->\n  <name>n</name>\n  <info-url>u</info-url>\n  <last-release>20200101</last-release>\n"
      "</product>";
  // Codes 102 to 105 stand for a missing vendor, name, email and key, in that order. Code 106
  // covers both an unknown format key and one that cannot be deciphered, but only the second comes
  // from an exception and so carries a detail. The case for 107 has the two children from Product
  // plus five more, which makes seven. Code 108 is a number that cannot be read.
  const Case cases[] = {
      {"empty document", "", 102, false},
      {"no vendor", "<update>" + selected + "</update>", 102, false},
      {"vendor without name",
       "<u><vendor><email>e</email><key>" + EncipherText("1.0.0.0", AppSettings()) + "</key></vendor>" + selected + "</u>", 103,
       false},
      {"vendor without email",
       "<u><vendor><name>n</name><key>" + EncipherText("1.0.0.0", AppSettings()) + "</key></vendor>" + selected + "</u>", 104,
       false},
      {"vendor without key", "<u><vendor><name>n</name><email>e</email></vendor>" + selected + "</u>", 105, false},
      {"unknown format key", Catalogue(selected, "1.0.2.0"), 106, false},
      {"key that does not decipher",
       "<u><vendor><name>n</name><email>e</email><key>not*base64</key></vendor>" + selected + "</u>", 106, true},
      {"seven children",
       Catalogue(Product(2, "2.0.0.0", "<id>1</id><name>n</name><info-url>u</info-url><changes/><extra/>")),
       107, false},
      {"subid not an integer", Catalogue("<product><subid>two</subid><version>2.0</version></product>"), 108,
       true},
      {"id of a selected product not an integer", Catalogue(Product(2, "2.0.0.0", "<id>x</id>")), 108, true},
      {"second accepted format key", Catalogue(selected, "1.0.1.0"), 0, false},
      {"comments and blanks between six children", Catalogue(comments_and_blanks), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UpdateTable updates;
    const StageOutcome outcome = Evaluate(c.catalogue, {{2, "1.0.0.0"}}, updates);
    EXPECT_EQ(outcome.code, c.code);
    if (c.detail) {
      // Searching backwards from position 0 can match at the start alone, so this tests for a
      // prefix without fixing the exception's own wording.
      EXPECT_EQ(outcome.last_error.rfind(Text(TextId::ErrorWord) + ": ", 0), 0u) << outcome.last_error;
    } else {
      EXPECT_EQ(outcome.last_error, "");
    }
  }
}

// A site whose answer read as no catalogue shows up as a catalogue without a
// vendor; the reason the loading knew goes with the code, and with no other.
TEST(CatalogueEvaluation, TheReasonTheSitesCatalogueWasEmptyGoesWithCode102) {
  TestInstallation installation;
  UpdateTable updates;
  const std::string reason = "the answer is larger than 16777216 bytes";
  // An empty text loads as a document without elements, so the stage finds no vendor. The case
  // without a reason, in the test above, gives the same code and no detail.
  StageOutcome outcome = Evaluate("", {{2, "1.0.0.0"}}, updates, "", reason);
  EXPECT_EQ(outcome.code, 102);
  EXPECT_EQ(outcome.last_error, ErrorDetail("the site's catalogue could not be read: " + reason));
  // The same reason is passed with a readable catalogue, and must not appear in the outcome.
  outcome = Evaluate(Catalogue(Product(2, "2.0.0.0")), {{2, "1.0.0.0"}}, updates, "", reason);
  EXPECT_EQ(outcome.code, 0);
  EXPECT_EQ(outcome.last_error, "");
}

TEST(CatalogueEvaluation, AProductWithTooManyChildrenEndsTheScanKeepingEarlierRecords) {
  TestInstallation installation;
  UpdateTable updates;
  // Two children from Product and five more make seven, one over the limit.
  const std::string seven = Product(2, "3.0.0.0", "<a/><b/><c/><d/><e/>");
  EXPECT_EQ(Evaluate(Catalogue(Product(2, "2.0.0.0") + seven + Product(2, "4.0.0.0")), {{2, "1.0.0.0"}}, updates)
                .code,
            107);
  EXPECT_EQ(Selected(updates), std::vector<std::string>{"2:2.0.0.0"});
}

TEST(CatalogueEvaluation, EmptiesTheTableBeforeSelecting) {
  TestInstallation installation;
  UpdateTable updates;
  ASSERT_EQ(Evaluate(Catalogue(Product(2, "2.0.0.0")), {{2, "1.0.0.0"}}, updates).code, 0);
  // The database now equals the product's version, so this run selects nothing. A record found
  // afterwards could only be left over from the first run.
  EXPECT_EQ(Evaluate(Catalogue(Product(2, "2.0.0.0")), {{2, "2.0.0.0"}}, updates).code, 109);
  EXPECT_TRUE(updates.IsEmpty());
}

}  // namespace
}  // namespace vantrel
