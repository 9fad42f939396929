/*
 * Renders stored procedures and functions as CREATE, ALTER and DROP statements. CREATE and ALTER
 * both run through Text, which joins the verb, the routine word, the quoted name, the signature
 * and a body, either the real one or a stub. A function reuses that path and overrides only the
 * routine word, the RETURNS clause and the stub body.
 */
#include "sqlengine/model/prc_data.h"

namespace vantrel::sqlengine {
namespace {

std::string ParamDefinitions(const TFieldList& params) {
  std::string text;
  for (const auto& param : params) {
    if (!text.empty()) text += ",\r\n";
    text += param->GetCreateDDL();
  }
  return text;
}

}  // namespace

TPrcData::~TPrcData() = default;

TFldData* TPrcData::AddInputParam(std::unique_ptr<TFldData> param) {
  param->OwnerObject = this;
  param->OwnerText = Name();
  return InputParams.Add(std::move(param));
}

TFldData* TPrcData::AddOutputParam(std::unique_ptr<TFldData> param) {
  param->OwnerObject = this;
  param->OwnerText = Name();
  return OutputParams.Add(std::move(param));
}

void TPrcData::ClearParams() {
  InputParams.Clear();
  OutputParams.Clear();
}

std::string TPrcData::GetParamsText() const {
  std::string text;
  // With inputs a and b and output c the result is (a, b), a line break, then RETURNS(c) and
  // another break; with neither it is empty.
  if (!InputParams.empty()) text += "(" + ParamDefinitions(InputParams) + ")\r\n";
  return text + ReturnsText();
}

std::string TPrcData::ReturnsText() const {
  return OutputParams.empty() ? std::string() : " RETURNS(" + ParamDefinitions(OutputParams) + ")\r\n";
}

std::string TPrcData::Text(std::string_view verb, std::string_view body) const {
  std::string text(verb);
  text += RoutineWord();
  text += QuoteIdent(Name()) + GetParamsText() + " AS\r\n";
  text += body;
  return text;
}

std::string TPrcData::GetCreateDDL() const { return Text("CREATE ", Source); }

std::string TPrcData::GetAlterDDL() const { return Text("ALTER ", Source); }

std::string TPrcData::GetDropDDL() const {
  // The word comes from the flag here, not from RoutineWord; the TFncData constructor sets the
  // flag so that both agree.
  return (IsFunction ? "DROP FUNCTION " : "DROP PROCEDURE ") + QuoteIdent(Name());
}

std::string TPrcData::GetStubBody() const {
  // A procedure with output parameters may be selected from, which needs a SUSPEND in its body.
  return OutputParams.empty() ? " BEGIN EXIT; END" : " BEGIN SUSPEND; END";
}

std::string TPrcData::GetStubDDL() const { return Text("CREATE ", GetStubBody()); }

std::string TPrcData::GetEmptyDDL() const { return Text("ALTER ", GetStubBody()); }

}  // namespace vantrel::sqlengine

namespace vantrel::sqlengine {

TFncData::TFncData(TCustomObjs* objs) : TPrcData(objs), FReturnField(std::make_unique<TFldData>(objs)) {
  // The base constructor has marked the object as a procedure, so its kind is replaced here.
  Kind = kKindFunction;
  IsFunction = true;
  FReturnField->OwnerObject = this;
}

std::string TFncData::ReturnsText() const {
  return " RETURNS " + FReturnField->GetColumnClause() + (Deterministic ? " DETERMINISTIC" : "") + "\r\n";
}

}  // namespace vantrel::sqlengine
