#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace vantrel::fb {

// One parameter or column value: NULL, an integer, a floating-point number or
// text (Windows-1251 bytes; also the contents of a blob and the exact decimal
// text of a scaled numeric, dates and times).
using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

bool IsNull(const Value& value);
// Throws FbError when the value is text that holds no number; NULL gives 0.
std::int64_t AsInteger(const Value& value);
// NULL gives empty text.
std::string AsString(const Value& value);

// A column of the current row: its name and a view of its value, valid until
// the row changes.
class Field {
 public:
  Field(std::string_view name, const Value& value) : name_(name), value_(&value) {}
  std::string_view Name() const { return name_; }
  const Value& Get() const { return *value_; }
  bool IsNull() const { return fb::IsNull(*value_); }
  std::int64_t AsInteger() const { return fb::AsInteger(*value_); }
  std::string AsString() const { return fb::AsString(*value_); }

 private:
  std::string_view name_;
  const Value* value_;
};

}  // namespace vantrel::fb
