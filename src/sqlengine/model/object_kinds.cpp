/*
 * Holds one constant table that ties each kind of model object to its statement type, its words in
 * statements and its Firebird system table. The lookups scan it from the top and answer a pointer
 * to the first matching row, so the order of rows matters where two share a type. The table is
 * never changed, so the pointers stay valid for the whole run.
 */
#include "sqlengine/model/object_kinds.h"

#include <array>

#include "sqlengine/script/statement_codes.h"

namespace vantrel::sqlengine {
namespace {

// A column is described through its owner (TFldData writes those texts); a
// procedure parameter is a column of kind kKindField too.
constexpr std::array<ObjectKindRow, 18> kObjectKinds = {{
    {kKindDomain, otDomain, "DOMAIN", "DOMAIN", "RDB$FIELDS", "RDB$FIELD_NAME"},
    {kKindTable, otTable, "TABLE", "TABLE", "RDB$RELATIONS", "RDB$RELATION_NAME"},
    {kKindField, otField, "FIELD", "COLUMN", "", ""},
    {kKindView, otView, "VIEW", "VIEW", "RDB$RELATIONS", "RDB$RELATION_NAME"},
    {kKindIndex, otIndex, "INDEX", "INDEX", "RDB$INDICES", "RDB$INDEX_NAME"},
    {kKindProcedure, otProcedure, "PROCEDURE", "PROCEDURE", "RDB$PROCEDURES", "RDB$PROCEDURE_NAME"},
    {kKindTrigger, otTrigger, "TRIGGER", "TRIGGER", "RDB$TRIGGERS", "RDB$TRIGGER_NAME"},
    {kKindGenerator, otGenerator, "GENERATOR", "GENERATOR", "RDB$GENERATORS", "RDB$GENERATOR_NAME"},
    {kKindException, otException, "EXCEPTION", "EXCEPTION", "RDB$EXCEPTIONS", "RDB$EXCEPTION_NAME"},
    {kKindUdf, otUDF, "FUNCTION", "EXTERNAL FUNCTION", "RDB$FUNCTIONS", "RDB$FUNCTION_NAME"},
    // After the external function, which the statements' type stands for.
    {kKindFunction, otUDF, "", "FUNCTION", "RDB$FUNCTIONS", "RDB$FUNCTION_NAME"},
    {kKindRole, otRole, "ROLE", "ROLE", "RDB$ROLES", "RDB$ROLE_NAME"},
    {kKindGrant, otGrant, "", "", "", ""},
    {kKindPackage, otPackage, "", "PACKAGE", "RDB$PACKAGES", "RDB$PACKAGE_NAME"},
    {kKindPrimaryKey, otPrimaryKey, "", "", "", ""},
    {kKindForeignKey, otForeignKey, "", "", "", ""},
    {kKindUnique, otUnique, "", "", "", ""},
    {kKindCheck, otCheck, "", "", "", ""},
}};

}  // namespace

const ObjectKindRow* FindKindRow(std::uint8_t kind) {
  for (const ObjectKindRow& row : kObjectKinds) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

// Two rows carry otUDF, and the scan stops at the first: the answer is the kKindUdf row with
// "EXTERNAL FUNCTION", not the kKindFunction row.
const ObjectKindRow* FindObjTypeRow(std::uint8_t obj_type) {
  for (const ObjectKindRow& row : kObjectKinds) {
    if (row.obj_type == obj_type) return &row;
  }
  return nullptr;
}

// Goes through the table, so a kind without a row, such as kKindRule (117), gives otNone, while
// kKindFunction gives otUDF like the external function.
std::uint8_t ObjTypeOfKind(std::uint8_t kind) {
  const ObjectKindRow* row = FindKindRow(kind);
  return row != nullptr ? row->obj_type : std::uint8_t{otNone};
}

}  // namespace vantrel::sqlengine
