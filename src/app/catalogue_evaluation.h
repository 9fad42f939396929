#pragma once

#include <pugixml.hpp>

#include <functional>
#include <string>

#include "app/company_list.h"
#include "app/stage_outcome.h"
#include "support/update/update_table.h"

namespace vantrel {

struct Settings;

// Code base of catalogue evaluation: failures give 100 + the failing step.
inline constexpr int kCatalogueEvaluationCodeBase = 100;

// What catalogue evaluation works on.
struct CatalogueEvaluation {
  const pugi::xml_document& catalogue;  // as catalogue loading left it
  CompanyList& companies;               // the company databases and their versions
  std::string package_file;             // the package named on the command line, or empty
  std::function<void()> process_messages;
  UpdateTable& updates;                 // memUpdate: emptied, then filled
  const Settings& settings;             // the vendor key's cipher key
  // Why the catalogue came empty from the site, when loading knew; the detail
  // of a 102, so that the user and the vendor's log learn it.
  std::string site_failure;
};

// Checks that the catalogue is one this updater reads, then selects every product
// that a company database or an installed executable needs, and fills `updates`
// with one record per selected product, sorted by version and positioned on the
// first. Outcome codes:
//   100       an exception before the vendor element was looked up
//   102..105  no vendor, or a vendor without name, email or key (102 with
//             site_failure as its detail, when there is one)
//   106       the key does not decipher to an accepted format key
//   107       a product with more than six child nodes (comments and blanks
//             between elements do not count; text does)
//   108       an exception while evaluating a product (say a subid that is no integer)
//   109       no product selected
StageOutcome RunCatalogueEvaluation(const CatalogueEvaluation& work);

}  // namespace vantrel
