#include "sqlengine/model/tbl_data.h"

#include "sqlengine/options/server_type.h"
#include "sqlengine/options/sql_text.h"

namespace vantrel::sqlengine {

TFldData* TTblData::AddField(std::unique_ptr<TFldData> field) {
  field->OwnerObject = this;
  field->OwnerText = Name();
  field->Position = Fields.Count();
  return Fields.Add(std::move(field));
}

std::string TTblData::GetTableBody() const {
  std::string text = GlobalTemporary ? "GLOBAL TEMPORARY TABLE " : "TABLE ";
  text += QuoteIdent(Name());
  if (ServerType() == TServerType::InterBase && !ExternalFile.empty()) {
    text += kCrLf;
    text += "EXTERNAL FILE " + QuoteLiteral(ExternalFile, TServerType::InterBase);
    text += kCrLf;
  }
  bool first = true;
  for (const auto& field : Fields) {
    if (WithoutComputed && !field->Source.empty()) continue;
    text += first ? "(" : ",\r\n";
    text += field->GetCreateDDL();
    first = false;
  }
  if (!first) text += ')';
  if (OnCommit == 1) text += "\r\n ON COMMIT DELETE ROWS";
  if (OnCommit == 2) text += "\r\n ON COMMIT PRESERVE ROWS";
  return text;
}

std::string TTblData::GetCreateDDL() const { return "CREATE " + GetTableBody(); }

std::string TTblData::GetDropDDL() const { return "DROP TABLE " + QuoteIdent(Name()); }

}  // namespace vantrel::sqlengine
