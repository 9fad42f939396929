#pragma once

#include <cstdint>
#include <string_view>

namespace vantrel::sqlengine {

// `DataType` codes of a column, parameter or domain: an index into the table of
// type names. These are the ones the Firebird texts and parser use.
enum class TDataType : std::uint8_t {
  Unknown = 0,
  Integer = 1,
  Bigint = 2,
  Float = 3,
  DoublePrecision = 4,
  Real = 8,
  Number = 10,
  Varchar = 13,
  Char = 14,
  Date = 17,
  Time = 18,
  Timestamp = 19,
  TimeTz = 20,
  TimestampTz = 21,
  Blob = 37,
  Numeric = 42,
  Decimal = 43,
  NChar = 45,
  NVarchar = 46,
  Smallint = 50,
  CString = 52,
  Boolean = 93,
  Domain = 94,  // the text is the domain's name
};

// The name written for a type code; "? DataType" for 0 and empty for the
// domain reference and codes beyond the table.
std::string_view DataTypeName(TDataType code);

}  // namespace vantrel::sqlengine
