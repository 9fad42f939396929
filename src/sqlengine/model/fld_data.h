#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sqlengine/model/data_types.h"
#include "sqlengine/model/db_obj.h"

namespace vantrel::sqlengine {

struct TArrayBound {
  int Lower = 1;
  int Upper = 0;
};

// A column of a table or view, a parameter of a procedure, an argument or the
// result of an external function, a column of an index or constraint, or the
// base type of a domain (with an empty name). It belongs to that object.
class TFldData : public TDbObj {
 public:
  explicit TFldData(TCustomObjs* objs) : TDbObj(objs, kKindField) {}

  std::string DefaultText;  // as written: 0, 'x', "x", USER ...
  std::uint8_t DataType = kTypeUnknown;
  int Length = 0;
  int Precision = 0;
  int Scale = 0;
  bool Nullable = true;
  int Position = 0;               // 0-based among the column definitions of its CREATE TABLE
  std::string DomainName;         // with DataType kTypeDomain
  std::string OwnerText;          // name of the owning table, view, procedure or function
  TDbObj* OwnerObject = nullptr;  // the owner, not owned
  std::string CharSet;
  std::string Collation;
  std::string CheckText;  // a domain's check, as stored after CHECK
  int SubType = 0;
  int SegmentSize = 0;
  std::vector<TArrayBound> ArrayBounds;
  bool TypeOf = false;
  std::uint8_t Direction = 0;  // 0 none, 1 in, 2 out, 3 inout (other kinds)
  bool ByValue = false;
  bool ByDescriptor = false;
  int ReturnsParameter = 0;    // result of an external function by argument position
  std::uint8_t SortOrder = 0;  // 2: descending, in an index column list

  std::string GetDisplayName() const override { return Name(); }
  // The column definition: quoted name, a blank and the column clause.
  std::string GetCreateDDL() const override;
  // "ALTER TABLE owner ADD " + the column definition.
  std::string GetCreateText() const override;
  std::string GetDropDDL() const override;
  std::string GetDescriptionDDL() const override;
  const char* ClassName() const override { return "TFldData"; }

  std::string GetTypeText() const;
  std::string GetColumnClause() const;
  // The default as written, except that a text in double quotes becomes a
  // string literal.
  std::string GetDefaultLiteral() const;

 private:
  bool IsParameter() const;
  bool HasDomain() const;
  std::string DomainDefault() const;
  bool FieldCharsetCompare() const;
};

// A bare column item named `name` of `owner` (an index, constraint or view
// column list), written with `owner_text` as its owner's name.
std::unique_ptr<TFldData> NewColumnItem(TDbObj& owner, std::string_view name,
                                        std::string_view owner_text);

}  // namespace vantrel::sqlengine
