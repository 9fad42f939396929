#include "sqlengine/extract/schema_reader.h"

#include <unordered_map>

#include "sqlengine/extract/schema_script.h"
#include "sqlengine/model/ctr_data.h"
#include "sqlengine/model/objs.h"

namespace vantrel::sqlengine {
namespace {

// "A,B": how a reader keeps a key's columns.
std::string ColumnNames(const TFieldList& columns) {
  std::string names;
  for (const auto& column : columns) {
    if (!names.empty()) names += ',';
    names += column->Name();
  }
  return names;
}

std::string MatchKey(const std::string& table, TConstraintType type, const std::string& columns) {
  return table + '\0' + static_cast<char>('0' + static_cast<int>(type)) + columns;
}

}  // namespace

DatabaseSchema ReadDatabaseSchema(fb::Database& database, const std::string& charset) {
  // One snapshot, so that the parts read agree with each other.
  fb::Transaction transaction(&database);
  for (const char* line : {"read", "concurrency", "nowait"}) transaction.TRParams().Add(line);
  transaction.StartTransaction();
  SchemaScript script(database, transaction, charset);
  script.Line("SET SQL DIALECT " + std::to_string(script.Dialect()) + ';');
  // The model takes SET NAMES for the database's default character set, which
  // the types leave out; the texts' own is DatabaseSchema::charset.
  const std::string& default_charset = script.Charsets().DefaultCharset();
  if (default_charset != "NONE") script.Line("SET NAMES " + default_charset + ';');
  WriteCollations(script);
  WriteExternalFunctions(script);
  WriteDomains(script);
  WriteExceptionsAndGenerators(script);
  WriteTablesAndViews(script);
  WriteConstraintsAndIndices(script);
  WriteProceduresAndTriggers(script);
  WriteRolesAndGrants(script);
  DatabaseSchema schema;
  schema.charset = script.ScriptCharset();
  schema.default_charset = script.Charsets().DefaultCharset();
  schema.unnamed_constraints = std::move(script.UnnamedConstraints());
  // Matched against the model of the script, whose names are in its character set.
  for (ServerNamedConstraint& named : schema.unnamed_constraints) {
    named.table = script.Written(named.table, named.table);
    named.columns = script.Written(named.columns, named.table);
    named.name = script.Written(named.name, named.name);
  }
  schema.script = script.TakeText();
  transaction.Commit();
  return schema;
}

void NameUnnamedConstraints(const DatabaseSchema& schema, TObjs& objs) {
  if (schema.unnamed_constraints.empty()) return;
  // Unnamed checks of one table look alike here: each takes one of their names.
  std::unordered_multimap<std::string, const std::string*> names;
  for (const ServerNamedConstraint& named : schema.unnamed_constraints) {
    names.emplace(MatchKey(named.table, named.type, named.columns), &named.name);
  }
  for (const auto& [key, constraint] : objs.Constraints().Items()) {
    if (!constraint->Name().empty()) continue;
    const auto found =
        names.find(MatchKey(constraint->TableName(), constraint->ConstraintType(), ColumnNames(constraint->Columns)));
    if (found == names.end()) continue;
    constraint->SetDisplayText(*found->second);
    names.erase(found);
  }
}

}  // namespace vantrel::sqlengine
