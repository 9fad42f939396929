/*
 * Settles when a script can create things whose expressions use other objects. AfterWhatTheyRead
 * sorts computed columns by repeatedly taking the first one whose tables have no columns left to
 * write, and WaitsForRoutineBodies tells whether an expression calls a routine.
 */
#include "sqlengine/model/computed_order.h"

#include <algorithm>
#include <unordered_map>

#include "sqlengine/model/fld_data.h"
#include "sqlengine/model/names_in_text.h"
#include "sqlengine/model/objs.h"

namespace vantrel::sqlengine {

std::vector<const TFldData*> AfterWhatTheyRead(std::vector<const TFldData*> pending) {
  std::unordered_map<const TDbObj*, int> unwritten;  // per table, its columns still pending
  std::unordered_map<const TFldData*, std::vector<const TDbObj*>> reads;  // per column, the other tables
  for (const TFldData* field : pending) {
    ++unwritten[field->OwnerObject];
    std::vector<const TDbObj*>& read = reads[field];
    if (field->Objs() != nullptr) read = RelationsNamed(*field->Objs(), field->Source, field->OwnerObject);
    for (const auto& link : field->DependsOn()) {
      const TDbObj* used = link->Target;
      // A dependency on a column counts as one on its whole table, the unit that is waited for.
      if (used != nullptr && used->Kind == TObjectKind::Field) used = static_cast<const TFldData*>(used)->OwnerObject;
      // The column's own table is left out: the column itself is still pending there, so it would
      // wait for itself.
      if (used != nullptr && used != field->OwnerObject) read.push_back(used);
    }
  }
  // With A.X reading B and B.Y reading nothing, A.X waits while B counts 1; taking B.Y brings it
  // to 0 and A.X follows. Tables with no pending columns never hold a column back.
  const auto ready = [&](const TFldData& field) {
    for (const TDbObj* used : reads[&field]) {
      const auto it = unwritten.find(used);
      if (it != unwritten.end() && it->second > 0) return false;
    }
    return true;
  };
  std::vector<const TFldData*> ordered;
  while (!pending.empty()) {
    const auto next = std::find_if(pending.begin(), pending.end(), [&](const TFldData* f) { return ready(*f); });
    // When none is ready the rest wait on a cycle, and taking the first one keeps the loop going
    // to its end.
    const auto taken = next != pending.end() ? next : pending.begin();
    ordered.push_back(*taken);
    --unwritten[(*taken)->OwnerObject];
    pending.erase(taken);
  }
  return ordered;
}

bool WaitsForRoutineBodies(const TDbObj& check_index_or_domain) {
  if (check_index_or_domain.Objs() == nullptr) return false;
  // A domain keeps its check in its base field, the others keep their expression in Source.
  const std::string& expression = check_index_or_domain.Kind == TObjectKind::Domain
                                      ? static_cast<const TDmnData&>(check_index_or_domain).BaseField().CheckText
                                      : check_index_or_domain.Source;
  return CallsRoutine(*check_index_or_domain.Objs(), expression);
}

}  // namespace vantrel::sqlengine
