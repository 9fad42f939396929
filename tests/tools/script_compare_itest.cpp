// The comparison script, run by the server's own tool on a database made by
// the old script, leaves the schema the new script makes, and keeps the data.
#include "script_generate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "script_tool_runner.h"

#include "common/platform/firebird_fixture.h"
#include "common/platform/isql_tool.h"
#include "common/support/scoped_environment.h"
#include "common/support/temp_folder.h"

namespace vantrel {
namespace {

using testing::WriteFileBytes;

// What `sql` selects into its column V, on a connection of its own.
std::vector<std::string> Query(const std::string& connection, const std::string& sql) {
  fb::Database database;
  testing::ConfigureDatabase(database, connection);
  database.Open();
  // The column is fetched by the name V, so a query must give its one result that alias, as in
  // "SELECT NAME AS V".
  return testing::QueryTexts(database, sql, "V");
}

// Runs one statement on a connection of its own. The statement has to be committed by the time
// this returns, because the comparison, isql-fb and Query read the rows through other connections.
void Exec(const std::string& connection, const std::string& sql) {
  fb::Database database;
  testing::ConfigureDatabase(database, connection);
  database.Open();
  testing::ExecSql(database, sql);
}

// The objects depend on each other on purpose. V_SHORT reads V_NAMES, which reads CUSTOMERS;
// ORDERS_AI calls P_TOTAL and P_CHECK, and P_CHECK calls P_TOTAL; D_MONEY types both a column and
// a returned value. A change to one of them therefore forces the comparison to deal with what
// stands on it. Changed searches this text literally, so rewording or respacing it can break cases
// below.
constexpr char kOrders[] =
    "SET SQL DIALECT 3;\n"
    "CREATE DOMAIN D_MONEY AS NUMERIC(9,2) DEFAULT 0;\n"
    "CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL, NAME VARCHAR(20), CONSTRAINT PK_CUSTOMERS PRIMARY KEY (ID));\n"
    "CREATE TABLE ORDERS (ID INTEGER NOT NULL, CUSTOMER_ID INTEGER, AMOUNT D_MONEY, QTY SMALLINT,\n"
    "  CONSTRAINT PK_ORDERS PRIMARY KEY (ID));\n"
    "CREATE VIEW V_NAMES (ID, NAME) AS SELECT ID, NAME FROM CUSTOMERS;\n"
    "CREATE VIEW V_SHORT AS SELECT NAME FROM V_NAMES;\n"
    "CREATE EXCEPTION E_BAD 'bad';\n"
    "CREATE ROLE CLERK;\n"
    "GRANT SELECT ON CUSTOMERS TO CLERK;\n"
    "SET TERM ^ ;\n"
    "CREATE PROCEDURE P_TOTAL (CUSTOMER INTEGER) RETURNS (TOTAL D_MONEY) AS\n"
    "BEGIN\n  SELECT SUM(AMOUNT) FROM ORDERS WHERE CUSTOMER_ID = :CUSTOMER INTO :TOTAL;\n  SUSPEND;\nEND^\n"
    "CREATE PROCEDURE P_CHECK (CUSTOMER INTEGER) AS\n"
    "BEGIN\n  IF ((SELECT TOTAL FROM P_TOTAL(:CUSTOMER)) < 0) THEN EXCEPTION E_BAD;\nEND^\n"
    "CREATE TRIGGER ORDERS_AI FOR ORDERS ACTIVE AFTER INSERT POSITION 0 AS\n"
    "BEGIN\n  IF ((SELECT TOTAL FROM P_TOTAL(NEW.CUSTOMER_ID)) > 1000) THEN EXCEPTION E_BAD;\n"
    "  EXECUTE PROCEDURE P_CHECK NEW.CUSTOMER_ID;\nEND^\n"
    "SET TERM ; ^\n";

// What uses ORDERS.QTY besides views and routines.
constexpr char kQtyUsers[] =
    "ALTER TABLE ORDERS ADD QTY2 COMPUTED BY (QTY * 2);\n"
    "ALTER TABLE ORDERS ADD QTY4 COMPUTED BY (QTY2 * 2);\n"
    "CREATE INDEX IX_QTY ON ORDERS COMPUTED BY (QTY + 1);\n"
    "ALTER TABLE ORDERS ADD CONSTRAINT CK_QTY CHECK (QTY >= 0);\n";

// `kOrders` with `from` replaced by `to`.
std::string Changed(std::string_view from, std::string_view to) {
  // Just the first match is replaced, so `from` has to be long enough to hit the intended place:
  // "NAME VARCHAR(20)" finds the column in CUSTOMERS. EXPECT_NE reports a missing text but does
  // not stop the function, and replace at npos would throw, hence the second check.
  std::string text = kOrders;
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// One migration to try. The scripts are owned strings because most are built on the spot by
// Changed or RoutinesChanged; `what` labels the failures.
struct Case {
  const char* what;
  std::string old_script;
  std::string new_script;
};

// The comparison's statements, run by isql-fb into a database made by the old
// script (standing in for it as a script, and with -d), leave the schema the
// new script makes, and the customer kept in CUSTOMERS. `grammar` names the
// server version the scripts are read for, where the default will not do.
void ExpectMigrates(const Case& c, const std::vector<std::string>& grammar = {}) {
  // Callers must have set ISC_PASSWORD. CUSTOMERS needs the columns ID and NAME in both scripts,
  // since a row is put in before the migration and NAME is read after it. An ASSERT that fails in
  // here leaves this function alone, so the caller's loop goes on to its next case.
  SCOPED_TRACE(c.what);
  testing::TempFolder folder;
  WriteFileBytes(folder / "old.sql", c.old_script);
  WriteFileBytes(folder / "new.sql", c.new_script);
  const std::string old_file = (folder / "old.sql").string();
  const std::string new_file = (folder / "new.sql").string();
  testing::TempDatabase new_db("new");
  // The new script runs in an empty database to show what schema it makes by itself. That extract
  // is the yardstick for both runs below, and isql-fb reporting nothing means that the script went
  // through.
  ASSERT_EQ(testing::RunIsql(new_db.Connection(), new_file), "");
  const std::string expected = testing::SchemaExtract(new_db.Connection());
  testing::TempDatabase from_script("old");
  testing::TempDatabase from_database("live");
  // The two runs differ in where the old schema comes from: the script file, or the live database
  // read through -d. Each has its own database to migrate, held by pointer so that the pair refers
  // to the objects above.
  std::pair<testing::TempDatabase*, std::vector<std::string>> runs[] = {
      {&from_script, {"--compare", "--allow-drop", old_file, new_file}},
      {&from_database, {"--compare", "--allow-drop", "-d", from_database.Connection(), new_file}},
  };
  for (auto& [db, args] : runs) {
    // Element 2 is the old file's path or "-d", which tells the two runs apart. It has to be read
    // before the insertion below: with {"--server-version", "fb3x"} put in behind "--compare",
    // element 2 would be "fb3x" in both.
    SCOPED_TRACE(args[2]);
    args.insert(args.begin() + 1, grammar.begin(), grammar.end());
    // The old schema and the row must be in place before the writer runs, because with -d it reads
    // this very database. The insert names its columns, so their order in the table does not
    // matter.
    ASSERT_EQ(testing::RunIsql(db->Connection(), old_file), "");
    Exec(db->Connection(), "INSERT INTO CUSTOMERS (ID, NAME) VALUES (1, 'Anna')");
    std::ostringstream out, err;
    ASSERT_EQ(RunScriptWriter(args, out, err), 0) << err.str();
    // The writer's output goes to isql-fb unchanged. Both runs use the same file name, the second
    // overwriting the first, which is harmless because each file is run before the next is
    // written.
    WriteFileBytes(folder / "update.sql", out.str());
    EXPECT_EQ(testing::RunIsql(db->Connection(), (folder / "update.sql").string()), "") << out.str();
    EXPECT_EQ(testing::SchemaExtract(db->Connection()), expected) << out.str();
    // An equal schema could also be reached by dropping CUSTOMERS and making it again; the
    // surviving row shows that the table was altered in place.
    EXPECT_EQ(Query(db->Connection(), "SELECT NAME AS V FROM CUSTOMERS"), std::vector<std::string>{"Anna"});
  }
}

// Runs `--compare -d` of the database at `connection` against `new_script`,
// then the statements it wrote in that database, by isql-fb or by the script
// tool: the database then has the schema `expected`.
void ExpectLiveMigration(const std::string& connection, const std::string& new_script, bool by_isql,
                         const std::string& expected, const testing::TempFolder& folder) {
  // No --allow-drop is passed, so this helper suits changes that drop no table or column; others
  // would end with status 1. The database must already hold the old schema and any rows the caller
  // wants carried over.
  std::ostringstream out, err;
  ASSERT_EQ(RunScriptWriter({"--compare", "-d", connection, new_script}, out, err), 0) << err.str();
  const std::string update = (folder / "update.sql").string();
  // The caller's folder is shared between calls, and the statements of an earlier one are
  // overwritten here.
  WriteFileBytes(update, out.str());
  if (by_isql) {
    // The two ways report differently: isql-fb is judged by its text, which must be empty, and the
    // script tool by its exit status. The schema check below is the same for both.
    EXPECT_EQ(testing::RunIsql(connection, update), "") << out.str();
  } else {
    const Outcome outcome = RunTool({"-q", "-d", connection, update});
    EXPECT_EQ(outcome.status, 0) << outcome.err << out.str();
  }
  EXPECT_EQ(testing::SchemaExtract(connection), expected) << out.str();
}

TEST(ScriptCompare, OldThenTheComparisonMakesTheNewSchema) {
  // Pairs of old and new schema, most of them one edit away from kOrders. In the case with
  // kQtyUsers the added statements are the same on both sides and only the type of QTY differs,
  // from SMALLINT to NUMERIC(3,1), so the computed columns, index and check have to be taken away
  // and made again around it. The last case drops the views, routines, exception and role but
  // keeps both tables.
  const Case cases[] = {
      {"column added", kOrders, Changed("QTY SMALLINT,", "QTY SMALLINT, NOTE VARCHAR(100) DEFAULT 'none',")},
      {"column added between two others", kOrders,
       Changed("CUSTOMER_ID INTEGER,", "CUSTOMER_ID INTEGER, NOTE VARCHAR(10),")},
      {"columns swapped", kOrders,
       Changed("(ID INTEGER NOT NULL, NAME VARCHAR(20),", "(NAME VARCHAR(20), ID INTEGER NOT NULL,")},
      {"column retyped, so dropped and added again, keeps its place", kOrders,
       Changed("CUSTOMER_ID INTEGER,", "CUSTOMER_ID VARCHAR(10),")},
      {"column types widened", kOrders, Changed("QTY SMALLINT,", "QTY BIGINT,")},
      {"column under a view chain widened", kOrders, Changed("NAME VARCHAR(20)", "NAME VARCHAR(60)")},
      {"column dropped", kOrders, Changed("QTY SMALLINT,", "")},
      {"procedure body changed", kOrders, Changed("SELECT SUM(AMOUNT)", "SELECT SUM(AMOUNT) + 0")},
      {"procedure used by a procedure and a trigger changes its parameters", kOrders,
       Changed("RETURNS (TOTAL D_MONEY)", "RETURNS (TOTAL D_MONEY, ORDERS_COUNT INTEGER)")},
      {"view changed", kOrders, Changed("SELECT NAME FROM V_NAMES", "SELECT ID, NAME FROM V_NAMES")},
      {"index and constraint added", kOrders,
       std::string(kOrders) + "CREATE INDEX IX_QTY ON ORDERS (QTY);\n"
                              "ALTER TABLE ORDERS ADD CONSTRAINT FK_ORDERS_CUSTOMER FOREIGN KEY (CUSTOMER_ID)\n"
                              "  REFERENCES CUSTOMERS (ID) ON DELETE CASCADE;\n"},
      {"index and constraint dropped",
       std::string(kOrders) + "CREATE INDEX IX_QTY ON ORDERS (QTY);\n"
                              "ALTER TABLE ORDERS ADD CONSTRAINT CK_QTY CHECK (QTY > 0);\n",
       kOrders},
      {"domain changed", kOrders, Changed("NUMERIC(9,2) DEFAULT 0", "NUMERIC(15,2) DEFAULT 1")},
      {"a column's own default, the same as its domain's", kOrders,
       Changed("AMOUNT D_MONEY,", "AMOUNT D_MONEY DEFAULT 0,")},
      {"grants added and revoked", kOrders,
       Changed("GRANT SELECT ON CUSTOMERS TO CLERK;", "GRANT SELECT, UPDATE ON ORDERS TO CLERK;") +
           "GRANT EXECUTE ON PROCEDURE P_TOTAL TO ANNA;\n"},
      {"roles granted to a user and to their grantor", kOrders,
       std::string(kOrders) + "GRANT CLERK TO ANNA;\nGRANT CLERK TO SYSDBA WITH ADMIN OPTION;\n"},
      {"a column that a computed column, a computed index and a check use is dropped and added again",
       std::string(kOrders) + kQtyUsers, Changed("QTY SMALLINT,", "QTY NUMERIC(3,1),") + kQtyUsers},
      {"objects removed", kOrders,
       "SET SQL DIALECT 3;\n"
       "CREATE DOMAIN D_MONEY AS NUMERIC(9,2) DEFAULT 0;\n"
       "CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL, NAME VARCHAR(20), CONSTRAINT PK_CUSTOMERS PRIMARY KEY (ID));\n"
       "CREATE TABLE ORDERS (ID INTEGER NOT NULL, CUSTOMER_ID INTEGER, AMOUNT D_MONEY, QTY SMALLINT,\n"
       "  CONSTRAINT PK_ORDERS PRIMARY KEY (ID));\n"},
  };
  // The database made by the old script stands in for it with -d.
  const testing::ScopedEnvironment password("ISC_PASSWORD", testing::TestPassword());
  // Firebird's client takes the password from ISC_PASSWORD, and the arguments passed to the writer
  // hold none, so the variable must be set before this loop. ExpectMigrates makes its own
  // databases, which keeps one case from influencing the next.
  for (const Case& c : cases) ExpectMigrates(c);
}

// A function, and a package whose body reads CUSTOMERS, that a procedure
// and a view use.
constexpr char kRoutines[] =
    "SET SQL DIALECT 3;\n"
    "CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL, NAME VARCHAR(20));\n"
    "SET TERM ^ ;\n"
    "CREATE FUNCTION F_LABEL (ID INTEGER) RETURNS VARCHAR(30) AS\n"
    "BEGIN\n  RETURN 'customer ' || ID;\nEND^\n"
    "CREATE PACKAGE PK_CUSTOMERS AS\n"
    "BEGIN\n  FUNCTION NAME_OF (ID INTEGER) RETURNS VARCHAR(20);\nEND^\n"
    "CREATE PACKAGE BODY PK_CUSTOMERS AS\n"
    "BEGIN\n  FUNCTION NAME_OF (ID INTEGER) RETURNS VARCHAR(20) AS\n"
    "  BEGIN\n    RETURN (SELECT NAME FROM CUSTOMERS WHERE ID = :ID);\n  END\nEND^\n"
    "CREATE PROCEDURE P_LABELS RETURNS (LABEL VARCHAR(60)) AS\n"
    "BEGIN\n  FOR SELECT F_LABEL(ID) || PK_CUSTOMERS.NAME_OF(ID) FROM CUSTOMERS INTO :LABEL DO SUSPEND;\nEND^\n"
    "SET TERM ; ^\n"
    "CREATE VIEW V_LABELS (ID, LABEL) AS SELECT ID, F_LABEL(ID) FROM CUSTOMERS;\n";

// `kRoutines` with each `from` replaced by its `to`.
std::string RoutinesChanged(std::initializer_list<std::pair<std::string_view, std::string_view>> changes) {
  // The changes are applied one after another to the same text, so a later `from` is looked up in
  // what the earlier ones left. Endings keep similar places apart: "NAME_OF (ID INTEGER) RETURNS
  // VARCHAR(20);" is the declaration in the package header, and the same words followed by " AS"
  // are the definition in its body.
  std::string text = kRoutines;
  for (const auto& [from, to] : changes) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // As in Changed, a text that is not found is reported and skipped, since replace would throw.
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

TEST(ScriptCompare, FunctionsAndPackagesChangedInTheNewSchemaAreMigrated) {
  // A changed signature has to be edited wherever it is used, or the new script would not compile.
  // For F_LABEL that means the declaration, its body, the call in P_LABELS and the call in
  // V_LABELS, four replacements in all. The two cases with a lone CUSTOMERS table remove or add
  // everything else in kRoutines, the procedure and view included.
  const Case cases[] = {
      {"function body changed", kRoutines, RoutinesChanged({{"'customer '", "'client '"}})},
      {"function parameters changed, under a view and a procedure", kRoutines,
       RoutinesChanged({{"F_LABEL (ID INTEGER)", "F_LABEL (ID INTEGER, PREFIX VARCHAR(10))"},
                        {"'customer ' || ID", "PREFIX || ID"},
                        {"F_LABEL(ID) ||", "F_LABEL(ID, 'c') ||"},
                        {"ID, F_LABEL(ID)", "ID, F_LABEL(ID, 'v')"}})},
      {"package body changed", kRoutines, RoutinesChanged({{"RETURN (SELECT NAME", "RETURN (SELECT UPPER(NAME)"}})},
      {"package header and body changed, under a procedure", kRoutines,
       RoutinesChanged({{"NAME_OF (ID INTEGER) RETURNS VARCHAR(20);", "NAME_OF (ID BIGINT) RETURNS VARCHAR(20);"},
                        {"NAME_OF (ID INTEGER) RETURNS VARCHAR(20) AS",
                         "NAME_OF (ID BIGINT) RETURNS VARCHAR(20) AS"}})},
      {"the column the package body reads widened", kRoutines,
       RoutinesChanged({{"NAME VARCHAR(20));", "NAME VARCHAR(40));"}})},
      {"function and package dropped", kRoutines,
       "CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL, NAME VARCHAR(20));\n"},
      {"function and package added", "CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL, NAME VARCHAR(20));\n",
       kRoutines},
  };
  const testing::ScopedEnvironment password("ISC_PASSWORD", testing::TestPassword());
  // Functions and packages written in PSQL came with Firebird 3, so the grammar is named outright.
  // When the old schema is a script there is no server whose version could settle it.
  for (const Case& c : cases) ExpectMigrates(c, {"--server-version", "fb3x"});
}

// NEW, as isql-fb -x extracts it, adds functions and a package that new
// computed columns, a check and a computed index call. The statements run by
// isql-fb or by the script tool leave NEW's schema; the index, made after the
// bodies, finds the row by the function's value.
TEST(ScriptCompare, NewRoutinesComeBeforeTheColumnsChecksAndIndicesThatCallThem) {
  const testing::ScopedEnvironment password("ISC_PASSWORD", testing::TestPassword());
  testing::TempFolder folder;
  const std::string old_file = (folder / "old.sql").string();
  // The old schema has the tables and the domain but no routines, so whatever the new computed
  // columns, check and index call must be created by the comparison's own statements.
  WriteFileBytes(old_file,
                 "CREATE DOMAIN DCODE AS VARCHAR(10);\n"
                 "CREATE TABLE ITEMS (ID INTEGER NOT NULL, CODE DCODE, QTY INTEGER, CONSTRAINT PK_ITEMS PRIMARY KEY (ID));\n"
                 "CREATE TABLE TOTALS (ID INTEGER);\n");
  WriteFileBytes(folder / "new.sql", testing::ReadFileBytes(std::filesystem::path(VANTREL_TEST_SOURCE_DIR) / "tools" /
                                                            "scripts" / "routine_users.sql"));
  testing::TempDatabase new_db("new");
  ASSERT_EQ(testing::RunIsql(new_db.Connection(), (folder / "new.sql").string()), "");
  const std::string new_extract = (folder / "new_extract.sql").string();
  // The comparison gets the extract of the new database, not the script that made it, so the order
  // of the objects and their spelling are those of isql-fb.
  WriteFileBytes(new_extract, testing::ExtractScript(new_db.Connection()));
  const std::string expected = testing::SchemaExtract(new_db.Connection());
  for (const bool by_isql : {true, false}) {
    SCOPED_TRACE(by_isql ? "isql-fb" : "vantrel_script");
    // A fresh old database for each way of running the statements; the second run would otherwise
    // find the schema already migrated.
    testing::TempDatabase db("old");
    ASSERT_EQ(testing::RunIsql(db.Connection(), old_file), "");
    // The rows are inserted before the migration, so the new columns and the index are put on
    // tables that already hold data.
    Exec(db.Connection(), "INSERT INTO ITEMS (ID, CODE, QTY) VALUES (1, 'abc', 7)");
    Exec(db.Connection(), "INSERT INTO TOTALS (ID) VALUES (4)");
    ExpectLiveMigration(db.Connection(), new_extract, by_isql, expected, folder);
    // QTY is 7, so F_TWICE gives 14 and the condition picks this row. The selected text joins ID
    // and two of the new columns, which shows that they compute values and do not merely exist.
    EXPECT_EQ(Query(db.Connection(), "SELECT ID || ':' || BIGGEST || ':' || HALF_QTY AS V FROM ITEMS "
                                     "WHERE F_TWICE(QTY) = 14"),
              std::vector<std::string>{"1:8:3"});
  }
}

// RESTART WITH alone would set the generator's value too; the statements keep
// it, run by isql-fb or by the script tool.
TEST(ScriptCompare, AGeneratorTakesItsNewStartAndIncrementAndKeepsItsValue) {
  // Start alone, increment alone, then both at once with negative numbers. The old sequence starts
  // with 3 and steps by 2, so each case changes just what its label says.
  const struct {
    const char* what;
    const char* new_script;
  } cases[] = {
      {"start", "CREATE SEQUENCE G START WITH 9 INCREMENT BY 2;\n"},
      {"increment", "CREATE SEQUENCE G START WITH 3 INCREMENT BY 5;\n"},
      {"both", "CREATE SEQUENCE G START WITH -1 INCREMENT BY -1;\n"},
  };
  const testing::ScopedEnvironment password("ISC_PASSWORD", testing::TestPassword());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder folder;
    // The value is moved to 42, which is no start value in these scripts, so a statement that
    // resets the generator would show up in the query at the end.
    WriteFileBytes(folder / "old.sql", "CREATE SEQUENCE G START WITH 3 INCREMENT BY 2;\nSET GENERATOR G TO 42;\n");
    WriteFileBytes(folder / "new.sql", c.new_script);
    testing::TempDatabase new_db("new");
    ASSERT_EQ(testing::RunIsql(new_db.Connection(), (folder / "new.sql").string()), "");
    const std::string expected = testing::SchemaExtract(new_db.Connection());
    for (const bool by_isql : {true, false}) {
      SCOPED_TRACE(by_isql ? "isql-fb" : "vantrel_script");
      testing::TempDatabase db("old");
      ASSERT_EQ(testing::RunIsql(db.Connection(), (folder / "old.sql").string()), "");
      ExpectLiveMigration(db.Connection(), (folder / "new.sql").string(), by_isql, expected, folder);
      // GEN_ID with a step of 0 reads the value without moving it, and RDB$DATABASE holds exactly
      // one row, which yields one result. The query is needed because the schema check cannot
      // reveal a lost value: the database it is measured against was not set to 42.
      EXPECT_EQ(Query(db.Connection(), "SELECT GEN_ID(G, 0) AS V FROM RDB$DATABASE"), std::vector<std::string>{"42"});
    }
  }
}

// Two script files are compared, so no server or password is needed. Without --allow-drop the
// writer ends with status 1, writes no statement and lists both losses, the table and the column,
// before it stops.
TEST(ScriptCompare, TablesAndColumnsNoLongerDefinedAreDroppedOnlyWhenAllowed) {
  testing::TempFolder folder;
  WriteFileBytes(folder / "old.sql", "CREATE TABLE KEEP (A INTEGER, B INTEGER);\nCREATE TABLE GONE (A INTEGER);\n");
  WriteFileBytes(folder / "new.sql", "CREATE TABLE KEEP (A INTEGER);\n");
  const std::vector<std::string> files{(folder / "old.sql").string(), (folder / "new.sql").string()};
  std::ostringstream refused, refusal, dropped, err;
  EXPECT_EQ(RunScriptWriter({"--compare", files[0], files[1]}, refused, refusal), 1);
  EXPECT_EQ(refused.str(), "");
  EXPECT_EQ(refusal.str(),
            "vantrel_script: GONE: the new schema has no such table; dropping it loses its rows\n"
            "vantrel_script: KEEP.B: the new schema has no such column; dropping it loses its values\n"
            "vantrel_script: nothing written\n");
  ASSERT_EQ(RunScriptWriter({"--compare", "--allow-drop", files[0], files[1]}, dropped, err), 0) << err.str();
  // The exact text is checked, including the order, with the change to the remaining table before
  // the drop, and the "\r\n" that ends each statement.
  EXPECT_EQ(dropped.str(), "ALTER TABLE KEEP DROP B;\r\nDROP TABLE GONE;\r\n");
}

// Each change below meets rows that stop it or lose values, which the
// comparison finds by asking the database before it writes anything.
TEST(ScriptCompare, RowsThatStandInTheWayStopTheComparisonUnlessForced) {
  const testing::ScopedEnvironment password("ISC_PASSWORD", testing::TestPassword());
  testing::TempFolder folder;
  WriteFileBytes(folder / "old.sql",
                 "CREATE TABLE T (ID INTEGER, CODE VARCHAR(20), NOTE VARCHAR(20));\n"
                 "CREATE TABLE EMPTY_ONE (ID INTEGER);\n");
  // T gets four changes that its rows prevent: NOT NULL on ID, a unique key on CODE, a shorter
  // NOTE and a new NOT NULL column without a default. EMPTY_ONE gets three changes of the same
  // kinds but has no rows, so it must not be reported.
  WriteFileBytes(folder / "new.sql",
                 "CREATE TABLE T (ID INTEGER NOT NULL, CODE VARCHAR(20), NOTE VARCHAR(5), QTY INTEGER NOT NULL);\n"
                 "ALTER TABLE T ADD CONSTRAINT UQ_CODE UNIQUE (CODE);\n"
                 "CREATE TABLE EMPTY_ONE (ID INTEGER NOT NULL, QTY INTEGER NOT NULL);\n"
                 "ALTER TABLE EMPTY_ONE ADD CONSTRAINT UQ_ID UNIQUE (ID);\n");
  const std::string new_file = (folder / "new.sql").string();
  testing::TempDatabase db("rows");
  ASSERT_EQ(testing::RunIsql(db.Connection(), (folder / "old.sql").string()), "");
  // Together the two rows meet all four obstacles: an ID that is NULL, the CODE 'A' twice, a NOTE
  // of 11 characters where 5 will fit, and rows that would have no value for QTY.
  Exec(db.Connection(), "INSERT INTO T (ID, CODE, NOTE) VALUES (NULL, 'A', 'long enough')");
  Exec(db.Connection(), "INSERT INTO T (ID, CODE, NOTE) VALUES (2, 'A', NULL)");

  std::ostringstream out, err;
  // Status 3 is for rows in the way. --allow-drop is given so that a refusal to drop, which ends
  // with status 1, cannot be the reason for stopping.
  EXPECT_EQ(RunScriptWriter({"--compare", "--allow-drop", "-d", db.Connection(), new_file}, out, err), 3);
  EXPECT_EQ(out.str(), "");
  for (const char* named : {"T.ID: becomes NOT NULL", "T.NOTE: cannot change to VARCHAR(5)",
                            "T.QTY: a NOT NULL column without a default", "UQ_CODE: unique key over (CODE)"}) {
    EXPECT_NE(err.str().find(named), std::string::npos) << named << "\n" << err.str();
  }
  EXPECT_EQ(err.str().find("EMPTY_ONE"), std::string::npos) << err.str();

  // With the rows gone the same command succeeds, which shows that the data and not the kind of
  // change held it back. The statements are then run and the result is measured against a database
  // made by the new script.
  Exec(db.Connection(), "DELETE FROM T");
  std::ostringstream update, quiet;
  ASSERT_EQ(RunScriptWriter({"--compare", "--allow-drop", "-d", db.Connection(), new_file}, update, quiet), 0)
      << quiet.str();
  WriteFileBytes(folder / "update.sql", update.str());
  EXPECT_EQ(testing::RunIsql(db.Connection(), (folder / "update.sql").string()), "") << update.str();
  testing::TempDatabase new_db("new");
  ASSERT_EQ(testing::RunIsql(new_db.Connection(), new_file), "");
  EXPECT_EQ(testing::SchemaExtract(db.Connection()), testing::SchemaExtract(new_db.Connection())) << update.str();
}

TEST(ScriptCompare, ForceWritesTheStatementsAllTheSame) {
  const testing::ScopedEnvironment password("ISC_PASSWORD", testing::TestPassword());
  testing::TempFolder folder;
  WriteFileBytes(folder / "old.sql", "CREATE TABLE T (ID INTEGER);\n");
  WriteFileBytes(folder / "new.sql", "CREATE TABLE T (ID INTEGER NOT NULL);\n");
  testing::TempDatabase db("forced");
  ASSERT_EQ(testing::RunIsql(db.Connection(), (folder / "old.sql").string()), "");
  // This NULL is what would normally stop the comparison, since the new script makes ID NOT NULL.
  Exec(db.Connection(), "INSERT INTO T (ID) VALUES (NULL)");
  std::ostringstream out, err;
  EXPECT_EQ(RunScriptWriter({"--compare", "--force", "-d", db.Connection(), (folder / "new.sql").string()}, out, err),
            0);
  EXPECT_EQ(out.str(), "ALTER TABLE T ALTER ID SET NOT NULL;\r\n");
  // Forcing does not silence the finding: it still goes to the error stream while the statement
  // goes to the output and the status is 0. The test does not run the statement.
  EXPECT_EQ(err.str(), "vantrel_script: T.ID: becomes NOT NULL, but rows hold NULL in it\n");
}

TEST(ScriptCompare, ADatabaseAndTheScriptThatMadeItCompareEqual) {
  const testing::ScopedEnvironment password("ISC_PASSWORD", testing::TestPassword());
  testing::TempFolder folder;
  const std::string script = (folder / "every_kind.sql").string();
  // The script is read from the source tree and copied, so the file that isql-fb runs and the file
  // compared with the database are the same.
  WriteFileBytes(script, testing::ReadFileBytes(std::filesystem::path(VANTREL_TEST_SOURCE_DIR) / "tools" /
                                                "scripts" / "every_kind.sql"));
  testing::TempDatabase db("every_kind");
  ASSERT_EQ(testing::RunIsql(db.Connection(), script), "");
  std::ostringstream out, err;
  ASSERT_EQ(RunScriptWriter({"--compare", "-d", db.Connection(), script}, out, err), 0) << err.str();
  // Empty output means that no difference was found. A construct that the script reader and the
  // database reader understand differently would appear here as a needless statement.
  EXPECT_EQ(out.str(), "");
}

// What the server's tool extracts, and what --generate -d writes, is what the
// database holds: compared with either, the database needs no statement,
// whatever they write otherwise than the script that made the database.
TEST(ScriptCompare, ADatabaseAndItsOwnExtractCompareEqual) {
  struct Script {
    const char* what;
    const char* text;
  };
  // Constructs that tend to be written back differently from how they were typed. The second
  // script leaves its keys and checks unnamed, so the server names them, and it quotes names with
  // lower-case letters. In the last one the calls form a chain, f2 to pk.pf to f1, and one
  // sequence states no start or increment.
  const Script scripts[] = {
      {"a view with a column list, a trigger on it, procedures that call each other",
       "create table t1 (id int not null, name varchar(10) default 'x', constraint pk_t1 primary key (id));\n"
       "create view vt(id,name) as select * from t1;\n"
       "set term ^;\n"
       "create trigger vt_bi for vt before insert as begin insert into t1 values (new.id, new.name); end^\n"
       "create procedure p1 (a integer) returns (b integer) as begin b = a; suspend; end^\n"
       "create procedure p2 returns (b integer) as begin for select b from p1(1) into :b do suspend; end^\n"
       "set term ;^\n"},
      {"keys, checks, indices and quoted names",
       "create table \"Mixed\" (\"id\" int not null primary key, a int check (a > 0), b varchar(5) unique);\n"
       "create table child (id int references \"Mixed\" (\"id\") on delete cascade);\n"
       "create descending index ix_child on child (id);\n"
       "create exception e_bad 'it''s bad';\n"
       "create generator g;\n"},
      {"identity columns and collations",
       "create collation ci for utf8 from unicode case insensitive;\n"
       "create table t1 (id int generated by default as identity, a varchar(5) character set utf8 collate ci);\n"
       "create table t2 (id bigint generated by default as identity (start with 10) primary key);\n"},
      {"functions, a package and sequences",
       "create sequence g1 start with 5 increment by 3;\ncreate sequence g2;\n"
       "set term ^;\n"
       "create function f1 (x int) returns varchar(10) deterministic as begin return x; end^\n"
       "create package pk as begin function pf(x int) returns int; procedure pp returns (z int); end^\n"
       "create package body pk as begin function pf(x int) returns int as begin return f1(x); end\n"
       "  procedure pp returns (z int) as begin z = pf(1); suspend; end end^\n"
       "create function f2 returns int as begin return pk.pf(2); end^\n"
       "set term ;^\n"},
  };
  const testing::ScopedEnvironment password("ISC_PASSWORD", testing::TestPassword());
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.what);
    testing::TempFolder folder;
    WriteFileBytes(folder / "script.sql", script.text);
    testing::TempDatabase db("own");
    ASSERT_EQ(testing::RunIsql(db.Connection(), (folder / "script.sql").string()), "");
    // Both texts are taken from the same untouched database, one by the server's tool and one by
    // the writer itself. Nothing changes the database afterwards, so comparing it with either must
    // give no statement.
    WriteFileBytes(folder / "extract.sql", testing::ExtractScript(db.Connection()));
    std::ostringstream generated, generate_err;
    ASSERT_EQ(RunScriptWriter({"--generate", "-d", db.Connection()}, generated, generate_err), 0) << generate_err.str();
    WriteFileBytes(folder / "generated.sql", generated.str());
    for (const char* name : {"extract.sql", "generated.sql"}) {
      SCOPED_TRACE(name);
      std::ostringstream out, err;
      ASSERT_EQ(RunScriptWriter({"--compare", "-d", db.Connection(), (folder / name).string()}, out, err), 0)
          << err.str();
      EXPECT_EQ(out.str(), "");
    }
  }
}

TEST(ScriptCompare, ConstraintsTheServerNamedAreDroppedByThoseNames) {
  const testing::ScopedEnvironment password("ISC_PASSWORD", testing::TestPassword());
  testing::TempFolder folder;
  // None of the four constraints has a name in the script. The server makes up names for them when
  // the table is created, so the DROP CONSTRAINT statements can only be written by reading those
  // names from the database.
  WriteFileBytes(folder / "old.sql",
                 "CREATE TABLE T (A INTEGER NOT NULL PRIMARY KEY, B INTEGER UNIQUE, C INTEGER CHECK (C > 0),\n"
                 "  D INTEGER REFERENCES T (A));\n");
  WriteFileBytes(folder / "new.sql", "CREATE TABLE T (A INTEGER NOT NULL, B INTEGER, C INTEGER, D INTEGER);\n");
  testing::TempDatabase db("unnamed");
  testing::TempDatabase new_db("new");
  ASSERT_EQ(testing::RunIsql(db.Connection(), (folder / "old.sql").string()), "");
  ASSERT_EQ(testing::RunIsql(new_db.Connection(), (folder / "new.sql").string()), "");

  std::ostringstream out, err;
  // --allow-drop is not needed, as removing constraints loses no rows or values.
  ASSERT_EQ(RunScriptWriter({"--compare", "-d", db.Connection(), (folder / "new.sql").string()}, out, err), 0)
      << err.str();
  // Counts the primary key, the unique key, the check and the foreign key, which makes 4. Firebird
  // records the NOT NULL on A as a constraint too, and the new schema keeps it, so it is left out.
  // All four are still there because the comparison just writes statements; running them is the
  // next step.
  EXPECT_EQ(Query(db.Connection(), "SELECT COUNT(*) AS V FROM RDB$RELATION_CONSTRAINTS WHERE "
                                   "RDB$RELATION_NAME = 'T' AND RDB$CONSTRAINT_TYPE <> 'NOT NULL'"),
            std::vector<std::string>{"4"});
  WriteFileBytes(folder / "update.sql", out.str());
  EXPECT_EQ(testing::RunIsql(db.Connection(), (folder / "update.sql").string()), "") << out.str();
  EXPECT_EQ(testing::SchemaExtract(db.Connection()), testing::SchemaExtract(new_db.Connection())) << out.str();
}

// A Firebird 3 database: NEW is read with that server's grammar unless told.
TEST(ScriptCompare, TheNewScriptIsReadWithTheGrammarOfTheDatabasesServer) {
  const testing::ScopedEnvironment password("ISC_PASSWORD", testing::TestPassword());
  testing::TempFolder folder;
  WriteFileBytes(folder / "old.sql", "CREATE TABLE T (A INTEGER);\n");
  // The q'{...}' form of a string lets an apostrophe stand undoubled, which Firebird 2 does not
  // accept. Table T is the same in both scripts, so the exception is the sole difference.
  WriteFileBytes(folder / "new.sql", "CREATE TABLE T (A INTEGER);\nCREATE EXCEPTION E q'{it's}';\n");
  const std::string new_file = (folder / "new.sql").string();
  testing::TempDatabase db("fb3");
  ASSERT_EQ(testing::RunIsql(db.Connection(), (folder / "old.sql").string()), "");
  std::ostringstream out, err;
  ASSERT_EQ(RunScriptWriter({"--compare", "-d", db.Connection(), new_file}, out, err), 0) << err.str();
  // The text is written back in the ordinary form with the apostrophe doubled, as 'it''s'.
  EXPECT_EQ(out.str(), "CREATE EXCEPTION E 'it''s';\r\n");
  std::ostringstream told, refused;
  // An explicit --server-version wins over what the database reports: read with the older grammar,
  // the same script is refused with status 1.
  EXPECT_EQ(RunScriptWriter({"--compare", "--server-version", "fb2x", "-d", db.Connection(), new_file}, told, refused),
            1);
}

TEST(ScriptCompare, ADatabaseThatCannotBeReadEndsWithStatusTwo) {
  const testing::ScopedEnvironment password("ISC_PASSWORD", testing::TestPassword());
  testing::TempFolder folder;
  WriteFileBytes(folder / "new.sql", "CREATE TABLE T (A INTEGER);\n");
  // The folder exists but the file in it was not created, so the attachment fails on the server.
  // The new script itself is valid, which leaves the database as the one cause.
  const std::string missing = "127.0.0.1:" + (folder / "missing.fdb").string();
  std::ostringstream out, err;
  // Status 2 sets an unreadable database apart from a refused change (1) and from rows in the way
  // (3). The message has to name the connection, so that the user can tell which database was
  // meant.
  EXPECT_EQ(RunScriptWriter({"--compare", "-d", missing, (folder / "new.sql").string()}, out, err), 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find(missing), std::string::npos) << err.str();
}

}  // namespace
}  // namespace vantrel
