#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "sqlengine/model/db_obj.h"
#include "sqlengine/model/field_list.h"
#include "sqlengine/model/fld_data.h"

namespace vantrel::sqlengine {

// The type of a constraint. Types 5 and 7 belong to the other database kinds.
enum class TConstraintType : std::uint8_t {
  PrimaryKey = 0,
  Unique = 1,
  ForeignKey = 2,
  Check = 3,
  Type5 = 5,
  Type7 = 7,
};

// The order constraints are created in: keys before the foreign keys that
// reference them, checks last.
inline constexpr std::array<TConstraintType, 4> kConstraintCreationOrder = {
    TConstraintType::PrimaryKey, TConstraintType::Unique, TConstraintType::ForeignKey, TConstraintType::Check};
// The order they are dropped in: foreign keys first, so that no key goes while
// a reference to it stays, then the others in the reverse of their creation.
inline constexpr std::array<TConstraintType, 4> kConstraintDropOrder = {
    TConstraintType::ForeignKey, TConstraintType::Check, TConstraintType::Unique, TConstraintType::PrimaryKey};

// Referential actions of a foreign key. RESTRICT is what the server keeps for
// a key declared without a rule, and is never written; NO ACTION written is
// kept as such.
enum class TReferentialAction : std::uint8_t {
  NoAction = 0,
  Restrict = 1,
  Cascade = 2,
  SetDefault = 3,
  SetNull = 4,
};

// A constraint: its own object with its own ALTER TABLE text, never part of
// the table's text. A new one has type 2 and kind 121 until the parser sets
// its type with SetConstraintType.
class TCtrData : public TDbObj {
 public:
  explicit TCtrData(TCustomObjs* objs) : TDbObj(objs, TObjectKind::UntypedConstraint) {}

  TConstraintType ConstraintType() const { return FConstraintType; }
  // Sets the type and the kind that follows it (113, 115, 114, 116, 119, 122).
  void SetConstraintType(TConstraintType type);

  const std::string& TableName() const { return FTableName; }
  void SetTableName(std::string_view name);
  const std::string& RefTableName() const { return FRefTableName; }
  void SetRefTableName(std::string_view name);

  TFieldList Columns;
  TFieldList RefColumns;
  TReferentialAction OnUpdate = TReferentialAction::Restrict;
  TReferentialAction OnDelete = TReferentialAction::Restrict;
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

  TConstraintType FConstraintType = TConstraintType::ForeignKey;
  std::string FTableName;
  std::string FRefTableName;
};

}  // namespace vantrel::sqlengine
