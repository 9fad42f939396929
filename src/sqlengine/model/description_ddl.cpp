// Description statements (Firebird): an UPDATE of the system table that holds
// the object, a DESCRIBE statement, or a COMMENT ON statement, by the model's
// description mode.
#include <optional>

#include "sqlengine/model/db_obj.h"
#include "sqlengine/model/fld_data.h"
#include "sqlengine/model/object_kinds.h"
#include "sqlengine/model/objs.h"
#include "sqlengine/options/server_type.h"
#include "sqlengine/options/sql_text.h"

namespace vantrel::sqlengine {
namespace {

// The row of a kind that has a description of its own, null otherwise.
const ObjectKindRow* FindDescribedKind(TObjectKind kind) {
  const ObjectKindRow* row = FindKindRow(kind);
  return row != nullptr && !row->system_table.empty() ? row : nullptr;
}

std::string Literal(std::string_view text) { return QuoteLiteral(text, TServerType::InterBase); }

// The description mode when the object's Firebird model asks for description
// statements; nothing otherwise (the other kinds' statements are not built).
std::optional<TUpdateDescriptionType> FirebirdDescriptionMode(const TDbObj& obj) {
  const TCustomObjs* objs = obj.Objs();
  if (!objs || !(objs->ScriptFlags & kScriptDescriptions) || objs->ServerType() != TServerType::InterBase) {
    return std::nullopt;
  }
  return objs->IBServerOptions.IBCompareOptions.UpdateDescriptionMode;
}

std::string SysTableUpdate(std::string_view sys_table, std::string_view description,
                           std::string_view where) {
  std::string text = "UPDATE ";
  text += sys_table;
  text += " SET RDB$DESCRIPTION = ";
  text += kCrLf;
  text += Literal(description);
  text += kCrLf;
  text += "WHERE ";
  text += where;
  return text;
}

}  // namespace

std::string TDbObj::GetDescriptionDDL() const {
  const std::optional<TUpdateDescriptionType> mode = FirebirdDescriptionMode(*this);
  if (!mode) return {};
  const ObjectKindRow* described = FindDescribedKind(Kind);
  if (!described) return GetCommentText(Description);
  const std::string d = Literal(Description);
  switch (*mode) {
    case udSysTables:
      return SysTableUpdate(described->system_table, Description,
                            std::string(described->name_column) + " = " + Literal(Name()));
    case udDescribe:
      return "DESCRIBE " + std::string(described->describe_word) + " " + QuoteIdent(Name()) +
             std::string(kCrLf) + d;
    case udComment:
      return "COMMENT ON " + std::string(described->comment_word) + " " + QuoteIdent(Name()) +
             " IS" + std::string(kCrLf) + d;
  }
  return {};
}

// A column of a table or view, or a parameter of a procedure.
std::string TFldData::GetDescriptionDDL() const {
  const std::optional<TUpdateDescriptionType> mode = FirebirdDescriptionMode(*this);
  if (!mode) return {};
  const bool parameter = IsParameter();
  const std::string q = QuoteIdent(Name());
  const std::string owner = QuoteIdent(OwnerText);
  const std::string d = Literal(Description);
  switch (*mode) {
    case udSysTables:
      if (parameter) {
        return SysTableUpdate("RDB$PROCEDURE_PARAMETERS", Description,
                              "RDB$PROCEDURE_NAME = " + Literal(OwnerText) +
                                  " AND RDB$PARAMETER_NAME = " + Literal(Name()));
      }
      return SysTableUpdate(
          "RDB$RELATION_FIELDS", Description,
          "RDB$RELATION_NAME = " + Literal(OwnerText) + " AND RDB$FIELD_NAME = " + Literal(Name()));
    case udDescribe:
      if (parameter) return "DESCRIBE PARAMETER " + q + " PROCEDURE " + owner + "\r\n" + d;
      return "DESCRIBE FIELD " + q + (OwnerObject && OwnerObject->Kind == TObjectKind::View ? " VIEW " : " TABLE ") +
             owner + "\r\n" + d;
    case udComment:
      return std::string(parameter ? "COMMENT ON PARAMETER " : "COMMENT ON COLUMN ") + owner + "." +
             q + " IS\r\n" + d;
  }
  return {};
}

}  // namespace vantrel::sqlengine
