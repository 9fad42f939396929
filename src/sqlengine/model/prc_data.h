#pragma once

#include <string>

#include "sqlengine/model/db_obj.h"
#include "sqlengine/model/field_list.h"
#include "sqlengine/model/fld_data.h"

namespace vantrel::sqlengine {

// A stored procedure. `Source` is its body as read from the script: everything
// after the keyword AS, BEGIN ... END included.
class TPrcData : public TDbObj {
 public:
  explicit TPrcData(TCustomObjs* objs) : TDbObj(objs, kKindProcedure) {}

  TFieldList InputParams;
  TFieldList OutputParams;  // RETURNS
  bool IsFunction = false;  // other kinds

  // Append a parameter, owned by this procedure.
  TFldData* AddInputParam(std::unique_ptr<TFldData> param);
  TFldData* AddOutputParam(std::unique_ptr<TFldData> param);
  void ClearParams();

  std::string GetDisplayName() const override { return GetKey(); }
  std::string GetCreateDDL() const override;
  std::string GetAlterDDL() const override;
  std::string GetDropDDL() const override;
  const char* ClassName() const override { return "TPrcData"; }

  std::string GetParamsText() const;
  std::string GetStubBody() const;
  std::string GetStubDDL() const;
  // The ALTER that reduces the procedure to its stub, keeping its parameters.
  std::string GetEmptyDDL() const;

 private:
  std::string Text(std::string_view verb, std::string_view body) const;
};

}  // namespace vantrel::sqlengine
