/*
 * Writes the SQL of a column, parameter or domain base field. GetCreateText calls GetCreateDDL,
 * which puts the name before GetColumnClause, which in turn starts from GetTypeText and appends
 * the remaining clauses in a fixed order. The model supplies dialect, quoting and character set
 * options, and the owner's kind decides details such as how a default is introduced.
 * ComputedFromOthers tells whether a computed column needs objects outside its own table.
 */
#include "sqlengine/model/fld_data.h"

#include "sqlengine/model/names_in_text.h"
#include "sqlengine/model/objs.h"
#include "sqlengine/options/server_type.h"
#include "sqlengine/options/sql_text.h"
#include "support/text/text_codec.h"

namespace vantrel::sqlengine {
namespace {

bool IsTimeType(TDataType code) {
  return code == TDataType::Time || code == TDataType::Timestamp || code == TDataType::TimeTz ||
         code == TDataType::TimestampTz;
}

void AppendParenthesised(std::string& text, int value) {
  text += '(';
  text += std::to_string(value);
  text += ')';
}

// Bounds 1 to 5 and 0 to 2 come out as " [1:5, 0:2]"; a field that is no array adds nothing.
void AppendArrayBounds(std::string& text, const std::vector<TArrayBound>& bounds) {
  if (bounds.empty()) return;
  text += " [";
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(bounds[i].Lower) + ":" + std::to_string(bounds[i].Upper);
  }
  text += ']';
}

}  // namespace

std::unique_ptr<TFldData> NewColumnItem(TDbObj& owner, std::string_view name,
                                        std::string_view owner_text) {
  auto column = std::make_unique<TFldData>(owner.Objs());
  column->SetName(name);
  // A plain pointer back to the owner, which therefore has to outlive the column.
  column->OwnerObject = &owner;
  column->OwnerText = owner_text;
  return column;
}

bool TFldData::IsParameter() const {
  return OwnerObject && (OwnerObject->Kind == TObjectKind::Procedure || OwnerObject->Kind == TObjectKind::Function);
}

bool TFldData::HasDomain() const { return DataType == TDataType::Domain; }

bool TFldData::InDefaultCollation() const {
  const std::string collation = AnsiUpperCase(Collation);
  if (collation.empty()) return true;
  const TDmnData* domain = HasDomain() && Objs() ? Objs()->FindDomain(DomainName) : nullptr;
  const TFldData* type = domain != nullptr ? &domain->BaseField() : this;
  // Only a domain's collation is compared here. Without the test against this, a column would be
  // compared with its own collation and always count as default.
  if (!type->Collation.empty() && type != this) return collation == AnsiUpperCase(type->Collation);
  // Each character set's own collation bears its name.
  const std::string charset = type->CharSet.empty() && Objs() ? Objs()->IBServerOptions.DBCharSet() : type->CharSet;
  return collation == AnsiUpperCase(charset);
}

bool TFldData::FieldCharsetCompare() const {
  return Objs() && Objs()->IBServerOptions.IBCompareOptions.FldCharsetCompare;
}

// Copies what makes up the type and leaves name, default, nullability, check and collation alone.
// An empty source in the other field doesn't erase an expression already held here.
void TFldData::AssignType(const TFldData& from) {
  DataType = from.DataType;
  Length = from.Length;
  Precision = from.Precision;
  Scale = from.Scale;
  SubType = from.SubType;
  SegmentSize = from.SegmentSize;
  CharSet = from.CharSet;
  DomainName = from.DomainName;
  TypeOf = from.TypeOf;
  TypeOfTable = from.TypeOfTable;
  ArrayBounds = from.ArrayBounds;
  if (!from.Source.empty()) Source = from.Source;
}

bool TFldData::ComputedFromOthers() const {
  if (Source.empty()) return false;
  if (Objs() != nullptr && (CallsRoutine(*Objs(), Source) || !RelationsNamed(*Objs(), Source, OwnerObject).empty())) {
    return true;
  }
  for (const auto& link : DependsOn()) {
    const TDbObj* used = link->Target;
    // A link to a column counts as a link to its table, so an expression over columns of the same
    // table is passed over by the next test.
    if (used != nullptr && used->Kind == TObjectKind::Field) used = static_cast<const TFldData*>(used)->OwnerObject;
    if (used == nullptr || used == OwnerObject) continue;
    switch (used->Kind) {
      case TObjectKind::Table:
      case TObjectKind::View:
      case TObjectKind::Procedure:
      case TObjectKind::Function:
        return true;
      default:
        break;
    }
  }
  return false;
}

// The first form that applies wins: returned parameter, type of a column, domain, computed
// expression, then a plain type. A computed column is thus written without its data type.
std::string TFldData::GetTypeText() const {
  if (ReturnsParameter != 0) return "PARAMETER " + std::to_string(ReturnsParameter);
  if (HasDomain() && !TypeOfTable.empty()) {
    // In this form DomainName holds the name of the column whose type is taken, not that of a
    // domain.
    return "TYPE OF COLUMN " + QuoteIdent(TypeOfTable) + "." + QuoteIdent(DomainName);
  }
  if (HasDomain()) return (TypeOf ? "TYPE OF " : "") + QuoteIdent(DomainName);
  if (!Source.empty()) return (ServerType() == TServerType::MSSQL ? "AS " : "COMPUTED BY ") + ClosedSourceText(Source);

  // Below dialect 3 there is one date type, DATE, which also holds the time, so time and timestamp
  // codes are written with its name.
  std::string text(TextDialect() != 3 && IsTimeType(DataType) ? DataTypeName(TDataType::Date) : DataTypeName(DataType));
  switch (DataType) {
    case TDataType::Char:
    case TDataType::NChar:
      // CHAR alone already means one character, so only a length from 2 up is written.
      if (Length > 1) AppendParenthesised(text, Length);
      break;
    case TDataType::Varchar:
    case TDataType::NVarchar:
    case TDataType::CString:
      if (Length > 0) AppendParenthesised(text, Length);
      break;
    case TDataType::Blob:
      if (SubType != 0) text += " SUB_TYPE " + std::to_string(SubType);
      if (SegmentSize != 0 && SegmentSize != 80 && !(OwnerObject && OwnerObject->Kind == TObjectKind::Udf)) {
        text += " SEGMENT SIZE " + std::to_string(SegmentSize);
      }
      break;
    case TDataType::Number:
    case TDataType::Numeric:
    case TDataType::Decimal:
      if (Precision != 0) {
        // Precision 10 with scale 2 gives (10,2), and with scale 0 just (10).
        text += '(' + std::to_string(Precision);
        if (Scale != 0) text += ',' + std::to_string(Scale);
        text += ')';
      }
      break;
    default: break;
  }
  // After the length or precision, where Firebird reads them.
  AppendArrayBounds(text, ArrayBounds);
  return text;
}

std::string TFldData::GetDefaultLiteral() const {
  // A default in double quotes is rewritten as a string literal from the text between them. The
  // size test keeps a lone quote from counting as both ends.
  if (DefaultText.size() >= 2 && DefaultText.front() == '"' && DefaultText.back() == '"') {
    return QuoteLiteral(std::string_view(DefaultText).substr(1, DefaultText.size() - 2), TServerType::InterBase);
  }
  return DefaultText;
}

std::string TFldData::GetColumnClause(bool with_check) const {
  std::string text = GetTypeText();
  // A returned parameter has its type declared elsewhere, so no further clause may follow.
  if (ReturnsParameter != 0) return text;
  if (ByDescriptor) text += " BY DESCRIPTOR";
  if (ByValue) text += " BY VALUE";
  // A domain is a type: its character set and collation are part of it
  // whatever the switch for columns says.
  const bool charsets = FieldCharsetCompare() || (OwnerObject && OwnerObject->Kind == TObjectKind::Domain);
  // A collation of its own orders and compares the texts: it is written
  // whatever the switch says, with the character set it is one of. The
  // default one, named or not, is the same to the server.
  const bool collation = !InDefaultCollation();
  // A domain reference or computed expression brings its own character set, so none is written for
  // it.
  const bool own_charset = !HasDomain() && Source.empty() && (charsets || collation);
  if (own_charset && !CharSet.empty() &&
      (AnsiUpperCase(CharSet) != Objs()->IBServerOptions.DBCharSet() || collation)) {
    text += " CHARACTER SET " + CharSet;
  }
  if (!Identity.empty()) text += " " + Identity;
  if (!DefaultText.empty()) {
    text += IsParameter() ? " = " : " " + DefaultWord + " ";
    text += ClosedSourceText(GetDefaultLiteral());
  }
  if (!Nullable) text += " NOT NULL";
  if (with_check && !CheckText.empty()) text += " " + CheckWord + ClosedSourceText(CheckText);
  // A column on a domain may name a collation of the domain's set of its own.
  if (collation) text += " COLLATE " + Collation;
  return text;
}

std::string TFldData::GetCreateDDL() const {
  // The base field of a domain has no name, so just its clause is wanted after AS.
  if (Name().empty()) return GetColumnClause();
  return GetQualifiedName() + " " + GetColumnClause();
}

std::string TFldData::GetCreateText() const {
  return "ALTER TABLE " + QuoteIdent(OwnerText) + " ADD " + GetCreateDDL();
}

std::string TFldData::GetDropDDL() const {
  // OwnerText is the table's name as plain text and is quoted here, as in GetCreateText.
  return "ALTER TABLE " + QuoteIdent(OwnerText) + " DROP " + QuoteIdent(Name());
}

}  // namespace vantrel::sqlengine
