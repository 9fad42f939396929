#include "sqlengine/model/ctr_data.h"

#include "sqlengine/model/objs.h"
#include "sqlengine/options/server_type.h"
#include "sqlengine/options/sql_text.h"

namespace vantrel::sqlengine {
namespace {

std::string_view ActionText(std::uint8_t action) {
  switch (action) {
    case kNoAction: return "NO ACTION";
    case kCascade: return "CASCADE";
    case kSetDefault: return "SET DEFAULT";
    case kSetNull: return "SET NULL";
    default: return {};
  }
}

std::string QuotedColumns(const TDbObj& owner, const TFieldList& columns) {
  std::string text;
  for (const auto& column : columns) {
    if (!text.empty()) text += ", ";
    text += owner.QuoteIdent(column->Name());
  }
  return text;
}

}  // namespace

void TCtrData::SetConstraintType(std::uint8_t type) {
  FConstraintType = type;
  switch (type) {
    case kPrimaryKey: Kind = kKindPrimaryKey; break;
    case kUniqueConstraint: Kind = kKindUnique; break;
    case kForeignKey: Kind = kKindForeignKey; break;
    case kCheckConstraint: Kind = kKindCheck; break;
    case 5: Kind = kKindConstraintType5; break;
    case 7: Kind = kKindConstraintType7; break;
    default: break;
  }
}

void TCtrData::SetTableName(std::string_view name) { FTableName = StoredName(name); }

void TCtrData::SetRefTableName(std::string_view name) { FRefTableName = StoredName(name); }

TFldData* TCtrData::AddColumn(std::string_view name) {
  return Columns.Add(NewColumnItem(*this, name, FTableName));
}

TFldData* TCtrData::AddRefColumn(std::string_view name) {
  return RefColumns.Add(NewColumnItem(*this, name, FRefTableName));
}

// Databases of on-disk structure 1 to 8 know no ON UPDATE / ON DELETE rules;
// that matters only when the texts are written for such a database, which
// the model's settings then name.
bool TCtrData::WritesReferentialRules() const {
  const TCustomObjs* objs = Objs();
  if (!objs) return true;
  const int ods = objs->IBServerOptions.DatabaseInfo.ODSMajorVersion;
  return ods < 1 || ods > 8;
}

std::string TCtrData::GetConstraintBody() const {
  std::string text;
  if (!Name().empty()) text = "CONSTRAINT " + QuoteIdent(Name()) + " ";
  switch (FConstraintType) {
    case kPrimaryKey: text += "PRIMARY KEY (" + QuotedColumns(*this, Columns) + ")"; break;
    case kUniqueConstraint: text += "UNIQUE (" + QuotedColumns(*this, Columns) + ")"; break;
    case kForeignKey:
      text += "FOREIGN KEY (" + QuotedColumns(*this, Columns) + ") REFERENCES " +
              QuoteIdent(FRefTableName);
      if (!RefColumns.empty()) text += " (" + QuotedColumns(*this, RefColumns) + ")";
      if (WritesReferentialRules()) {
        if (OnUpdate != kRestrict) text += " ON UPDATE " + std::string(ActionText(OnUpdate));
        if (OnDelete != kRestrict) text += " ON DELETE " + std::string(ActionText(OnDelete));
      }
      break;
    case kCheckConstraint: return text + CheckWord + Source;
    default: return text;
  }
  if (!IndexName.empty()) {
    text += kCrLf;
    text += DescIndex ? "USING DESC INDEX " : "USING INDEX ";
    text += QuoteIdent(IndexName);
  }
  return text;
}

std::string TCtrData::GetCreateDDL() const {
  return "ALTER TABLE " + QuoteIdent(FTableName) + " ADD " + GetConstraintBody();
}

std::string TCtrData::GetDisplayName() const {
  if (!Name().empty()) return Name();
  return DisplayText().empty() ? GetCreateDDL() : DisplayText();
}

std::string TCtrData::GetKey() const {
  if (!Name().empty()) return Name();
  const TCustomObjs::TUnquotedText unquoted(Objs());
  return GetCreateDDL();
}

std::string TCtrData::GetDropDDL() const {
  // A constraint read from a database without a name of its own in the
  // script is dropped by the name the database gave it.
  const std::string& name = Name().empty() ? DisplayText() : Name();
  if (!name.empty()) {
    return "ALTER TABLE " + QuoteIdent(FTableName) + " DROP CONSTRAINT " + QuoteIdent(name);
  }
  std::string text = "/* drop constraint: " + GetCreateDDL() + " */\r\n";
  if (FConstraintType == kPrimaryKey) {
    text += "Delete from Rdb$Relation_Constraints\r\nwhere Rdb$Relation_Name = " +
            QuoteLiteral(FTableName, svInterBase) + "\r\nand Rdb$Constraint_Type = 'PRIMARY KEY'";
  }
  return text;
}

}  // namespace vantrel::sqlengine
