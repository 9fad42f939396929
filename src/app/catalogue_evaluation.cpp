#include "app/catalogue_evaluation.h"

#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/catalogue_document.h"
#include "app/module_table.h"
#include "platform/registry_helpers.h"
#include "support/cipher/cipher_text.h"
#include "support/files/find_file.h"
#include "support/pe/file_version.h"
#include "support/text/text_codec.h"
#include "support/text/versions.h"
#include "support/time/compact_date.h"

namespace vantrel {
namespace {

// A product may carry only six of its elements: catalogues of a later format with
// more are for a newer updater.
constexpr int kMaxProductChildren = 6;

bool IsAcceptedFormatKey(std::string_view key) { return key == "1.0.0.0" || key == "1.0.1.0"; }

// The elements of a product that evaluation reads, as looked up below it.
enum Part : std::size_t { kSubid, kVersion, kRequired, kId, kName, kLastRelease, kInfoUrl, kChanges, kPartCount };
constexpr std::string_view kPartNames[kPartCount] = {"subid", "version",      "required", "id",
                                                     "name",  "last-release", "info-url", "changes"};

// Every content node below `changes` is one line; lines end with a bare CR.
std::string JoinChanges(pugi::xml_node changes) {
  std::string joined;
  bool first = true;
  for (pugi::xml_node line = changes.first_child(); line; line = line.next_sibling()) {
    std::string text;
    if (line.type() == pugi::node_element) {
      text = ElementText(line);
    } else if (line.type() == pugi::node_pcdata || line.type() == pugi::node_cdata) {
      text = Utf8ToAnsi(line.value());
    } else {
      continue;
    }
    if (!first) joined += '\r';
    joined += text;
    first = false;
  }
  return joined;
}

std::string Prefix(const std::string& text, std::size_t length) { return text.substr(0, length); }

// What evaluation reads from an element, worked out once per element. Nested
// products share the elements of the innermost ones (a lookup searches the
// whole subtree), and no product may cost the size of what is nested in it.
class ElementValues {
 public:
  const std::string& Text(pugi::xml_node element) {
    Values& values = Of(element);
    if (!values.text) values.text = ElementText(element);
    return *values.text;
  }
  int Integer(pugi::xml_node element) {
    Values& values = Of(element);
    if (!values.integer) values.integer = ElementInteger(element);
    return *values.integer;
  }
  const std::string& SortKey(pugi::xml_node version) {
    Values& values = Of(version);
    if (!values.derived) values.derived = VersionSortKey(Text(version));
    return *values.derived;
  }
  // The lines of `changes`, no longer than a record keeps them.
  const std::string& Changes(pugi::xml_node changes) {
    Values& values = Of(changes);
    if (!values.derived) values.derived = Prefix(JoinChanges(changes), UpdateRecord::kChangesLength);
    return *values.derived;
  }
  // CompareVersions(installed, the text of `version`).
  int Compare(const std::string& installed, pugi::xml_node version) {
    auto& comparisons = Of(version).comparisons;
    auto found = comparisons.find(installed);
    if (found == comparisons.end())
      found = comparisons.emplace(installed, CompareVersions(installed, Text(version))).first;
    return found->second;
  }

 private:
  struct Values {
    std::optional<std::string> text;
    std::optional<int> integer;
    std::optional<std::string> derived;  // the sort key of a version, the lines of changes
    std::map<std::string, int, std::less<>> comparisons;
  };
  Values& Of(pugi::xml_node element) { return values_[element.internal_object()]; }

  std::unordered_map<pugi::xml_node_struct*, Values> values_;
};

class ProductSelector {
 public:
  explicit ProductSelector(const CatalogueEvaluation& work) : work_(work) {}

  // Appends the product's record when the installation needs it. Products without
  // subid or version are not products this updater can place.
  void Evaluate(const ElementWithParts& product) {
    const std::vector<pugi::xml_node>& parts = product.parts;
    if (!parts[kSubid]) return;
    const int subid = values_.Integer(parts[kSubid]);
    const pugi::xml_node version = parts[kVersion];
    if (!version) return;
    const std::string& required = parts[kRequired] ? values_.Text(parts[kRequired]) : kNone;

    bool selected = SelectedByDatabases(subid, version, required);
    work_.process_messages();
    if (!selected) selected = SelectedByExecutable(subid, version, required);
    if (!selected) return;
    work_.process_messages();
    work_.updates.Append(MakeRecord(parts, subid));
  }

 private:
  // `installed` is older than `version` and is the exact version the package
  // requires, when it names one.
  bool NeedsPackage(const std::string& installed, pugi::xml_node version, const std::string& required) {
    return values_.Compare(installed, version) == -1 && (required.empty() || required == installed);
  }

  // A company database of the module that is older than the package.
  bool SelectedByDatabases(int subid, pugi::xml_node version, const std::string& required) {
    CompanyList& companies = work_.companies;
    for (companies.First(); !companies.Eof(); companies.Next()) {
      work_.process_messages();
      if (companies.ModuleType() == subid && NeedsPackage(companies.Version(), version, required)) return true;
    }
    return false;
  }

  // Modules installed in a folder of their own also count by their executable,
  // so a module without company databases (the server) is still updated.
  bool SelectedByExecutable(int subid, pugi::xml_node version, const std::string& required) {
    if (!IsOwnInstallPathModule(subid)) return false;
    const std::string folder = ReadInstallPath(InstallPathValueName(subid));
    if (folder.empty()) return false;
    const std::string file = FindFileIgnoringCase(folder, std::string(ModuleExecutable(subid & 0xFF)));
    if (file.empty()) return false;
    return NeedsPackage(GetFileVersionText(file), version, required);
  }

  // Texts go in no longer than the record keeps them.
  UpdateRecord MakeRecord(const std::vector<pugi::xml_node>& parts, int subid) {
    UpdateRecord record;
    record.fSubID = subid;
    record.fVersion = Prefix(values_.Text(parts[kVersion]), UpdateRecord::kVersionLength);
    record.fFVersion = values_.SortKey(parts[kVersion]);
    if (parts[kRequired]) record.fRequired = values_.Text(parts[kRequired]);
    if (parts[kId]) record.fID = values_.Integer(parts[kId]);
    if (parts[kName]) record.fName = Prefix(values_.Text(parts[kName]), UpdateRecord::kNameLength);
    if (parts[kLastRelease]) record.fDate = ParseCompactDate(values_.Text(parts[kLastRelease]), kCurrentMoment);
    // Every record of a run started with a package re-reads that package. A
    // product without info-url has no address at all (null), which acquisition
    // tells apart from an empty one.
    if (!work_.package_file.empty()) {
      record.fURL = work_.package_file;
    } else if (parts[kInfoUrl]) {
      record.fURL = Prefix(values_.Text(parts[kInfoUrl]), UpdateRecord::kURLLength);
    }
    if (parts[kChanges]) record.fChanges = values_.Changes(parts[kChanges]);
    return record;
  }

  static inline const std::string kNone;

  const CatalogueEvaluation& work_;
  ElementValues values_;
};

}  // namespace

StageOutcome RunCatalogueEvaluation(const CatalogueEvaluation& work) {
  constexpr int kNoVendor = kCatalogueEvaluationCodeBase + 2;
  StageOutcome outcome = RunStageBody(kCatalogueEvaluationCodeBase, [&work](int& step) {
    ClearMemData(work.updates, false);
    // A document without a root element has no vendor either.
    const pugi::xml_node root = work.catalogue.document_element();
    const pugi::xml_node vendor = FindElement(root, "vendor");
    step = 2;
    if (!vendor) return;
    step = 3;
    if (!FindElement(vendor, "name")) return;
    step = 4;
    if (!FindElement(vendor, "email")) return;
    step = 5;
    const pugi::xml_node key = FindElement(vendor, "key");
    if (!key) return;
    step = 6;
    if (!IsAcceptedFormatKey(DecipherText(ElementText(key), work.settings))) return;

    ProductSelector selector(work);
    for (const ElementWithParts& product : FindAllElements(root, "product", kPartNames)) {
      work.process_messages();
      step = 7;
      if (ContentChildCount(product.element) > kMaxProductChildren) return;
      step = 8;
      selector.Evaluate(product);
    }

    step = 9;
    work.process_messages();
    if (work.updates.IsEmpty()) return;
    step = 0;
    work.updates.SetSortField(UpdateSortField::fFVersion);  // also moves to the first record
  });
  if (outcome.code == kNoVendor && !work.site_failure.empty())
    outcome.last_error = ErrorDetail("the site's catalogue could not be read: " + work.site_failure);
  return outcome;
}

}  // namespace vantrel
