/*
 * Domain statements wrap the text of one nameless field. The create text without the check,
 * followed by the ALTER DOMAIN text, gives the same domain in two steps.
 */
#include "sqlengine/model/dmn_data.h"

#include "sqlengine/options/sql_text.h"

namespace vantrel::sqlengine {

TDmnData::TDmnData(TCustomObjs* objs)
    : TDbObj(objs, TObjectKind::Domain), FBaseField(std::make_unique<TFldData>(objs)) {
  // GetColumnClause looks for an owner of kind Domain to consider the character set whatever the
  // column switch says.
  FBaseField->OwnerObject = this;
}

std::string TDmnData::GetCreateDDL() const {
  return "CREATE DOMAIN " + QuoteIdent(Name()) + " AS " + FBaseField->GetCreateDDL();
}

std::string TDmnData::GetCreateWithoutCheckDDL() const {
  return "CREATE DOMAIN " + QuoteIdent(Name()) + " AS " + FBaseField->GetColumnClause(false);
}

std::string TDmnData::GetAddCheckDDL() const {
  return "ALTER DOMAIN " + QuoteIdent(Name()) + " ADD " + FBaseField->CheckWord +
         ClosedSourceText(FBaseField->CheckText);
}

}  // namespace vantrel::sqlengine
