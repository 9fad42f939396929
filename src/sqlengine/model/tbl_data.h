#pragma once

#include <cstdint>
#include <string>

#include "sqlengine/model/db_obj.h"
#include "sqlengine/model/field_list.h"
#include "sqlengine/model/fld_data.h"

namespace vantrel::sqlengine {

class TTblData : public TDbObj {
 public:
  explicit TTblData(TCustomObjs* objs) : TDbObj(objs, kKindTable) {}

  bool WithoutComputed = false;  // render without computed columns
  TFieldList Fields;             // in script order
  std::string ExternalFile;
  bool GlobalTemporary = false;
  std::uint8_t OnCommit = 0;  // 0 none, 1 DELETE ROWS, 2 PRESERVE ROWS

  // Appends a column: its owner is set to this table and its position to the
  // number of columns before it.
  TFldData* AddField(std::unique_ptr<TFldData> field);
  // ALTER TABLE's changes to a column, as the server applies them; each
  // answers false when the table has no column `name`. A dropped column stays
  // alive with the model, since links may point to it.
  bool DropField(std::string_view name);
  // To 0-based `position` (the last place when beyond it).
  bool MoveField(std::string_view name, int position);
  // Renames the column and its items in the table's keys and indices.
  bool RenameField(std::string_view name, std::string_view new_name);

  // "CREATE " + GetTableBody. Constraints are objects of their own.
  std::string GetCreateDDL() const override;
  std::string GetDropDDL() const override;
  const char* ClassName() const override { return "TTblData"; }

  // `computed_from_others` false leaves out the columns whose ComputedFromOthers.
  std::string GetTableBody(bool computed_from_others = true) const;

 private:
  // Positions follow the list order again after a column moved or went.
  void RenumberFields();
};

}  // namespace vantrel::sqlengine
