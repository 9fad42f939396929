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
  if (!FieldName.empty()) return Name + " (field: " + FieldName + ")";
  return Target ? Target->GetDisplayName() : Name;
}

TDbObj::TDbObj(TCustomObjs* objs, TObjectKind kind) : Kind(kind), objs_(objs) {}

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

TServerType TDbObj::ServerType() const { return objs_ ? objs_->ServerType() : TServerType::None; }

void TDbObj::SetName(std::string_view name) { FName = StoredName(name); }

std::string TDbObj::StoredName(std::string_view name) const {
  const bool upper = objs_ && objs_->ServerType() == TServerType::MSSQL &&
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
  if (ServerType() == TServerType::ASA) return "% " + std::string(text);
  return "/* " + std::string(text) + " */";
}

std::string TDbObj::QuoteIdent(std::string_view name) const {
  if (!objs_) return std::string(name);
  switch (objs_->ServerType()) {
    case TServerType::InterBase:
      if (TextDialect() == 3) return QuotedIfNeeded(name, objs_->IBServerOptions.SQLServerVersion);
      return std::string(name);
    case TServerType::Generic:
      switch (objs_->QuoteStyle) {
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
    return (OwnerName().empty() ? std::string("DBA") : QuoteIdent(OwnerName())) + "." +
           QuoteIdent(FName);
  }
  if (QualifiesBySchema(server_type) && !Schema().empty() && Kind != TObjectKind::Field) {
    return QuoteIdent(Schema()) + "." + QuoteIdent(FName);
  }
  return QuoteIdent(FName);
}

int TDbObj::TextDialect() const { return objs_ ? objs_->TextDialect() : 3; }

}  // namespace vantrel::sqlengine
