/*
 * Renders an external function as a DECLARE EXTERNAL FUNCTION statement: its arguments, its
 * result, then where the code is found. The result field is created together with the function, so
 * it can be filled in at once.
 */
#include "sqlengine/model/udf_data.h"

#include "sqlengine/options/server_type.h"
#include "sqlengine/options/sql_text.h"

namespace vantrel::sqlengine {

TUdfData::TUdfData(TCustomObjs* objs) : TDbObj(objs, TObjectKind::Udf), FReturnField(std::make_unique<TFldData>(objs)) {
  FReturnField->OwnerObject = this;
}

TFldData* TUdfData::AddArgument(std::unique_ptr<TFldData> argument) {
  argument->OwnerObject = this;
  argument->OwnerText = Name();
  return Arguments.Add(std::move(argument));
}

std::string TUdfData::GetCreateDDL() const {
  std::string text = "DECLARE EXTERNAL FUNCTION " + QuoteIdent(Name()) + "\r\n";
  // Without arguments the whole line is left out, and RETURNS follows the name directly.
  if (!Arguments.empty()) {
    bool first = true;
    for (const auto& argument : Arguments) {
      if (!first) text += ", ";
      text += argument->GetCreateDDL();
      first = false;
    }
    text += kCrLf;
  }
  text += "RETURNS " + FReturnField->GetCreateDDL();
  if (FreeIt) text += " FREE_IT";
  text += kCrLf;
  // Entry point and module are string literals, not identifiers, so they go through QuoteLiteral.
  return text + "ENTRY_POINT " + QuoteLiteral(EntryPoint, TServerType::InterBase) + " MODULE_NAME " +
         QuoteLiteral(ModuleName, TServerType::InterBase);
}

}  // namespace vantrel::sqlengine
