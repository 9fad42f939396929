// Constraints and indices.
#include <functional>
#include <unordered_map>

#include "sqlengine/extract/schema_script.h"
#include "sqlengine/model/ctr_data.h"

namespace vantrel::sqlengine {
namespace {

// One row of the constraint query. The referenced key and the two rules have a meaning for foreign
// keys only, and a CHECK has no index.
struct Constraint {
  std::string name;
  std::string type;  // PRIMARY KEY, UNIQUE, FOREIGN KEY, CHECK
  std::string table;
  std::string index;
  bool descending = false;
  std::string referenced;  // the key a foreign key refers to
  std::string update_rule;
  std::string delete_rule;
};

using IndexColumns = std::unordered_map<std::string, std::vector<std::string>>;

// The columns of every user index, in their order.
IndexColumns ReadIndexColumns(SchemaScript& script) {
  // The query sorts by field position within each index, so push_back alone keeps the key order.
  // An expression index has no segments and therefore gets no entry.
  IndexColumns columns;
  SystemQuery rows = script.Query(
      "SELECT S.RDB$INDEX_NAME AS IDX, S.RDB$FIELD_NAME AS COL FROM RDB$INDEX_SEGMENTS S "
      "JOIN RDB$INDICES I ON I.RDB$INDEX_NAME = S.RDB$INDEX_NAME WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 "
      "ORDER BY S.RDB$INDEX_NAME, S.RDB$FIELD_POSITION");
  while (rows.Next()) columns[rows.Name("IDX")].push_back(rows.Name("COL"));
  return columns;
}

// Passes each name through `written` before joining: A and B with ", " and a quoting function give
// both quoted names with one separator between. An empty list gives an empty text.
std::string Joined(const std::vector<std::string>& names, std::string_view separator,
                   const std::function<std::string(const std::string&)>& written) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += separator;
    text += written(name);
  }
  return text;
}

// The server keeps a CHECK as triggers holding its source. Trigger type 1, before insert, picks
// one of them, so that the source is not read again from the update trigger.
std::unordered_map<std::string, std::string> ReadCheckSources(SchemaScript& script) {
  std::unordered_map<std::string, std::string> sources;
  SystemQuery rows = script.Query(
      "SELECT CC.RDB$CONSTRAINT_NAME AS NAME, " + SourceColumn("T.RDB$TRIGGER_SOURCE", "SRC") +
      " FROM RDB$CHECK_CONSTRAINTS CC "
      "JOIN RDB$TRIGGERS T ON T.RDB$TRIGGER_NAME = CC.RDB$TRIGGER_NAME WHERE T.RDB$TRIGGER_TYPE = 1");
  while (rows.Next()) sources.emplace(rows.Name("NAME"), rows.Text("SRC"));
  return sources;
}

// The order matters to the script: primary and unique keys come before the foreign keys that refer
// to them. The index and reference tables are joined with LEFT JOIN, since a CHECK has no index
// and only foreign keys have a reference row; an inner join would lose the others.
std::vector<Constraint> ReadConstraints(SchemaScript& script) {
  std::vector<Constraint> constraints;
  SystemQuery rows = script.Query(
      "SELECT RC.RDB$CONSTRAINT_NAME AS NAME, RC.RDB$CONSTRAINT_TYPE AS CTYPE, RC.RDB$RELATION_NAME AS REL, "
      "RC.RDB$INDEX_NAME AS IDX, I.RDB$INDEX_TYPE AS DESCENDING, REF.RDB$CONST_NAME_UQ AS UQ, "
      "REF.RDB$UPDATE_RULE AS UPD, REF.RDB$DELETE_RULE AS DEL "
      "FROM RDB$RELATION_CONSTRAINTS RC "
      "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RC.RDB$RELATION_NAME "
      "LEFT JOIN RDB$INDICES I ON I.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
      "LEFT JOIN RDB$REF_CONSTRAINTS REF ON REF.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
      "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 "
      "AND RC.RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY', 'CHECK') "
      "ORDER BY CASE RC.RDB$CONSTRAINT_TYPE WHEN 'PRIMARY KEY' THEN 0 WHEN 'UNIQUE' THEN 1 "
      "WHEN 'FOREIGN KEY' THEN 2 ELSE 3 END, RC.RDB$RELATION_NAME, RC.RDB$CONSTRAINT_NAME");
  while (rows.Next()) {
    Constraint constraint;
    constraint.name = rows.Name("NAME");
    constraint.type = rows.Name("CTYPE");
    constraint.table = rows.Name("REL");
    constraint.index = rows.Name("IDX");
    // A null index type counts as ascending, as does a constraint without an index.
    constraint.descending = !rows.IsNull("DESCENDING") && rows.Int("DESCENDING") == 1;
    constraint.referenced = rows.Name("UQ");
    constraint.update_rule = rows.Name("UPD");
    constraint.delete_rule = rows.Name("DEL");
    constraints.push_back(std::move(constraint));
  }
  return constraints;
}

// A name the server makes up for a constraint its script left unnamed.
bool ServerMadeConstraintName(std::string_view name) { return name.substr(0, 6) == "INTEG_"; }
// A name the server makes up for a key's index.
bool ServerMadeIndexName(std::string_view name) { return name.substr(0, 4) == "RDB$"; }

// The fall-through to Check relies on ReadConstraints selecting just these four types; a type
// added to its query needs a line here.
TConstraintType ModelType(std::string_view type) {
  if (type == "PRIMARY KEY") return TConstraintType::PrimaryKey;
  if (type == "UNIQUE") return TConstraintType::Unique;
  if (type == "FOREIGN KEY") return TConstraintType::ForeignKey;
  return TConstraintType::Check;
}

// RESTRICT is what the server stores for a key declared without a rule.
std::string RuleClause(std::string_view event, const std::string& rule) {
  // The leading space lets the results be appended one after another: CASCADE for UPDATE gives "
  // ON UPDATE CASCADE", and RESTRICT gives nothing.
  if (rule.empty() || rule == "RESTRICT") return {};
  return " ON " + std::string(event) + ' ' + rule;
}

}  // namespace

// Reads columns, CHECK sources and constraints in full before writing, because a foreign key needs
// the table and columns of another constraint. Constraints are written first, then the indices
// that belong to none.
void WriteConstraintsAndIndices(SchemaScript& script) {
  const IndexColumns index_columns = ReadIndexColumns(script);
  const std::unordered_map<std::string, std::string> check_sources = ReadCheckSources(script);
  const std::vector<Constraint> constraints = ReadConstraints(script);
  // Holds pointers into `constraints`, which is const and outlives the map; growing that vector
  // after this point would leave them dangling.
  std::unordered_map<std::string, const Constraint*> by_name;
  for (const Constraint& constraint : constraints) by_name.emplace(constraint.name, &constraint);
  // Static so that names_of can return a reference even when the index is unknown; a temporary
  // would be gone on return.
  static const std::vector<std::string> kNone;
  const auto names_of = [&](const std::string& index) -> const std::vector<std::string>& {
    const auto it = index_columns.find(index);
    return it == index_columns.end() ? kNone : it->second;
  };
  const auto quoted = [&script](const std::string& name) { return script.Quote(name); };
  const auto columns_of = [&](const std::string& index) { return Joined(names_of(index), ", ", quoted); };

  for (const Constraint& constraint : constraints) {
    std::string text = "ALTER TABLE " + script.Quote(constraint.table) + " ADD ";
    const bool unnamed = ServerMadeConstraintName(constraint.name);
    // A made-up name such as INTEG_12 is left out, so the server running the script picks its own
    // and no clash can arise from the old one.
    if (!unnamed) text += "CONSTRAINT " + script.Quote(constraint.name) + ' ';
    if (constraint.type == "CHECK") {
      const auto source = check_sources.find(constraint.name);
      // Leaves the loop body before script.Statement, so no half-built statement is written; the
      // foreign key branch below does the same when its key is not found.
      if (source == check_sources.end()) continue;
      text += source->second;
    } else {
      text += constraint.type + " (" + columns_of(constraint.index) + ')';
      if (constraint.type == "FOREIGN KEY") {
        const auto key = by_name.find(constraint.referenced);
        if (key == by_name.end()) continue;
        // The referenced columns come from the other key's index, since the constraint row itself
        // names only that key.
        text += " REFERENCES " + script.Quote(key->second->table) + " (" + columns_of(key->second->index) + ')';
        text += RuleClause("UPDATE", constraint.update_rule) + RuleClause("DELETE", constraint.delete_rule);
      }
      // An index named like its constraint is the server's default and needs no clause. Constraint
      // PK_A with ascending index PK_A gets none, while index IX_A gets USING INDEX with that
      // name. A descending index is written in either case, as DESC can be stated only in this
      // clause.
      if (constraint.descending || (constraint.index != constraint.name && !ServerMadeIndexName(constraint.index))) {
        text += std::string(" USING ") + (constraint.descending ? "DESC " : "") + "INDEX " + script.Quote(constraint.index);
      }
    }
    script.Statement(text);
    // Records the old made-up name with table, type and columns, which identify the constraint
    // without its name. The columns are unquoted and joined without spaces, so ID and NO are kept
    // as "ID,NO".
    if (unnamed) {
      const auto as_is = [](const std::string& name) { return name; };
      script.UnnamedConstraints().push_back({constraint.table, ModelType(constraint.type),
                                             Joined(names_of(constraint.index), ",", as_is), constraint.name});
    }
  }

  // NOT EXISTS leaves out indices that back a constraint; the ALTER TABLE statements above already
  // create those, and a second CREATE INDEX would duplicate them.
  SystemQuery rows = script.Query(
      "SELECT I.RDB$INDEX_NAME AS NAME, I.RDB$RELATION_NAME AS REL, I.RDB$UNIQUE_FLAG AS UNIQ, "
      "I.RDB$INDEX_TYPE AS DESCENDING, I.RDB$INDEX_INACTIVE AS INACTIVE, " +
      ClauseColumn("I.RDB$EXPRESSION_SOURCE", "EXPR") + ", " + ClauseColumn("I.RDB$DESCRIPTION", "DESCR") +
      " FROM RDB$INDICES I WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 "
      "AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS RC WHERE RC.RDB$INDEX_NAME = I.RDB$INDEX_NAME) "
      "ORDER BY I.RDB$RELATION_NAME, I.RDB$INDEX_ID");
  while (rows.Next()) {
    const std::string name = rows.Name("NAME");
    std::string text = "CREATE ";
    if (!rows.IsNull("UNIQ") && rows.Int("UNIQ") == 1) text += "UNIQUE ";
    if (!rows.IsNull("DESCENDING") && rows.Int("DESCENDING") == 1) text += "DESC ";
    text += "INDEX " + script.Quote(name) + " ON " + script.Quote(rows.Name("REL"));
    // An index has either an expression or columns. The expression source is appended as stored,
    // with no parentheses added here, while the column list gets its own.
    text += rows.IsNull("EXPR") ? " (" + columns_of(name) + ')' : " COMPUTED BY " + rows.Text("EXPR");
    script.Statement(text);
    // CREATE INDEX makes an active index, so the inactive state takes a second statement after it.
    if (!rows.IsNull("INACTIVE") && rows.Int("INACTIVE") == 1) {
      script.Statement("ALTER INDEX " + script.Quote(name) + " INACTIVE");
    }
    // Comes after the CREATE, since a description can be set only on an index that exists.
    script.Describe(rows, "INDEX " + script.Quote(name));
  }
}

}  // namespace vantrel::sqlengine
