/*
 * Keeps a table's ordered columns and renders its CREATE and DROP statements. Dropping, moving and
 * renaming first take the column out of the list by name, and a missing column ends the call with
 * nothing changed. Positions follow the list index, which renaming relies on to put a column back
 * in its place.
 */
#include "sqlengine/model/tbl_data.h"

#include "sqlengine/model/objs.h"
#include "sqlengine/options/server_type.h"
#include "sqlengine/options/sql_text.h"

namespace vantrel::sqlengine {

TFldData* TTblData::AddField(std::unique_ptr<TFldData> field) {
  field->OwnerObject = this;
  field->OwnerText = Name();
  field->Position = Fields.Count();
  return Fields.Add(std::move(field));
}

void TTblData::RenumberFields() {
  int position = 0;
  for (const auto& field : Fields) field->Position = position++;
}

bool TTblData::DropField(std::string_view name) {
  std::unique_ptr<TFldData> dropped = Fields.Take(name);
  if (!dropped) return false;
  if (Objs() != nullptr) Objs()->Discard(std::move(dropped));
  // Dropping A from A, B, C leaves B at position 0 and C at 1.
  RenumberFields();
  return true;
}

bool TTblData::MoveField(std::string_view name, int position) {
  std::unique_ptr<TFldData> moved = Fields.Take(name);
  if (!moved) return false;
  Fields.Insert(position, std::move(moved));
  RenumberFields();
  return true;
}

bool TTblData::RenameField(std::string_view name, std::string_view new_name) {
  // The given name may be a view of the column's own name, which SetName changes, so a copy is
  // kept for RenameColumnItems.
  const std::string old_name(name);
  std::unique_ptr<TFldData> renamed = Fields.Take(old_name);
  if (!renamed) return false;
  renamed->SetName(new_name);
  // Read before the Insert call: beside std::move(renamed) in one argument list, it could be
  // evaluated after the pointer was emptied.
  const int position = renamed->Position;
  Fields.Insert(position, std::move(renamed));
  if (Objs() != nullptr) Objs()->RenameColumnItems(Name(), old_name, new_name);
  return true;
}

std::string TTblData::GetTableBody(bool computed_from_others) const {
  std::string text = GlobalTemporary ? "GLOBAL TEMPORARY TABLE " : "TABLE ";
  text += QuoteIdent(Name());
  if (ServerType() == svInterBase && !ExternalFile.empty()) {
    text += kCrLf;
    text += "EXTERNAL FILE " + QuoteLiteral(ExternalFile, svInterBase);
    text += kCrLf;
  }
  bool first = true;
  for (const auto& field : Fields) {
    if (WithoutComputed && !field->Source.empty()) continue;
    if (!computed_from_others && field->ComputedFromOthers()) continue;
    text += first ? "(" : ",\r\n";
    text += field->GetCreateDDL();
    // Cleared only once a column is written, so skipped leading columns leave no stray comma, and
    // with none written there are no parentheses.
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
