/*
 * Writes the CREATE and DROP statements of a role and builds its lookup key, whose prefix keeps a
 * role and a login of the same name apart.
 */
#include "sqlengine/model/rol_data.h"

namespace vantrel::sqlengine {

std::string TRolData::GetCreateDDL() const { return "CREATE ROLE " + QuoteIdent(Name()); }

std::string TRolData::GetDropDDL() const { return "DROP ROLE " + QuoteIdent(Name()); }

std::string TRolData::GetKey() const { return KeyOf(Name(), RoleKind); }

std::string TRolData::KeyOf(std::string_view name, TRoleKind role_kind) {
  // Any kind other than Login or User keeps this prefix.
  std::string_view prefix = "Role: ";
  if (role_kind == TRoleKind::Login) prefix = "Login: ";
  if (role_kind == TRoleKind::User) prefix = "User: ";
  std::string key(prefix);
  key += name;
  return key;
}

}  // namespace vantrel::sqlengine
