// Domains, tables and views, with the columns and their descriptions.
#include <map>

#include "sqlengine/extract/schema_script.h"

namespace vantrel::sqlengine {
namespace {

constexpr char kSystemFlagZero[] = "COALESCE(RDB$SYSTEM_FLAG, 0) = 0";

// One row of RDB$RELATION_FIELDS, used for the columns of tables and views alike; `base_field`
// matters only to views.
struct Column {
  std::string name;
  std::string source;  // the domain or the server's RDB$n field
  bool not_null = false;
  std::string default_source;
  int collation = -1;  // -1: the type's own
  std::string base_field;
  bool has_description = false;
  std::string description;
};

// The columns of every user table and view, in their order.
std::map<std::string, std::vector<Column>> ReadColumns(SchemaScript& script) {
  // Keyed by relation name. The query sorts by field position within a relation, so appending the
  // rows as they come gives each list the order in which the columns must be declared.
  std::map<std::string, std::vector<Column>> columns;
  SystemQuery rows = script.Query(
      "SELECT RF.RDB$RELATION_NAME AS REL, RF.RDB$FIELD_NAME AS NAME, RF.RDB$FIELD_SOURCE AS SRC, "
      "RF.RDB$NULL_FLAG AS NOTNULL, RF.RDB$DEFAULT_SOURCE AS DEFSRC, RF.RDB$COLLATION_ID AS COID, "
      "RF.RDB$BASE_FIELD AS BASE, RF.RDB$DESCRIPTION AS DESCR "
      "FROM RDB$RELATION_FIELDS RF JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
      "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION");
  while (rows.Next()) {
    Column column;
    column.name = rows.Name("NAME");
    column.source = rows.Name("SRC");
    column.not_null = !rows.IsNull("NOTNULL") && rows.Int("NOTNULL") != 0;
    column.default_source = rows.Text("DEFSRC");
    column.collation = rows.IsNull("COID") ? -1 : static_cast<int>(rows.Int("COID"));
    column.base_field = rows.Name("BASE");
    // Kept beside the text so that a NULL description can be told from an empty one: only NULL
    // suppresses the COMMENT statement.
    column.has_description = !rows.IsNull("DESCR");
    column.description = rows.Text("DESCR");
    columns[rows.Name("REL")].push_back(std::move(column));
  }
  return columns;
}

// Builds one column line of CREATE TABLE from the column's own row and the field it is based on.
// What the column overrides is written here; what it inherits from a user domain is left to the
// domain, so that the script keeps the link between the two.
std::string ColumnDefinition(const SchemaScript& script, const Column& column) {
  std::string text = script.Quote(column.name) + ' ';
  const StoredField* field = script.Field(column.source);
  // Only fields without a system flag are loaded, so a column based on a system domain finds none
  // and is declared by that domain's name alone.
  if (field == nullptr) return text + script.Quote(column.source);
  // A computed column ends here: its type follows from the expression, and it takes no default,
  // NOT NULL or collation.
  if (!field->computed_source.empty()) return text + "COMPUTED BY " + field->computed_source;
  const bool domain = SchemaScript::IsUserDomain(column.source);
  text += domain ? script.Quote(column.source) : script.TypeOf(field->type);
  // A column of a domain takes the domain's default unless it has its own.
  const std::string& default_source =
      !column.default_source.empty() || domain ? column.default_source : field->default_source;
  if (!default_source.empty()) text += ' ' + default_source;
  if (column.not_null) text += " NOT NULL";
  // A column of a domain has the domain's collation unless it names another.
  const int collation = domain ? (column.collation != field->type.collation ? column.collation : -1)
                               : column.collation;
  // With a domain whose collation is 3, a column that also says 3 or says nothing ends up with -1
  // and gets no clause, while one that says 5 gets its own. Without a domain the clause is always
  // asked for, since nothing else would carry the type's collation.
  if (!domain || collation >= 0) text += CollateClause(field->type, collation, script.Charsets());
  return text;
}

void DescribeColumns(SchemaScript& script, const std::string& relation, const std::vector<Column>& columns) {
  for (const Column& column : columns) {
    if (!column.has_description) continue;
    script.Statement("COMMENT ON COLUMN " + script.Quote(relation) + '.' + script.Quote(column.name) + " IS " +
                     SchemaScript::Literal(column.description));
  }
}

// Types 4 and 5 are the global temporary tables that keep or delete their rows on commit; a NULL
// type counts as 0, a plain table.
void WriteTable(SchemaScript& script, const SystemQuery& row, const std::string& name,
                const std::vector<Column>& columns) {
  const std::int64_t type = row.IsNull("RTYPE") ? 0 : row.Int("RTYPE");
  std::string text = type == 4 || type == 5 ? "CREATE GLOBAL TEMPORARY TABLE " : "CREATE TABLE ";
  text += script.Quote(name);
  if (!row.IsNull("EXTFILE")) text += " EXTERNAL FILE " + SchemaScript::Literal(row.Name("EXTFILE"));
  text += " (";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    text += i == 0 ? "\n  " : ",\n  ";
    text += ColumnDefinition(script, columns[i]);
  }
  text += "\n)";
  if (type == 4) text += " ON COMMIT PRESERVE ROWS";
  if (type == 5) text += " ON COMMIT DELETE ROWS";
  // The table has to be created before the COMMENT statements below can name it.
  script.Statement(text);
  script.Describe(row, "TABLE " + script.Quote(name));
  DescribeColumns(script, name, columns);
}

void WriteView(SchemaScript& script, const SystemQuery& row, const std::string& name,
               const std::vector<Column>& columns) {
  std::string text = "CREATE VIEW " + script.Quote(name);
  // The query names its columns itself unless one of them shows another
  // column under a name of its own, or an expression.
  bool renamed = false;
  // A column CITY that shows a base column TOWN sets the flag, and so does an expression, which
  // has no base column to match.
  for (const Column& column : columns) renamed = renamed || column.base_field != column.name;
  if (renamed) {
    // A view's column list must cover all its columns, so one renamed column brings in the others
    // too, even those that keep their names.
    for (std::size_t i = 0; i < columns.size(); ++i) text += (i == 0 ? " (" : ", ") + script.Quote(columns[i].name);
    text += ')';
  }
  script.Statement(text + " AS\n" + row.Text("VIEWSRC"));
  script.Describe(row, "VIEW " + script.Quote(name));
  DescribeColumns(script, name, columns);
}

}  // namespace

// The server gives the fields it makes for plain column types names that begin with RDB$, so the
// name test leaves just the domains that users created. The query supplies only names and their
// order; the definitions come from the fields the script has already loaded.
void WriteDomains(SchemaScript& script) {
  SystemQuery rows = script.Query(std::string("SELECT RDB$FIELD_NAME AS NAME FROM RDB$FIELDS WHERE ") +
                                  kSystemFlagZero + " AND RDB$FIELD_NAME NOT STARTING WITH 'RDB$' ORDER BY 1");
  while (rows.Next()) {
    const std::string name = rows.Name("NAME");
    const StoredField* field = script.Field(name);
    if (field == nullptr) continue;
    std::string text = "CREATE DOMAIN " + script.Quote(name) + " AS " + script.TypeOf(field->type);
    if (!field->default_source.empty()) text += ' ' + field->default_source;
    if (field->not_null) text += " NOT NULL";
    // The stored text brings its own CHECK keyword, as the default brings DEFAULT, so a space is
    // all that is added.
    if (!field->validation_source.empty()) text += ' ' + field->validation_source;
    text += CollateClause(field->type, -1, script.Charsets());
    script.Statement(text);
    script.Describe(*field, "DOMAIN " + script.Quote(name));
  }
}

void WriteTablesAndViews(SchemaScript& script) {
  const std::map<std::string, std::vector<Column>> columns = ReadColumns(script);
  // Lets `own` below be a reference in both cases, without copying a column list, when a relation
  // has no column rows.
  static const std::vector<Column> kNone;
  // Sorting by IS_VIEW first puts the tables ahead of the views that select from them; the
  // relation id then orders each group.
  SystemQuery rows = script.Query(
      std::string("SELECT RDB$RELATION_NAME AS NAME, RDB$VIEW_SOURCE AS VIEWSRC, RDB$RELATION_TYPE AS RTYPE, "
                  "RDB$EXTERNAL_FILE AS EXTFILE, RDB$DESCRIPTION AS DESCR, "
                  "CASE WHEN RDB$VIEW_BLR IS NULL THEN 0 ELSE 1 END AS IS_VIEW FROM RDB$RELATIONS WHERE ") +
      kSystemFlagZero + " ORDER BY IS_VIEW, RDB$RELATION_ID");
  while (rows.Next()) {
    const std::string name = rows.Name("NAME");
    const auto found = columns.find(name);
    const std::vector<Column>& own = found == columns.end() ? kNone : found->second;
    if (rows.Int("IS_VIEW") == 0) {
      WriteTable(script, rows, name, own);
    } else if (rows.IsNull("VIEWSRC")) {
      // Without its query a view cannot be declared, and its descriptions are dropped with it, as
      // they would name a view the script never creates.
      script.Remark("View " + name + " is left out: its query is not stored");
    } else {
      WriteView(script, rows, name, own);
    }
  }
}

}  // namespace vantrel::sqlengine
