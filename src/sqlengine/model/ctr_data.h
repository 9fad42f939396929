#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "sqlengine/model/db_obj.h"
#include "sqlengine/model/field_list.h"
#include "sqlengine/model/fld_data.h"

namespace vantrel::sqlengine {

inline constexpr std::uint8_t kPrimaryKey = 0;
inline constexpr std::uint8_t kUniqueConstraint = 1;
inline constexpr std::uint8_t kForeignKey = 2;
inline constexpr std::uint8_t kCheckConstraint = 3;

// The order constraints are created in: keys before the foreign keys that
// reference them, checks last.
inline constexpr std::array<std::uint8_t, 4> kConstraintCreationOrder = {kPrimaryKey, kUniqueConstraint,
                                                                         kForeignKey, kCheckConstraint};
// The order they are dropped in: foreign keys first, so that no key goes while
// a reference to it stays, then the others in the reverse of their creation.
inline constexpr std::array<std::uint8_t, 4> kConstraintDropOrder = {kForeignKey, kCheckConstraint,
                                                                     kUniqueConstraint, kPrimaryKey};

// Referential actions of a foreign key. RESTRICT is what the server keeps for
// a key declared without a rule, and is never written; NO ACTION written is
// kept as such.
inline constexpr std::uint8_t kNoAction = 0;
inline constexpr std::uint8_t kRestrict = 1;
inline constexpr std::uint8_t kCascade = 2;
inline constexpr std::uint8_t kSetDefault = 3;
inline constexpr std::uint8_t kSetNull = 4;

// A constraint: its own object with its own ALTER TABLE text, never part of
// the table's text. A new one has type 2 and kind 121 until the parser sets
// its type with SetConstraintType.
class TCtrData : public TDbObj {
 public:
  explicit TCtrData(TCustomObjs* objs) : TDbObj(objs, kKindUntypedConstraint) {}

  std::uint8_t ConstraintType() const { return FConstraintType; }
  // Sets the type and the kind that follows it (113, 115, 114, 116, 119, 122).
  void SetConstraintType(std::uint8_t type);

  const std::string& TableName() const { return FTableName; }
  void SetTableName(std::string_view name);
  const std::string& RefTableName() const { return FRefTableName; }
  void SetRefTableName(std::string_view name);

  TFieldList Columns;
  TFieldList RefColumns;
  std::uint8_t OnUpdate = kRestrict;
  std::uint8_t OnDelete = kRestrict;
  bool DescIndex = false;
  std::string IndexName;  // of the USING clause
  // (inherited) Source: the condition of a CHECK, as stored after CHECK
  // The word CHECK as written: the server keeps it in the condition's source.
  std::string CheckWord = "CHECK";

  // Append a column named `name` to Columns or RefColumns.
  TFldData* AddColumn(std::string_view name);
  TFldData* AddRefColumn(std::string_view name);

  std::string GetCreateDDL() const override;
  std::string GetDisplayName() const override;
  std::string GetKey() const override;
  std::string GetDropDDL() const override;
  const char* ClassName() const override { return "TCtrData"; }

  std::string GetConstraintBody() const;

 private:
  bool WritesReferentialRules() const;

  std::uint8_t FConstraintType = kForeignKey;
  std::string FTableName;
  std::string FRefTableName;
};

}  // namespace vantrel::sqlengine
