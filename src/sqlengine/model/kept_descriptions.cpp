/*
 * Carries descriptions from an object's old definition to its new one. The constructor copies the
 * texts, so the old object may be gone by the time ApplyTo runs; fields are matched by exact name.
 */
#include "sqlengine/model/kept_descriptions.h"

#include <vector>

#include "sqlengine/model/prc_data.h"
#include "sqlengine/model/viw_data.h"

namespace vantrel::sqlengine {
namespace {

// The lists of fields an object's descriptions may name: a routine's
// parameters, a view's columns.
std::vector<const TFieldList*> DescribedFields(const TDbObj& obj) {
  if (const auto* routine = dynamic_cast<const TPrcData*>(&obj)) {
    return {&routine->InputParams, &routine->OutputParams};
  }
  if (const auto* view = dynamic_cast<const TViwData*>(&obj)) return {&view->Fields};
  return {};
}

}  // namespace

TKeptDescriptions::TKeptDescriptions(const TDbObj& was) : FOwn(was.Description) {
  for (const TFieldList* fields : DescribedFields(was)) {
    for (const auto& field : *fields) {
      // The first entry for a name stays: if an input and an output parameter share one, the
      // input's description is kept.
      if (!field->Description.empty()) FFields.emplace(field->Name(), field->Description);
    }
  }
}

void TKeptDescriptions::ApplyTo(TDbObj& now) const {
  now.Description = FOwn;
  for (const TFieldList* fields : DescribedFields(now)) {
    for (const auto& field : *fields) {
      const auto kept = FFields.find(field->Name());
      // A field without a kept text retains what it has, while the object's own description is
      // always replaced, even by an empty one.
      if (kept != FFields.end()) field->Description = kept->second;
    }
  }
}

}  // namespace vantrel::sqlengine
