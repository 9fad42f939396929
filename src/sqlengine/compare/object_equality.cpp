#include "sqlengine/compare/object_equality.h"

#include <string_view>

#include "sqlengine/compare/normalized_text.h"
#include "sqlengine/model/objs.h"

namespace vantrel::sqlengine {
namespace {

bool SameBodyText(const std::string& a, const std::string& b) { return a == b || NormalizedBody(a) == NormalizedBody(b); }

// A trigger's body from its keyword AS on, without that keyword: the server
// stores what follows it, and the keyword's case is no part of the body.
std::string WithoutAs(const std::string& source) {
  std::size_t at = source.find_first_not_of(" \t\r\n");
  if (at == std::string::npos || source.size() < at + 2) return source;
  const bool as = (source[at] == 'A' || source[at] == 'a') && (source[at + 1] == 'S' || source[at + 1] == 's');
  const bool alone = source.size() == at + 2 || std::string_view(" \t\r\n").find(source[at + 2]) != std::string_view::npos;
  return as && alone ? source.substr(at + 2) : source;
}

}  // namespace

bool SameDefinition(const std::string& a, const std::string& b) {
  return a == b || NormalizedDefinition(a) == NormalizedDefinition(b);
}

bool SameColumn(const TFldData& a, const TFldData& b) { return SameDefinition(a.GetCreateDDL(), b.GetCreateDDL()); }

bool SameDomain(const TDmnData& a, const TDmnData& b) { return SameDefinition(a.GetCreateDDL(), b.GetCreateDDL()); }

bool SameView(const TViwData& a, const TViwData& b) {
  if (!SameBodyText(a.Source, b.Source)) return false;
  // Without a column list the query names the columns, and it is the same.
  if (a.Fields.empty() || b.Fields.empty()) return true;
  if (a.Fields.Count() != b.Fields.Count()) return false;
  for (int i = 0; i < a.Fields.Count(); ++i) {
    if (a.Fields[i].Name() != b.Fields[i].Name()) return false;
  }
  return true;
}

bool SameParameters(const TPrcData& a, const TPrcData& b) {
  return SameDefinition(a.GetParamsText(), b.GetParamsText());
}

bool SameProcedure(const TPrcData& a, const TPrcData& b) {
  return SameParameters(a, b) && SameBodyText(a.Source, b.Source);
}

bool SameTriggerHeader(const TTrgData& a, const TTrgData& b) {
  return a.TableName() == b.TableName() && a.Active == b.Active && a.Position == b.Position &&
         a.TriggerType == b.TriggerType && SameDefinition(a.DatabaseEvent, b.DatabaseEvent);
}

bool SameBody(const TTrgData& a, const TTrgData& b) {
  return SameBodyText(WithoutAs(a.Source), WithoutAs(b.Source));
}

}  // namespace vantrel::sqlengine
