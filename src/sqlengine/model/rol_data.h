#pragma once

#include <cstdint>
#include <string>

#include "sqlengine/model/db_obj.h"

namespace vantrel::sqlengine {

enum class TRoleKind : std::uint8_t {
  Role = 0,
  Login = 1,  // MSSQL and ASE
  User = 2,   // MSSQL and ASE
};

class TRolData : public TDbObj {
 public:
  explicit TRolData(TCustomObjs* objs) : TDbObj(objs, TObjectKind::Role) {}

  TRoleKind RoleKind = TRoleKind::Role;

  std::string GetCreateDDL() const override;
  std::string GetDropDDL() const override;
  // "Role: ", "Login: " or "User: " + the name.
  std::string GetKey() const override;
  const char* ClassName() const override { return "TRolData"; }

  static std::string KeyOf(std::string_view name, TRoleKind role_kind);
};

}  // namespace vantrel::sqlengine
