#pragma once

#include <string>

#include "sqlengine/model/db_obj.h"

namespace vantrel::sqlengine {

// A PSQL package (Firebird 3). `Source` is its header as read after AS
// (BEGIN ... END with the routines' declarations); `BodySource` the text after
// AS of its PACKAGE BODY, empty while it has none.
class TPkgData : public TDbObj {
 public:
  explicit TPkgData(TCustomObjs* objs) : TDbObj(objs, TObjectKind::Package) {}

  std::string BodySource;

  std::string GetCreateDDL() const override;
  // ALTER PACKAGE: a new header, which leaves the server's body invalid
  // until the body is made again.
  std::string GetAlterDDL() const override;
  // CREATE PACKAGE BODY; empty without a body.
  std::string GetBodyDDL() const;
  // RECREATE PACKAGE BODY, whether the package has a body or not; empty
  // without a body.
  std::string GetRecreateBodyDDL() const;
  std::string GetDropBodyDDL() const;
  std::string GetDropDDL() const override;
  const char* ClassName() const override { return "TPkgData"; }
};

}  // namespace vantrel::sqlengine
