/*
 * Checks the parts of the executor that need no database: reading CONNECT texts, adding its own
 * statements, clearing, writing a script back out, and building description updates. The tests
 * create executors with a parser but no connection, and compare generated text exactly, including
 * terminators and line breaks. Statement order and the kind given to each one decide the written
 * script, so the expected lines depend on the order of the calls that add them.
 */
#include "sqlengine/exec/ib_sql_exec.h"
#include "sqlengine/parser/ib_script_parser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sqlengine/exec/description_text.h"
#include "sqlengine/script/statement_codes.h"

namespace vantrel::sqlengine {
namespace {

using Lines = std::vector<std::string>;

TEST(IBSQLExec, ParseConnectTextTakesTheQuotedValuesInTurn) {
  struct Case {
    std::string sql;
    std::string database, user, password, role;
  };
  // The values fill database, user, password and role in that order. In the third row 'first'
  // therefore becomes the user although PASSWORD stands before it. In the last row the value
  // without a closing quote is dropped, and the user stays empty.
  const Case cases[] = {
      {"CONNECT 'srv:/db/a.fdb' USER 'SYSDBA' PASSWORD 'secret' ROLE 'ADMIN'", "srv:/db/a.fdb", "SYSDBA",
       "secret", "ADMIN"},
      {"connect '/db/b.fdb' user 'ANNA'\r\n", "/db/b.fdb", "ANNA", "", ""},
      // The words between the values are not read: order alone decides.
      {"Connect 'c.fdb' PASSWORD 'first' USER 'second'", "c.fdb", "first", "second", ""},
      {"CONNECT 'd.fdb'", "d.fdb", "", "", ""},
      {"CONNECT 'e.fdb' USER 'unterminated", "e.fdb", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    TIBSQLExec exec(std::make_unique<TIbScriptParser>());
    // Left from an earlier statement, so to speak: parsing must overwrite it even when the text
    // has no role, or old credentials would mix with the new ones.
    exec.ConnectionOptions.RoleName = "left over";
    exec.ParseConnectText(c.sql);
    EXPECT_EQ(exec.ConnectionOptions.DatabaseName, c.database);
    EXPECT_EQ(exec.ConnectionOptions.UserName, c.user);
    EXPECT_EQ(exec.ConnectionOptions.Password, c.password);
    EXPECT_EQ(exec.ConnectionOptions.RoleName, c.role);
  }
}

TEST(IBSQLExec, StatementsOfItsOwnAndClearing) {
  TIBSQLExec exec(std::make_unique<TIbScriptParser>());
  EXPECT_EQ(exec.ServerType(), TServerType::InterBase);
  TStatement* comment = exec.AddComment("/* generated */");
  ASSERT_NE(comment, nullptr);
  EXPECT_EQ(comment->Kind, TStatementKind::Comment);
  // A fixed name that does not depend on the comment's text. The terminator below is empty, so no
  // semicolon follows the comment in a written script.
  EXPECT_EQ(comment->ObjName, "/*  */");
  EXPECT_EQ(comment->Operation, TStatementOperation::Comment);
  EXPECT_EQ(comment->Terminator, "");

  exec.AddCommit();
  // The comment took index 0. The commit carries its semicolon in its own text, unlike the comment
  // and RECONNECT.
  const TStatement& commit = *exec.Statement(1);
  EXPECT_EQ(commit.Kind, TStatementKind::Commit);
  EXPECT_EQ(commit.Text(), "COMMIT WORK;\r\n");
  EXPECT_EQ(commit.ObjName, "COMMIT WORK");
  EXPECT_EQ(commit.Operation, TStatementOperation::Commit);

  exec.AddReconnect();  // RECONNECT by default
  EXPECT_EQ(exec.Statement(2)->Kind, TStatementKind::Reconnect);
  EXPECT_EQ(exec.Statement(2)->Text(), "RECONNECT\r\n");
  exec.IBServerOptions.IBCompareOptions.UseRECONNECT = false;
  // With the switch off, AddReconnect writes a CONNECT from ConnectionOptions. Without a database
  // name there is nothing to write, so the count stays at 3 and no error is raised.
  exec.AddReconnect();  // no database named: nothing
  EXPECT_EQ(exec.StatementCount(), 3);
  exec.ConnectionOptions.DatabaseName = "srv:/db/a.fdb";
  exec.ConnectionOptions.UserName = "SYSDBA";
  exec.AddReconnect();
  ASSERT_EQ(exec.StatementCount(), 4);
  EXPECT_EQ(exec.Statement(3)->Kind, TStatementKind::Connect);
  // Password and role are empty and are left out together with their keywords.
  EXPECT_EQ(exec.Statement(3)->Text(), "CONNECT 'srv:/db/a.fdb' USER 'SYSDBA'\r\n");

  // Clearing forgets the script's settings but keeps the owner's choices.
  exec.IBServerOptions.SQLServerVersion = st_FireBird_2x;
  exec.IBServerOptions.SQLDialect = 1;
  exec.IBServerOptions.SetDBCharSet("WIN1251");
  exec.IBServerOptions.IBCompareOptions.ModifySystemTables = true;
  exec.ClearScript();
  EXPECT_EQ(exec.StatementCount(), 0);
  EXPECT_EQ(exec.ConnectionOptions.DatabaseName, "");
  EXPECT_EQ(exec.IBServerOptions.SQLServerVersion, st_FireBird_2x);
  // Dialect, character set and UseRECONNECT go back to their defaults, while the server version
  // and ModifySystemTables stay. Loading a script behaves differently and resets
  // ModifySystemTables as well.
  EXPECT_EQ(exec.IBServerOptions.SQLDialect, 3);
  EXPECT_EQ(exec.IBServerOptions.DBCharSet(), "");
  EXPECT_TRUE(exec.IBServerOptions.IBCompareOptions.UseRECONNECT);
  EXPECT_TRUE(exec.IBServerOptions.IBCompareOptions.ModifySystemTables);
}

TEST(IBSQLExec, GetScriptWritesAScriptThatReadsBack) {
  TIBSQLExec exec(std::make_unique<TIbScriptParser>());
  exec.AddStatement("SET SQL DIALECT 3", TStatementKind::SQLDialect, "3", TStatementObjType::None,
                    TStatementOperation::SetOption, "", "");
  exec.AddStatement("CREATE TABLE T (A INTEGER)", TStatementKind::DDL, "T", TStatementObjType::Table,
                    TStatementOperation::Create, "", "");
  // The body kinds get the ^ terminator, as their text contains semicolons. This one and the
  // trigger after it share a single SET TERM block, which closes before the DROP VIEW.
  exec.AddStatement("CREATE PROCEDURE P AS\r\nBEGIN\r\n  EXIT;\r\nEND", TStatementKind::ProcedureBody, "P",
                    TStatementObjType::Procedure, TStatementOperation::Create, "", "");
  exec.AddStatement("CREATE TRIGGER TR FOR T AS BEGIN END", TStatementKind::TriggerBody, "TR",
                    TStatementObjType::Trigger, TStatementOperation::Create, "", "");
  exec.AddStatement("DROP VIEW V", TStatementKind::DDL, "V", TStatementObjType::View, TStatementOperation::Drop, "",
                    "");
  exec.AddStatement("CREATE VIEW W AS\r\nSELECT A FROM T", TStatementKind::DDL, "W", TStatementObjType::View,
                    TStatementOperation::Create, "", "");
  exec.AddStatement("DESCRIBE TABLE T 'x'", TStatementKind::Description, "T", TStatementObjType::Table,
                    TStatementOperation::Description, "", "");
  exec.AddStatement("INSERT INTO T VALUES (1)", TStatementKind::Insert, "T", TStatementObjType::Table,
                    TStatementOperation::Insert, "", "");
  exec.AddStatement("SELECT * FROM T", TStatementKind::Select, "", TStatementObjType::None, TStatementOperation::None,
                    "", "");
  exec.AddComment("/* done */");
  exec.AddStatement("DROP TABLE GONE", TStatementKind::DDL, "GONE", TStatementObjType::Table, TStatementOperation::Drop,
                    "", "")
      ->Done = true;
  // Last on purpose: the block opened for it must still be closed with no further statement
  // following.
  exec.AddStatement("CREATE PROCEDURE Q AS BEGIN END", TStatementKind::ProcedureBody, "Q", TStatementObjType::Procedure,
                    TStatementOperation::Create, "", "");

  // GetScript replaces the contents of the list, so this line must be gone afterwards.
  Lines script{"stale line"};
  exec.GetScript(script, true);
  // CREATE VIEW gets its semicolon on a line of its own, while DROP VIEW has it on the same line.
  // The SELECT and the comment get none.
  EXPECT_EQ(script, (Lines{
                        "SET SQL DIALECT 3;",
                        "CREATE TABLE T (A INTEGER);",
                        "SET TERM ^ ;",
                        "CREATE PROCEDURE P AS",
                        "BEGIN",
                        "  EXIT;",
                        "END^",
                        "CREATE TRIGGER TR FOR T AS BEGIN END^",
                        "SET TERM ; ^",
                        "DROP VIEW V;",
                        "CREATE VIEW W AS",
                        "SELECT A FROM T",
                        ";",
                        "DESCRIBE TABLE T 'x';",
                        "INSERT INTO T VALUES (1);",
                        "SELECT * FROM T",
                        "/* done */",
                        "SET TERM ^ ;",
                        "CREATE PROCEDURE Q AS BEGIN END^",
                        "SET TERM ; ^",
                    }));
  const int expected_lines[] = {0, 1, 3, 7, 9, 10, 13, 14, 15, 16, -1, 18};
  for (int i = 0; i < exec.StatementCount(); ++i) {
    if (expected_lines[i] >= 0) {
      EXPECT_EQ(exec.Statement(i)->ScriptLine, expected_lines[i]) << i;
    }
  }

  exec.IBServerOptions.IBCompareOptions.GenerateCOMMIT = true;
  exec.ClearScript();
  // Set again after clearing, so the result does not depend on whether ClearScript keeps this
  // switch.
  exec.IBServerOptions.IBCompareOptions.GenerateCOMMIT = true;
  exec.AddStatement("CREATE TABLE T (A INTEGER)", TStatementKind::DDL, "T", TStatementObjType::Table,
                    TStatementOperation::Create, "", "");
  exec.AddStatement("CREATE PROCEDURE P AS BEGIN END", TStatementKind::ProcedureBody, "P", TStatementObjType::Procedure,
                    TStatementOperation::Create, "", "");
  exec.AddStatement("INSERT INTO T VALUES (1)", TStatementKind::Insert, "T", TStatementObjType::Table,
                    TStatementOperation::Insert, "", "");
  exec.GetScript(script, false);
  // Schema statements are each followed by a commit, the INSERT is not. Inside the SET TERM block
  // the commit must end with ^ as well, because a semicolon would not end it there.
  EXPECT_EQ(script, (Lines{"CREATE TABLE T (A INTEGER);", "COMMIT WORK;", "SET TERM ^ ;",
                           "CREATE PROCEDURE P AS BEGIN END^", "COMMIT WORK ^", "SET TERM ; ^",
                           "INSERT INTO T VALUES (1);"}));
}

TEST(IBSQLExec, DescriptionTextsByObjectType) {
  struct Case {
    TStatementObjType obj_type;
    std::string sql;
    std::vector<std::pair<std::string, std::string>> params;
    std::string comment_dialect3;
  };
  // Shared by the rows whose update has a WHERE clause. The database has a single row to update,
  // so its text ends without the clause and the line break.
  const std::string set = "\r\nset rdb$description = :DESCRIPTION\r\n";
  const std::pair<std::string, std::string> description{"DESCRIPTION", "It's new"};
  // Names and description go into the parameters as they are, with the description last. In the
  // COMMENT ON text they are escaped: It's becomes 'It''s' and Par"ent becomes "Par""ent". Views
  // share the update of tables, as both live in rdb$relations, but have their own COMMENT keyword.
  const Case cases[] = {
      {TStatementObjType::Table,
       "update rdb$relations" + set + "where Rdb$relation_name = :TBLNAME",
       {{"TBLNAME", "Obj"}, description},
       "COMMENT ON TABLE \"Obj\" IS 'It''s new'"},
      {TStatementObjType::View,
       "update rdb$relations" + set + "where Rdb$relation_name = :TBLNAME",
       {{"TBLNAME", "Obj"}, description},
       "COMMENT ON VIEW \"Obj\" IS 'It''s new'"},
      {TStatementObjType::Procedure,
       "update rdb$procedures" + set + "where Rdb$procedure_name = :OBJNAME",
       {{"OBJNAME", "Obj"}, description},
       "COMMENT ON PROCEDURE \"Obj\" IS 'It''s new'"},
      {TStatementObjType::Trigger,
       "update rdb$triggers" + set + "where Rdb$trigger_name = :OBJNAME",
       {{"OBJNAME", "Obj"}, description},
       "COMMENT ON TRIGGER \"Obj\" IS 'It''s new'"},
      {TStatementObjType::UDF,
       "update rdb$functions" + set + "where Rdb$function_name = :OBJNAME",
       {{"OBJNAME", "Obj"}, description},
       "COMMENT ON EXTERNAL FUNCTION \"Obj\" IS 'It''s new'"},
      {TStatementObjType::Exception,
       "update rdb$exceptions" + set + "where Rdb$exception_name = :OBJNAME",
       {{"OBJNAME", "Obj"}, description},
       "COMMENT ON EXCEPTION \"Obj\" IS 'It''s new'"},
      {TStatementObjType::Index,
       "update rdb$indices" + set + "where Rdb$index_name = :OBJNAME",
       {{"OBJNAME", "Obj"}, description},
       "COMMENT ON INDEX \"Obj\" IS 'It''s new'"},
      {TStatementObjType::Domain,
       "update rdb$fields" + set + "where Rdb$field_name = :OBJNAME",
       {{"OBJNAME", "Obj"}, description},
       "COMMENT ON DOMAIN \"Obj\" IS 'It''s new'"},
      {TStatementObjType::Generator,
       "update Rdb$Generators" + set + "where Rdb$Generator_name = :OBJNAME",
       {{"OBJNAME", "Obj"}, description},
       "COMMENT ON GENERATOR \"Obj\" IS 'It''s new'"},
      {TStatementObjType::Role,
       "update rdb$Roles" + set + "where Rdb$Role_name = :OBJNAME",
       {{"OBJNAME", "Obj"}, description},
       "COMMENT ON ROLE \"Obj\" IS 'It''s new'"},
      {TStatementObjType::Field,
       "update rdb$relation_fields" + set + "where Rdb$relation_name = :TBLNAME\r\nand Rdb$field_name = :FLDNAME",
       {{"TBLNAME", "Par\"ent"}, {"FLDNAME", "Obj"}, description},
       "COMMENT ON COLUMN \"Par\"\"ent\".\"Obj\" IS 'It''s new'"},
      {TStatementObjType::Parameter,
       "update rdb$procedure_parameters" + set +
           "where Rdb$procedure_name = :OBJNAME\r\nand Rdb$parameter_name = :FLDNAME",
       {{"OBJNAME", "Par\"ent"}, {"FLDNAME", "Obj"}, description},
       "COMMENT ON PARAMETER \"Par\"\"ent\".\"Obj\" IS 'It''s new'"},
      {TStatementObjType::Database,
       "update rdb$database\r\nset rdb$description = :DESCRIPTION",
       {description},
       "COMMENT ON DATABASE IS 'It''s new'"},
      {TStatementObjType::Grant, "", {}, ""},
      {TStatementObjType::None, "", {}, ""},
  };
  TIBSQLExec exec(std::make_unique<TIbScriptParser>());
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.obj_type));
    TStatement st(&exec);
    st.ObjType = c.obj_type;
    st.ObjName = "Obj";
    // Set for every type, but only fields and parameters use it. For the other rows it shows that
    // a parent does not leak into the text.
    st.ParentName = "Par\"ent";
    st.Description = "It's new";
    // The same statement is rendered both ways, as an update of the system tables and as COMMENT
    // ON. Grant and None have no description, and both texts come back empty instead of raising an
    // error.
    const DescriptionUpdate update = SystemTableDescriptionUpdate(st);
    EXPECT_EQ(update.sql, c.sql);
    EXPECT_EQ(update.params, c.params);
    EXPECT_EQ(CommentOnDescriptionText(st, 3), c.comment_dialect3);
  }
  TStatement column(&exec);
  column.ObjType = TStatementObjType::Field;
  column.ObjName = "C";
  column.ParentName = "T";
  // In dialect 1 the names are written without quotes, as double quotes do not mark identifiers
  // there. An empty description still gives a complete statement, with '' as its text.
  EXPECT_EQ(CommentOnDescriptionText(column, 1), "COMMENT ON COLUMN T.C IS ''");
}

}  // namespace
}  // namespace vantrel::sqlengine
