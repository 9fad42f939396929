#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/firebird/database.h"
#include "sqlengine/model/ctr_data.h"

namespace vantrel::sqlengine {

class TObjs;

// A primary key, unique key, foreign key or check that was created without a
// name of its own, with the name the server gave it (INTEG_n).
struct ServerNamedConstraint {
  std::string table;
  TConstraintType type = TConstraintType::PrimaryKey;
  std::string columns;    // "A,B": the key's columns; empty for a check
  std::string name;
};

// What a database's system tables say of its schema.
struct DatabaseSchema {
  // The creation script of every object the engine models, as the scripts
  // that made them would declare them, its texts in `charset`. Its SET NAMES
  // names the database's default character set, as the model reads it.
  // What the engine does not model is named in comments.
  std::string script;
  std::string charset;
  std::string default_charset;
  std::vector<ServerNamedConstraint> unnamed_constraints;
};

// Reads the schema of an attached Firebird (2.5 or later) database in one
// read-only transaction: collations, external functions, domains, tables with
// their columns, constraints and indices, exceptions, generators (their start
// and increment, without their values), views, PSQL functions, procedures,
// packages, triggers, roles, grants and every description.
// The script is at most the size of a script file the engine reads. Its texts
// are written in `charset`, the database's default character set when empty;
// the attachment must be in UTF8, in which the texts are read.
// Throws FbError, or VantrelError naming an object that holds a text that
// `charset` cannot hold.
DatabaseSchema ReadDatabaseSchema(fb::Database& database, const std::string& charset);

// Gives the constraints of `objs` (parsed from `schema.script`) that have no
// name of their own the names the server gave them, so that dropping one
// names the constraint the database really has.
void NameUnnamedConstraints(const DatabaseSchema& schema, TObjs& objs);

}  // namespace vantrel::sqlengine
