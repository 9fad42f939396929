#pragma once

#include <string>

#include "sqlengine/model/db_obj.h"

namespace vantrel::sqlengine {

// A PSQL package (Firebird 3). `Source` is its header as read after AS
// (BEGIN ... END with the routines' declarations); `BodySource` the text after
// AS of its PACKAGE BODY, empty while it has none.
class TPkgData : public TDbObj {
 public:
  explicit TPkgData(TCustomObjs* objs) : TDbObj(objs, kKindPackage) {}

  std::string BodySource;

  std::string GetCreateDDL() const override;
  // CREATE PACKAGE BODY; empty without a body.
  std::string GetBodyDDL() const;
  std::string GetDropDDL() const override;
  const char* ClassName() const override { return "TPkgData"; }
};

}  // namespace vantrel::sqlengine
