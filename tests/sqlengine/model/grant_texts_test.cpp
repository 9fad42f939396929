/*
 * Checks the GRANT and REVOKE statements that a privilege record writes, and how a model stores
 * such records. The first test builds each record in a fresh model and compares both of its texts.
 * The others hand records to AddGrant, which either files a record and returns a pointer to it, or
 * merges it into a matching one and returns null. Stored grants are looked up by a key made from
 * their text, so a merge leaves the key behind the text until RekeyGrants runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sqlengine/model/objs.h"

namespace vantrel::sqlengine {
namespace {

// The mask keeps no trace of the order in the list, so Bits({gpUpdate, gpInsert}) equals
// Bits({gpInsert, gpUpdate}).
std::uint64_t Bits(std::initializer_list<TGrantPrivilege> privileges) {
  std::uint64_t bits = 0;
  for (TGrantPrivilege p : privileges) bits |= PrivilegeBit(p);
  return bits;
}

// The default grantee type 8 writes the grantee's bare name, as in TO CLERK. Types such as
// kGrantOnTrigger put a word before it, as in TO TRIGGER ORDERS_BI.
std::unique_ptr<TGntData> Grant(TObjs& objs, std::uint64_t privileges, const char* object,
                                int object_type, const char* grantee, int grantee_type = 8) {
  auto grant = std::make_unique<TGntData>(&objs);
  grant->Privileges = privileges;
  grant->ObjectName = object;
  grant->ObjectType = object_type;
  grant->Grantee = grantee;
  grant->GranteeType = grantee_type;
  return grant;
}

constexpr std::uint64_t kFive = PrivilegeBit(gpInsert) | PrivilegeBit(gpUpdate) |
                                PrivilegeBit(gpDelete) | PrivilegeBit(gpSelect) |
                                PrivilegeBit(gpReferences);

TEST(GrantTexts, GrantAndRevokeTexts) {
  const struct {
    const char* label;
    // A grant needs its model when it is constructed, and each model exists only inside the loop
    // below, so a case holds a function and not a finished grant.
    std::function<std::unique_ptr<TGntData>(TObjs&)> make;
    const char* grant;
    const char* revoke;
  } cases[] = {
      {"the five table privileges are ALL",
       [](TObjs& objs) { return Grant(objs, kFive, "ORDERS", kGrantOnTable, "CLERK"); },
       "GRANT ALL ON ORDERS TO CLERK", "REVOKE ALL ON ORDERS FROM CLERK"},
      {"on a view the five are ALL when granted, named when revoked",
       [](TObjs& objs) { return Grant(objs, kFive, "V", kGrantOnView, "CLERK"); },
       "GRANT ALL ON V TO CLERK",
       "REVOKE DELETE, INSERT, SELECT, UPDATE, REFERENCES ON V FROM CLERK"},
      {"ALL as written",
       [](TObjs& objs) { return Grant(objs, Bits({gpAll}), "ORDERS", kGrantOnTable, "U"); },
       "GRANT ALL ON ORDERS TO U", "REVOKE ALL ON ORDERS FROM U"},
      {"named in their fixed order",
       [](TObjs& objs) {
         // Given as update, select, insert, but written INSERT, SELECT, UPDATE: the order comes
         // from the writer of the text.
         return Grant(objs, Bits({gpUpdate, gpSelect, gpInsert}), "ORDERS", kGrantOnTable, "U");
       },
       "GRANT INSERT, SELECT, UPDATE ON ORDERS TO U",
       "REVOKE INSERT, SELECT, UPDATE ON ORDERS FROM U"},
      {"columns and grant option",
       [](TObjs& objs) {
         auto grant = Grant(objs, Bits({gpUpdate}), "ORDERS", kGrantOnTable, "U");
         grant->GrantColumns = {"TOTAL", "Note"};
         // The flag does different work in the two texts. GRANT gains WITH GRANT OPTION at its
         // end, while REVOKE becomes GRANT OPTION FOR, which takes back the option and leaves the
         // privilege in place.
         grant->GrantOption = 1;
         return grant;
       },
       "GRANT UPDATE (TOTAL, \"Note\") ON ORDERS TO U WITH GRANT OPTION",
       "REVOKE GRANT OPTION FOR UPDATE (TOTAL, \"Note\") ON ORDERS FROM U"},
      {"execute on a procedure to a trigger",
       [](TObjs& objs) {
         return Grant(objs, Bits({gpExecute}), "GET_TOTAL", kGrantOnProcedure, "ORDERS_BI",
                      kGrantOnTrigger);
       },
       "GRANT EXECUTE ON PROCEDURE GET_TOTAL TO TRIGGER ORDERS_BI",
       "REVOKE EXECUTE ON PROCEDURE GET_TOTAL FROM TRIGGER ORDERS_BI"},
      {"select to a procedure and to a view",
       [](TObjs& objs) {
         return Grant(objs, Bits({gpSelect}), "ORDERS", kGrantOnTable, "P", kGrantOnProcedure);
       },
       "GRANT SELECT ON ORDERS TO PROCEDURE P", "REVOKE SELECT ON ORDERS FROM PROCEDURE P"},
      {"a role, with admin option",
       [](TObjs& objs) {
         // Role membership has no privilege bits: the mask is 0 and the role stands where the
         // object would. The same GrantOption is written WITH ADMIN OPTION here, and the revoke
         // text does not mention it.
         auto grant = Grant(objs, 0, "CLERK", kGrantRole, "ANNA");
         grant->GrantOption = 1;
         return grant;
       },
       "GRANT CLERK TO ANNA WITH ADMIN OPTION", "REVOKE CLERK FROM ANNA"},
      {"an undetermined object with its statement",
       [](TObjs& objs) {
         auto grant = Grant(objs, Bits({gpSelect}), "ELSEWHERE", kGrantObjectUnknown, "U");
         grant->VerbatimText = "GRANT SELECT ON ELSEWHERE TO U";
         return grant;
       },
       "GRANT SELECT ON ELSEWHERE TO U", "REVOKE SELECT ON ELSEWHERE FROM U"},
      {"an undetermined object reads as a table",
       [](TObjs& objs) { return Grant(objs, kFive, "ELSEWHERE", kGrantObjectUnknown, "U"); },
       "GRANT ALL ON ELSEWHERE TO U", "REVOKE ALL ON ELSEWHERE FROM U"},
  };
  for (const auto& c : cases) {
    TObjs objs;
    objs.IBServerOptions.SQLServerVersion = st_FireBird_2x;
    const auto grant = c.make(objs);
    EXPECT_EQ(grant->GetCreateDDL(), c.grant) << c.label;
    EXPECT_EQ(grant->GetDropDDL(), c.revoke) << c.label;
  }
}

TEST(AddGrant, MergesEqualGrantsAndFilesTheRest) {
  TObjs objs;
  // The model owns the grant from here on. The pointer stays valid through later merges, which
  // change this same record.
  TGntData* select = objs.AddGrant(Grant(objs, Bits({gpSelect}), "ORDERS", kGrantOnTable, "U"));
  ASSERT_NE(select, nullptr);
  // Without columns the privileges add up.
  EXPECT_EQ(objs.AddGrant(Grant(objs, Bits({gpUpdate}), "ORDERS", kGrantOnTable, "U")), nullptr);
  EXPECT_EQ(select->GetCreateDDL(), "GRANT SELECT, UPDATE ON ORDERS TO U");
  // Up to all five: written ALL.
  objs.AddGrant(Grant(objs, Bits({gpInsert, gpDelete, gpReferences}), "ORDERS", 0, "U"));
  EXPECT_EQ(select->GetCreateDDL(), "GRANT ALL ON ORDERS TO U");

  // Column grants of equal privileges pool their columns.
  auto by_column = [&objs](std::vector<std::string> columns, std::uint64_t privileges) {
    auto grant = Grant(objs, privileges, "ORDERS", kGrantOnTable, "U");
    grant->GrantColumns = std::move(columns);
    return objs.AddGrant(std::move(grant));
  };
  // The plain grant already covers UPDATE on the whole table, yet the column grant is filed as a
  // record of its own.
  TGntData* update_columns = by_column({"A", "B"}, Bits({gpUpdate}));
  ASSERT_NE(update_columns, nullptr);
  EXPECT_EQ(by_column({"B", "C"}, Bits({gpUpdate})), nullptr);
  // B is in both lists but is kept once, and the new C goes to the end.
  EXPECT_EQ(update_columns->GrantColumns, (std::vector<std::string>{"A", "B", "C"}));
  // Other privileges, another grantee or a grant option: grants of their own.
  EXPECT_NE(by_column({"A"}, Bits({gpReferences})), nullptr);
  EXPECT_NE(objs.AddGrant(Grant(objs, Bits({gpSelect}), "ORDERS", kGrantOnTable, "V")), nullptr);
  auto with_option = Grant(objs, Bits({gpSelect}), "ORDERS", kGrantOnTable, "U");
  with_option->GrantOption = 1;
  EXPECT_NE(objs.AddGrant(std::move(with_option)), nullptr);
  // The five are the plain grant to U, the UPDATE and REFERENCES column grants, the grant to V and
  // the one with grant option. The merged calls added none.
  EXPECT_EQ(objs.Grants().Count(), 5u);
}

TEST(AddGrant, RekeyingSortsMergedGrantsByTheirNewText) {
  TObjs objs;
  TGntData* grant = objs.AddGrant(Grant(objs, Bits({gpUpdate}), "T", kGrantOnTable, "U"));
  objs.AddGrant(Grant(objs, Bits({gpSelect}), "T", kGrantOnTable, "U"));
  // The merge has already widened the privileges, but the entry still sits under the text it was
  // first filed with.
  ASSERT_EQ(objs.Grants().Items().begin()->first, "GRANT UPDATE ON T TO U");
  objs.RekeyGrants();
  EXPECT_EQ(objs.Grants().Items().begin()->first, "GRANT SELECT, UPDATE ON T TO U");
  // Rekeying moves the same object to its new key, so pointers held outside remain good.
  EXPECT_EQ(objs.Grants().Items().begin()->second.get(), grant);
}

TEST(AddGrant, KeysAreTheTextWithoutQuotes) {
  TObjs objs;
  auto grant = Grant(objs, Bits({gpSelect}), "Orders", kGrantOnTable, "clerk");
  EXPECT_EQ(grant->GetKey(), "GRANT SELECT ON Orders TO clerk");
  // No dialect is set here, so the quotes rely on a new model starting in dialect 3.
  EXPECT_EQ(grant->GetCreateDDL(), "GRANT SELECT ON \"Orders\" TO \"clerk\"");
}

}  // namespace
}  // namespace vantrel::sqlengine
