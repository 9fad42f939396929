#include <benchmark/benchmark.h>

#include <string>

#include "app/catalogue_document.h"
#include "app/catalogue_evaluation.h"
#include "support/cipher/cipher_text.h"
#include "support/config/settings.h"

namespace {

using vantrel::CompanyList;

// One company database of module 2 at 1.0.0.0: the products below are older
// and none is selected, so the time is the evaluation's walk alone.
class OneCompany final : public CompanyList {
 public:
  void First() override { eof_ = false; }
  bool Eof() const override { return eof_; }
  void Next() override { eof_ = true; }
  int ModuleType() const override { return 2; }
  std::string Version() const override { return "1.0.0.0"; }
  std::string Directory() const override { return {}; }

 private:
  bool eof_ = false;
};

// `count` products with subid and version, side by side or each inside the
// one before. Every product's lookups of the elements it lacks (required, id,
// name...) search its whole subtree: nested, that subtree is the rest of the
// catalogue.
std::string Catalogue(int count, bool nested) {
  std::string bytes = "<update><vendor><name>v</name><email>e</email><key>" + vantrel::EncipherText("1.0.0.0", vantrel::Settings{}) +
                      "</key></vendor>";
  const std::string open = "<product><subid>2</subid><version>0.9</version>";
  for (int i = 0; i < count; ++i) bytes += nested ? open : open + "</product>";
  if (nested)
    for (int i = 0; i < count; ++i) bytes += "</product>";
  return bytes + "</update>";
}

// Arguments: the number of products, and 1 for nested, 0 for side by side.
void BM_CatalogueEvaluation(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool nested = state.range(1) != 0;
  pugi::xml_document document;
  const std::string bytes = Catalogue(count, nested);
  vantrel::LoadCatalogue(document, bytes);
  OneCompany companies;
  vantrel::UpdateTable updates;
  const vantrel::Settings settings;
  for (auto _ : state) {
    const vantrel::StageOutcome outcome = vantrel::RunCatalogueEvaluation({.catalogue = document,
                                                                           .companies = companies,
                                                                           .package_file = "",
                                                                           .process_messages = [] {},
                                                                           .updates = updates,
                                                                           .settings = settings,
                                                                           .site_failure = ""});
    if (outcome.code != 109) state.SkipWithError("the catalogue did not evaluate to 'nothing to update'");
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
  state.SetLabel(std::string(nested ? "nested, " : "side by side, ") + std::to_string(bytes.size() / 1024) + " KiB");
}
BENCHMARK(BM_CatalogueEvaluation)
    ->ArgsProduct({{1000, 16000, 64000}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
