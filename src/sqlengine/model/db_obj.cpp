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

// Kind 7 is the one other kind without a name of its own here.
bool KeysBySchema(std::uint8_t server_type) {
  return server_type == svASA || server_type == svOracle || server_type == svMSSQL ||
         server_type == 7;
}

bool QualifiesBySchema(std::uint8_t server_type) {
  return server_type >= svOracle && server_type <= 7;
}

// The drop statements of the kinds whose classes have none of their own.
std::string_view DropStatement(std::uint8_t kind) {
  switch (kind) {
    case kKindException: return "DROP EXCEPTION ";
    case kKindIndex: return "DROP INDEX ";
    case kKindDomain: return "DROP DOMAIN ";
    case kKindUdf: return "DROP EXTERNAL FUNCTION ";
    case kKindRule: return "DROP RULE ";
    case kKindDefault: return "DROP DEFAULT ";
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
  if (!FieldName.empty()) return Name + " (field: " + FieldName + ")";
  return Target ? Target->GetDisplayName() : Name;
}

TDbObj::TDbObj(TCustomObjs* objs, std::uint8_t kind) : Kind(kind), objs_(objs) {}

TDbObj::~TDbObj() {
  if (!objs_ || !objs_->TearingDown()) Unlink();
}

void TDbObj::Unlink() {
  if (!rare_) return;
  for (const auto& link : rare_->DependsOn) RemoveLinksTo(link->Target->Rare().UsedBy, this);
  for (const auto& link : rare_->UsedBy) {
    RareParts& user = link->Target->Rare();
    RemoveLinksTo(user.DependsOn, this);
    if (user.depends_on_index) user.depends_on_index->erase(this);
  }
}

TDbObj::RareParts& TDbObj::Rare() {
  if (!rare_) rare_ = std::make_unique<RareParts>();
  return *rare_;
}

const TDbObj::RareParts& TDbObj::RareOrNone() const {
  static const RareParts kNone;
  return rare_ ? *rare_ : kNone;
}

void TDbObj::AddDependsOnLink(std::unique_ptr<TDependObj> link) {
  RareParts& rare = Rare();
  if (rare.depends_on_index) {
    rare.depends_on_index->insert(link->Target);
  } else if (rare.DependsOn.size() + 1 >= kIndexedLinkCount) {
    rare.depends_on_index = std::make_unique<std::unordered_set<const TDbObj*>>();
    for (const auto& existing : rare.DependsOn) rare.depends_on_index->insert(existing->Target);
    rare.depends_on_index->insert(link->Target);
  }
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

std::uint8_t TDbObj::ServerType() const { return objs_ ? objs_->ServerType() : 0; }

void TDbObj::SetName(std::string_view name) { FName = StoredName(name); }

std::string TDbObj::StoredName(std::string_view name) const {
  const bool upper = objs_ && objs_->ServerType() == svMSSQL &&
                     !objs_->MSSQLServerOptions.MSSQLCompareOptions.CaseSensitiveIdentifiers;
  return upper ? AnsiUpperCase(name) : std::string(name);
}

bool TDbObj::DependsOnObject(const TDbObj* used) const {
  if (!rare_) return false;
  if (rare_->depends_on_index) return rare_->depends_on_index->contains(used);
  return std::any_of(rare_->DependsOn.begin(), rare_->DependsOn.end(),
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
  if (ServerType() == svASA) return "% " + std::string(text);
  return "/* " + std::string(text) + " */";
}

std::string TDbObj::QuoteIdent(std::string_view name) const {
  if (!objs_) return std::string(name);
  switch (objs_->ServerType()) {
    case svInterBase:
      if (TextDialect() == 3) return QuotedIfNeeded(name, objs_->IBServerOptions.SQLServerVersion);
      return std::string(name);
    case 13:
      switch (objs_->QuoteStyle) {
        case 2: return Enclosed(name, '\'', '\'');
        case 3: return QuotedIdentifier(name);
        case 4: return Enclosed(name, '[', ']');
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
  const std::uint8_t server_type = ServerType();
  if (server_type == svASA && (Kind == kKindTable || Kind == kKindProcedure || Kind == kKindView)) {
    return (OwnerName().empty() ? std::string("DBA") : QuoteIdent(OwnerName())) + "." +
           QuoteIdent(FName);
  }
  if (QualifiesBySchema(server_type) && !Schema().empty() && Kind != kKindField) {
    return QuoteIdent(Schema()) + "." + QuoteIdent(FName);
  }
  return QuoteIdent(FName);
}

int TDbObj::TextDialect() const { return objs_ ? objs_->TextDialect() : 3; }

}  // namespace vantrel::sqlengine
