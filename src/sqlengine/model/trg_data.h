#pragma once

#include <string>

#include "sqlengine/model/db_obj.h"

namespace vantrel::sqlengine {

// The table name of a trigger that fires on database events.
inline constexpr std::string_view kDatabaseTriggerTable = "DATABASE";

// "BEFORE INSERT OR UPDATE" and the like, from Firebird's type code of a
// trigger on a table or view.
std::string TriggerEventText(int trigger_type);

// A trigger. `TriggerType` is Firebird's code: odd fires BEFORE, even AFTER; the
// events are ((code + 1) >> 1) & 3, ((code + 1) >> 3) & 3 and ((code + 1) >> 5) & 3,
// each 1 INSERT, 2 UPDATE, 3 DELETE, 0 none. `Source` is the body from AS on.
class TTrgData : public TDbObj {
 public:
  explicit TTrgData(TCustomObjs* objs) : TDbObj(objs, TObjectKind::Trigger) {}

  const std::string& TableName() const { return FTableName; }
  // Also resolves the table object: the model's table of that name, else its view.
  void SetTableName(std::string_view name);
  // The table or view the trigger belongs to, when the model defines it.
  TDbObj* TableObject() const { return FTableObject; }

  bool Active = true;
  int Position = 0;
  int TriggerType = 0;
  std::string DatabaseEvent;  // CONNECT, TRANSACTION COMMIT ... of a database trigger

  bool IsDatabaseTrigger() const { return FTableName == kDatabaseTriggerTable; }

  std::string GetCreateDDL() const override;
  std::string GetAlterDDL() const override;
  std::string GetDropDDL() const override;
  const char* ClassName() const override { return "TTrgData"; }

  // "BEFORE INSERT OR UPDATE" and the like, from the type code.
  std::string GetEventText() const;
  std::string GetStubBody() const;
  // ALTER TRIGGER with the stub body: the trigger keeps its place and firing
  // but uses nothing.
  std::string GetEmptyDDL() const;

 private:
  std::string FTableName;
  TDbObj* FTableObject = nullptr;
};

}  // namespace vantrel::sqlengine
