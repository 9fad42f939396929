#pragma once

#include <cstdint>

namespace vantrel::sqlengine {

// What a statement is, as the one-byte `Kind` of TStatement. The number decides
// how a run treats it; 11 is unused.
enum class TStatementKind : std::uint8_t {
  Connect = 0,
  Reconnect = 1,
  CreateDatabase = 2,
  SetOption = 3,  // SET AUTODDL and every SET the parser does not know
  BlobFile = 4,
  Commit = 5,
  DDL = 6,
  Comment = 7,
  ProcedureBody = 8,
  TriggerBody = 9,  // also a view's query
  SetNames = 10,
  SQLDialect = 12,
  Description = 13,
  Select = 14,
  Insert = 15,
  Update = 16,
  Delete = 17,
  // The script's own transaction control, for a run that follows it (the
  // script tool, as isql-fb does); a parse for the update run makes none.
  Rollback = 18,
  Savepoint = 19,  // SAVEPOINT, RELEASE SAVEPOINT, ROLLBACK TO SAVEPOINT
  SetTransaction = 20,
};

// The name of a SetOption statement for SET AUTODDL (or SET AUTO) ON and OFF.
inline constexpr const char* kAutoDDLOn = "AUTODDL ON";
inline constexpr const char* kAutoDDLOff = "AUTODDL OFF";

// The kind of database object a statement touches, as `ObjType`.
enum class TStatementObjType : std::uint8_t {
  None = 0,
  Table = 1,
  Procedure = 2,
  Trigger = 3,
  UDF = 4,
  Exception = 5,
  Index = 6,
  Domain = 7,
  View = 8,
  Generator = 9,
  Field = 11,  // a column of a table or view
  Parameter = 12,
  Database = 13,
  Constraint = 14,  // dropped by name
  PrimaryKey = 15,
  ForeignKey = 16,
  Unique = 17,
  Check = 18,
  Role = 21,
  Grant = 22,
  Rule = 23,
  Default = 24,
  Package = 25,
};

// What a statement does to its object, as `Operation`.
enum class TStatementOperation : std::uint8_t {
  None = 0,
  Create = 1,
  Alter = 2,
  Drop = 3,
  EmptyBody = 4,
  RestoreBody = 5,
  CreateEmpty = 6,
  EmptyBeforeDrop = 7,
  SetOption = 8,  // SET statements, CONNECT, CREATE DATABASE
  Commit = 9,
  Comment = 10,
  Description = 11,
  Insert = 12,
  Update = 13,
  Delete = 14,
};

}  // namespace vantrel::sqlengine
