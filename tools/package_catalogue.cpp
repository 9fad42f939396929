/*
 * Writes the XML catalogue of a one-product package and checks catalogue bytes by running the
 * updater's evaluation on them. Writing validates the whole request first, then builds the vendor
 * and product elements in a pugixml tree and saves it as UTF-8. Checking loads the bytes,
 * evaluates them against an empty company list, and turns the outcome into a text that is empty on
 * success. Settings hold ANSI text, so values taken from them are converted on the way.
 */
#include "package_catalogue.h"

#include <pugixml.hpp>

#include <sstream>

#include "app/catalogue_document.h"
#include "app/catalogue_evaluation.h"
#include "app/company_list.h"
#include "support/cipher/cipher_text.h"
#include "support/time/compact_date.h"
#include "support/error.h"
#include "support/text/text_codec.h"
#include "support/text/texts.h"
#include "support/update/update_table.h"

namespace vantrel {
namespace {

// The most elements a product may hold before the updater refuses the whole
// catalogue.
constexpr int kMaxProductElements = 6;
// CheckPackageCatalogue takes this code for a pass when no error text comes with it.
constexpr int kNothingToUpdate = 109;

bool IsDottedVersion(const std::string& text) {
  if (text.empty() || text.front() == '.' || text.back() == '.') return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' ? text[i - 1] == '.' : (c < '0' || c > '9')) return false;
  }
  return true;
}

// Children are appended, so the order of the calls is the order of elements in the file; pugixml
// escapes markup characters when it saves.
void Add(pugi::xml_node parent, const char* name, const std::string& text) {
  parent.append_child(name).text().set(text.c_str());
}

// An installation without company databases: a catalogue is then only checked.
class NoCompanies final : public CompanyList {
 public:
  void First() override {}
  // True from the start, so a loop that runs until Eof never enters its body.
  bool Eof() const override { return true; }
  void Next() override {}
  int ModuleType() const override { return 0; }
  std::string Version() const override { return {}; }
  std::string Directory() const override { return {}; }
};

}  // namespace

std::string MakePackageCatalogue(const CatalogueRequest& request, const Settings& settings) {
  if (!IsDottedVersion(request.version)) throw VantrelError("--product-version must be a dotted version such as 2.1.0.0");
  if (request.required && !IsDottedVersion(*request.required))
    throw VantrelError("--required must be a dotted version such as 2.0.0.0");
  // DateTime(-2) is the fallback handed to the parser, so getting it back means the text was no
  // date. The length is tested apart from that.
  if (request.last_release && (request.last_release->size() != 8 || ParseCompactDate(*request.last_release, DateTime(-2)) == DateTime(-2)))
    throw VantrelError("--last-release must be a date written YYYYMMDD");
  // The 2 stands for subid and version, and each option present adds one; changes counts once
  // however many lines it has. With required, id, name and last_release the sum is 6 and passes;
  // info_url as well makes 7 and is refused.
  const int elements = 2 + request.required.has_value() + request.id.has_value() + request.name.has_value() +
                       request.last_release.has_value() + request.info_url.has_value() + !request.changes.empty();
  if (elements > kMaxProductElements)
    throw VantrelError("a product holds at most six elements (subid and version included); the updater refuses more");

  pugi::xml_document document;
  auto declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  pugi::xml_node update = document.append_child("update");
  pugi::xml_node vendor = update.append_child("vendor");
  Add(vendor, "name", request.vendor_name);
  Add(vendor, "email", request.vendor_email.value_or(AnsiToUtf8(settings.VendorEmailAddress)));
  // The format key goes the other way from the settings' texts: it is turned from UTF-8 to ANSI
  // before enciphering, so the cipher works on the ANSI bytes.
  Add(vendor, "key", EncipherText(Utf8ToAnsi(request.format_key), ParseCipherKey(settings.CipherKey)));

  pugi::xml_node product = update.append_child("product");
  Add(product, "subid", std::to_string(request.subid));
  Add(product, "version", request.version);
  // An option not given leaves its element out altogether instead of writing an empty one, which
  // keeps the element count above true.
  if (request.required) Add(product, "required", *request.required);
  if (request.id) Add(product, "id", std::to_string(*request.id));
  if (request.name) Add(product, "name", *request.name);
  if (request.last_release) Add(product, "last-release", *request.last_release);
  if (request.info_url) Add(product, "info-url", *request.info_url);
  if (!request.changes.empty()) {
    pugi::xml_node changes = product.append_child("changes");
    for (const std::string& line : request.changes) Add(changes, "line", line);
  }
  std::ostringstream text;
  document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
  return text.str();
}

std::string CheckPackageCatalogue(const std::string& bytes, const Settings& settings) {
  pugi::xml_document catalogue;
  try {
    // Malformed XML is answered as a finding, like a failed evaluation, and does not leave as an
    // exception.
    LoadCatalogue(catalogue, bytes);
  } catch (const VantrelError& error) {
    return "not well-formed XML: " + AnsiToUtf8(error.what());
  }
  NoCompanies companies;
  UpdateTable updates;
  // The message callback does nothing, and the update table is a local that is dropped on return,
  // so only the outcome counts.
  const StageOutcome outcome = RunCatalogueEvaluation({.catalogue = catalogue,
                                                       .companies = companies,
                                                       .package_file = "package",
                                                       .process_messages = [] {},
                                                       .updates = updates,
                                                       .settings = settings,
                                                       .site_failure = {}});
  // An error text spoils the pass even with code 109: that outcome is reported as "code 109", the
  // code's text, and the detail in brackets.
  if (outcome.Succeeded() || (outcome.code == kNothingToUpdate && outcome.last_error.empty())) return {};
  std::string text = "code " + std::to_string(outcome.code) + " " + AnsiToUtf8(ErrorCodeText(outcome.code));
  if (!outcome.last_error.empty()) text += " (" + AnsiToUtf8(outcome.last_error) + ")";
  return text;
}

}  // namespace vantrel
