#include "sqlengine/model/object_kinds.h"

#include <array>

#include "sqlengine/script/statement_codes.h"

namespace vantrel::sqlengine {
namespace {

// A column is described through its owner (TFldData writes those texts); a
// procedure parameter is a column of kind TObjectKind::Field too.
constexpr std::array<ObjectKindRow, 18> kObjectKinds = {{
    {TObjectKind::Domain, TStatementObjType::Domain, "DOMAIN", "DOMAIN", "RDB$FIELDS", "RDB$FIELD_NAME"},
    {TObjectKind::Table, TStatementObjType::Table, "TABLE", "TABLE", "RDB$RELATIONS", "RDB$RELATION_NAME"},
    {TObjectKind::Field, TStatementObjType::Field, "FIELD", "COLUMN", "", ""},
    {TObjectKind::View, TStatementObjType::View, "VIEW", "VIEW", "RDB$RELATIONS", "RDB$RELATION_NAME"},
    {TObjectKind::Index, TStatementObjType::Index, "INDEX", "INDEX", "RDB$INDICES", "RDB$INDEX_NAME"},
    {TObjectKind::Procedure, TStatementObjType::Procedure, "PROCEDURE", "PROCEDURE", "RDB$PROCEDURES", "RDB$PROCEDURE_NAME"},
    {TObjectKind::Trigger, TStatementObjType::Trigger, "TRIGGER", "TRIGGER", "RDB$TRIGGERS", "RDB$TRIGGER_NAME"},
    {TObjectKind::Generator, TStatementObjType::Generator, "GENERATOR", "GENERATOR", "RDB$GENERATORS", "RDB$GENERATOR_NAME"},
    {TObjectKind::Exception, TStatementObjType::Exception, "EXCEPTION", "EXCEPTION", "RDB$EXCEPTIONS", "RDB$EXCEPTION_NAME"},
    {TObjectKind::Udf, TStatementObjType::UDF, "FUNCTION", "EXTERNAL FUNCTION", "RDB$FUNCTIONS", "RDB$FUNCTION_NAME"},
    // After the external function, which the statements' type stands for.
    {TObjectKind::Function, TStatementObjType::UDF, "", "FUNCTION", "RDB$FUNCTIONS", "RDB$FUNCTION_NAME"},
    {TObjectKind::Role, TStatementObjType::Role, "ROLE", "ROLE", "RDB$ROLES", "RDB$ROLE_NAME"},
    {TObjectKind::Grant, TStatementObjType::Grant, "", "", "", ""},
    {TObjectKind::Package, TStatementObjType::Package, "", "PACKAGE", "RDB$PACKAGES", "RDB$PACKAGE_NAME"},
    {TObjectKind::PrimaryKey, TStatementObjType::PrimaryKey, "", "", "", ""},
    {TObjectKind::ForeignKey, TStatementObjType::ForeignKey, "", "", "", ""},
    {TObjectKind::Unique, TStatementObjType::Unique, "", "", "", ""},
    {TObjectKind::Check, TStatementObjType::Check, "", "", "", ""},
}};

}  // namespace

const ObjectKindRow* FindKindRow(TObjectKind kind) {
  for (const ObjectKindRow& row : kObjectKinds) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

const ObjectKindRow* FindObjTypeRow(TStatementObjType obj_type) {
  for (const ObjectKindRow& row : kObjectKinds) {
    if (row.obj_type == obj_type) return &row;
  }
  return nullptr;
}

TStatementObjType ObjTypeOfKind(TObjectKind kind) {
  const ObjectKindRow* row = FindKindRow(kind);
  return row != nullptr ? row->obj_type : TStatementObjType::None;
}

}  // namespace vantrel::sqlengine
