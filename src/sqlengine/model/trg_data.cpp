/*
 * Renders triggers on tables, views and database events, and decodes the numeric type code into
 * the event text. Setting the table name also looks up the object it belongs to, and that name
 * later decides which form the CREATE statement takes.
 */
#include "sqlengine/model/trg_data.h"

#include "sqlengine/model/objs.h"

namespace vantrel::sqlengine {
namespace {

std::string_view EventName(int code) {
  switch (code) {
    case 1: return "INSERT";
    case 2: return "UPDATE";
    case 3: return "DELETE";
    default: return {};
  }
}

}  // namespace

void TTrgData::SetTableName(std::string_view name) {
  FTableName = name;
  // Cleared first, so the link to the former table does not survive when there is no model or the
  // name is not found.
  FTableObject = nullptr;
  if (const TCustomObjs* objs = Objs()) {
    FTableObject = objs->FindTable(FTableName);
    if (!FTableObject) FTableObject = objs->FindView(FTableName);
  }
}

std::string TriggerEventText(int trigger_type) {
  std::string text = trigger_type % 2 != 0 ? "BEFORE " : "AFTER ";
  // Type 17 is odd, so BEFORE; the code is 18, whose shifts by 1, 3 and 5 give 1, 2 and 0: BEFORE
  // INSERT OR UPDATE.
  const int code = trigger_type + 1;
  bool first = true;
  for (int shift : {1, 3, 5}) {
    const std::string_view event = EventName((code >> shift) & 3);
    if (event.empty()) continue;
    if (!first) text += " OR ";
    text += event;
    first = false;
  }
  return text;
}

std::string TTrgData::GetEventText() const { return TriggerEventText(TriggerType); }

std::string TTrgData::GetCreateDDL() const {
  std::string text = "CREATE TRIGGER " + QuoteIdent(Name());
  if (!IsDatabaseTrigger()) text += " FOR " + QuoteIdent(FTableName);
  text += kCrLf;
  text += Active ? "ACTIVE " : "INACTIVE ";
  if (IsDatabaseTrigger()) {
    // A trigger on schema changes names its moment itself (AFTER ANY DDL STATEMENT).
    const bool ddl = DatabaseEvent.starts_with("BEFORE ") || DatabaseEvent.starts_with("AFTER ");
    // CONNECT becomes ON CONNECT; TriggerType is not read for a database trigger.
    text += (ddl ? "" : "ON ") + DatabaseEvent;
    text += kCrLf;
  } else {
    text += GetEventText();
  }
  text += " POSITION " + std::to_string(Position) + " \r\n";
  return text + Source;
}

std::string TTrgData::GetAlterDDL() const {
  // Only the body is sent, as Firebird keeps the firing time, position and active state that ALTER
  // TRIGGER does not mention.
  return "ALTER TRIGGER " + QuoteIdent(Name()) + "\r\n" + Source;
}

std::string TTrgData::GetDropDDL() const { return "DROP TRIGGER " + QuoteIdent(Name()); }

std::string TTrgData::GetStubBody() const {
  // The single statement sets a local variable, so the stub depends on no table or other object.
  return " AS Declare variable I integer;\r\nBEGIN I = 0; END";
}

std::string TTrgData::GetEmptyDDL() const { return "ALTER TRIGGER " + QuoteIdent(Name()) + "\r\n" + GetStubBody(); }

}  // namespace vantrel::sqlengine
