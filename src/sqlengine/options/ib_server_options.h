#pragma once

#include <string>
#include <string_view>

#include "sqlengine/options/options_base.h"

namespace vantrel::sqlengine {

// Firebird and InterBase server versions. The order matters: checks such as
// "below st_FireBird_2x" compare the numbers.
enum TIBSQLServerVersionType {
  st_InterBase_4x = 0,
  st_InterBase_5x = 1,
  st_InterBase_6x = 2,
  st_FireBird_1x = 3,
  st_Yaffil_1x = 4,
  st_FireBird_15 = 5,
  st_InterBase_7x = 6,
  st_FireBird_2x = 7,
  st_InterBase_75 = 8,
  // Numbered after the others so that the numbers already in use stay.
  st_FireBird_3x = 9,
};

// SQL dialect 1 to 3; stored as given, so a script's SET SQL DIALECT keeps its number.
using TIBSQLDialectType = int;

// How description statements are written: UPDATE of the system tables,
// DESCRIBE statements, or COMMENT ON statements.
enum TUpdateDescriptionType { udSysTables, udDescribe, udComment };

// Comparison and generation switches. Several are kept only so that they can be
// set and copied; the comments name the ones the engine consults.
class TIBCompareOptions : public TOptionsBase<TIBCompareOptions> {
 public:
  bool DbCharsetCompare = false;
  bool FldCharsetCompare = false;  // column texts carry CHARACTER SET and COLLATE
  TUpdateDescriptionType UpdateDescriptionMode = udSysTables;
  bool ModifySystemTables = false;
  bool GenerateCOMMIT = false;  // the script writer adds COMMIT WORK after DDL
  bool UseRECONNECT = true;     // a reconnect step is RECONNECT, else a CONNECT text
  bool AllowDataTypeConversion = false;
  bool UpdateFieldPosition = true;  // the comparison moves columns to the source's order
  bool ExtractOnlyComparedObjects = true;
  bool IgnoreIBEObjects = true;  // the parser drops "IBE$" tables, constraints, grants

  bool operator==(const TIBCompareOptions&) const = default;
};

// Facts of the attached database, filled by the Firebird adapter at each attach.
// All zero and empty while nothing is attached.
class TIBDatabaseOptions : public TOptionsBase<TIBDatabaseOptions> {
 public:
  std::string ServerVersion;
  std::string ServerVersionNote;
  int ODSMajorVersion = 0;
  int ODSMinorVersion = 0;
  int PageSize = 0;
  int ForcedWrites = 0;  // 0 or 1
  int SweepInterval = 0;
  int ReadOnly = 0;  // 0 or 1
  int NumBuffers = 0;
  int ImplementationCode = 0;
  int ImplementationClass = 0;
  int SQLDialect = 0;

  void Reset() { *this = TIBDatabaseOptions(); }

  bool operator==(const TIBDatabaseOptions&) const = default;
};

// Firebird settings: server version, dialect, character set, the compare
// switches and the facts of the connected database.
class TIBServerOptions : public TOptionsBase<TIBServerOptions> {
 public:
  TIBSQLServerVersionType SQLServerVersion = st_FireBird_15;
  TIBSQLDialectType SQLDialect = 3;
  TIBCompareOptions IBCompareOptions;
  TIBDatabaseOptions DatabaseInfo;

  // Character set names are kept upper-cased, so that the name a script or a
  // parameter line gives compares equal with the one the server reports.
  const std::string& DBCharSet() const { return FDBCharSet; }
  void SetDBCharSet(std::string_view value);

  bool operator==(const TIBServerOptions&) const = default;

 private:
  std::string FDBCharSet;
};

// The connection's and the executor's views of the same settings; they differ
// only in what the original component model published, so either can be
// assigned from the other.
class TIBEngineOptions : public TIBServerOptions {};
class TIBSQLExecOptions : public TIBServerOptions {};

// Back to the defaults a cleared script starts from: dialect 3, no character
// set, no database facts, compare switches reset. The server version stays: the
// owner sets it from the client library and a cleared script must not undo that.
void ResetIBServerOptions(TIBServerOptions& options);

// Resets the switches that describe a script. ModifySystemTables, GenerateCOMMIT
// and AllowDataTypeConversion are choices of the owner and keep their values.
void ResetCompareOptions(TIBCompareOptions& options);

// "SET NAMES " + the character set; empty when none is set or it is NONE.
std::string GetSetNamesText(const TIBServerOptions& options);

}  // namespace vantrel::sqlengine
