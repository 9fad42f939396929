#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/firebird/database.h"

namespace vantrel::sqlengine {

class TObjs;

// A primary key, unique key, foreign key or check that was created without a
// name of its own, with the name the server gave it (INTEG_n).
struct ServerNamedConstraint {
  std::string table;
  std::uint8_t type = 0;  // kPrimaryKey, kUniqueConstraint, kForeignKey, kCheckConstraint
  std::string columns;    // "A,B": the key's columns; empty for a check
  std::string name;
};

// What a database's system tables say of its schema.
struct DatabaseSchema {
  // The creation script of every object the engine models, as the scripts
  // that made them would declare them, in the connection's character set.
  // What the engine does not model is named in comments.
  std::string script;
  std::vector<ServerNamedConstraint> unnamed_constraints;
};

// Reads the schema of an attached Firebird (2.5 or later) database in one
// read-only transaction: external functions, domains, tables with their
// columns, constraints and indices, exceptions, generators (their start and
// increment, without their values), views, PSQL functions, procedures,
// packages, triggers, roles, grants and every description.
// The script is at most the size of a script file the engine reads.
// Throws FbError.
DatabaseSchema ReadDatabaseSchema(fb::Database& database);

// Gives the constraints of `objs` (parsed from `schema.script`) that have no
// name of their own the names the server gave them, so that dropping one
// names the constraint the database really has.
void NameUnnamedConstraints(const DatabaseSchema& schema, TObjs& objs);

}  // namespace vantrel::sqlengine
