/*
 * Builds the SQL that stores an object's description in a Firebird database, either as an update
 * of the rdb$ system tables with named parameters or as one COMMENT ON text with the description
 * as a literal. Both functions choose their text by the statement's ObjType and use no connection
 * or shared state; TIBSQLExec picks one of them by the database's on-disk structure version. An
 * object type that a form does not cover gives an empty text.
 */
#include "sqlengine/exec/description_text.h"

#include <string_view>

#include "sqlengine/model/identifier_quoting.h"
#include "sqlengine/model/object_kinds.h"
#include "sqlengine/options/server_type.h"
#include "sqlengine/options/sql_text.h"
#include "sqlengine/script/statement_codes.h"

namespace vantrel::sqlengine {

namespace {

struct SystemTable {
  const char* update;
  const char* where;
};

// The table and the condition that find the object by the OBJNAME parameter.
const SystemTable* SystemTableOf(TStatementObjType obj_type) {
  // Tables and views share rdb$relations, and its condition names the parameter :TBLNAME where the
  // other rows use :OBJNAME. SystemTableDescriptionUpdate picks the parameter name to match, so
  // the two must change together.
  static const SystemTable kRelations{"update rdb$relations", "where Rdb$relation_name = :TBLNAME"};
  static const SystemTable kProcedures{"update rdb$procedures", "where Rdb$procedure_name = :OBJNAME"};
  static const SystemTable kTriggers{"update rdb$triggers", "where Rdb$trigger_name = :OBJNAME"};
  static const SystemTable kFunctions{"update rdb$functions", "where Rdb$function_name = :OBJNAME"};
  static const SystemTable kExceptions{"update rdb$exceptions", "where Rdb$exception_name = :OBJNAME"};
  static const SystemTable kIndices{"update rdb$indices", "where Rdb$index_name = :OBJNAME"};
  static const SystemTable kFields{"update rdb$fields", "where Rdb$field_name = :OBJNAME"};
  static const SystemTable kGenerators{"update Rdb$Generators", "where Rdb$Generator_name = :OBJNAME"};
  static const SystemTable kRoles{"update rdb$Roles", "where Rdb$Role_name = :OBJNAME"};
  switch (obj_type) {
    case TStatementObjType::Table:
    case TStatementObjType::View: return &kRelations;
    case TStatementObjType::Procedure: return &kProcedures;
    case TStatementObjType::Trigger: return &kTriggers;
    case TStatementObjType::UDF: return &kFunctions;
    case TStatementObjType::Exception: return &kExceptions;
    case TStatementObjType::Index: return &kIndices;
    case TStatementObjType::Domain: return &kFields;
    case TStatementObjType::Generator: return &kGenerators;
    case TStatementObjType::Role: return &kRoles;
    // Null sends SystemTableDescriptionUpdate into its last branch, which returns an update with
    // empty sql and no parameters.
    default: return nullptr;
  }
}

// The word of COMMENT ON for a statement's object type; empty for types that
// have no description.
std::string_view CommentObjectWord(TStatementObjType obj_type) {
  if (obj_type == TStatementObjType::Parameter) return "PARAMETER";
  const ObjectKindRow* row = FindObjTypeRow(obj_type);
  return row != nullptr ? row->comment_word : std::string_view();
}

// Quoted always in dialect 3, so that the name matches the stored one exactly.
std::string QuotedName(const std::string& name, int sql_dialect) {
  // Dialect 1 has no quoted identifiers, since double quotes enclose strings there, so the name
  // goes out as it stands.
  return sql_dialect < 3 ? name : QuotedIdentifier(name);
}

}  // namespace

DescriptionUpdate SystemTableDescriptionUpdate(const TStatement& st) {
  static const char* const kSet = "\r\nset rdb$description = :DESCRIPTION\r\n";
  DescriptionUpdate update;
  if (st.ObjType == TStatementObjType::Field) {
    update.sql = std::string("update rdb$relation_fields") + kSet +
                 "where Rdb$relation_name = :TBLNAME\r\nand Rdb$field_name = :FLDNAME";
    update.params = {{"TBLNAME", st.ParentName}, {"FLDNAME", st.ObjName}};
  } else if (st.ObjType == TStatementObjType::Parameter) {
    update.sql = std::string("update rdb$procedure_parameters") + kSet +
                 "where Rdb$procedure_name = :OBJNAME\r\nand Rdb$parameter_name = :FLDNAME";
    update.params = {{"OBJNAME", st.ParentName}, {"FLDNAME", st.ObjName}};
  } else if (st.ObjType == TStatementObjType::Database) {
    update.sql = "update rdb$database\r\nset rdb$description = :DESCRIPTION";
  } else if (const SystemTable* table = SystemTableOf(st.ObjType)) {
    // For an index IX_A this gives update rdb$indices, the set line and where Rdb$index_name =
    // :OBJNAME, with OBJNAME bound to IX_A.
    update.sql = std::string(table->update) + kSet + table->where;
    const bool relation = st.ObjType == TStatementObjType::Table || st.ObjType == TStatementObjType::View;
    update.params = {{relation ? "TBLNAME" : "OBJNAME", st.ObjName}};
  } else {
    return update;
  }
  // Each branch that built a text comes here, since each text holds :DESCRIPTION. The value is
  // bound, so it needs no quoting.
  update.params.emplace_back("DESCRIPTION", st.Description);
  return update;
}

std::string CommentOnDescriptionText(const TStatement& st, int sql_dialect) {
  const std::string literal = QuoteLiteral(st.Description, TServerType::InterBase);
  // Settled before the word lookup because the database takes no name in COMMENT ON.
  if (st.ObjType == TStatementObjType::Database) return "COMMENT ON DATABASE IS " + literal;
  const std::string_view word = CommentObjectWord(st.ObjType);
  if (word.empty()) return {};
  std::string name = QuotedName(st.ObjName, sql_dialect);
  // For parameter A of procedure P in dialect 1 the text starts COMMENT ON PARAMETER P.A IS. In
  // dialect 3 each part is quoted on its own, as a dot inside one pair of quotes would belong to
  // the name.
  if (st.ObjType == TStatementObjType::Field || st.ObjType == TStatementObjType::Parameter) {
    name = QuotedName(st.ParentName, sql_dialect) + "." + name;
  }
  return "COMMENT ON " + std::string(word) + " " + name + " IS " + literal;
}

}  // namespace vantrel::sqlengine
