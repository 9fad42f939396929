#include "sqlengine/compare/object_equality.h"

#include <string_view>

#include "sqlengine/compare/normalized_text.h"
#include "sqlengine/model/objs.h"

namespace vantrel::sqlengine {
namespace {

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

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

// `definition` (normalised) without `clause` (normalised) wherever it
// stands as words of their own.
void WithoutClause(std::string& definition, const std::string& clause) {
  for (std::size_t at = definition.find(clause); at != std::string::npos; at = definition.find(clause, at)) {
    const std::size_t end = at + clause.size();
    if (end < definition.size() && IsNameChar(definition[end])) {
      at = end;
      continue;
    }
    // With one of the blanks around it, which stood between two words.
    const bool blank_after = end < definition.size() && definition[end] == ' ';
    const bool blank_before = !blank_after && at > 0 && definition[at - 1] == ' ';
    definition.erase(blank_before ? at - 1 : at, clause.size() + (blank_before || blank_after ? 1 : 0));
  }
}

std::string DatabaseCharset(const TCustomObjs& objs) {
  const std::string charset = objs.IBServerOptions.DBCharSet();
  return charset.empty() ? "NONE" : NormalizedDefinition(charset);
}

// The default collation that `objs` gives `charset` (normalised) by ALTER
// CHARACTER SET, the last one that does; empty while none does.
std::string DeclaredDefaultCollation(const TCustomObjs& objs, const std::string& charset) {
  const std::string prefix = "ALTER CHARACTER SET " + charset + " SET DEFAULT COLLATION ";
  std::string collation;
  for (const std::string& statement : objs.Collations) {
    const std::string normal = NormalizedDefinition(statement);
    if (normal.compare(0, prefix.size(), prefix) == 0) collation = normal.substr(prefix.size());
  }
  return collation;
}

// `definition` (normalised) of `field` without a COLLATE clause that names
// the default collation its model gives the field's character set: a column
// made after ALTER CHARACTER SET has that collation whether or not it names
// it, and a database's extract leaves it out.
void WithoutDefaultCollation(std::string& definition, const TFldData& field) {
  if (field.Collation.empty() || field.Objs() == nullptr) return;
  const std::string charset =
      field.CharSet.empty() ? DatabaseCharset(*field.Objs()) : NormalizedDefinition(field.CharSet);
  const std::string collation = NormalizedDefinition(field.Collation);
  if (DeclaredDefaultCollation(*field.Objs(), charset) == collation) WithoutClause(definition, "COLLATE " + collation);
}

// Two definitions of objects `a` and `b` (of two models), where a character
// set clause that names either model's default character set does not count,
// nor a collation clause of `field_a` or `field_b` (their types, where they
// have one) that names the default collation their model declares.
bool SameDefinitionOf(const std::string& text_a, const std::string& text_b, const TDbObj& a, const TDbObj& b,
                      const TFldData* field_a = nullptr, const TFldData* field_b = nullptr) {
  if (text_a == text_b) return true;
  std::string normal_a = NormalizedDefinition(text_a);
  std::string normal_b = NormalizedDefinition(text_b);
  for (const TDbObj* obj : {&a, &b}) {
    if (obj->Objs() == nullptr) continue;
    const std::string charset = DatabaseCharset(*obj->Objs());
    WithoutClause(normal_a, "CHARACTER SET " + charset);
    WithoutClause(normal_b, "CHARACTER SET " + charset);
  }
  if (field_a != nullptr) WithoutDefaultCollation(normal_a, *field_a);
  if (field_b != nullptr) WithoutDefaultCollation(normal_b, *field_b);
  return normal_a == normal_b;
}

}  // namespace

bool SameDefinition(const std::string& a, const std::string& b) {
  return a == b || NormalizedDefinition(a) == NormalizedDefinition(b);
}

bool SameColumn(const TFldData& a, const TFldData& b) {
  return SameDefinitionOf(a.GetCreateDDL(), b.GetCreateDDL(), a, b, &a, &b);
}

bool SameDomain(const TDmnData& a, const TDmnData& b) {
  return SameDefinitionOf(a.GetCreateDDL(), b.GetCreateDDL(), a, b, &a.BaseField(), &b.BaseField());
}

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
  return SameDefinitionOf(a.GetParamsText(), b.GetParamsText(), a, b);
}

bool SameProcedure(const TPrcData& a, const TPrcData& b) {
  return SameParameters(a, b) && SameBodyText(a.Source, b.Source);
}

bool SameHeader(const TPkgData& a, const TPkgData& b) { return SameBodyText(a.Source, b.Source); }

bool SameBody(const TPkgData& a, const TPkgData& b) { return SameBodyText(a.BodySource, b.BodySource); }

bool SameTriggerHeader(const TTrgData& a, const TTrgData& b) {
  return a.TableName() == b.TableName() && a.Active == b.Active && a.Position == b.Position &&
         a.TriggerType == b.TriggerType && SameDefinition(a.DatabaseEvent, b.DatabaseEvent);
}

bool SameBody(const TTrgData& a, const TTrgData& b) {
  return SameBodyText(WithoutAs(a.Source), WithoutAs(b.Source));
}

}  // namespace vantrel::sqlengine
