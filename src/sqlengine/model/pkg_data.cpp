#include "sqlengine/model/pkg_data.h"

namespace vantrel::sqlengine {

std::string TPkgData::GetCreateDDL() const { return "CREATE PACKAGE " + QuoteIdent(Name()) + " AS\r\n" + Source; }

std::string TPkgData::GetBodyDDL() const {
  if (BodySource.empty()) return {};
  return "CREATE PACKAGE BODY " + QuoteIdent(Name()) + " AS\r\n" + BodySource;
}

std::string TPkgData::GetDropDDL() const { return "DROP PACKAGE " + QuoteIdent(Name()); }

}  // namespace vantrel::sqlengine
