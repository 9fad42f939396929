#pragma once

#include <string>

#include "sqlengine/model/db_obj.h"
#include "sqlengine/model/field_list.h"
#include "sqlengine/model/fld_data.h"

namespace vantrel::sqlengine {

class TIdxData : public TDbObj {
 public:
  explicit TIdxData(TCustomObjs* objs) : TDbObj(objs, TObjectKind::Index) {}

  bool Unique = false;
  bool Descending = false;
  bool Active = true;  // ALTER INDEX ... ACTIVE / INACTIVE
  std::string TableName;
  TFieldList Columns;  // each item carries its SortOrder
  // (inherited) Source: the expression of a COMPUTED BY index

  // Appends a column named `name` and answers its item.
  TFldData* AddColumn(std::string_view name);

  std::string GetCreateDDL() const override;
  const char* ClassName() const override { return "TIdxData"; }
};

}  // namespace vantrel::sqlengine
