#include "app/catalogue_evaluation.h"

#include <optional>
#include <string_view>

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

// `installed` is older than `version` and is the exact version the package
// requires, when it names one.
bool NeedsPackage(const std::string& installed, const std::string& version, const std::string& required) {
  return CompareVersions(installed, version) == -1 && (required.empty() || required == installed);
}

// The text of element `name` below `product`, or nothing when it is missing.
std::optional<std::string> ChildText(pugi::xml_node product, std::string_view name) {
  const pugi::xml_node element = FindElement(product, name);
  if (!element) return std::nullopt;
  return ElementText(element);
}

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

class ProductSelector {
 public:
  explicit ProductSelector(const CatalogueEvaluation& work) : work_(work) {}

  // Appends the product's record when the installation needs it. Products without
  // subid or version are not products this updater can place.
  void Evaluate(pugi::xml_node product) {
    const pugi::xml_node subid_element = FindElement(product, "subid");
    if (!subid_element) return;
    const int subid = ElementInteger(subid_element);
    const std::optional<std::string> version = ChildText(product, "version");
    if (!version) return;
    const std::string required = ChildText(product, "required").value_or("");

    bool selected = SelectedByDatabases(subid, *version, required);
    work_.process_messages();
    if (!selected) selected = SelectedByExecutable(subid, *version, required);
    if (!selected) return;
    work_.process_messages();
    work_.updates.Append(MakeRecord(product, subid, *version));
  }

 private:
  // A company database of the module that is older than the package.
  bool SelectedByDatabases(int subid, const std::string& version, const std::string& required) {
    CompanyList& companies = work_.companies;
    for (companies.First(); !companies.Eof(); companies.Next()) {
      work_.process_messages();
      if (companies.ModuleType() == subid && NeedsPackage(companies.Version(), version, required))
        return true;
    }
    return false;
  }

  // Modules installed in a folder of their own also count by their executable,
  // so a module without company databases (the server) is still updated.
  static bool SelectedByExecutable(int subid, const std::string& version, const std::string& required) {
    if (!IsOwnInstallPathModule(subid)) return false;
    const std::string folder = ReadInstallPath(InstallPathValueName(subid));
    if (folder.empty()) return false;
    const std::string file = FindFileIgnoringCase(folder, std::string(ModuleExecutable(subid & 0xFF)));
    if (file.empty()) return false;
    return NeedsPackage(GetFileVersionText(file), version, required);
  }

  UpdateRecord MakeRecord(pugi::xml_node product, int subid, const std::string& version) const {
    UpdateRecord record;
    record.fSubID = subid;
    record.fVersion = version;
    record.fFVersion = VersionSortKey(version);
    if (const pugi::xml_node id = FindElement(product, "id")) record.fID = ElementInteger(id);
    record.fName = ChildText(product, "name").value_or("");
    if (const auto released = ChildText(product, "last-release"))
      record.fDate = ParseCompactDate(*released, kCurrentMoment);
    // Every record of a run started with a package re-reads that package. A
    // product without info-url has no address at all (null), which acquisition
    // tells apart from an empty one.
    record.fURL = work_.package_file.empty() ? ChildText(product, "info-url") : work_.package_file;
    if (const pugi::xml_node changes = FindElement(product, "changes")) record.fChanges = JoinChanges(changes);
    return record;
  }

  const CatalogueEvaluation& work_;
};

}  // namespace

StageOutcome RunCatalogueEvaluation(const CatalogueEvaluation& work) {
  return RunStageBody(kCatalogueEvaluationCodeBase, [&work](int& step) {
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
    for (const pugi::xml_node product : FindAllElements(root, "product")) {
      work.process_messages();
      step = 7;
      if (ContentChildCount(product) > kMaxProductChildren) return;
      step = 8;
      selector.Evaluate(product);
    }

    step = 9;
    work.process_messages();
    if (work.updates.IsEmpty()) return;
    step = 0;
    work.updates.SetSortField(UpdateSortField::fFVersion);  // also moves to the first record
  });
}

}  // namespace vantrel
