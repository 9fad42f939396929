#pragma once

#include <array>
#include <string>

#include "sqlengine/options/options_base.h"

// Settings of the database kinds other than Firebird. The engine's shared code
// carries them along (they are copied with the rest and reset with a cleared
// script), but no adapter for these kinds exists, so nothing here acts on them.
namespace vantrel::sqlengine {

// What the other kinds record of the database they are attached to.
class TServerDatabaseInfo : public TOptionsBase<TServerDatabaseInfo> {
 public:
  std::string ServerVersion;
  std::string ServerVersionNote;

  void Reset() { *this = TServerDatabaseInfo(); }

  bool operator==(const TServerDatabaseInfo&) const = default;
};

// MSSQL ---------------------------------------------------------------------

enum TMSSQLServerVersionType { st_MSSQL2000, st_MSSQL2005 };

class TMSSQLCompareOptions : public TOptionsBase<TMSSQLCompareOptions> {
 public:
  bool IgnoreFileGroup = false;
  bool IgnoreSysName = true;
  bool CaseSensitiveIdentifiers = false;
  bool UpdateColumnPosition = false;

  bool operator==(const TMSSQLCompareOptions&) const = default;
};

class TMSSQLServerOptions : public TOptionsBase<TMSSQLServerOptions> {
 public:
  TMSSQLServerVersionType SQLServerVersion = st_MSSQL2000;
  std::string Collation;
  std::string DBCharSet;
  TMSSQLCompareOptions MSSQLCompareOptions;
  TServerDatabaseInfo DatabaseInfo;

  // Everything but the server version back to its default.
  void Reset();

  bool operator==(const TMSSQLServerOptions&) const = default;
};

// MySQL ---------------------------------------------------------------------

enum TMySQLServerVersionType { st_MySQL_3x, st_MySQL_4x, st_MySQL_5x };

class TMySQLCompareOptions : public TOptionsBase<TMySQLCompareOptions> {
 public:
  bool CaseSensitiveIdentifiers = true;

  bool operator==(const TMySQLCompareOptions&) const = default;
};

class TMySQLServerOptions : public TOptionsBase<TMySQLServerOptions> {
 public:
  TMySQLServerVersionType SQLServerVersion = st_MySQL_5x;
  std::string CharSet;
  std::string Names;
  TMySQLCompareOptions MySQLCompareOptions;

  void Reset();

  bool operator==(const TMySQLServerOptions&) const = default;
};

// ASA -----------------------------------------------------------------------

enum TASAServerVersionType { st_ASA5, st_ASA6, st_ASA7, st_ASA8, st_ASA9 };

class TASACompareOptions : public TOptionsBase<TASACompareOptions> {
 public:
  bool CaseSensitiveIdentifiers = false;

  bool operator==(const TASACompareOptions&) const = default;
};

class TASAServerOptions : public TOptionsBase<TASAServerOptions> {
 public:
  TASAServerVersionType SQLServerVersion = st_ASA9;
  TASACompareOptions ASACompareOptions;
  TServerDatabaseInfo DatabaseInfo;

  void Reset();

  bool operator==(const TASAServerOptions&) const = default;
};

// ASE -----------------------------------------------------------------------

enum TASEServerVersionType { st_ASE12 };

class TASECompareOptions : public TOptionsBase<TASECompareOptions> {
 public:
  bool IgnoreFileGroup = false;
  bool IgnoreSysName = true;
  bool CaseSensitiveIdentifiers = false;
  bool CompareDBOptions = true;

  bool operator==(const TASECompareOptions&) const = default;
};

// The database options of an ASE database, in the order of `DBOptions`.
inline constexpr std::array<const char*, 15> kASEDatabaseOptionNames = {
    "abort tran on log full",
    "allow nulls by default",
    "async log service",
    "auto identity",
    "dbo use only",
    "ddl in tran",
    "delayed commit",
    "identity in nonunique index",
    "no chkpt on recovery",
    "no free space acctg",
    "read only",
    "select into/bulkcopy/pllsort",
    "single user",
    "trunc log on chkpt",
    "unique auto_identity index",
};

class TASEServerOptions : public TOptionsBase<TASEServerOptions> {
 public:
  TASEServerVersionType SQLServerVersion = st_ASE12;
  TASECompareOptions ASECompareOptions;
  TServerDatabaseInfo DatabaseInfo;
  std::array<bool, kASEDatabaseOptionNames.size()> DBOptions{};

  void Reset();

  bool operator==(const TASEServerOptions&) const = default;
};

// Oracle, PostgreSQL, DB2 ---------------------------------------------------
// These hold only the server version, which a reset keeps; they need no Reset.

enum TOracleServerVersionType { st_Oracle_7x, st_Oracle_8x, st_Oracle_9x, st_Oracle_10x };

class TOracleServerOptions : public TOptionsBase<TOracleServerOptions> {
 public:
  TOracleServerVersionType SQLServerVersion = st_Oracle_10x;

  bool operator==(const TOracleServerOptions&) const = default;
};

enum TPGSQLServerVersionType { st_PostgreSQL_7x, st_PostgreSQL_8x };

class TPGSQLServerOptions : public TOptionsBase<TPGSQLServerOptions> {
 public:
  TPGSQLServerVersionType SQLServerVersion = st_PostgreSQL_8x;

  bool operator==(const TPGSQLServerOptions&) const = default;
};

enum TDB2ServerVersionType { st_DB2_8x };

class TDB2ServerOptions : public TOptionsBase<TDB2ServerOptions> {
 public:
  TDB2ServerVersionType SQLServerVersion = st_DB2_8x;

  bool operator==(const TDB2ServerOptions&) const = default;
};

}  // namespace vantrel::sqlengine
