/*
 * Runs update scripts through the executor against real Firebird databases and checks what was
 * committed, logged and reported. The fixture chains a temporary database, a connection and the
 * executor, and its handlers collect errors, senders and log lines in vectors that the tests
 * compare whole. Scripts come either from Add, which builds statements by hand, or from
 * LoadFromStream, which goes through the parser. Execute then runs them, and results are read back
 * through a separate attachment, so uncommitted work does not show. Tests that run several scripts
 * clear the script and the collected lines in between, because the fixture's state lasts for the
 * whole test.
 */
#include "sqlengine/exec/ib_sql_exec.h"
#include "sqlengine/parser/ib_script_parser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/platform/firebird_fixture.h"
#include "common/support/temp_folder.h"
#include "sqlengine/connection/dbc_connection_fib.h"
#include "sqlengine/script/statement_codes.h"
#include "support/files/memory_stream.h"

namespace vantrel::sqlengine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Lines = std::vector<std::string>;

// A script's file name is the loader's to set; a test sets it directly.
class ScriptExec : public TIBSQLExec {
 public:
  // The parser is handed over by unique_ptr, so the executor owns it. Error texts still name the
  // class as TIBSQLExec, not ScriptExec, and the tests compare that text.
  ScriptExec() : TIBSQLExec(std::make_unique<TIbScriptParser>()) {}
  using TCustomSQLExec::SetScriptFileName;
};

// One fresh database per test: each runs a script of its own against it.
class IBSQLExecRun : public ::testing::Test {
 protected:
  // Wires the chain from the bottom up: the database gets its target, the connection gets the
  // database, the executor gets the connection. Nothing is opened here, so a test can check
  // whether a run attaches by itself.
  void SetUp() override {
    target_ = std::make_unique<testing::TempDatabase>("target");
    testing::ConfigureDatabase(database_, target_->Connection());
    connection_.SetDatabase(&database_);
    connection_.OnErrorMessage = [this](TDBCCustomConnection&, const std::string& text) {
      connection_errors_.push_back(text);
    };
    // The name is part of the expected text: a missing connection is reported as
    // "TIBSQLExec(IBSQLExec): ...".
    exec_.Name = "IBSQLExec";
    exec_.SetDBCConnection(&connection_);
    exec_.OnErrorMessage = [this](TObject& sender, const std::string& text) {
      // The sender's class tells who raised an error. A parse error arrives through this same
      // handler but is sent by the parser, not by the executor.
      senders_.emplace_back(sender.ClassName());
      errors_.push_back(text);
    };
    exec_.OnLogNextLine = [this](TObject&, const std::string& text) { log_.push_back(text); };
  }

  // Detaches the connection before closing the database it works on. A test may leave the
  // connection attached, as the ExecuteSingle test does.
  void TearDown() override {
    connection_.SetConnected(false);
    database_.Close();
  }

  // Shortens AddStatement for the tests. The returned statement stays owned by the executor, and a
  // test keeps the pointer to set a Description or to read Done and ErrorText after a run.
  TStatement* Add(const std::string& sql, TStatementKind kind, const std::string& name = "",
                  TStatementObjType obj_type = TStatementObjType::None,
                  TStatementOperation operation = TStatementOperation::None, const std::string& parent = "") {
    return exec_.AddStatement(sql, kind, name, obj_type, operation, parent, "");
  }

  // Sets up the database before the script runs.
  void Prepare(const std::string& sql) {
    // Uses a database object of its own, so connection_ is still detached when the script starts
    // and the tests on attaching keep their meaning.
    fb::Database setup;
    testing::ConfigureDatabase(setup, target_->Connection());
    setup.Open();
    testing::ExecSql(setup, sql);
  }

  // What another attachment sees: only what was committed.
  Lines Query(const std::string& sql, const std::string& column) {
    // Each call opens its own reader and leaves connection_ alone, so it can also be called from
    // an event handler in the middle of a run.
    fb::Database reader;
    testing::ConfigureDatabase(reader, target_->Connection());
    reader.Open();
    return testing::QueryTexts(reader, sql, column);
  }

  // Declared first and therefore destroyed last, after the database, connection and executor that
  // work on it.
  std::unique_ptr<testing::TempDatabase> target_;
  fb::Database database_;
  TDBCConnectionFIB connection_;
  ScriptExec exec_;
  Lines errors_;
  Lines senders_;  // the class of each error's sender
  Lines connection_errors_;
  Lines log_;
};

TEST_F(IBSQLExecRun, EmptyScriptAndMissingConnection) {
  // An empty script counts as success and needs no attachment: the only trace is one log line.
  EXPECT_TRUE(exec_.Execute());
  EXPECT_EQ(log_, Lines{"Update script is empty."});
  EXPECT_EQ(exec_.ErrorCount(), 0);

  Add("CREATE TABLE T (A INTEGER)", TStatementKind::DDL, "T", TStatementObjType::Table, TStatementOperation::Create);
  // With a statement to run, the missing connection becomes an error. Execute returns false and
  // counts it once, rather than once per statement.
  exec_.SetDBCConnection(nullptr);
  EXPECT_FALSE(exec_.Execute());
  EXPECT_EQ(errors_, Lines{"TIBSQLExec(IBSQLExec): Connection property not assigned."});
  EXPECT_EQ(exec_.ErrorCount(), 1);
}

TEST_F(IBSQLExecRun, SchemaStatementsCommitAtOnceAndDataAtTheEnd) {
  // T must exist beforehand, since the script only alters it. The statements added below get the
  // indexes 0 to 4, with the INSERT at 4.
  Prepare("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)");
  Add("SET SQL DIALECT 3", TStatementKind::SQLDialect, "3", TStatementObjType::None, TStatementOperation::SetOption);
  Add("SET NAMES WIN1251", TStatementKind::SetNames, "WIN1251", TStatementObjType::None,
      TStatementOperation::SetOption);
  Add("ALTER TABLE T ADD C INTEGER", TStatementKind::DDL, "C", TStatementObjType::Field, TStatementOperation::Create,
      "T");
  // The body's ":X" and ":Y" must reach the server as written.
  Add("CREATE PROCEDURE P (X INTEGER) AS\r\nDECLARE VARIABLE Y INTEGER;\r\nBEGIN\r\n  Y = :X + 1;\r\n"
      "  INSERT INTO T (ID, C) VALUES (:Y, :Y);\r\nEND",
      TStatementKind::DDL, "P", TStatementObjType::Procedure, TStatementOperation::Create);
  Add("INSERT INTO T (ID, C) VALUES (1, 2)", TStatementKind::Insert, "T", TStatementObjType::Table,
      TStatementOperation::Insert);

  Lines seen_before_the_end;
  // Looks at the database right after the INSERT has run but before Execute returns. The outside
  // reader then finds no row in T, while procedure P is already there, which gives {"0", "1"}.
  exec_.OnAfterStatementExecute = [&](TCustomSQLExec&, int index) {
    if (index != 4) return;
    seen_before_the_end = Query("SELECT COUNT(*) AS N FROM T", "N");
    seen_before_the_end.push_back(Query("SELECT COUNT(*) AS N FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'P'",
                                        "N")[0]);
  };
  std::vector<int> progress;
  exec_.OnProgressUpdate = [&](TObject&, int value, int max) {
    // The maximum is the last index, not the count: five statements give 4.
    EXPECT_EQ(max, 4);
    progress.push_back(value);
  };

  EXPECT_TRUE(exec_.Execute()) << ::testing::PrintToString(errors_);
  EXPECT_EQ(exec_.ErrorCount(), 0);
  EXPECT_EQ(exec_.IBServerOptions.DBCharSet(), "WIN1251");
  EXPECT_EQ(seen_before_the_end, (Lines{"0", "1"})) << "the INSERT waits for the end, the procedure did not";
  // The value 2 in column C also shows that the ALTER TABLE took effect before the INSERT was
  // prepared, as the column did not exist when the run began.
  EXPECT_EQ(Query("SELECT ID || '/' || C AS R FROM T", "R"), Lines{"1/2"});
  // Neither the SET statements nor the INSERT leave a line here. A field is logged under its
  // parent, as "T (C)", and as an alter even though its operation is Create.
  EXPECT_EQ(log_, (Lines{"Updating target database...", "< Exec SQL >: T (C): alter", "< Exec SQL >: P: create",
                         "< Script executed succesfully! >"}));
  // Six calls for five statements: one 0 at the start, then each statement's index from 0 to 4.
  EXPECT_EQ(progress, (std::vector<int>{0, 0, 1, 2, 3, 4}));
  EXPECT_FALSE(connection_.GetConnected()) << "attached for the run only";

  // The procedure works: its variables were not taken for parameters.
  exec_.OnProgressUpdate = nullptr;
  exec_.ClearScript();
  Add("EXECUTE PROCEDURE P 9", TStatementKind::Update, "P", TStatementObjType::Procedure, TStatementOperation::Update);
  Add("EXECUTE BLOCK AS DECLARE VARIABLE I INTEGER = 20; BEGIN INSERT INTO T (ID) VALUES (:I); END",
      TStatementKind::Update);
  EXPECT_TRUE(exec_.Execute()) << ::testing::PrintToString(errors_);
  // Row 1 is from the first run. P was called with 9 and stores 9 + 1 = 10, and the block stores
  // its own variable, 20.
  EXPECT_EQ(Query("SELECT ID FROM T ORDER BY ID", "ID"), (Lines{"1", "10", "20"}));
}

TEST_F(IBSQLExecRun, ALoadedScriptRunsItsStatementsAsWritten) {
  Prepare("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)");
  const std::string procedure =
      "CREATE PROCEDURE P AS\r\nDECLARE VARIABLE V INTEGER = 5;\r\nBEGIN\r\n"
      "  INSERT INTO T (ID, C) VALUES (:V, 6);\r\nEND";
  MemoryStream script;
  // Twelve commands, of which eight become statements: the two SET TERM and the two COMMIT leave
  // none. The body of P holds semicolons, so the script switches the terminator to ^ around it.
  script.Write("SET SQL DIALECT 3;\r\nSET NAMES WIN1251;\r\nALTER TABLE T ADD C INTEGER;\r\nSET TERM ^ ;\r\n" +
               procedure + "^\r\nSET TERM ; ^\r\nCOMMIT WORK;\r\nINSERT INTO T (ID) VALUES (1);\r\nCOMMIT;\r\n"
               "EXECUTE PROCEDURE P;\r\nDESCRIBE TABLE T 'the table';\r\nDESCRIBE FIELD C TABLE T 'the column';\r\n");
  // Writing leaves the position at the end of the stream, so it has to be rewound before loading.
  script.Seek(0);
  // Set only to show below that loading resets it.
  exec_.IBServerOptions.IBCompareOptions.ModifySystemTables = true;
  exec_.LoadFromStream(&script);
  ASSERT_TRUE(errors_.empty()) << errors_[0];
  std::vector<TStatementKind> kinds;
  for (int i = 0; i < exec_.StatementCount(); ++i) kinds.push_back(exec_.Statement(i)->Kind);
  EXPECT_EQ(kinds,
            (std::vector<TStatementKind>{TStatementKind::SQLDialect, TStatementKind::SetNames, TStatementKind::DDL,
                                         TStatementKind::DDL, TStatementKind::Insert, TStatementKind::Update,
                                         TStatementKind::Description, TStatementKind::Description}));
  // Index 3 is the procedure. Its text comes back unchanged except that the ^ terminator is gone
  // and a line break ends it.
  EXPECT_EQ(exec_.Statement(3)->Text(), procedure + "\r\n");
  // The script's settings replace the executor's, the owner's switches too.
  EXPECT_FALSE(exec_.IBServerOptions.IBCompareOptions.ModifySystemTables);
  EXPECT_EQ(exec_.IBServerOptions.SQLDialect, 3);
  EXPECT_EQ(log_, (Lines{"Loading script...", "Parse Script: ", "Procedure: P", "Script loaded."}));

  log_.clear();
  EXPECT_TRUE(exec_.Execute()) << ::testing::PrintToString(errors_);
  // The INSERT gives no C, so row 1 reads as 0 through COALESCE. P stores V = 5 with the constant
  // 6.
  EXPECT_EQ(Query("SELECT ID || '/' || COALESCE(C, 0) AS R FROM T ORDER BY ID", "R"), (Lines{"1/0", "5/6"}));
  EXPECT_EQ(Query("SELECT RDB$DESCRIPTION AS D FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'T'", "D"),
            Lines{"the table"});
  EXPECT_EQ(Query("SELECT RDB$DESCRIPTION AS D FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'T' "
                  "AND RDB$FIELD_NAME = 'C'", "D"),
            Lines{"the column"});

  // A parse error reaches the handler once, from the parser, and is not counted.
  exec_.ClearScript();
  errors_.clear();
  script.Clear();
  script.Write("INSERT INTO T (ID) VALUES (2);\r\nCREATE TABLE ;\r\nCREATE TABLE ;\r\n");
  script.Seek(0);
  exec_.LoadFromStream(&script);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_THAT(errors_[0], HasSubstr("\r\nScript:  Line:2"));
  EXPECT_EQ(senders_, Lines{"TIbExParser"});
  // ErrorCount covers execution only. After a load, a failure shows in Messages.HasErrors() and
  // through the handler, so a caller must not rely on the count.
  EXPECT_EQ(exec_.ErrorCount(), 0);
  EXPECT_TRUE(exec_.Messages.HasErrors());
}

TEST_F(IBSQLExecRun, RoutinesAndViewsWithoutSetTermReachTheServerWhole) {
  MemoryStream script;
  // No SET TERM here, so the parser has to find the end of each body itself. It must not split at
  // the semicolons between inner statements, at the inner END of the loop, or at the quoted ';' in
  // the trigger.
  script.Write(
      "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), QTY INTEGER);\r\n"
      "CREATE GENERATOR G;\r\n"
      "CREATE TRIGGER T_BI FOR T BEFORE INSERT AS\r\nBEGIN\r\n"
      "  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(G, 1);\r\n  NEW.NAME = UPPER(NEW.NAME) || ';';\r\nEND;\r\n"
      "CREATE PROCEDURE ADD_ROWS (N INTEGER) AS\r\nDECLARE VARIABLE I INTEGER = 0;\r\nBEGIN\r\n"
      "  WHILE (I < N) DO\r\n  BEGIN\r\n    I = I + 1;\r\n"
      "    INSERT INTO T (NAME, QTY) VALUES ('row', :I);\r\n  END\r\nEND;\r\n"
      "CREATE VIEW BIG (NAME, QTY) AS SELECT A.NAME, A.QTY FROM T A WHERE A.QTY > 1;\r\n"
      "EXECUTE PROCEDURE ADD_ROWS 3;\r\n");
  script.Seek(0);
  exec_.LoadFromStream(&script);
  ASSERT_TRUE(errors_.empty()) << errors_[0];
  // Table, generator, trigger, procedure, view and the call make six. A body cut at an inner
  // semicolon would raise this count.
  EXPECT_EQ(exec_.StatementCount(), 6);
  EXPECT_TRUE(exec_.Execute()) << ::testing::PrintToString(errors_);
  // The rows show that both bodies arrived complete. The procedure inserts 'row' with quantities 1
  // to 3, and the trigger fills ID from the generator, turns the name to upper case and appends
  // the semicolon.
  EXPECT_EQ(Query("SELECT ID || ':' || NAME || ':' || QTY AS R FROM T ORDER BY ID", "R"),
            (Lines{"1:ROW;:1", "2:ROW;:2", "3:ROW;:3"}));
  EXPECT_EQ(Query("SELECT QTY FROM BIG ORDER BY QTY", "QTY"), (Lines{"2", "3"}));
}

TEST_F(IBSQLExecRun, AFailedSchemaStatementIsReportedAndTheRunGoesOnUnlessToldToBreak) {
  // Both passes share one database, so the second uses other table names. With the same ones its
  // first CREATE would already fail.
  for (const bool break_on_error : {false, true}) {
    SCOPED_TRACE(break_on_error);
    const std::string a = break_on_error ? "A2" : "A1";
    const std::string b = break_on_error ? "B2" : "B1";
    exec_.ClearScript();
    errors_.clear();
    log_.clear();
    exec_.BreakOnError = break_on_error;
    Add("CREATE TABLE " + a + " (X INTEGER)", TStatementKind::DDL, a, TStatementObjType::Table,
        TStatementOperation::Create);
    // Same table name as the statement before, so the server refuses it. The statement after it
    // shows whether the run went on.
    Add("CREATE TABLE " + a + " (Y INTEGER)", TStatementKind::DDL, a, TStatementObjType::Table,
        TStatementOperation::Create);
    Add("CREATE TABLE " + b + " (X INTEGER)", TStatementKind::DDL, b, TStatementObjType::Table,
        TStatementOperation::Create);

    EXPECT_FALSE(exec_.Execute());
    // Still 1 in the second pass, so the count does not add up over runs.
    EXPECT_EQ(exec_.ErrorCount(), 1);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_THAT(errors_[0], HasSubstr("unsuccessful metadata update"));
    // The failing statement keeps the same text that went to the handler, while the others keep an
    // empty one.
    EXPECT_EQ(exec_.Statement(1)->ErrorText, errors_[0]);
    EXPECT_EQ(exec_.Statement(0)->ErrorText, "");
    const Lines tables = Query("SELECT TRIM(RDB$RELATION_NAME) AS N FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('" +
                               a + "', '" + b + "') ORDER BY 1", "N");
    if (break_on_error) {
      // Breaking off does not undo the first table, because schema statements are committed as
      // they run. Only the third statement is left out.
      EXPECT_EQ(tables, Lines{a});
      // The log line is written before a statement is executed, so the failing one appears as
      // well, followed by the break and the summary.
      EXPECT_EQ(log_, (Lines{"Updating target database...", "< Exec SQL >: " + a + ": create",
                             "< Exec SQL >: " + a + ": create", "< Break on Error! >",
                             "< Script executed: 1 errors... >"}));
    } else {
      EXPECT_EQ(tables, (Lines{a, b}));
      EXPECT_EQ(log_.back(), "< Script executed: 1 errors... >");
    }
  }
}

TEST_F(IBSQLExecRun, AFailedDataStatementRollsBackTheDataStatementsBeforeIt) {
  Prepare("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)");
  Add("INSERT INTO T VALUES (1)", TStatementKind::Insert, "T", TStatementObjType::Table, TStatementOperation::Insert);
  Add("INSERT INTO T VALUES (2)", TStatementKind::Insert, "T", TStatementObjType::Table, TStatementOperation::Insert);
  // Changing 2 to 1 collides with the first row's primary key. Everything since the last commit is
  // rolled back, so both earlier inserts are lost along with this update.
  Add("UPDATE T SET ID = 1 WHERE ID = 2", TStatementKind::Update, "T", TStatementObjType::Table,
      TStatementOperation::Update);
  Add("INSERT INTO T VALUES (3)", TStatementKind::Insert, "T", TStatementObjType::Table, TStatementOperation::Insert);
  EXPECT_FALSE(exec_.Execute());
  EXPECT_EQ(exec_.ErrorCount(), 1);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_THAT(errors_[0], HasSubstr("PRIMARY"));
  // The run goes on after the rollback, so the last INSERT is committed alone and leaves just row
  // 3.
  EXPECT_EQ(Query("SELECT ID FROM T", "ID"), Lines{"3"});
  // Data statements are not logged one by one.
  EXPECT_EQ(log_, (Lines{"Updating target database...", "< Script executed: 1 errors... >"}));
}

TEST_F(IBSQLExecRun, StatementsThatNeedNoDatabaseNeverAttach) {
  Add("SELECT * FROM RDB$DATABASE", TStatementKind::Select);
  Add("SET AUTODDL ON", TStatementKind::SetOption);
  exec_.AddCommit();
  exec_.AddComment("/* note */");
  // Checked before each statement, since a connection opened and closed within the run would
  // escape the check after it.
  exec_.OnBeforeStatementExecute = [this](TCustomSQLExec&, int) { EXPECT_FALSE(connection_.GetConnected()); };
  EXPECT_TRUE(exec_.Execute());
  EXPECT_FALSE(connection_.GetConnected());
  EXPECT_TRUE(errors_.empty());
}

TEST_F(IBSQLExecRun, DescriptionsReachTheServer) {
  struct Case {
    std::string create;
    TStatementObjType obj_type;
    std::string name;
    std::string parent;
    std::string query;  // selects the description as D
  };
  // The order matters, as all of these run in one script. The table uses domain DM, and the field,
  // view, trigger and index need the table. A row with an empty create describes something made by
  // an earlier row: the field by its table, the parameter by its procedure.
  const Case cases[] = {
      {"CREATE DOMAIN DM INTEGER", TStatementObjType::Domain, "DM", "",
       "SELECT RDB$DESCRIPTION AS D FROM RDB$FIELDS WHERE RDB$FIELD_NAME = 'DM'"},
      {"CREATE TABLE \"Mixed Case\" (\"col\" DM)", TStatementObjType::Table, "Mixed Case", "",
       "SELECT RDB$DESCRIPTION AS D FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'Mixed Case'"},
      {"", TStatementObjType::Field, "col", "Mixed Case",
       "SELECT RDB$DESCRIPTION AS D FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'Mixed Case' "
       "AND RDB$FIELD_NAME = 'col'"},
      {"CREATE VIEW V AS SELECT \"col\" FROM \"Mixed Case\"", TStatementObjType::View, "V", "",
       "SELECT RDB$DESCRIPTION AS D FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'V'"},
      {"CREATE PROCEDURE PR (P_IN INTEGER) AS BEGIN END", TStatementObjType::Procedure, "PR", "",
       "SELECT RDB$DESCRIPTION AS D FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PR'"},
      {"", TStatementObjType::Parameter, "P_IN", "PR",
       "SELECT RDB$DESCRIPTION AS D FROM RDB$PROCEDURE_PARAMETERS WHERE RDB$PROCEDURE_NAME = 'PR' "
       "AND RDB$PARAMETER_NAME = 'P_IN'"},
      {"CREATE TRIGGER TR FOR \"Mixed Case\" BEFORE INSERT AS BEGIN END", TStatementObjType::Trigger, "TR", "",
       "SELECT RDB$DESCRIPTION AS D FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'TR'"},
      {"CREATE EXCEPTION EX 'boom'", TStatementObjType::Exception, "EX", "",
       "SELECT RDB$DESCRIPTION AS D FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'EX'"},
      {"CREATE INDEX IX ON \"Mixed Case\" (\"col\")", TStatementObjType::Index, "IX", "",
       "SELECT RDB$DESCRIPTION AS D FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX'"},
      {"CREATE GENERATOR GN", TStatementObjType::Generator, "GN", "",
       "SELECT RDB$DESCRIPTION AS D FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GN'"},
      {"CREATE ROLE RL", TStatementObjType::Role, "RL", "",
       "SELECT RDB$DESCRIPTION AS D FROM RDB$ROLES WHERE RDB$ROLE_NAME = 'RL'"},
      {"", TStatementObjType::Database, "", "", "SELECT RDB$DESCRIPTION AS D FROM RDB$DATABASE"},
  };
  for (const Case& c : cases) {
    if (!c.create.empty()) Add(c.create, TStatementKind::DDL, c.name, c.obj_type, TStatementOperation::Create);
    // The SQL text is a placeholder that the server would reject. The update is built from the
    // object type, name, parent and Description instead.
    TStatement* describe = Add("DESCRIBE ...", TStatementKind::Description, c.name, c.obj_type,
                               TStatementOperation::Description, c.parent);
    // The apostrophe would end an SQL literal early if it were not escaped or passed as a
    // parameter, and the two bytes above 0x7F show that the text passes through unconverted.
    describe->Description = "About " + c.name + ": it's \xE4\xE0";  // Windows-1251 letters
  }
  EXPECT_TRUE(exec_.Execute()) << ::testing::PrintToString(errors_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(Query(c.query, "D"), Lines{"About " + c.name + ": it's \xE4\xE0"});
  }
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "<Update Description>"), std::size(cases));

  // An object type without a description is the server's error.
  exec_.ClearScript();
  Add("DESCRIBE ...", TStatementKind::Description, "G", TStatementObjType::Grant, TStatementOperation::Description);
  EXPECT_FALSE(exec_.Execute());
  EXPECT_EQ(exec_.ErrorCount(), 1);
}

TEST_F(IBSQLExecRun, BlobFilePiecesBecomeParameters) {
  Prepare("CREATE TABLE B (ID INTEGER, DATA BLOB SUB_TYPE TEXT, NOTE VARCHAR(20))");
  testing::TempFolder folder;
  // 36 bytes, with the letter A at offset 10. The offsets and lengths in the parameter names below
  // refer to this content.
  testing::WriteFileBytes(folder / "pieces.lob", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  // Called for parameters that do not name a piece of the blob file. Each arrives as null and gets
  // a value derived from its name, which shows in the rows who filled it.
  exec_.OnGetParamValue = [](TSQLExec&, TParam& param) {
    EXPECT_TRUE(param.IsNull());
    param.Value = "for " + param.Name;
  };

  // From a stream there is no folder to find the file in.
  Add("SET BLOBFILE 'pieces.lob'", TStatementKind::BlobFile, "pieces.lob", TStatementObjType::None,
      TStatementOperation::SetOption);
  Add("INSERT INTO B (ID, NOTE) VALUES (0, :NOTE)", TStatementKind::Insert, "B", TStatementObjType::Table,
      TStatementOperation::Insert);
  EXPECT_FALSE(exec_.Execute());
  // The relative name cannot be resolved, so BlobFileName keeps it as written. The INSERT still
  // runs, because its parameter needs no blob file.
  EXPECT_EQ(errors_, Lines{"ScriptFileName not specified (for BlobFile)."});
  EXPECT_EQ(exec_.BlobFileName(), "pieces.lob");
  EXPECT_EQ(Query("SELECT NOTE FROM B", "NOTE"), Lines{"for NOTE"});

  exec_.ClearScript();
  errors_.clear();
  exec_.SetScriptFileName((folder / "update.sql").string());
  Add("SET BLOBFILE 'missing.lob'", TStatementKind::BlobFile, "missing.lob", TStatementObjType::None,
      TStatementOperation::SetOption);
  Add("SET BLOBFILE 'pieces.lob'", TStatementKind::BlobFile, "pieces.lob", TStatementObjType::None,
      TStatementOperation::SetOption);
  // The name holds an offset and a length, both in hexadecimal: H0000000A_00000010 is 16 bytes
  // from offset 10. A length of zero gives null, and the leading letter may be in either case.
  Add("INSERT INTO B (ID, DATA, NOTE) VALUES (1, :H0000000A_00000010, :h00000000_00000000)", TStatementKind::Insert);
  // Offset 0x20 is 32 and 16 more bytes would end at 48, but the file has only 36. A partial read
  // is not accepted, so the statement fails.
  Add("INSERT INTO B (ID, DATA) VALUES (2, :H00000020_00000010)", TStatementKind::Insert);  // past the end
  Add("INSERT INTO B (ID, DATA) VALUES (3, :Hxyz00000_00000004)",
      TStatementKind::Insert);  // no piece: a plain parameter
  EXPECT_FALSE(exec_.Execute());
  EXPECT_EQ(errors_, (Lines{"BlobFile not found: " + (folder / "missing.lob").string(),
                            "Cannot read 16 bytes at offset 32 of BlobFile " + (folder / "pieces.lob").string() + "."}));
  // Once the file is found, the name is kept with the script's folder in front. The missing file
  // before it did not stop the next SET BLOBFILE from taking effect.
  EXPECT_EQ(exec_.BlobFileName(), (folder / "pieces.lob").string());
  // The failed piece rolled back the first row with it; the third stands.
  EXPECT_EQ(Query("SELECT ID || ':' || COALESCE(DATA, '-') AS R FROM B WHERE ID > 0", "R"),
            Lines{"3:for Hxyz00000_00000004"});

  exec_.ClearScript();
  errors_.clear();
  exec_.SetScriptFileName("");
  // A full path needs no script file name, so the same pieces load although that name is empty.
  Add("SET BLOBFILE '" + (folder / "pieces.lob").string() + "'", TStatementKind::BlobFile,
      (folder / "pieces.lob").string());
  Add("INSERT INTO B (ID, DATA, NOTE) VALUES (4, :H0000000A_00000010, :h00000000_00000000)", TStatementKind::Insert);
  EXPECT_TRUE(exec_.Execute()) << ::testing::PrintToString(errors_);
  // Sixteen bytes from offset 10 are the letters A to P, and the zero-length piece reads as null.
  EXPECT_EQ(Query("SELECT DATA || '/' || COALESCE(NOTE, 'null') AS R FROM B WHERE ID = 4", "R"),
            Lines{"ABCDEFGHIJKLMNOP/null"});
}

TEST_F(IBSQLExecRun, ConnectReconnectAndCreateDatabase) {
  testing::TempDatabase other("other");
  // Placed next to the target's own file, in a folder that is known to exist. No TempDatabase
  // stands behind it, so the test has to drop it itself.
  const std::string created = (std::filesystem::path(target_->File()).parent_path() / "created.fdb").string();

  // CREATE DATABASE with what the parser read from it, then work in it.
  exec_.ConnectionOptions.DatabaseName = "127.0.0.1:" + created;
  exec_.ConnectionOptions.UserName = "SYSDBA";
  exec_.ConnectionOptions.Password = testing::TestPassword();
  exec_.IBServerOptions.SetDBCharSet("WIN1251");
  Add("CREATE DATABASE '127.0.0.1:" + created + "'", TStatementKind::CreateDatabase, "", TStatementObjType::None,
      TStatementOperation::SetOption);
  Add("CREATE TABLE MADE (A INTEGER)", TStatementKind::DDL, "MADE", TStatementObjType::Table,
      TStatementOperation::Create);
  // Then to another database, named with its credentials, and back to it again.
  Add("CONNECT '" + other.Connection() + "' USER 'SYSDBA' PASSWORD '" + testing::TestPassword() + "'",
      TStatementKind::Connect, other.Connection(), TStatementObjType::None, TStatementOperation::SetOption);
  Add("CREATE TABLE THERE (A INTEGER)", TStatementKind::DDL, "THERE", TStatementObjType::Table,
      TStatementOperation::Create);
  // Returns to the database of the last CONNECT, not to the one the fixture was set up with. The
  // INSERT into THERE depends on that.
  Add("RECONNECT", TStatementKind::Reconnect);
  Add("INSERT INTO THERE VALUES (7)", TStatementKind::Insert, "THERE", TStatementObjType::Table,
      TStatementOperation::Insert);
  EXPECT_TRUE(exec_.Execute()) << ::testing::PrintToString(errors_) << ::testing::PrintToString(connection_errors_);
  // Creating the database leaves no line of its own. The dialect and character set are reported
  // after the CONNECT.
  EXPECT_EQ(log_, (Lines{"Updating target database...", "< Exec SQL >: MADE: create",
                         "Connect: \"" + other.Connection() + "\"", "Dialect: 3. DBCharSet: WIN1251.",
                         "< Exec SQL >: THERE: create", "ReConnect...", "< Script executed succesfully! >"}));

  fb::Database reader;
  testing::ConfigureDatabase(reader, other.Connection());
  reader.Open();
  EXPECT_EQ(testing::QueryTexts(reader, "SELECT A FROM THERE", "A"), Lines{"7"});
  reader.Close();
  fb::Database made;
  testing::ConfigureDatabase(made, "127.0.0.1:" + created);
  made.Open();
  EXPECT_EQ(testing::QueryTexts(made, "SELECT COUNT(*) AS N FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'MADE'", "N"),
            Lines{"1"});
  // Removes the file made by the script, after its contents have been checked.
  made.DropDatabase();
  // The fixture's own database must hold neither table: once the script had switched, nothing ran
  // against the original target.
  EXPECT_EQ(Query("SELECT COUNT(*) AS N FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('MADE', 'THERE')", "N"),
            Lines{"0"});

  // A database that is not there fails the statement and those that need it.
  exec_.ClearScript();
  errors_.clear();
  log_.clear();
  const std::string missing = "127.0.0.1:" + created + ".missing";
  Add("CONNECT '" + missing + "'", TStatementKind::Connect, missing, TStatementObjType::None,
      TStatementOperation::SetOption);
  Add("CREATE TABLE NOWHERE (A INTEGER)", TStatementKind::DDL, "NOWHERE", TStatementObjType::Table,
      TStatementOperation::Create);
  EXPECT_FALSE(exec_.Execute());
  // The CREATE TABLE does not fall back to the database used before. It fails with an error of its
  // own, so a failed CONNECT cannot send later statements to the wrong place.
  EXPECT_EQ(errors_, (Lines{"Not connected to database \"" + missing + "\".", "Disconnected from database..."}));
  // The connection's own handler gets a message too, apart from the two errors that the executor
  // reports.
  EXPECT_FALSE(connection_errors_.empty());
}

TEST_F(IBSQLExecRun, ExecuteSingleRunsOneStatementThatARunThenSkips) {
  // Attached by the test, so that ExecuteSingle has an open connection and the later run can be
  // seen to leave it open.
  connection_.SetConnected(true);
  TStatement* single = Add("CREATE TABLE ONCE (A INTEGER)", TStatementKind::DDL, "ONCE", TStatementObjType::Table,
                           TStatementOperation::Create);
  Add("CREATE TABLE TWICE (A INTEGER)", TStatementKind::DDL, "TWICE", TStatementObjType::Table,
      TStatementOperation::Create);
  exec_.ExecuteSingle(*single);
  EXPECT_TRUE(single->Done);
  // The outside reader finds the table at once, so a schema statement run alone is committed as in
  // a full run.
  EXPECT_EQ(Query("SELECT COUNT(*) AS N FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ONCE'", "N"), Lines{"1"});

  log_.clear();
  // Done is what makes the run skip the first statement. Executed a second time, it would fail
  // because ONCE already exists.
  EXPECT_TRUE(exec_.Execute()) << ::testing::PrintToString(errors_);
  EXPECT_EQ(log_, (Lines{"Updating target database...", "< Skipping statement >: ONCE: create",
                         "< Exec SQL >: TWICE: create", "< Script executed succesfully! >"}));
  EXPECT_TRUE(connection_.GetConnected()) << "attached before the run, so still attached";

  TStatement* failing = Add("CREATE TABLE ONCE (B INTEGER)", TStatementKind::DDL, "ONCE", TStatementObjType::Table,
                            TStatementOperation::Create);
  // ExecuteSingle reports failure through the statement and the counter: Done stays false and
  // ErrorText gets the server's message.
  exec_.ExecuteSingle(*failing);
  EXPECT_FALSE(failing->Done);
  EXPECT_EQ(exec_.ErrorCount(), 1);
  EXPECT_THAT(failing->ErrorText, HasSubstr("unsuccessful metadata update"));
}

}  // namespace
}  // namespace vantrel::sqlengine
