/*
 * Writes the DDL of a table constraint: its body, the ALTER TABLE that adds it and the one that
 * drops it. The setters fill in the type, tables and columns, and GetConstraintBody builds the
 * text from them; GetCreateDDL wraps that body, and the display name and key fall back on the
 * result when the constraint has no name.
 */
#include "sqlengine/model/ctr_data.h"

#include "sqlengine/model/objs.h"
#include "sqlengine/options/server_type.h"
#include "sqlengine/options/sql_text.h"

namespace vantrel::sqlengine {
namespace {

// Restrict has no words here and gives an empty text, so GetConstraintBody tests for it before it
// writes a rule.
std::string_view ActionText(TReferentialAction action) {
  switch (action) {
    case TReferentialAction::NoAction: return "NO ACTION";
    case TReferentialAction::Cascade: return "CASCADE";
    case TReferentialAction::SetDefault: return "SET DEFAULT";
    case TReferentialAction::SetNull: return "SET NULL";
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

// Keeps the object's Kind in step with the constraint type; a type not listed leaves Kind as it
// was.
void TCtrData::SetConstraintType(TConstraintType type) {
  FConstraintType = type;
  switch (type) {
    case TConstraintType::PrimaryKey: Kind = TObjectKind::PrimaryKey; break;
    case TConstraintType::Unique: Kind = TObjectKind::Unique; break;
    case TConstraintType::ForeignKey: Kind = TObjectKind::ForeignKey; break;
    case TConstraintType::Check: Kind = TObjectKind::Check; break;
    case TConstraintType::Type5: Kind = TObjectKind::ConstraintType5; break;
    case TConstraintType::Type7: Kind = TObjectKind::ConstraintType7; break;
    default: break;
  }
}

void TCtrData::SetTableName(std::string_view name) { FTableName = StoredName(name); }

void TCtrData::SetRefTableName(std::string_view name) { FRefTableName = StoredName(name); }

// The item is made with the table name current at the call, so SetTableName comes first, as
// SetRefTableName does for AddRefColumn.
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
  // A version below 1 means none is known, and the rules are written: 0 and 10 write them, 8 does
  // not.
  return ods < 1 || ods > 8;
}

// An unnamed constraint starts straight with its type and leaves the naming to the server.
std::string TCtrData::GetConstraintBody() const {
  std::string text;
  if (!Name().empty()) text = "CONSTRAINT " + QuoteIdent(Name()) + " ";
  switch (FConstraintType) {
    case TConstraintType::PrimaryKey: text += "PRIMARY KEY (" + QuotedColumns(*this, Columns) + ")"; break;
    case TConstraintType::Unique: text += "UNIQUE (" + QuotedColumns(*this, Columns) + ")"; break;
    case TConstraintType::ForeignKey:
      text += "FOREIGN KEY (" + QuotedColumns(*this, Columns) + ") REFERENCES " +
              QuoteIdent(FRefTableName);
      // Without a column list the reference goes to the other table's primary key.
      if (!RefColumns.empty()) text += " (" + QuotedColumns(*this, RefColumns) + ")";
      if (WritesReferentialRules()) {
        // Restrict is expressed by leaving the clause out.
        if (OnUpdate != TReferentialAction::Restrict) text += " ON UPDATE " + std::string(ActionText(OnUpdate));
        if (OnDelete != TReferentialAction::Restrict) text += " ON DELETE " + std::string(ActionText(OnDelete));
      }
      break;
    // A check has no index behind it, so it returns before the USING clause that the key
    // constraints may get.
    case TConstraintType::Check: return text + CheckWord + ClosedSourceText(Source);
    default: return text;
  }
  // The index is named only when the model has a name for it; otherwise the server picks one.
  if (!IndexName.empty()) {
    text += kCrLf;
    text += DescIndex ? "USING DESC INDEX " : "USING INDEX ";
    text += QuoteIdent(IndexName);
  }
  return text;
}

// For example "ALTER TABLE ORDERS ADD CONSTRAINT PK_ORDERS PRIMARY KEY (ID)".
std::string TCtrData::GetCreateDDL() const {
  return "ALTER TABLE " + QuoteIdent(FTableName) + " ADD " + GetConstraintBody();
}

// Prefers the constraint's own name, then the display text, and last the whole statement, so that
// an unnamed constraint can still be told apart.
std::string TCtrData::GetDisplayName() const {
  if (!Name().empty()) return Name();
  return DisplayText().empty() ? GetCreateDDL() : DisplayText();
}

std::string TCtrData::GetKey() const {
  if (!Name().empty()) return Name();
  // This object must outlive the call below: it is in effect while the statement is built and ends
  // with the return. An unnamed constraint is thus identified by its full definition.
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
  // With no name to drop by, only a primary key can be found by table and type alone, since a
  // table has at most one. The other types give just the comment.
  if (FConstraintType == TConstraintType::PrimaryKey) {
    text += "Delete from Rdb$Relation_Constraints\r\nwhere Rdb$Relation_Name = " +
            QuoteLiteral(FTableName, TServerType::InterBase) + "\r\nand Rdb$Constraint_Type = 'PRIMARY KEY'";
  }
  return text;
}

}  // namespace vantrel::sqlengine
