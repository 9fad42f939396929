#pragma once

#include <memory>
#include <string>

#include "sqlengine/model/db_obj.h"
#include "sqlengine/model/fld_data.h"

namespace vantrel::sqlengine {

// A domain. Its type, default, nullability, check and collation are those of
// `BaseField`, a nameless field the domain owns.
class TDmnData : public TDbObj {
 public:
  explicit TDmnData(TCustomObjs* objs);

  TFldData& BaseField() const { return *FBaseField; }

  std::string GetCreateDDL() const override;
  // The domain without its check, which GetAddCheckDDL adds: a check that
  // calls a routine waits for it.
  std::string GetCreateWithoutCheckDDL() const;
  std::string GetAddCheckDDL() const;
  const char* ClassName() const override { return "TDmnData"; }

 private:
  std::unique_ptr<TFldData> FBaseField;
};

}  // namespace vantrel::sqlengine
