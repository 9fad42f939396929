#pragma once

#include <string>
#include <vector>

#include "sqlengine/model/db_obj.h"

namespace vantrel::sqlengine {

// A PSQL package (Firebird 3). `Source` is its header as read after AS
// (BEGIN ... END with the routines' declarations); `BodySource` the text after
// AS of its PACKAGE BODY, empty while it has none.
class TPkgData : public TDbObj {
 public:
  explicit TPkgData(TCustomObjs* objs) : TDbObj(objs, TObjectKind::Package) {}

  std::string BodySource;
  // The server keeps a body the header has changed under since (ALTER or
  // CREATE OR ALTER PACKAGE): it runs no more and no extract shows it, but it
  // stays until the body is dropped or made again. BodySource is empty then.
  bool KeepsInvalidBody = false;

  std::string GetCreateDDL() const override;
  // The statements that make the package as the server has it: the header,
  // or with an invalid body those of InvalidBodyPackageDDL.
  std::vector<std::string> GetCreateStatements() const;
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

// The statements that make package `quoted_name` with the header `header`
// (its text after AS) and a body that no longer matches it, as the server
// keeps one: an empty package and body, then the header altered. The old
// body's text does not matter, as it never runs again.
std::vector<std::string> InvalidBodyPackageDDL(const std::string& quoted_name, const std::string& header);

}  // namespace vantrel::sqlengine
