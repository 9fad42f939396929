/*
 * Checks how the server option objects store, compare, copy and reset their values, mainly for
 * InterBase and Firebird and at the end for MSSQL, ASE and MySQL. One helper builds options
 * changed from their defaults, and both the copy test and the reset test start from it.
 * Whole-object equality does much of the work, so a field that a copy or reset mishandles shows up
 * without being named. Reset is the subtle part: some values survive it and the others return to
 * their defaults.
 */
#include "sqlengine/options/ib_server_options.h"

#include <gtest/gtest.h>

#include <string>

#include "sqlengine/options/other_server_options.h"

namespace vantrel::sqlengine {
namespace {

// Every value away from its default, so a copy that forgets a field shows.
TIBServerOptions NonDefaultServerOptions() {
  TIBServerOptions options;
  options.SQLServerVersion = st_FireBird_2x;
  options.SQLDialect = 1;
  // Goes through the setter, which stores "UTF8"; the copy test later expects that spelling.
  options.SetDBCharSet("utf8");
  // A reference, not a copy: the writes below land in the options that are returned.
  TIBCompareOptions& compare = options.IBCompareOptions;
  compare.DbCharsetCompare = true;
  compare.FldCharsetCompare = true;
  compare.UpdateDescriptionMode = udComment;
  compare.ModifySystemTables = true;
  compare.GenerateCOMMIT = true;
  compare.UseRECONNECT = false;
  compare.AllowDataTypeConversion = true;
  compare.UpdateFieldPosition = false;
  compare.ExtractOnlyComparedObjects = false;
  compare.IgnoreIBEObjects = false;
  TIBDatabaseOptions& facts = options.DatabaseInfo;
  facts.ServerVersion = "LI-V3.0.11.33703 Firebird 3.0";
  facts.ServerVersionNote = "note";
  facts.ODSMajorVersion = 12;
  facts.ODSMinorVersion = 0;
  facts.PageSize = 8192;
  facts.ForcedWrites = 1;
  facts.SweepInterval = 20000;
  facts.ReadOnly = 1;
  facts.NumBuffers = 2048;
  facts.ImplementationCode = 60;
  facts.ImplementationClass = 1;
  // Separate from the dialect of 1 set on the options themselves; the different values would
  // reveal a copy that mixes the two up.
  facts.SQLDialect = 3;
  return options;
}

// Only letter case changes on the way in. An empty name stays empty and is not turned into NONE.
TEST(IBServerOptions, CharacterSetIsStoredUpperCasedAndTheRestUnchanged) {
  const struct {
    const char* given;
    const char* stored;
  } cases[] = {{"win1251", "WIN1251"}, {"Utf8", "UTF8"}, {"NONE", "NONE"}, {"", ""}};
  for (const auto& c : cases) {
    TIBServerOptions options;
    options.SetDBCharSet(c.given);
    EXPECT_EQ(options.DBCharSet(), c.stored) << c.given;
  }
  // A dialect outside 1..3 from a script is kept as written, not clamped.
  TIBServerOptions options;
  options.SQLDialect = 5;
  EXPECT_EQ(options.SQLDialect, 5);
}

TEST(IBServerOptions, StartsWithTheDefaultsTheEngineReliesOn) {
  const TIBServerOptions options;
  EXPECT_EQ(options.SQLServerVersion, st_FireBird_15);
  EXPECT_EQ(options.SQLDialect, 3);
  EXPECT_EQ(options.DBCharSet(), "");
  EXPECT_TRUE(options.IBCompareOptions.UseRECONNECT);
  EXPECT_TRUE(options.IBCompareOptions.IgnoreIBEObjects);
  EXPECT_FALSE(options.IBCompareOptions.GenerateCOMMIT);
  EXPECT_FALSE(options.IBCompareOptions.FldCharsetCompare);
  EXPECT_EQ(options.IBCompareOptions.UpdateDescriptionMode, udSysTables);
  EXPECT_EQ(options.DatabaseInfo, TIBDatabaseOptions());
  // The numeric order is what "below Firebird 2" tests compare.
  EXPECT_LT(st_FireBird_15, st_FireBird_2x);
  EXPECT_LT(st_InterBase_7x, st_FireBird_2x);
  // Pins the number itself, not just its place in the order, so inserting an enumerator before it
  // fails here.
  EXPECT_EQ(st_InterBase_75, 8);
}

TEST(IBServerOptions, AssignCopiesEverythingIntoTheOwnedObjects) {
  const TIBServerOptions parser_options = NonDefaultServerOptions();
  TIBSQLExecOptions executor_options;
  // The addresses are noted before Assign so the checks below can show that values are copied into
  // the existing nested objects. Code holding a pointer to them then sees the new settings.
  const TIBCompareOptions* owned_compare = &executor_options.IBCompareOptions;
  const TIBDatabaseOptions* owned_facts = &executor_options.DatabaseInfo;

  executor_options.Assign(parser_options);

  // The cast limits the comparison to the base part that both types share; being a reference cast,
  // it makes no sliced copy.
  EXPECT_EQ(static_cast<const TIBServerOptions&>(executor_options), parser_options);
  EXPECT_EQ(&executor_options.IBCompareOptions, owned_compare);
  EXPECT_EQ(&executor_options.DatabaseInfo, owned_facts);

  // A copy, not a share: changing one side later leaves the other alone.
  TIBEngineOptions connection_options;
  // Copies the other way, into a sibling type. The executor is then changed to false and WIN1251,
  // while the connection must keep true and UTF8.
  executor_options.AssignTo(connection_options);
  executor_options.IBCompareOptions.GenerateCOMMIT = false;
  executor_options.SetDBCharSet("win1251");
  EXPECT_TRUE(connection_options.IBCompareOptions.GenerateCOMMIT);
  EXPECT_EQ(connection_options.DBCharSet(), "UTF8");
}

TEST(IBServerOptions, NestedSettingsAreSetByCopyingValues) {
  TIBSQLExecOptions executor_options;
  TIBCompareOptions& owned = executor_options.IBCompareOptions;
  TIBCompareOptions given;
  given.ModifySystemTables = true;
  executor_options.IBCompareOptions.Assign(given);
  // Changing the source after the copy must not reach the owned settings, which keep the true they
  // were given.
  given.ModifySystemTables = false;
  EXPECT_TRUE(owned.ModifySystemTables);
}

// Starting from non-default values makes both outcomes visible: a dialect of 1 must return to 3,
// while the chosen server version must stay.
TEST(IBServerOptions, ResetKeepsTheOwnersChoicesAndClearsTheScriptsOnes) {
  TIBServerOptions options = NonDefaultServerOptions();
  ResetIBServerOptions(options);

  EXPECT_EQ(options.SQLServerVersion, st_FireBird_2x) << "the owner's version stays";
  EXPECT_EQ(options.SQLDialect, 3);
  EXPECT_EQ(options.DBCharSet(), "");
  EXPECT_EQ(options.DatabaseInfo, TIBDatabaseOptions());

  const TIBCompareOptions& compare = options.IBCompareOptions;
  // The values are copied into this table as it is built, so the reset has to run before it. An
  // expected true has two meanings: the first three switches were true and are kept, whereas
  // UseRECONNECT was false and returns to its default.
  const struct {
    const char* name;
    bool value;
    bool expected;
  } switches[] = {
      {"ModifySystemTables", compare.ModifySystemTables, true},
      {"GenerateCOMMIT", compare.GenerateCOMMIT, true},
      {"AllowDataTypeConversion", compare.AllowDataTypeConversion, true},
      {"UseRECONNECT", compare.UseRECONNECT, true},
      {"DbCharsetCompare", compare.DbCharsetCompare, false},
      {"FldCharsetCompare", compare.FldCharsetCompare, false},
      {"UpdateFieldPosition", compare.UpdateFieldPosition, true},
      {"ExtractOnlyComparedObjects", compare.ExtractOnlyComparedObjects, true},
      {"IgnoreIBEObjects", compare.IgnoreIBEObjects, true},
  };
  for (const auto& s : switches) EXPECT_EQ(s.value, s.expected) << s.name;
  EXPECT_EQ(compare.UpdateDescriptionMode, udSysTables);

  // And the kept switches keep false as well as true.
  TIBServerOptions defaults;
  // A reset that simply forced the kept switches to true would pass the table above but fail here.
  // Resetting untouched options must change nothing at all.
  ResetIBServerOptions(defaults);
  EXPECT_FALSE(defaults.IBCompareOptions.ModifySystemTables);
  EXPECT_EQ(defaults, TIBServerOptions());
}

// No statement is produced for an empty name or for NONE in either case. NONE2 shows that the
// whole name is compared, not just its beginning.
TEST(IBServerOptions, SetNamesTextNeedsARealCharacterSet) {
  const struct {
    const char* charset;
    const char* text;
  } cases[] = {
      {"", ""},
      {"NONE", ""},
      {"none", ""},  // upper-cased on the way in, so still no character set
      {"win1251", "SET NAMES WIN1251"},
      {"NONE2", "SET NAMES NONE2"},
  };
  for (const auto& c : cases) {
    TIBServerOptions options;
    options.SetDBCharSet(c.charset);
    EXPECT_EQ(GetSetNamesText(options), c.text) << c.charset;
  }
}

TEST(OtherServerOptions, ResetKeepsTheServerVersionOnly) {
  TMSSQLServerOptions mssql;
  mssql.SQLServerVersion = st_MSSQL2005;
  mssql.Collation = "Cyrillic_General_CI_AS";
  mssql.MSSQLCompareOptions.IgnoreSysName = false;
  mssql.DatabaseInfo.ServerVersion = "9.00";
  mssql.Reset();
  // Defaults plus the kept version give the full expected state, so the equality also covers the
  // collation, the compare switch and the database facts.
  TMSSQLServerOptions expected_mssql;
  expected_mssql.SQLServerVersion = st_MSSQL2005;
  EXPECT_EQ(mssql, expected_mssql);

  // No version is set here, so after the reset nothing may differ from a fresh object, the changed
  // DBOptions entry included.
  TASEServerOptions ase;
  ase.DBOptions[3] = true;
  ase.ASECompareOptions.CompareDBOptions = false;
  ase.Reset();
  EXPECT_EQ(ase, TASEServerOptions());

  TMySQLServerOptions mysql;
  mysql.SQLServerVersion = st_MySQL_4x;
  mysql.Names = "cp1251";
  TMySQLServerOptions copy;
  copy.Assign(mysql);
  EXPECT_EQ(copy, mysql);
  // Resetting the copy shows that the version which arrived through Assign is kept like one set
  // directly, while Names is emptied.
  copy.Reset();
  EXPECT_EQ(copy.SQLServerVersion, st_MySQL_4x);
  EXPECT_EQ(copy.Names, "");
}

}  // namespace
}  // namespace vantrel::sqlengine
