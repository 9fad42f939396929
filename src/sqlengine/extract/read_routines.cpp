// External functions, PSQL functions, procedures, packages and triggers.
#include <map>

#include "sqlengine/extract/schema_script.h"
#include "sqlengine/model/pkg_data.h"
#include "sqlengine/model/trg_data.h"
#include "sqlengine/options/sql_text.h"

namespace vantrel::sqlengine {
namespace {

// Outside packages, where the server has them.
std::string NotInPackage(const SchemaScript& script, std::string_view alias) {
  // The alias comes with its dot: "P." gives " AND P.RDB$PACKAGE_NAME IS NULL". An older server
  // has no such column and would reject the query, hence the empty string. The result starts with
  // AND, so the caller's WHERE must already hold a condition, if only 1 = 1.
  return script.HasPackages() ? " AND " + std::string(alias) + "RDB$PACKAGE_NAME IS NULL" : std::string();
}

// How an external function's argument or result is passed; a negative
// mechanism of the result also frees it.
std::string MechanismClause(std::int64_t mechanism, bool result) {
  std::string text;
  // The sign is set aside before the code is looked up, so a result with -2 gives " BY DESCRIPTOR
  // FREE_IT". Other codes, such as the default 1, add no words of their own.
  switch (mechanism < 0 ? -mechanism : mechanism) {
    case 0: text = " BY VALUE"; break;
    case 2: text = " BY DESCRIPTOR"; break;
    case 5: text = " NULL"; break;
    default: break;
  }
  if (result && mechanism < 0) text += " FREE_IT";
  return text;
}

// An argument of an external function, or its result; these carry their type in their own row
// rather than through a field.
struct Argument {
  StoredType type;
  std::int64_t mechanism = 1;
};

// Keyed by function name, then by argument position. The inner map is sorted, so walking it yields
// the arguments in declaration order, and the result can be looked up by its position.
std::map<std::string, std::map<std::int64_t, Argument>> ReadArguments(SchemaScript& script) {
  std::map<std::string, std::map<std::int64_t, Argument>> arguments;
  // The two CAST(NULL AS INTEGER) columns provide SEGLEN and COID, so that these rows have the
  // same type columns as the field rows that ReadStoredType also reads.
  SystemQuery rows = script.Query(
      "SELECT A.RDB$FUNCTION_NAME AS FUNC, A.RDB$ARGUMENT_POSITION AS POS, A.RDB$MECHANISM AS MECH, "
      "A.RDB$FIELD_TYPE AS FTYPE, A.RDB$FIELD_SUB_TYPE AS SUBTYPE, A.RDB$FIELD_LENGTH AS LEN, "
      "A.RDB$CHARACTER_LENGTH AS CHARLEN, A.RDB$FIELD_PRECISION AS PREC, A.RDB$FIELD_SCALE AS SCALE, "
      "CAST(NULL AS INTEGER) AS SEGLEN, A.RDB$CHARACTER_SET_ID AS CSID, CAST(NULL AS INTEGER) AS COID "
      "FROM RDB$FUNCTION_ARGUMENTS A WHERE 1 = 1" + NotInPackage(script, "A.") +
      " ORDER BY A.RDB$FUNCTION_NAME, A.RDB$ARGUMENT_POSITION");
  while (rows.Next()) {
    Argument& argument = arguments[rows.Name("FUNC")][rows.Int("POS")];
    argument.type = ReadStoredType(rows);
    argument.mechanism = rows.IsNull("MECH") ? 1 : rows.Int("MECH");
  }
  return arguments;
}

// The type is given in one of three ways: by `type_of_relation` and `type_of_column`, by a user
// domain in `source` (with TYPE OF when `type_of` is set), or by the type of the field that
// `source` names.
struct Parameter {
  std::string name;
  std::string source;
  bool type_of = false;
  std::string type_of_relation;  // TYPE OF COLUMN relation.column
  std::string type_of_column;
  bool not_null = false;
  std::string default_source;  // "= 0"
  int collation = -1;
  bool has_description = false;
  std::string description;
};

// A routine's parameters split by direction, each list in declaration order.
struct Parameters {
  std::vector<Parameter> input;
  std::vector<Parameter> output;
};

// A parameter of a procedure or an argument of a PSQL function, from a row
// with the columns NAME, SRC, NOTNULL, DEFSRC, COID, MECH, TYPEREL, TYPECOL
// and DESCR.
Parameter ReadParameter(const SystemQuery& rows) {
  Parameter parameter;
  parameter.name = rows.Name("NAME");
  parameter.source = rows.Name("SRC");
  // Mechanism 1 marks a parameter declared with TYPE OF. If the row also names a relation, it is
  // TYPE OF COLUMN, and `type_of` stays false so that the two forms are never both set.
  const bool type_of = !rows.IsNull("MECH") && rows.Int("MECH") == 1;
  if (type_of && !rows.IsNull("TYPEREL")) {
    // The source is the column's own, which may be a domain of the user's.
    parameter.type_of_relation = rows.Name("TYPEREL");
    parameter.type_of_column = rows.Name("TYPECOL");
  } else {
    parameter.type_of = type_of;
  }
  parameter.not_null = !rows.IsNull("NOTNULL") && rows.Int("NOTNULL") != 0;
  parameter.default_source = rows.Text("DEFSRC");
  parameter.collation = rows.IsNull("COID") ? -1 : static_cast<int>(rows.Int("COID"));
  parameter.has_description = !rows.IsNull("DESCR");
  parameter.description = rows.Text("DESCR");
  return parameter;
}

// Reads the parameters of all procedures outside packages in one query, keyed by procedure name.
// Sorting by direction and number lets each row simply be appended to its list. A procedure
// without parameters gets no entry, which the caller has to allow for.
std::map<std::string, Parameters> ReadParameters(SchemaScript& script) {
  std::map<std::string, Parameters> parameters;
  SystemQuery rows = script.Query(
      "SELECT P.RDB$PROCEDURE_NAME AS PROC, P.RDB$PARAMETER_NAME AS NAME, P.RDB$PARAMETER_TYPE AS OUTPUT, "
      "P.RDB$FIELD_SOURCE AS SRC, P.RDB$NULL_FLAG AS NOTNULL, P.RDB$COLLATION_ID AS COID, "
      "P.RDB$PARAMETER_MECHANISM AS MECH, P.RDB$RELATION_NAME AS TYPEREL, P.RDB$FIELD_NAME AS TYPECOL, " +
      ClauseColumn("P.RDB$DEFAULT_SOURCE", "DEFSRC") + ", " + ClauseColumn("P.RDB$DESCRIPTION", "DESCR") +
      " FROM RDB$PROCEDURE_PARAMETERS P WHERE 1 = 1" + NotInPackage(script, "P.") +
      " ORDER BY P.RDB$PROCEDURE_NAME, P.RDB$PARAMETER_TYPE, P.RDB$PARAMETER_NUMBER");
  while (rows.Next()) {
    Parameters& own = parameters[rows.Name("PROC")];
    (rows.Int("OUTPUT") == 0 ? own.input : own.output).push_back(ReadParameter(rows));
  }
  return parameters;
}

// The arguments of the PSQL functions outside packages; the result (position
// 0) is the one output.
std::map<std::string, Parameters> ReadFunctionArguments(SchemaScript& script) {
  // The query names package and engine columns without asking whether the server has them, so this
  // may run only where HasPackages() is true; WriteProceduresAndTriggers checks that before it
  // calls WriteFunctions.
  std::map<std::string, Parameters> arguments;
  // Functions with a module or an engine name have no PSQL body and are kept out by the join's
  // conditions, as are packaged and system ones.
  SystemQuery rows = script.Query(
      "SELECT A.RDB$FUNCTION_NAME AS FUNC, A.RDB$ARGUMENT_POSITION AS POS, A.RDB$ARGUMENT_NAME AS NAME, "
      "A.RDB$FIELD_SOURCE AS SRC, A.RDB$NULL_FLAG AS NOTNULL, A.RDB$COLLATION_ID AS COID, "
      "A.RDB$ARGUMENT_MECHANISM AS MECH, A.RDB$RELATION_NAME AS TYPEREL, A.RDB$FIELD_NAME AS TYPECOL, " +
      ClauseColumn("A.RDB$DEFAULT_SOURCE", "DEFSRC") + ", " + ClauseColumn("A.RDB$DESCRIPTION", "DESCR") +
      " FROM RDB$FUNCTION_ARGUMENTS A "
      "JOIN RDB$FUNCTIONS F ON F.RDB$FUNCTION_NAME = A.RDB$FUNCTION_NAME AND F.RDB$PACKAGE_NAME IS NULL "
      "WHERE A.RDB$PACKAGE_NAME IS NULL AND F.RDB$MODULE_NAME IS NULL AND F.RDB$ENGINE_NAME IS NULL "
      "AND COALESCE(F.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY A.RDB$FUNCTION_NAME, A.RDB$ARGUMENT_POSITION");
  while (rows.Next()) {
    Parameters& own = arguments[rows.Name("FUNC")];
    (rows.Int("POS") == 0 ? own.output : own.input).push_back(ReadParameter(rows));
  }
  return arguments;
}

// The type, NOT NULL and collation of a parameter.
std::string ParameterType(const SchemaScript& script, const Parameter& parameter) {
  std::string text;
  // The column form is complete in itself and returns before the source is looked at. That source
  // may be a user domain, and naming it would lose the tie to the column.
  if (!parameter.type_of_column.empty()) {
    text = "TYPE OF COLUMN " + script.Quote(parameter.type_of_relation) + '.' + script.Quote(parameter.type_of_column);
    return parameter.not_null ? text + " NOT NULL" : text;
  }
  const StoredField* field = script.Field(parameter.source);
  const bool domain = SchemaScript::IsUserDomain(parameter.source);
  if (domain) {
    // A domain is written by name and brings its own collation, so the CollateClause below is
    // skipped for it.
    text += (parameter.type_of ? "TYPE OF " : "") + script.Quote(parameter.source);
  } else if (field != nullptr) {
    text += script.TypeOf(field->type);
  }
  // NOT NULL has to stand before COLLATE in a parameter's declaration, unlike the order in which
  // the fields were read.
  if (parameter.not_null) text += " NOT NULL";
  if (field != nullptr && !domain) text += CollateClause(field->type, parameter.collation, script.Charsets());
  return text;
}

// Used for inputs and for the outputs after RETURNS. Two parameters A and B give "(", then A and B
// on lines of their own with a comma between them, then ")".
std::string ParameterList(const SchemaScript& script, const std::vector<Parameter>& list) {
  std::string text;
  for (const Parameter& parameter : list) {
    // Text that is still empty marks the first parameter, which opens the parenthesis; later ones
    // put a comma first.
    text += text.empty() ? "(\n  " : ",\n  ";
    text += script.Quote(parameter.name) + ' ' + ParameterType(script, parameter);
    // The stored default already begins with its "=", as in "= 0", so it only needs a space before
    // it.
    if (!parameter.default_source.empty()) text += ' ' + ClosedSourceText(parameter.default_source);
  }
  // An empty list gives no parentheses at all rather than "()".
  return text.empty() ? text : text + ')';
}

// A procedure's parameters or a PSQL function's arguments, named alike.
void DescribeParameters(SchemaScript& script, const std::string& routine, const std::vector<Parameter>& list) {
  for (const Parameter& parameter : list) {
    if (!parameter.has_description) continue;
    script.Statement("COMMENT ON PARAMETER " + script.Quote(routine) + '.' + script.Quote(parameter.name) +
                     " IS " + SchemaScript::Literal(parameter.description));
  }
}

// Declares the PSQL functions outside packages in order of their ids. Arguments are read
// beforehand in one query and matched by name.
void WriteFunctions(SchemaScript& script) {
  const std::map<std::string, Parameters> arguments = ReadFunctionArguments(script);
  SystemQuery rows = script.Query(
      "SELECT F.RDB$FUNCTION_NAME AS NAME, F.RDB$DETERMINISTIC_FLAG AS DET, " +
      SourceColumn("F.RDB$FUNCTION_SOURCE", "SRC") + ", " + ClauseColumn("F.RDB$DESCRIPTION", "DESCR") +
      " FROM RDB$FUNCTIONS F WHERE COALESCE(F.RDB$SYSTEM_FLAG, 0) = 0 "
      "AND F.RDB$MODULE_NAME IS NULL AND F.RDB$ENGINE_NAME IS NULL AND F.RDB$PACKAGE_NAME IS NULL "
      "ORDER BY F.RDB$FUNCTION_ID");
  while (rows.Next()) {
    const std::string name = rows.Name("NAME");
    const auto found = arguments.find(name);
    // Without a row for position 0 there is no type to put after RETURNS, so the function is
    // passed over. The check also guarantees that front() below has an element.
    if (found == arguments.end() || found->second.output.empty()) continue;
    const Parameters& own = found->second;
    std::string text = "CREATE FUNCTION " + script.Quote(name) + ' ' + ParameterList(script, own.input);
    text += "\nRETURNS " + ParameterType(script, own.output.front());
    if (!rows.IsNull("DET") && rows.Int("DET") != 0) text += " DETERMINISTIC";
    // A function whose source is not stored is still declared, with an empty body, so that later
    // routines which call it can find the name.
    text += "\nAS\n" + (rows.IsNull("SRC") ? std::string("BEGIN\nEND") : rows.Text("SRC"));
    script.Statement(text);
    script.Describe(rows, "FUNCTION " + script.Quote(name));
    DescribeParameters(script, name, own.input);
  }
}

// Writes each package's header, its body if it has one, and its description, in order of name.
void WritePackages(SchemaScript& script) {
  SystemQuery rows = script.Query(
      "SELECT P.RDB$PACKAGE_NAME AS NAME, " + SourceColumn("P.RDB$PACKAGE_HEADER_SOURCE", "HEAD") + ", " +
      SourceColumn("P.RDB$PACKAGE_BODY_SOURCE", "BODY") + ", " + ClauseColumn("P.RDB$DESCRIPTION", "DESCR") +
      ", P.RDB$VALID_BODY_FLAG AS VALID FROM RDB$PACKAGES P WHERE COALESCE(P.RDB$SYSTEM_FLAG, 0) = 0 "
      "ORDER BY P.RDB$PACKAGE_NAME");
  while (rows.Next()) {
    // Already quoted here, so the statements below use it as it stands; quoting it again would
    // change the name.
    const std::string name = script.Quote(rows.Name("NAME"));
    // A body the header changed under since is kept, invalid, and never
    // runs: the script leaves one of its own the same way.
    if (!rows.IsNull("BODY") && !rows.IsNull("VALID") && rows.Int("VALID") == 0) {
      // Only the header's text is handed over, so the stored body does not reach the script in
      // this case. The statements must be written in the order returned.
      for (const std::string& text : InvalidBodyPackageDDL(name, rows.Text("HEAD"))) script.Statement(text);
    } else {
      // The header goes first because a body can only be created for a package that exists.
      script.Statement("CREATE PACKAGE " + name + " AS\n" + rows.Text("HEAD"));
      if (!rows.IsNull("BODY")) script.Statement("CREATE PACKAGE BODY " + name + " AS\n" + rows.Text("BODY"));
    }
    script.Describe(rows, "PACKAGE " + name);
  }
}

// The events of a database trigger, by the low bits of its type.
std::string DatabaseEvent(std::int64_t type) {
  // The mask drops the flag that marks a database trigger: type 8195 is 0x2000 + 3, which leaves
  // 3, TRANSACTION COMMIT. Values from 4 up share the last case.
  switch (type & 7) {
    case 0: return "CONNECT";
    case 1: return "DISCONNECT";
    case 2: return "TRANSACTION START";
    case 3: return "TRANSACTION COMMIT";
    default: return "TRANSACTION ROLLBACK";
  }
}

// Flag bits within RDB$TRIGGER_TYPE. When neither is set, the value describes a table trigger's
// events.
constexpr std::int64_t kDatabaseTrigger = 0x2000;
constexpr std::int64_t kDdlTrigger = 0x4000;

void WriteTriggers(SchemaScript& script) {
  // The server implements CHECK constraints with triggers of its own. The NOT EXISTS test leaves
  // them out, since declaring the constraint creates them again and they would otherwise exist
  // twice.
  SystemQuery rows = script.Query(
      "SELECT T.RDB$TRIGGER_NAME AS NAME, T.RDB$RELATION_NAME AS REL, T.RDB$TRIGGER_SEQUENCE AS POS, "
      "T.RDB$TRIGGER_TYPE AS TTYPE, T.RDB$TRIGGER_INACTIVE AS INACTIVE, " +
      SourceColumn("T.RDB$TRIGGER_SOURCE", "SRC") + ", " + ClauseColumn("T.RDB$DESCRIPTION", "DESCR") +
      " FROM RDB$TRIGGERS T WHERE COALESCE(T.RDB$SYSTEM_FLAG, 0) = 0 "
      "AND NOT EXISTS (SELECT 1 FROM RDB$CHECK_CONSTRAINTS CC WHERE CC.RDB$TRIGGER_NAME = T.RDB$TRIGGER_NAME) "
      "ORDER BY T.RDB$RELATION_NAME, T.RDB$TRIGGER_TYPE, T.RDB$TRIGGER_SEQUENCE, T.RDB$TRIGGER_NAME");
  while (rows.Next()) {
    const std::string name = rows.Name("NAME");
    const std::int64_t type = rows.Int("TTYPE");
    // Tested before any text is built: the remark takes the place of both the declaration and its
    // description.
    if ((type & kDdlTrigger) != 0) {
      script.Remark("Trigger " + name + " fires on schema changes, which this script does not declare");
      continue;
    }
    std::string text = "CREATE TRIGGER " + script.Quote(name);
    // A database trigger belongs to no relation, so it has no FOR clause.
    if (!rows.IsNull("REL")) text += " FOR " + script.Quote(rows.Name("REL"));
    text += rows.Int("INACTIVE") != 0 ? "\nINACTIVE " : "\nACTIVE ";
    text += (type & kDatabaseTrigger) != 0 ? "ON " + DatabaseEvent(type) : TriggerEventText(static_cast<int>(type));
    // A missing position is written as 0. The line is closed here because the trigger's source
    // follows on a line of its own.
    text += " POSITION " + std::to_string(rows.IsNull("POS") ? 0 : rows.Int("POS")) + '\n';
    // A trigger's stored source includes its leading AS, so the substitute does too; for
    // procedures and functions the AS is written by the caller.
    text += rows.IsNull("SRC") ? "AS\nBEGIN\nEND" : rows.Text("SRC");
    script.Statement(text);
    script.Describe(rows, "TRIGGER " + script.Quote(name));
  }
}

}  // namespace

// Declares each external function from its row in RDB$FUNCTIONS and its arguments, which are read
// first for all functions and then matched by name.
void WriteExternalFunctions(SchemaScript& script) {
  const auto arguments = ReadArguments(script);
  SystemQuery rows = script.Query(
      "SELECT F.RDB$FUNCTION_NAME AS NAME, F.RDB$MODULE_NAME AS MODULE, F.RDB$ENTRYPOINT AS ENTRY, "
      "F.RDB$RETURN_ARGUMENT AS RETARG, " + ClauseColumn("F.RDB$DESCRIPTION", "DESCR") + " FROM RDB$FUNCTIONS F "
      "WHERE COALESCE(F.RDB$SYSTEM_FLAG, 0) = 0 AND F.RDB$MODULE_NAME IS NOT NULL" +
      NotInPackage(script, "F.") + " ORDER BY F.RDB$FUNCTION_NAME");
  while (rows.Next()) {
    const std::string name = rows.Name("NAME");
    const auto own = arguments.find(name);
    // With no argument rows there is neither a parameter nor a result to declare.
    if (own == arguments.end()) continue;
    // 0 means the result has a row of its own at position 0; another number is the position of the
    // parameter through which the result comes back.
    const std::int64_t result = rows.IsNull("RETARG") ? 0 : rows.Int("RETARG");
    std::string text = "DECLARE EXTERNAL FUNCTION " + script.Quote(name);
    bool first = true;
    // With result 0 and rows 0, 1 and 2, the loop writes 1 and 2, and the type of row 0 follows
    // RETURNS. With result 2 and rows 1 and 2, both are written and the end is "RETURNS PARAMETER
    // 2".
    for (const auto& [position, argument] : own->second) {
      if (position == 0 && result == 0) continue;  // the result, declared after RETURNS
      text += first ? "\n  " : ",\n  ";
      text += script.TypeOf(argument.type) + MechanismClause(argument.mechanism, false);
      // A flag is needed because the loop may skip position 0, so the first argument written is
      // not always the first in the map.
      first = false;
    }
    text += "\n  RETURNS ";
    const auto returned = own->second.find(result);
    if (result != 0) {
      text += "PARAMETER " + std::to_string(result);
    } else if (returned != own->second.end()) {
      // Passing true allows FREE_IT, which belongs to a result only.
      text += script.TypeOf(returned->second.type) + MechanismClause(returned->second.mechanism, true);
    }
    text += "\n  ENTRY_POINT " + SchemaScript::Literal(rows.Name("ENTRY")) + " MODULE_NAME " +
            SchemaScript::Literal(rows.Name("MODULE"));
    script.Statement(text);
    script.Describe(rows, "EXTERNAL FUNCTION " + script.Quote(name));
  }
}

// Writes all routines between one pair of terminator changes: functions, procedures, packages,
// then triggers.
void WriteProceduresAndTriggers(SchemaScript& script) {
  const std::map<std::string, Parameters> parameters = ReadParameters(script);
  // Shared empty lists for procedures without parameters, so that `own` can be a reference either
  // way.
  static const Parameters kNone;
  SystemQuery rows = script.Query(
      "SELECT P.RDB$PROCEDURE_NAME AS NAME, " + SourceColumn("P.RDB$PROCEDURE_SOURCE", "SRC") + ", " +
      ClauseColumn("P.RDB$DESCRIPTION", "DESCR") + " FROM RDB$PROCEDURES P WHERE COALESCE(P.RDB$SYSTEM_FLAG, 0) = 0" +
      NotInPackage(script, "P.") +
      " ORDER BY P.RDB$PROCEDURE_ID");
  // Routine bodies contain semicolons, so from here to EndRoutines the statements end in "^", the
  // COMMENT statements among them.
  script.BeginRoutines();
  // PSQL functions came to Firebird together with packages, so one test answers for both.
  if (script.HasPackages()) WriteFunctions(script);
  while (rows.Next()) {
    const std::string name = rows.Name("NAME");
    const auto found = parameters.find(name);
    const Parameters& own = found == parameters.end() ? kNone : found->second;
    std::string text = "CREATE PROCEDURE " + script.Quote(name) + ' ' + ParameterList(script, own.input);
    // A procedure that returns nothing must have no RETURNS at all, as the list would be empty.
    if (!own.output.empty()) text += "\nRETURNS " + ParameterList(script, own.output);
    // A procedure whose source was taken out of the database keeps running
    // its compiled form; the script can only declare an empty body.
    text += "\nAS\n" + (rows.IsNull("SRC") ? std::string("BEGIN\n  EXIT;\nEND") : rows.Text("SRC"));
    script.Statement(text);
    script.Describe(rows, "PROCEDURE " + script.Quote(name));
    DescribeParameters(script, name, own.input);
    DescribeParameters(script, name, own.output);
  }
  if (script.HasPackages()) WritePackages(script);
  WriteTriggers(script);
  // Puts ";" back for the roles and grants that ReadDatabaseSchema writes next.
  script.EndRoutines();
}

}  // namespace vantrel::sqlengine
