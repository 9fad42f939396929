#pragma once

#include <memory>
#include <string>

#include "sqlengine/model/db_obj.h"
#include "sqlengine/model/field_list.h"
#include "sqlengine/model/fld_data.h"

namespace vantrel::sqlengine {

// An external function. Its arguments and result are nameless fields it owns;
// a result given by argument position has the field's ReturnsParameter set.
class TUdfData : public TDbObj {
 public:
  explicit TUdfData(TCustomObjs* objs);

  TFieldList Arguments;
  bool FreeIt = false;
  std::string EntryPoint;
  std::string ModuleName;

  TFldData& ReturnField() const { return *FReturnField; }
  // Appends an argument, owned by this function.
  TFldData* AddArgument(std::unique_ptr<TFldData> argument);

  std::string GetCreateDDL() const override;
  const char* ClassName() const override { return "TUdfData"; }

 private:
  std::unique_ptr<TFldData> FReturnField;
};

}  // namespace vantrel::sqlengine
