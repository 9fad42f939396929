/*
 * An exception adds a message to the common object and builds its create and alter statements from
 * it; dropping stays with TDbObj.
 */
#pragma once

#include <string>

#include "sqlengine/model/db_obj.h"

namespace vantrel::sqlengine {

class TExcData : public TDbObj {
 public:
  explicit TExcData(TCustomObjs* objs) : TDbObj(objs, TObjectKind::Exception) {}

  std::string Message;

  std::string GetCreateDDL() const override;
  std::string GetAlterDDL() const override;
  const char* ClassName() const override { return "TExcData"; }
};

}  // namespace vantrel::sqlengine
