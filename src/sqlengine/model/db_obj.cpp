/*
 * Gives every model object its names, schema keys, drop texts and two-sided dependency links.
 * Seldom-used strings and both link lists sit in one block that Rare makes on first write; until
 * then the getters read a shared empty one. AddDependsOnLink and AddUsedByLink each file one half
 * of a link, so both halves must be added, and Unlink relies on that pairing when an object is
 * freed. Quoting and qualification follow the model's server type.
 */
#include "sqlengine/model/db_obj.h"

#include <algorithm>

#include "sqlengine/model/identifier_quoting.h"
#include "sqlengine/model/objs.h"
#include "sqlengine/options/server_type.h"
#include "support/text/text_codec.h"

namespace vantrel::sqlengine {
namespace {

constexpr std::size_t kIndexedLinkCount = 16;

// Takes the records naming `target` out of `links`.
void RemoveLinksTo(TDependList& links, const TDbObj* target) {
  std::erase_if(links, [target](const auto& link) { return link->Target == target; });
}

bool KeysBySchema(TServerType server_type) {
  return server_type == TServerType::ASA || server_type == TServerType::Oracle || server_type == TServerType::MSSQL ||
         server_type == TServerType::Kind7;
}

// A range test, so it depends on where Oracle and Kind7 stand in the enumeration: a server type
// placed between them gets schema-qualified names too.
bool QualifiesBySchema(TServerType server_type) {
  return server_type >= TServerType::Oracle && server_type <= TServerType::Kind7;
}

// The drop statements of the kinds whose classes have none of their own.
std::string_view DropStatement(TObjectKind kind) {
  switch (kind) {
    case TObjectKind::Exception: return "DROP EXCEPTION ";
    case TObjectKind::Index: return "DROP INDEX ";
    case TObjectKind::Domain: return "DROP DOMAIN ";
    case TObjectKind::Udf: return "DROP EXTERNAL FUNCTION ";
    case TObjectKind::Rule: return "DROP RULE ";
    case TObjectKind::Default: return "DROP DEFAULT ";
    default: return {};
  }
}

std::string Enclosed(std::string_view name, char open, char close) {
  std::string out;
  out.reserve(name.size() + 2);
  out += open;
  out += name;
  out += close;
  return out;
}

}  // namespace

std::string TDependObj::GetDisplayName() const {
  // A reference to a field shows both names, as in "T1 (field: F1)"; otherwise the target's own
  // display name is preferred to the stored one.
  if (!FieldName.empty()) return Name + " (field: " + FieldName + ")";
  return Target ? Target->GetDisplayName() : Name;
}

TDbObj::TDbObj(TCustomObjs* objs, TObjectKind kind) : Kind(kind), FObjs(objs) {}

TDbObj::~TDbObj() {
  // While the whole model is torn down, linked objects may already be freed, so following the
  // links could touch dead memory.
  if (!FObjs || !FObjs->TearingDown()) Unlink();
}

void TDbObj::Unlink() {
  if (!FRare) return;
  // Each used object drops its record of this one. The second loop does the same for the users,
  // whose index must lose the entry too, or DependsOnObject would still answer true.
  for (const auto& link : FRare->DependsOn) RemoveLinksTo(link->Target->Rare().UsedBy, this);
  for (const auto& link : FRare->UsedBy) {
    TRareParts& user = link->Target->Rare();
    RemoveLinksTo(user.DependsOn, this);
    if (user.DependsOnIndex) user.DependsOnIndex->erase(this);
  }
}

TDbObj::TRareParts& TDbObj::Rare() {
  if (!FRare) FRare = std::make_unique<TRareParts>();
  return *FRare;
}

const TDbObj::TRareParts& TDbObj::RareOrNone() const {
  // One empty block serves all objects without rare parts, which lets the getters return
  // references without allocating.
  static const TRareParts kNone;
  return FRare ? *FRare : kNone;
}

void TDbObj::AddDependsOnLink(std::unique_ptr<TDependObj> link) {
  TRareParts& rare = Rare();
  if (rare.DependsOnIndex) {
    rare.DependsOnIndex->insert(link->Target);
  } else if (rare.DependsOn.size() + 1 >= kIndexedLinkCount) {
    // The 16th link builds the index: 15 are stored, 15 + 1 reaches the limit, and the earlier
    // targets go in before the new one. From then on each link is entered in both places, since
    // DependsOnObject no longer scans the list.
    rare.DependsOnIndex = std::make_unique<std::unordered_set<const TDbObj*>>();
    for (const auto& existing : rare.DependsOn) rare.DependsOnIndex->insert(existing->Target);
    rare.DependsOnIndex->insert(link->Target);
  }
  // The move comes last because the index inserts above still read the link's target.
  rare.DependsOn.push_back(std::move(link));
}

void TDbObj::AddUsedByLink(std::unique_ptr<TDependObj> link) {
  Rare().UsedBy.push_back(std::move(link));
}

const std::string& TDbObj::Schema() const { return RareOrNone().Schema; }
const std::string& TDbObj::OwnerName() const { return RareOrNone().OwnerName; }
const std::string& TDbObj::DisplayText() const { return RareOrNone().DisplayText; }
const TDependList& TDbObj::UsedBy() const { return RareOrNone().UsedBy; }
const TDependList& TDbObj::DependsOn() const { return RareOrNone().DependsOn; }

TServerType TDbObj::ServerType() const { return FObjs ? FObjs->ServerType() : TServerType::None; }

void TDbObj::SetName(std::string_view name) { FName = StoredName(name); }

std::string TDbObj::StoredName(std::string_view name) const {
  const bool upper = FObjs && FObjs->ServerType() == TServerType::MSSQL &&
                     !FObjs->MSSQLServerOptions.MSSQLCompareOptions.CaseSensitiveIdentifiers;
  return upper ? AnsiUpperCase(name) : std::string(name);
}

bool TDbObj::DependsOnObject(const TDbObj* used) const {
  if (!FRare) return false;
  if (FRare->DependsOnIndex) return FRare->DependsOnIndex->contains(used);
  return std::any_of(FRare->DependsOn.begin(), FRare->DependsOn.end(),
                     [used](const auto& link) { return link->Target == used; });
}

std::string TDbObj::GetDisplayName() const {
  if (!FName.empty()) return FName;
  return DisplayText().empty() ? GetCreateDDL() : DisplayText();
}

std::string TDbObj::GetDropDDL() const {
  std::string text = "/* Drop: " + FName + " (" + ClassName() + ") */";
  text += kCrLf;
  const std::string_view statement = DropStatement(Kind);
  if (statement.empty()) return text;
  return text + std::string(statement) + QuoteIdent(FName);
}

std::string TDbObj::GetAlterDDL() const { return "/* Alter " + GetDisplayName() + " */"; }

std::string TDbObj::GetCommentText(std::string_view text) const {
  if (ServerType() == TServerType::ASA) return "% " + std::string(text);
  return "/* " + std::string(text) + " */";
}

std::string TDbObj::QuoteIdent(std::string_view name) const {
  if (!FObjs) return std::string(name);
  switch (FObjs->ServerType()) {
    case TServerType::InterBase:
      // Quoted identifiers exist in dialect 3; in dialect 1 double quotes mark string literals, so
      // names go out bare.
      if (TextDialect() == 3) return QuotedIfNeeded(name, FObjs->IBServerOptions.SQLServerVersion);
      return std::string(name);
    case TServerType::Generic:
      switch (FObjs->QuoteStyle) {
        case TQuoteStyle::SingleQuotes: return Enclosed(name, '\'', '\'');
        case TQuoteStyle::DoubleQuotes: return QuotedIdentifier(name);
        case TQuoteStyle::Brackets: return Enclosed(name, '[', ']');
        default: return std::string(name);
      }
    default: return std::string(name);  // the other kinds' quoting is not built
  }
}

std::string TDbObj::GetKey() const {
  if (!Schema().empty() && KeysBySchema(ServerType())) {
    return Schema() + "." + FName;
  }
  return FName;
}

std::string TDbObj::GetQualifiedName() const {
  const TServerType server_type = ServerType();
  if (server_type == TServerType::ASA &&
      (Kind == TObjectKind::Table || Kind == TObjectKind::Procedure || Kind == TObjectKind::View)) {
    // ASA tables, procedures and views carry an owner even when none is set: DBA stands in,
    // unquoted.
    return (OwnerName().empty() ? std::string("DBA") : QuoteIdent(OwnerName())) + "." +
           QuoteIdent(FName);
  }
  // Fields stay unqualified because TFldData writes this name inside the column definition of its
  // table.
  if (QualifiesBySchema(server_type) && !Schema().empty() && Kind != TObjectKind::Field) {
    return QuoteIdent(Schema()) + "." + QuoteIdent(FName);
  }
  return QuoteIdent(FName);
}

int TDbObj::TextDialect() const { return FObjs ? FObjs->TextDialect() : 3; }

}  // namespace vantrel::sqlengine
