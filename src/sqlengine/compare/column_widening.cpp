#include "sqlengine/compare/column_widening.h"

#include "sqlengine/model/fld_data.h"

namespace vantrel::sqlengine {
namespace {

enum class TypeFamily { Exact, Approximate, Character, Other };

TypeFamily FamilyOf(std::uint8_t type) {
  switch (type) {
    case kTypeSmallint:
    case kTypeInteger:
    case kTypeBigint:
    case kTypeNumeric:
    case kTypeDecimal: return TypeFamily::Exact;
    case kTypeFloat:
    case kTypeReal:
    case kTypeDoublePrecision: return TypeFamily::Approximate;
    case kTypeChar:
    case kTypeVarchar: return TypeFamily::Character;
    default: return TypeFamily::Other;
  }
}

// Digits before the decimal point that a value of an exact type can hold.
int IntegerDigits(const TFldData& field) {
  switch (field.DataType) {
    case kTypeSmallint: return 4;
    case kTypeInteger: return 9;
    case kTypeBigint: return 18;
    default: return (field.Precision == 0 ? 9 : field.Precision) - field.Scale;
  }
}

}  // namespace

bool WidensInPlace(const TFldData& from, const TFldData& to) {
  if (!from.Source.empty() || !to.Source.empty() || !from.ArrayBounds.empty() || !to.ArrayBounds.empty()) {
    return false;
  }
  if (from.DataType == kTypeDomain || to.DataType == kTypeDomain) return true;
  const TypeFamily family = FamilyOf(from.DataType);
  if (family != FamilyOf(to.DataType)) return from.DataType == to.DataType && family == TypeFamily::Other;
  switch (family) {
    case TypeFamily::Exact: return IntegerDigits(to) >= IntegerDigits(from) && to.Scale >= from.Scale;
    case TypeFamily::Approximate: return to.DataType != kTypeFloat || from.DataType == kTypeFloat;
    case TypeFamily::Character:
      return to.Length >= from.Length && to.CharSet == from.CharSet && to.Collation == from.Collation &&
             (to.DataType == kTypeVarchar ||
                                                                          from.DataType == kTypeChar);
    case TypeFamily::Other: return false;
  }
  return false;
}

}  // namespace vantrel::sqlengine
