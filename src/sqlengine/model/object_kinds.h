#pragma once

#include <cstdint>
#include <string_view>

#include "sqlengine/script/statement_codes.h"

namespace vantrel::sqlengine {

// The `Kind` codes of model objects. A constraint's code follows its type.
enum class TObjectKind : std::uint8_t {
  Domain = 100,
  Table = 101,
  Field = 102,  // column, view column or routine parameter
  View = 103,
  Index = 104,
  Procedure = 105,
  Trigger = 106,
  Generator = 107,
  Exception = 108,
  Udf = 109,  // external function
  Role = 110,
  Grant = 111,
  Dependency = 112,
  PrimaryKey = 113,
  ForeignKey = 114,
  Unique = 115,
  Check = 116,
  Rule = 117,
  Default = 118,
  ConstraintType5 = 119,
  Package = 120,
  UntypedConstraint = 121,
  ConstraintType7 = 122,
  Function = 123,  // PSQL function
  Unclassified = 150,
};

// What the engine knows of one kind of object that statements name: the one
// place each kind's words and system table are written down. Empty texts: the
// kind has no such statement or no description of its own.
struct ObjectKindRow {
  TObjectKind kind;
  TStatementObjType obj_type;      // the ObjType of its statements
  std::string_view describe_word;  // DESCRIBE <word> name
  std::string_view comment_word;   // COMMENT ON <word> name
  std::string_view system_table;   // the system table that holds its description
  std::string_view name_column;    // the column of that table that holds its name
};

// The row of a model kind, or of a statement object type; null for kinds and
// types that the table does not list.
const ObjectKindRow* FindKindRow(TObjectKind kind);
const ObjectKindRow* FindObjTypeRow(TStatementObjType obj_type);

// The statement object type of a model object of kind `kind`; None for kinds
// that statements do not name.
TStatementObjType ObjTypeOfKind(TObjectKind kind);

}  // namespace vantrel::sqlengine
