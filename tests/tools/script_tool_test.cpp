/*
 * Drives the script tool's --check, --help, --version and argument checks inside the test process.
 * ScriptFile puts a script in the temporary folder, RunTool passes its path with the options, and
 * the tests compare the exit status and the text of both streams. Hints alone end in 0, errors in
 * the script in 1, and wrong usage or an unreadable script in 2.
 */
#include "script_tool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_tool_runner.h"

namespace vantrel {
namespace {

TEST(ScriptTool, ListsStatementsThenMessages) {
  const std::string script = ScriptFile("check.sql",
                                        "/* header */\r\n"
                                        "CREATE TABLE T (A INTEGER, PRIMARY KEY (A));\r\n"
                                        "INSERT INTO T VALUES ('two\r\nlines');\r\n"
                                        "SET TERM ^ ;\r\n"
                                        "CREATE PROCEDURE P AS\r\nBEGIN\r\n  EXIT;\r\nEND^\r\n"
                                        "SET TERM ; ^\r\n"
                                        "  ALTER TABLE T ADD PRIMARY KEY (A);\r\n"
                                        "GRANT SELECT ON T TO PUBLIC; FROB;\r\n"
                                        "CREATE ROLE \xD0\xEE\xEB\xFF;\r\n");
  const Outcome outcome = RunTool({"--check", script});
  EXPECT_EQ(outcome.status, 1);
  // Statement rows start with the line of the statement's first word and end with the object's
  // name, empty for GRANT and the broken role. The SET TERM lines and FROB get no row. Messages
  // give line and column, counted from 1: FROB fills columns 30 to 33 and its error stands at 34,
  // just past it. The role's four WIN1251 bytes are reported one by one, as UTF-8 letters.
  EXPECT_EQ(outcome.out,
            "2\t6\t1\t1\tT\n"
            "3\t15\t1\t12\tT\n"
            "6\t6\t2\t1\tP\n"
            "11\t6\t15\t1\t\n"
            "12\t6\t22\t1\tT\n"
            "13\t6\t21\t1\t\n"
            "hint\t11\t37\tDuplicate Primary Key, Table: T (convert to Unique)\n"
            "error\t12\t34\tUnknown statement: <Ident>\n"
            "error\t13\t13\tInvalid char in source text: \"Р\".\n"
            "error\t13\t14\tInvalid char in source text: \"о\".\n"
            "error\t13\t15\tInvalid char in source text: \"л\".\n"
            "error\t13\t16\tInvalid char in source text: \"я\".\n"
            "error\t13\t18\tMissing: <Ident> (<Terminator>)\n");
  EXPECT_EQ(outcome.err, "");

  const Outcome quiet = RunTool({"-q", "--check", script});
  EXPECT_EQ(quiet.status, 1);
  // No statement row contains "hint", so the first match is where the messages begin: -q drops the
  // rows and nothing else.
  EXPECT_EQ(quiet.out, outcome.out.substr(outcome.out.find("hint")));
}

TEST(ScriptTool, HintsAloneAreNoFailureAndTheServerVersionDecidesTheWords) {
  const std::string script = ScriptFile("rows.sql", "CREATE TABLE ROWS (A INTEGER);\r\n");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  // ROWS is a plain name to fb15 and fb1x but a reserved word by default, so the same script
  // passes or fails by version alone.
  const Case cases[] = {
      {{"--check", "--server-version", "fb15", script}, 0, "1\t6\t1\t1\tROWS\n"},
      {{"--check", "--server-version", "fb1x", script}, 0, "1\t6\t1\t1\tROWS\n"},
      {{"--check", script}, 1, "1\t6\t1\t1\t\nerror\t1\t18\tMissing: <Ident> (ROWS)\n"},
      {{"--check", "-q", ScriptFile("hint.sql", "CREATE TABLE T (A INTEGER PRIMARY KEY, B INTEGER PRIMARY KEY);")},
       0,
       "hint\t1\t62\tDuplicate Primary Key, Table: T (convert to Unique)\n"},
      {{"--check", ScriptFile("empty.sql", "")}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back() + " " + c.args[1]);
    const Outcome outcome = RunTool(c.args);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out, c.out);
  }
}

TEST(ScriptTool, WrongUsageAndMissingScriptsEndWithStatus2) {
  const std::string script = ScriptFile("ok.sql", "CREATE ROLE R;");
  // Options that take a value use up the next word: in {"-d", script} the path becomes the
  // connection and no script is left.
  const std::vector<std::vector<std::string>> wrong = {
      {},
      {"--check"},
      {"--check", script, script},
      {"--check", "--server-version", "fb4x", script},
      {"--check", "--server-version"},
      {"--check", "--quiet", script},
      {"--check", "-d", "127.0.0.1:x.fdb", script},  // a check connects nowhere
      {"-d", script},
      {"-u", "", script},
      {"-p", "masterkey", script},  // a password is never an argument
      {"--password", "masterkey", script},
  };
  for (const auto& args : wrong) {
    const Outcome outcome = RunTool(args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("usage: vantrel_script [-d CONN]"), std::string::npos);
    EXPECT_NE(outcome.err.find("vantrel_script --check ["), std::string::npos);
  }
  // A well-formed command line can end in 2 as well, when the script can't be read; stderr then
  // has to name the path.
  const Outcome missing = RunTool({"--check", ::testing::TempDir() + "/no-such-script.sql"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("no-such-script.sql"), std::string::npos);
  const Outcome folder = RunTool({"--check", ::testing::TempDir()});
  EXPECT_EQ(folder.status, 2);
}

TEST(ScriptTool, AnswersHelpAndVersion) {
  // --check without a script is wrong usage, yet --help beside it still answers with 0.
  const Outcome help = RunTool({"--check", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: vantrel_script [-d CONN]", 0), 0u);
  const Outcome version = RunTool({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("vantrel_script ", 0), 0u);
}

}  // namespace
}  // namespace vantrel
