#pragma once

#include <cstdint>

namespace vantrel::sqlengine {

// What a statement is, as the one-byte `Kind` of TStatement. The number decides
// how a run treats it; 11 is unused.
enum TStatementKind : std::uint8_t {
  skConnect = 0,
  skReconnect = 1,
  skCreateDatabase = 2,
  skSetOption = 3,  // SET AUTODDL and every SET the parser does not know
  skBlobFile = 4,
  skCommit = 5,
  skDDL = 6,
  skComment = 7,
  skProcedureBody = 8,
  skTriggerBody = 9,  // also a view's query
  skSetNames = 10,
  skSQLDialect = 12,
  skDescription = 13,
  skSelect = 14,
  skInsert = 15,
  skUpdate = 16,
  skDelete = 17,
  // The script's own transaction control, for a run that follows it (the
  // script tool, as isql-fb does); a parse for the update run makes none.
  skRollback = 18,
  skSavepoint = 19,  // SAVEPOINT, RELEASE SAVEPOINT, ROLLBACK TO SAVEPOINT
  skSetTransaction = 20,
};

// The kind of database object a statement touches, as `ObjType`.
enum TStatementObjType : std::uint8_t {
  otNone = 0,
  otTable = 1,
  otProcedure = 2,
  otTrigger = 3,
  otUDF = 4,
  otException = 5,
  otIndex = 6,
  otDomain = 7,
  otView = 8,
  otGenerator = 9,
  otField = 11,  // a column of a table or view
  otParameter = 12,
  otDatabase = 13,
  otConstraint = 14,  // dropped by name
  otPrimaryKey = 15,
  otForeignKey = 16,
  otUnique = 17,
  otCheck = 18,
  otRole = 21,
  otGrant = 22,
  otRule = 23,
  otDefault = 24,
  otPackage = 25,
};

// What a statement does to its object, as `Operation`.
enum TStatementOperation : std::uint8_t {
  opNone = 0,
  opCreate = 1,
  opAlter = 2,
  opDrop = 3,
  opEmptyBody = 4,
  opRestoreBody = 5,
  opCreateEmpty = 6,
  opEmptyBeforeDrop = 7,
  opSetOption = 8,  // SET statements, CONNECT, CREATE DATABASE
  opCommit = 9,
  opComment = 10,
  opDescription = 11,
  opInsert = 12,
  opUpdate = 13,
  opDelete = 14,
};

}  // namespace vantrel::sqlengine
