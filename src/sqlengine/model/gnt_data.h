#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sqlengine/model/db_obj.h"

namespace vantrel::sqlengine {

// Privilege bits of a grant.
enum TGrantPrivilege : int {
  gpAll = 0,
  gpInsert = 1,
  gpUpdate = 2,
  gpDelete = 3,
  gpSelect = 4,
  gpExecute = 5,
  gpReferences = 6,
  gpTruncateTable = 30,     // other kinds
  gpUpdateStatistics = 31,  // other kinds
  gpDeleteStatistics = 32,  // other kinds
};

constexpr std::uint64_t PrivilegeBit(TGrantPrivilege privilege) {
  return std::uint64_t{1} << privilege;
}

// Grantee and object types of a grant.
inline constexpr int kGrantOnTable = 0;
inline constexpr int kGrantOnView = 1;
inline constexpr int kGrantOnTrigger = 2;
inline constexpr int kGrantOnProcedure = 5;
inline constexpr int kGrantToUser = 8;
inline constexpr int kGrantRole = 13;  // a granted role, or a role as grantee
inline constexpr int kGrantObjectUnknown = -1;

class TGntData : public TDbObj {
 public:
  explicit TGntData(TCustomObjs* objs) : TDbObj(objs, TObjectKind::Grant) {}

  std::string VerbatimText;      // the whole statement; stands for a grant on an unknown object
  std::uint64_t Privileges = 0;  // PrivilegeBit of each
  std::string Grantee;
  int GranteeType = kGrantToUser;  // 1 view, 2 trigger, 5 procedure, 8 user, 13 role
  std::string ObjectName;          // the granted object or role
  int ObjectType = kGrantObjectUnknown;
  int GrantOption = 0;  // 1: WITH GRANT OPTION (WITH ADMIN OPTION for a role)
  std::vector<std::string> GrantColumns;

  bool Has(TGrantPrivilege privilege) const { return Privileges & PrivilegeBit(privilege); }

  std::string GetCreateDDL() const override;
  // The REVOKE that undoes this grant.
  std::string GetDropDDL() const override;
  // The creation text, every name bare.
  std::string GetKey() const override;
  const char* ClassName() const override { return "TGntData"; }

 private:
  std::string ColumnList() const;
  std::string GranteeText() const;
};

}  // namespace vantrel::sqlengine
