// The update catalogue, from the site, a package or beside the updater: the
// document is parsed, then evaluated against a few company databases. Every
// input ends with one of the stage's codes, and a catalogue of any shape is
// evaluated in time linear in its size (the fuzzer's time limit catches the
// rest).
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "app/catalogue_document.h"
#include "app/catalogue_evaluation.h"
#include "common/app/in_memory_company_list.h"
#include "fuzz/fuzz_check.h"
#include "support/config/settings.h"
#include "support/error.h"

using namespace vantrel;
using fuzzing::Require;

// The built-in settings: the seeds' vendor key is enciphered under their key.
const Settings kSettings;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // No installation: the executables of modules with folders of their own
  // are looked up in an empty registry store.
  static char folder[] = "/tmp/vantrel-catalogue-fuzz-XXXXXX";
  if (::mkdtemp(folder) == nullptr) std::abort();
  ::setenv("VANTREL_REGISTRY", (std::string(folder) + "/registry.reg").c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pugi::xml_document document;
  bool loaded = true;
  try {
    LoadCatalogue(document, fuzzing::AsText(data, size));
  } catch (const VantrelError&) {
    loaded = false;
    Require(!document.first_child(), "a document that failed to load is not empty");
  }

  testing::InMemoryCompanyList companies({{1, "1.0.0.0"}, {2, "2.5"}, {9, ""}, {0, "1.2.3.4"}});
  UpdateTable updates;
  const StageOutcome outcome = RunCatalogueEvaluation({.catalogue = document,
                                                       .companies = companies,
                                                       .package_file = "",
                                                       .process_messages = [] {},
                                                       .updates = updates,
                                                       .settings = kSettings,
                                                       .site_failure = ""});
  Require(outcome.code == 0 || (outcome.code >= 100 && outcome.code <= 109), "an unknown outcome code");
  Require(loaded || outcome.code == 102, "an empty catalogue did not end with 102");
  Require(outcome.code != 0 || !updates.IsEmpty(), "success without a selected product");
  return 0;
}
