/*
 * Turns a grant into its GRANT statement, the matching REVOKE and a comparison key. Both
 * statements treat a granted role first, as it has no privileges or columns, and then share the
 * helpers that write the privilege names, the column list and the grantee. The key is the GRANT
 * text itself, so whatever changes that text also changes which grants compare as equal.
 */
#include "sqlengine/model/gnt_data.h"

#include <array>

#include "sqlengine/model/objs.h"
#include "sqlengine/options/server_type.h"

namespace vantrel::sqlengine {
namespace {

struct PrivilegeName {
  TGrantPrivilege privilege;
  std::string_view name;
};

// The order privileges are written in.
constexpr std::array<PrivilegeName, 8> kPrivilegeNames = {{
    {gpDelete, "DELETE"},
    {gpInsert, "INSERT"},
    {gpSelect, "SELECT"},
    {gpUpdate, "UPDATE"},
    {gpReferences, "REFERENCES"},
    {gpTruncateTable, "TRUNCATE TABLE"},
    {gpUpdateStatistics, "UPDATE STATISTICS"},
    {gpDeleteStatistics, "DELETE STATISTICS"},
}};

// The set that is written as ALL. It is compared for equality, so a grant that lacks one of these
// bits, or has another such as gpExecute besides, is not shortened.
constexpr std::uint64_t kTablePrivileges = PrivilegeBit(gpInsert) | PrivilegeBit(gpUpdate) |
                                           PrivilegeBit(gpDelete) | PrivilegeBit(gpSelect) |
                                           PrivilegeBit(gpReferences);

void Append(std::string& list, std::string_view name) {
  if (!list.empty()) list += ", ";
  list += name;
}

// Names come in the order of the table above, not of the bits: insert and delete give "DELETE,
// INSERT". gpAll and gpExecute have no entry, so callers must handle them themselves.
std::string NamedPrivileges(std::uint64_t privileges) {
  std::string list;
  for (const PrivilegeName& entry : kPrivilegeNames) {
    if (privileges & PrivilegeBit(entry.privilege)) Append(list, entry.name);
  }
  return list;
}

// An unknown object type counts as a table here, so its privileges are still named.
bool OnTableOrView(int object_type) {
  return object_type == kGrantOnTable || object_type == kGrantOnView ||
         object_type == kGrantObjectUnknown;
}

}  // namespace

// The leading blank belongs to the result and an empty list gives an empty text, so callers append
// it without a check: columns A and B give " (A, B)".
std::string TGntData::ColumnList() const {
  if (GrantColumns.empty()) return {};
  std::string text = " (";
  for (std::size_t i = 0; i < GrantColumns.size(); ++i) {
    if (i > 0) text += ", ";
    text += QuoteIdent(GrantColumns[i]);
  }
  return text + ")";
}

// Users and roles get no prefix; the name alone stands for them.
std::string TGntData::GranteeText() const {
  std::string_view prefix;
  if (GranteeType == kGrantOnView) prefix = "VIEW ";
  if (GranteeType == kGrantOnTrigger) prefix = "TRIGGER ";
  if (GranteeType == kGrantOnProcedure) prefix = "PROCEDURE ";
  return std::string(prefix) + QuoteIdent(Grantee);
}

std::string TGntData::GetCreateDDL() const {
  if (ObjectType == kGrantRole) {
    return "GRANT " + QuoteIdent(ObjectName) + " TO " + QuoteIdent(Grantee) +
           (GrantOption == 1 ? " WITH ADMIN OPTION" : "");
  }
  // Without a verbatim text the statement is put together below as for a table.
  if (ObjectType == kGrantObjectUnknown && !VerbatimText.empty()) return VerbatimText;

  const bool whole_table =
      Privileges == kTablePrivileges && OnTableOrView(ObjectType) && ServerType() != TServerType::ASE;
  std::string privileges;
  if (Has(gpAll) || whole_table) {
    privileges = "ALL";
  } else {
    // For other object types the table privileges are left out, and EXECUTE is the one that can be
    // written.
    if (OnTableOrView(ObjectType)) privileges = NamedPrivileges(Privileges);
    if (Has(gpExecute)) Append(privileges, "EXECUTE");
  }
  std::string text = "GRANT " + privileges + ColumnList();
  if (!ObjectName.empty()) {
    text += " ON ";
    if (ObjectType == kGrantOnProcedure) text += "PROCEDURE ";
    text += QuoteIdent(ObjectName);
  }
  text += " TO " + GranteeText();
  if (GrantOption == 1) text += " WITH GRANT OPTION";
  return text;
}

// A grant whose object the parser could not place is revoked as it was
// granted: like one on a table. A grant of ALL is revoked as ALL, and a grant
// restricted to columns revokes just those columns.
std::string TGntData::GetDropDDL() const {
  if (ObjectType == kGrantRole) {
    return "REVOKE " + QuoteIdent(ObjectName) + " FROM " + QuoteIdent(Grantee);
  }
  const bool on_table = ObjectType == kGrantOnTable || ObjectType == kGrantObjectUnknown;
  const bool whole_table = Privileges == kTablePrivileges && on_table && ServerType() != TServerType::ASE;
  std::string text = Has(gpAll) || whole_table ? std::string("ALL") : NamedPrivileges(Privileges);
  // EXECUTE brings its own ON clause with the object's name, so the column list and the general ON
  // clause belong to the other branch.
  if (Has(gpExecute)) {
    Append(text, "EXECUTE ON PROCEDURE ");
    text += QuoteIdent(ObjectName);
  } else {
    text += ColumnList() + " ON " + QuoteIdent(ObjectName);
  }
  text += " FROM " + GranteeText();
  // The prefix goes in front of the finished text, giving REVOKE GRANT OPTION FOR SELECT ON and so
  // on.
  if (GrantOption == 1) text = "GRANT OPTION FOR " + text;
  return "REVOKE " + text;
}

std::string TGntData::GetKey() const {
  // Must stay alive until GetCreateDDL has returned, since the names are written during that call.
  const TCustomObjs::TUnquotedText unquoted(Objs());
  return GetCreateDDL();
}

}  // namespace vantrel::sqlengine
