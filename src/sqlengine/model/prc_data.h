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
  ~TPrcData() override;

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

  // The input parameters and what the routine returns: its signature.
  std::string GetParamsText() const;
  virtual std::string GetStubBody() const;
  std::string GetStubDDL() const;
  // The ALTER that reduces the procedure to its stub, keeping its parameters.
  std::string GetEmptyDDL() const;

 protected:
  // "PROCEDURE " or "FUNCTION ".
  virtual std::string_view RoutineWord() const { return "PROCEDURE "; }
  // " RETURNS(...)" and a line break; empty without output parameters.
  virtual std::string ReturnsText() const;

 private:
  std::string Text(std::string_view verb, std::string_view body) const;
};

// A PSQL function (Firebird 3): a routine whose result is one value of the
// type of `ReturnField`, a nameless field it owns.
class TFncData : public TPrcData {
 public:
  explicit TFncData(TCustomObjs* objs);

  bool Deterministic = false;

  TFldData& ReturnField() const { return *FReturnField; }
  std::string GetStubBody() const override { return " BEGIN END"; }
  const char* ClassName() const override { return "TFncData"; }

 protected:
  std::string_view RoutineWord() const override { return "FUNCTION "; }
  std::string ReturnsText() const override;

 private:
  std::unique_ptr<TFldData> FReturnField;
};

}  // namespace vantrel::sqlengine
