#pragma once

#include <string>

#include "sqlengine/model/db_obj.h"
#include "sqlengine/model/field_list.h"
#include "sqlengine/model/fld_data.h"

namespace vantrel::sqlengine {

// A view. `Source` is its query, the text after AS.
class TViwData : public TDbObj {
 public:
  explicit TViwData(TCustomObjs* objs) : TDbObj(objs, TObjectKind::View) {}

  TFieldList Fields;  // the listed columns, in order

  // Appends a column named `name`, owned by this view.
  TFldData* AddField(std::string_view name);

  std::string GetCreateDDL() const override;
  std::string GetDropDDL() const override;
  const char* ClassName() const override { return "TViwData"; }
};

}  // namespace vantrel::sqlengine
