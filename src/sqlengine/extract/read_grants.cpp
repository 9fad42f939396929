// Exceptions, generators, roles and grants.
#include <map>
#include <tuple>

#include "sqlengine/extract/schema_script.h"

namespace vantrel::sqlengine {
namespace {

// Firebird's codes of the objects privileges are granted on and to.
constexpr std::int64_t kOnProcedure = 5;
constexpr std::int64_t kOnRole = 13;
constexpr std::int64_t kToView = 1;
constexpr std::int64_t kToTrigger = 2;
constexpr std::int64_t kToProcedure = 5;

// One GRANT statement's worth of privileges: the same object, grantee and
// grant option, and for privileges on columns the same privilege.
struct GrantKey {
  std::string object;
  std::int64_t object_type;
  std::string grantee;
  std::int64_t grantee_type;
  bool with_option;
  char column_privilege;  // 0: privileges on the whole object
  bool operator<(const GrantKey& other) const {
    return std::tie(object, object_type, grantee, grantee_type, with_option, column_privilege) <
           std::tie(other.object, other.object_type, other.grantee, other.grantee_type, other.with_option,
                    other.column_privilege);
  }
};

std::string PrivilegeList(const std::string& letters) {
  static const std::pair<char, const char*> kNames[] = {
      {'S', "SELECT"}, {'I', "INSERT"}, {'U', "UPDATE"}, {'D', "DELETE"}, {'R', "REFERENCES"}};
  std::string text;
  int count = 0;
  for (const auto& [letter, name] : kNames) {
    if (letters.find(letter) == std::string::npos) continue;
    if (!text.empty()) text += ", ";
    text += name;
    ++count;
  }
  return count == 5 ? "ALL" : text;
}

std::string Grantee(const SchemaScript& script, const GrantKey& key) {
  switch (key.grantee_type) {
    case kToView: return "VIEW " + script.Quote(key.grantee);
    case kToTrigger: return "TRIGGER " + script.Quote(key.grantee);
    case kToProcedure: return "PROCEDURE " + script.Quote(key.grantee);
    default: return key.grantee == "PUBLIC" ? key.grantee : script.Quote(key.grantee);
  }
}

// Objects that are a name alone, as `sql` selects them: "CREATE <kind> name"
// and the description.
void WriteNamesAlone(SchemaScript& script, const std::string& kind, std::string sql) {
  SystemQuery rows = script.Query(std::move(sql));
  while (rows.Next()) {
    const std::string name = script.Quote(rows.Name("NAME"));
    script.Statement("CREATE " + kind + ' ' + name);
    script.Describe(rows, kind + ' ' + name);
  }
}

}  // namespace

void WriteExceptionsAndGenerators(SchemaScript& script) {
  SystemQuery exceptions = script.Query(
      "SELECT RDB$EXCEPTION_NAME AS NAME, RDB$MESSAGE AS MSG, " + ClauseColumn("RDB$DESCRIPTION", "DESCR") +
      " FROM RDB$EXCEPTIONS "
      "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY RDB$EXCEPTION_NUMBER");
  while (exceptions.Next()) {
    const std::string name = script.Quote(exceptions.Name("NAME"));
    const std::string message = script.FromUnconverted(exceptions.Text("MSG"), "EXCEPTION " + name);
    script.Statement("CREATE EXCEPTION " + name + ' ' + SchemaScript::Literal(message));
    script.Describe(exceptions, "EXCEPTION " + name);
  }
  // Firebird 3 keeps a sequence's start value and increment too (its
  // packages tell the version).
  const bool options = script.HasPackages();
  SystemQuery generators = script.Query(
      "SELECT RDB$GENERATOR_NAME AS NAME, " + ClauseColumn("RDB$DESCRIPTION", "DESCR") +
      (options ? ", RDB$INITIAL_VALUE AS INITVAL, RDB$GENERATOR_INCREMENT AS STEPVAL" : "") +
      " FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY RDB$GENERATOR_ID");
  while (generators.Next()) {
    const std::string name = script.Quote(generators.Name("NAME"));
    std::string text = "CREATE GENERATOR " + name;
    if (options && !generators.IsNull("INITVAL") && generators.Int("INITVAL") != 0) {
      text += " START WITH " + std::to_string(generators.Int("INITVAL"));
    }
    if (options && !generators.IsNull("STEPVAL") && generators.Int("STEPVAL") != 1) {
      text += " INCREMENT BY " + std::to_string(generators.Int("STEPVAL"));
    }
    script.Statement(text);
    script.Describe(generators, "GENERATOR " + name);
  }
}

void WriteRolesAndGrants(SchemaScript& script) {
  WriteNamesAlone(script, "ROLE",
                  "SELECT RDB$ROLE_NAME AS NAME, " + ClauseColumn("RDB$DESCRIPTION", "DESCR") + " FROM RDB$ROLES "
                  "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY RDB$ROLE_NAME");

  // The privileges an owner has on what it made are the server's, not
  // granted by anybody: they are the ones whose grantor is the grantee. A
  // role is granted by somebody even to himself.
  std::map<GrantKey, std::string> grants;  // the privilege letters, or the columns' names
  SystemQuery rows = script.Query(
      "SELECT P.RDB$USER AS USR, P.RDB$USER_TYPE AS UTYPE, P.RDB$PRIVILEGE AS PRIV, P.RDB$GRANT_OPTION AS OPT, "
      "P.RDB$RELATION_NAME AS OBJ, P.RDB$OBJECT_TYPE AS OTYPE, P.RDB$FIELD_NAME AS COL "
      "FROM RDB$USER_PRIVILEGES P WHERE P.RDB$OBJECT_TYPE IN (0, 5, 13) AND P.RDB$GRANTOR IS NOT NULL "
      "AND (P.RDB$USER <> P.RDB$GRANTOR OR P.RDB$OBJECT_TYPE = " + std::to_string(kOnRole) +
      ") AND P.RDB$RELATION_NAME NOT STARTING WITH 'RDB$' "
      "AND P.RDB$RELATION_NAME NOT STARTING WITH 'MON$' AND P.RDB$RELATION_NAME NOT STARTING WITH 'SEC$'");
  while (rows.Next()) {
    const std::string column = rows.Name("COL");
    const std::string privilege = rows.Name("PRIV");
    GrantKey key{rows.Name("OBJ"), rows.Int("OTYPE"), rows.Name("USR"), rows.Int("UTYPE"),
                 !rows.IsNull("OPT") && rows.Int("OPT") != 0, column.empty() ? '\0' : privilege.front()};
    std::string& value = grants[key];
    if (column.empty()) {
      value += privilege;
    } else {
      value += (value.empty() ? "" : ", ") + script.Quote(column);
    }
  }
  for (const auto& [key, value] : grants) {
    const std::string object = script.Quote(key.object);
    std::string text = "GRANT ";
    if (key.object_type == kOnRole) {
      text += object + " TO " + Grantee(script, key);
      if (key.with_option) text += " WITH ADMIN OPTION";
    } else {
      if (key.object_type == kOnProcedure) {
        text += "EXECUTE ON PROCEDURE " + object;
      } else if (key.column_privilege != '\0') {
        text += PrivilegeList(std::string(1, key.column_privilege)) + " (" + value + ") ON " + object;
      } else {
        text += PrivilegeList(value) + " ON " + object;
      }
      text += " TO " + Grantee(script, key);
      if (key.with_option) text += " WITH GRANT OPTION";
    }
    script.Statement(text);
  }
}

}  // namespace vantrel::sqlengine
