#include "script_tool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_tool_runner.h"

#include "common/platform/firebird_fixture.h"
#include "common/platform/isql_tool.h"
#include "common/support/scoped_environment.h"

namespace vantrel {
namespace {

using Lines = std::vector<std::string>;

Lines Names(const testing::TempDatabase& target) {
  fb::Database reader;
  testing::ConfigureDatabase(reader, target.Connection());
  reader.Open();
  return testing::QueryTexts(reader, "SELECT NAME FROM T ORDER BY NAME", "NAME");
}

class ScriptRun : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ExecSql(Admin(), "CREATE TABLE T (NAME VARCHAR(20) NOT NULL PRIMARY KEY)");
  }
  fb::Database& Admin() {
    testing::ConfigureDatabase(setup_, target_.Connection());
    if (!setup_.Connected()) setup_.Open();
    return setup_;
  }

  testing::TempDatabase target_{"scriptrun"};
  fb::Database setup_;
  testing::ScopedEnvironment password_{"ISC_PASSWORD", testing::TestPassword()};
  testing::ScopedEnvironment user_{"ISC_USER", "SYSDBA"};
};

TEST_F(ScriptRun, ExitStatusesLogAndErrors) {
  const std::string good = ScriptFile("good.sql", "INSERT INTO T VALUES ('a');\nINSERT INTO T VALUES ('b');\n");
  const std::string schema = ScriptFile("schema.sql", "CREATE TABLE Q (A INTEGER);\n");
  // The second of three fails at the server: the third runs unless told to break.
  const std::string failing = ScriptFile(
      "failing.sql", "CREATE TABLE U (A INTEGER);\nCREATE TABLE U (A INTEGER);\nINSERT INTO T VALUES ('c');\n");
  const std::string unparsable = ScriptFile("unparsable.sql", "INSERT INTO T VALUES ('d');\nCREATE TABLE ;\n");
  const std::string db = target_.Connection();
  const struct {
    std::vector<std::string> args;
    int status;
    Lines names;  // in T afterwards
    bool logs;
    std::string error;  // a piece of stderr; empty: stderr stays empty
  } cases[] = {
      {{"-d", db, good}, 0, {"a", "b"}, true, ""},
      {{"-q", "-d", db, "--charset", "WIN1251", schema}, 0, {"a", "b"}, false, ""},
      {{"-d", db, failing}, 1, {"a", "b", "c"}, true, "U"},
      {{"-d", db, "--break-on-error", "-q", failing}, 1, {"a", "b", "c"}, false, "U"},
      {{"-d", db, unparsable}, 1, {"a", "b", "c"}, true, "Line:2"},
      {{"-d", db, ScriptFile("missing.sql", "") + ".gone"}, 2, {"a", "b", "c"}, false, "missing.sql.gone"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back() + (c.args[0] == "-q" ? " -q" : ""));
    const Outcome outcome = RunTool(c.args);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    EXPECT_EQ(Names(target_), c.names);
    EXPECT_EQ(!outcome.out.empty(), c.logs) << outcome.out;
    if (c.error.empty()) {
      EXPECT_EQ(outcome.err, "");
    } else {
      EXPECT_NE(outcome.err.find(c.error), std::string::npos) << outcome.err;
    }
  }
  // Broken off at the second statement, the run leaves the first one's work
  // and does nothing after the failure.
  testing::ExecSql(Admin(), "DROP TABLE U");
  testing::ExecSql(Admin(), "DELETE FROM T WHERE NAME = 'c'");
  EXPECT_EQ(RunTool({"-d", db, "--break-on-error", failing}).status, 1);
  EXPECT_EQ(Names(target_), (Lines{"a", "b"}));
  EXPECT_EQ(testing::QueryTexts(Admin(), "SELECT COUNT(*) AS N FROM U", "N"), Lines{"0"});
}

TEST_F(ScriptRun, TheScriptsOwnConnectTakesOver) {
  testing::TempDatabase other("scriptrun2");
  const std::string script = ScriptFile(
      "connect.sql", "INSERT INTO T VALUES ('left');\nCONNECT '" + other.Connection() +
                         "';\nCREATE TABLE T (NAME VARCHAR(20));\nINSERT INTO T VALUES ('there');\n");
  const Outcome outcome = RunTool({"-d", target_.Connection(), script});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(Names(other), Lines{"there"});
  // As isql-fb reading a script: the work open before the CONNECT is rolled back.
  EXPECT_EQ(Names(target_), Lines{});
}

TEST_F(ScriptRun, ThePasswordComesFromTheEnvironmentAndIsNeverShown) {
  const std::string password = testing::TestPassword();
  const std::string script = ScriptFile("pw.sql", "INSERT INTO T VALUES ('p');\nINSERT INTO NO_SUCH VALUES (1);\n");
  const Outcome wrong_db = RunTool({"-d", "127.0.0.1:/nonexistent/folder/x.fdb", script});
  const Outcome failing = RunTool({"-d", target_.Connection(), script});
  for (const Outcome& outcome : {wrong_db, failing}) {
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err, "");
    EXPECT_EQ(outcome.out.find(password), std::string::npos);
    EXPECT_EQ(outcome.err.find(password), std::string::npos);
  }
  EXPECT_NE(failing.err.find("NO_SUCH"), std::string::npos) << failing.err;

  testing::ScopedEnvironment unset("ISC_PASSWORD", "");
  const Outcome without = RunTool({"-d", target_.Connection(), script});
  EXPECT_EQ(without.status, 1);
  EXPECT_NE(without.err, "");
  // Only the run that attached wrote; as isql-fb, what ran before the failing
  // statement is committed at the end.
  EXPECT_EQ(Names(target_), Lines{"p"});
}

TEST_F(ScriptRun, FollowsTheScriptAsIsqlDoes) {
  // LF line breaks, no SET SQL DIALECT: read in dialect 3 as isql-fb reads it.
  const std::string script = ScriptFile(
      "isql.sql",
      "CREATE SEQUENCE S;\nINSERT INTO T VALUES ('kept');\nCOMMIT;\n"
      "INSERT INTO T VALUES ('undone');\nROLLBACK;\n"
      "SELECT GEN_ID(S, 1) FROM RDB$DATABASE;\n"
      "SET TERM ^;\nEXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN\n"
      "  INSERT INTO T VALUES ('block'); N = 1; SUSPEND; END^\nSET TERM ;^\n"
      "INSERT INTO T VALUES ('two\nlines');\n"
      "CREATE TABLE \"Quoted\" (A TIMESTAMP);\n"
      "EXIT;\nINSERT INTO T VALUES ('after exit');\n");
  const Outcome outcome = RunTool({"-q", "-d", target_.Connection(), script});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(Names(target_), (Lines{"block", "kept", "two\nlines"}));
  fb::Database reader;
  testing::ConfigureDatabase(reader, target_.Connection());
  reader.Open();
  // The SELECT ran: its generator moved.
  EXPECT_EQ(testing::QueryTexts(reader, "SELECT GEN_ID(S, 0) AS V FROM RDB$DATABASE", "V"), Lines{"1"});
  EXPECT_EQ(testing::QueryTexts(reader,
                                "SELECT F.RDB$FIELD_TYPE AS FT FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
                                "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'Quoted'",
                                "FT"),
            Lines{"35"});  // TIMESTAMP
}

// Each script run by the tool and by isql-fb into a fresh database of its own,
// compared by what a query reads back.
TEST(ScriptRunAsIsql, TextsAndDdlCommitsMatchIsql) {
  testing::ScopedEnvironment password("ISC_PASSWORD", testing::TestPassword());
  testing::ScopedEnvironment user("ISC_USER", "SYSDBA");
  const struct {
    std::string name;
    std::string script;
    std::string query;  // its column S is compared
  } cases[] = {
      // Comments before a terminator are part of the text the server stores.
      {"comments.sql",
       "CREATE TABLE T (A INTEGER, CONSTRAINT CK CHECK (A > 0 -- positive\n));\n"
       "SET TERM ^;\nCREATE PROCEDURE P AS\nBEGIN\nEND\n-- after end\n^\n"
       "CREATE TRIGGER TR FOR T BEFORE INSERT AS\nBEGIN\nEND /* block */\n^\nSET TERM ;^\n"
       "CREATE VIEW V AS SELECT A FROM T\n-- view tail\n;\n",
       "SELECT CAST(RDB$PROCEDURE_SOURCE AS VARCHAR(200)) S FROM RDB$PROCEDURES UNION ALL "
       "SELECT CAST(RDB$TRIGGER_SOURCE AS VARCHAR(200)) FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0 UNION ALL "
       "SELECT CAST(RDB$VIEW_SOURCE AS VARCHAR(200)) FROM RDB$RELATIONS WHERE RDB$VIEW_SOURCE IS NOT NULL"},
      // An ordinary statement's trailing comment reaches the server too.
      {"sent.sql",
       "CREATE TABLE L (S BLOB SUB_TYPE TEXT);\n"
       "/* lead */ INSERT INTO L SELECT MON$SQL_TEXT FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = "
       "CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING 'MARKER' -- tail\n;\nCOMMIT;\n",
       "SELECT CAST(S AS VARCHAR(300)) S FROM L"},
      // Blanks and line breaks before the terminator are sent too; none after the last word.
      {"tail.sql",
       "CREATE TABLE L (S BLOB SUB_TYPE TEXT);\n"
       "INSERT INTO L SELECT MON$SQL_TEXT FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = "
       "CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING 'MARKER1'  ;\nCOMMIT;\n"
       "INSERT INTO L SELECT MON$SQL_TEXT FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = "
       "CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING 'MARKER2';\nCOMMIT;\n"
       "INSERT INTO L SELECT MON$SQL_TEXT FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = "
       "CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING 'MARKER3'\n\n;\n",
       "SELECT OCTET_LENGTH(S) || ':' || CAST(S AS VARCHAR(300)) S FROM L"},
      // CR LF breaks reach the server as LF, in texts the server keeps and in strings.
      {"crlf.sql",
       "CREATE TABLE C (A INTEGER, B COMPUTED BY (A\r\n  + 1), S VARCHAR(20));\r\n"
       "INSERT INTO C (A, S) VALUES (1, 'two\r\nlines');\r\nCOMMIT;\r\n"
       "SET TERM ^;\r\nCREATE PROCEDURE P AS\r\nBEGIN\r\n  EXIT;\r\nEND^\r\nSET TERM ;^\r\n",
       "SELECT CAST(RDB$COMPUTED_SOURCE AS VARCHAR(100)) S FROM RDB$FIELDS WHERE RDB$COMPUTED_SOURCE IS NOT NULL "
       "AND RDB$SYSTEM_FLAG = 0 UNION ALL SELECT CAST(RDB$PROCEDURE_SOURCE AS VARCHAR(100)) FROM RDB$PROCEDURES "
       "UNION ALL SELECT S FROM C"},
      // SET AUTODDL OFF (or SET AUTO OFF): DDL waits for the script's COMMIT or ROLLBACK.
      {"autoddl.sql",
       "CREATE TABLE A1 (X INTEGER);\nINSERT INTO A1 VALUES (1);\nROLLBACK;\n"
       "SET AUTODDL OFF;\nCREATE TABLE A2 (X INTEGER);\nROLLBACK;\n"
       "CREATE TABLE A3 (X INTEGER);\nCOMMIT;\nINSERT INTO A3 VALUES (3);\n"
       "CREATE TABLE A4 (X INTEGER);\nINSERT INTO A4 VALUES (4);\nCOMMIT;\n"
       "SET AUTO ON;\nCREATE TABLE A5 (X INTEGER);\nROLLBACK;\n",
       "SELECT TRIM(RDB$RELATION_NAME) || (SELECT COUNT(*) FROM A3) S FROM RDB$RELATIONS "
       "WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1"},
      // DDL commits in a transaction of its own: the script's ROLLBACK still
      // undoes the rows before and after it. SET TRANSACTION rolls back what
      // is open; a failing last statement leaves the rest to be committed.
      {"beside.sql",
       "CREATE TABLE T (A INTEGER);\nCOMMIT;\nINSERT INTO T VALUES (1);\nSET TRANSACTION;\n"
       "INSERT INTO T VALUES (2);\nCREATE TABLE U (B INTEGER);\nINSERT INTO U VALUES (3);\n"
       "INSERT INTO T VALUES (3);\nROLLBACK;\n"
       "SET AUTODDL;\nCREATE TABLE V (C INTEGER);\nROLLBACK;\nSET AUTODDL;\n"
       "INSERT INTO T VALUES (4);\nINSERT INTO T VALUES ('x');\n",
       "SELECT 'T' || A S FROM T UNION ALL SELECT 'U' || B FROM U UNION ALL "
       "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'V'"},
      // Transaction triggers count every transaction started and committed.
      {"counted.sql",
       "CREATE SEQUENCE STARTS;\nCREATE SEQUENCE COMMITS;\nSET TERM ^;\n"
       "CREATE TRIGGER TS ON TRANSACTION START AS DECLARE X BIGINT; BEGIN X = GEN_ID(STARTS, 1); END^\n"
       "CREATE TRIGGER TC ON TRANSACTION COMMIT AS DECLARE X BIGINT; BEGIN X = GEN_ID(COMMITS, 1); END^\n"
       "SET TERM ;^\nCREATE TABLE T (A INTEGER);\nINSERT INTO T VALUES (1);\nCOMMIT;\n"
       "SELECT A FROM T;\nCREATE INDEX TA ON T (A);\nROLLBACK;\nSET AUTODDL OFF;\n"
       "CREATE TABLE U (B INTEGER);\nCOMMIT;\nSET TRANSACTION READ COMMITTED;\nINSERT INTO U VALUES (1);\n",
       "SELECT GEN_ID(STARTS, 0) || '/' || GEN_ID(COMMITS, 0) S FROM RDB$DATABASE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string script = ScriptFile(c.name, c.script);
    testing::TempDatabase by_isql("isql"), by_tool("tool");
    testing::RunIsql(by_isql.Connection(), script);
    RunTool({"-q", "-d", by_tool.Connection(), script});
    const Lines expected = testing::QueryTexts(by_isql.Connection(), c.query, "S");
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(testing::QueryTexts(by_tool.Connection(), c.query, "S"), expected);
  }
}

}  // namespace
}  // namespace vantrel
