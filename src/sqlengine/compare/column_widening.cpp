/*
 * Compares two column types to tell whether the change only widens. Fields with a Source or array
 * bounds are refused first, and a domain on either side is accepted without looking further. Other
 * types are sorted into families, and within a family the sizes decide.
 */
#include "sqlengine/compare/column_widening.h"

#include "sqlengine/model/fld_data.h"

namespace vantrel::sqlengine {
namespace {

enum class TypeFamily { Exact, Approximate, Character, Other };

TypeFamily FamilyOf(TDataType type) {
  switch (type) {
    case TDataType::Smallint:
    case TDataType::Integer:
    case TDataType::Bigint:
    case TDataType::Numeric:
    case TDataType::Decimal: return TypeFamily::Exact;
    case TDataType::Float:
    case TDataType::Real:
    case TDataType::DoublePrecision: return TypeFamily::Approximate;
    case TDataType::Char:
    case TDataType::Varchar: return TypeFamily::Character;
    default: return TypeFamily::Other;
  }
}

// Digits before the decimal point that a value of an exact type can hold.
int IntegerDigits(const TFldData& field) {
  switch (field.DataType) {
    // Counts only the digits that can take any value: Smallint ends at 32767, so four digits
    // always fit but five do not.
    case TDataType::Smallint: return 4;
    case TDataType::Integer: return 9;
    case TDataType::Bigint: return 18;
    // A Precision of 0 counts as 9, so with a Scale of 2 it leaves 7 digits.
    default: return (field.Precision == 0 ? 9 : field.Precision) - field.Scale;
  }
}

}  // namespace

bool WidensInPlace(const TFldData& from, const TFldData& to) {
  if (!from.Source.empty() || !to.Source.empty() || !from.ArrayBounds.empty() || !to.ArrayBounds.empty()) {
    return false;
  }
  if (from.DataType == TDataType::Domain || to.DataType == TDataType::Domain) return true;
  const TypeFamily family = FamilyOf(from.DataType);
  if (family != FamilyOf(to.DataType)) return from.DataType == to.DataType && family == TypeFamily::Other;
  switch (family) {
    // Neither side of the decimal point may shrink. NUMERIC(9,2) to NUMERIC(10,4) is refused
    // although both numbers grow, because 7 digits before the point become 6.
    case TypeFamily::Exact: return IntegerDigits(to) >= IntegerDigits(from) && to.Scale >= from.Scale;
    case TypeFamily::Approximate: return to.DataType != TDataType::Float || from.DataType == TDataType::Float;
    case TypeFamily::Character:
      // Char may become Varchar, but not the other way round. Character set and collation must
      // stay the same, however much the length grows.
      return to.Length >= from.Length && to.CharSet == from.CharSet && to.Collation == from.Collation &&
             (to.DataType == TDataType::Varchar || from.DataType == TDataType::Char);
    case TypeFamily::Other: return false;
  }
  return false;
}

}  // namespace vantrel::sqlengine
