#pragma once

#include <cstdint>
#include <string>

#include "sqlengine/model/db_obj.h"

namespace vantrel::sqlengine {

inline constexpr std::uint8_t kRoleKindRole = 0;
inline constexpr std::uint8_t kRoleKindLogin = 1;  // MSSQL and ASE
inline constexpr std::uint8_t kRoleKindUser = 2;   // MSSQL and ASE

class TRolData : public TDbObj {
 public:
  explicit TRolData(TCustomObjs* objs) : TDbObj(objs, TObjectKind::Role) {}

  std::uint8_t RoleKind = kRoleKindRole;

  std::string GetCreateDDL() const override;
  std::string GetDropDDL() const override;
  // "Role: ", "Login: " or "User: " + the name.
  std::string GetKey() const override;
  const char* ClassName() const override { return "TRolData"; }

  static std::string KeyOf(std::string_view name, std::uint8_t role_kind);
};

}  // namespace vantrel::sqlengine
