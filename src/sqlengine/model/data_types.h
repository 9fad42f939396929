#pragma once

#include <cstdint>
#include <string_view>

namespace vantrel::sqlengine {

// `DataType` codes of a column, parameter or domain: an index into the table of
// type names. These are the ones the Firebird texts and parser use.
inline constexpr std::uint8_t kTypeUnknown = 0;
inline constexpr std::uint8_t kTypeInteger = 1;
inline constexpr std::uint8_t kTypeBigint = 2;
inline constexpr std::uint8_t kTypeFloat = 3;
inline constexpr std::uint8_t kTypeDoublePrecision = 4;
inline constexpr std::uint8_t kTypeReal = 8;
inline constexpr std::uint8_t kTypeNumber = 10;
inline constexpr std::uint8_t kTypeVarchar = 13;
inline constexpr std::uint8_t kTypeChar = 14;
inline constexpr std::uint8_t kTypeDate = 17;
inline constexpr std::uint8_t kTypeTime = 18;
inline constexpr std::uint8_t kTypeTimestamp = 19;
inline constexpr std::uint8_t kTypeTimeTz = 20;
inline constexpr std::uint8_t kTypeTimestampTz = 21;
inline constexpr std::uint8_t kTypeBlob = 37;
inline constexpr std::uint8_t kTypeNumeric = 42;
inline constexpr std::uint8_t kTypeDecimal = 43;
inline constexpr std::uint8_t kTypeNChar = 45;
inline constexpr std::uint8_t kTypeNVarchar = 46;
inline constexpr std::uint8_t kTypeSmallint = 50;
inline constexpr std::uint8_t kTypeCString = 52;
inline constexpr std::uint8_t kTypeBoolean = 93;
inline constexpr std::uint8_t kTypeDomain = 94;  // the text is the domain's name

// The name written for a type code; "? DataType" for 0 and empty for the
// domain reference and codes beyond the table.
std::string_view DataTypeName(std::uint8_t code);

}  // namespace vantrel::sqlengine
