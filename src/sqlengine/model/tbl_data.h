#pragma once

#include <cstdint>
#include <string>

#include "sqlengine/model/db_obj.h"
#include "sqlengine/model/field_list.h"
#include "sqlengine/model/fld_data.h"

namespace vantrel::sqlengine {

class TTblData : public TDbObj {
 public:
  explicit TTblData(TCustomObjs* objs) : TDbObj(objs, TObjectKind::Table) {}

  bool WithoutComputed = false;  // render without computed columns
  TFieldList Fields;             // in script order
  std::string ExternalFile;
  bool GlobalTemporary = false;
  std::uint8_t OnCommit = 0;  // 0 none, 1 DELETE ROWS, 2 PRESERVE ROWS

  // Appends a column: its owner is set to this table and its position to the
  // number of columns before it.
  TFldData* AddField(std::unique_ptr<TFldData> field);

  // "CREATE " + GetTableBody. Constraints are objects of their own.
  std::string GetCreateDDL() const override;
  std::string GetDropDDL() const override;
  const char* ClassName() const override { return "TTblData"; }

  std::string GetTableBody() const;
};

}  // namespace vantrel::sqlengine
