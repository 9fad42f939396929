/*
 * Checks the text that GetScriptHeaderText writes at the head of a script from three sets of
 * options. The first test fills them and compares the whole header, so the order of the lines, the
 * spacing and the CR LF breaks count too. The second is a table whose rows each start from fresh
 * defaults and expect a line to vanish, shrink or change.
 */
#include "sqlengine/options/script_options.h"

#include <gtest/gtest.h>

namespace vantrel::sqlengine {
namespace {

struct HeaderFixture {
  TScriptOptions script;
  TIBServerOptions server;
  TConnectionOptions connection;

  // Reads the options when called, so a test sets its fields first. The terminator passed here is
  // a bare semicolon, so the line break after each statement is the header's own.
  std::string Header() const { return GetScriptHeaderText(script, server, connection, ";"); }
};

TEST(ScriptHeader, FullHeaderInOrder) {
  HeaderFixture f;
  // Given in lower case but expected as WIN1251, both in SET NAMES and in DEFAULT CHARACTER SET.
  f.server.SetDBCharSet("win1251");
  f.server.DatabaseInfo.PageSize = 8192;
  f.server.DatabaseInfo.ServerVersion = "WI-V3.0.11";
  f.server.DatabaseInfo.ODSMajorVersion = 12;
  f.server.DatabaseInfo.ODSMinorVersion = 2;
  f.connection.DatabaseName = "C:\\Data\\Year's.fdb";
  f.connection.UserName = "SYSDBA";
  f.connection.Password = "secret";
  EXPECT_EQ(f.Header(),
            "SET NAMES WIN1251;\r\n"
            "SET SQL DIALECT 3;\r\n"
            "CREATE DATABASE 'C:\\Data\\Year''s.fdb'\r\n"
            " USER 'SYSDBA' PASSWORD 'secret'\r\n"
            "PAGE_SIZE 8192  DEFAULT CHARACTER SET WIN1251;\r\n"
            "/* Server Version: WI-V3.0.11.  ODS Version: 12.2. */\r\n");
}

TEST(ScriptHeader, LeavesOutWhatIsNotSetOrNotWanted) {
  const struct {
    const char* name;
    void (*arrange)(HeaderFixture&);
    const char* header;
  } cases[] = {
      {"defaults: dialect only", [](HeaderFixture&) {}, "SET SQL DIALECT 3;\r\n"},
      {"dialect 1 has no line", [](HeaderFixture& f) { f.server.SQLDialect = 1; }, ""},
      {"dialect 2 names itself", [](HeaderFixture& f) { f.server.SQLDialect = 2; },
       "SET SQL DIALECT 2;\r\n"},
      {"character set NONE has no SET NAMES",
       [](HeaderFixture& f) {
         f.server.SetDBCharSet("NONE");
         // Without this the default dialect line would remain and the header could not be empty.
         f.script.SQLDialect = false;
       },
       ""},
      {"switches off",
       [](HeaderFixture& f) {
         f.server.SetDBCharSet("UTF8");
         f.connection.DatabaseName = "db";
         f.script.DBCharSet = false;
         f.script.SQLDialect = false;
         f.script.Connect = false;
       },
       ""},
      {"database only",
       [](HeaderFixture& f) {
         f.connection.DatabaseName = "db";
         f.script.SQLDialect = false;
       },
       "CREATE DATABASE 'db';\r\n"},
      {"password without user",
       [](HeaderFixture& f) {
         f.connection.DatabaseName = "db";
         f.connection.Password = "pw";
         f.script.SQLDialect = false;
       },
       "CREATE DATABASE 'db'\r\n PASSWORD 'pw';\r\n"},
      {"character set without page size",
       [](HeaderFixture& f) {
         f.connection.DatabaseName = "db";
         f.server.SetDBCharSet("win1251");
         f.script.SQLDialect = false;
         // The switch drops SET NAMES only: DEFAULT CHARACTER SET stays in CREATE DATABASE, and
         // keeps its two leading spaces though no PAGE_SIZE comes before it.
         f.script.DBCharSet = false;
       },
       "CREATE DATABASE 'db'  DEFAULT CHARACTER SET WIN1251;\r\n"},
      {"no database name, no CREATE DATABASE",
       [](HeaderFixture& f) {
         // User and page size are parts of CREATE DATABASE, so without a database name they give
         // no text.
         f.connection.UserName = "SYSDBA";
         f.server.DatabaseInfo.PageSize = 4096;
         f.script.SQLDialect = false;
       },
       ""},
  };
  for (const auto& c : cases) {
    HeaderFixture f;
    c.arrange(f);
    EXPECT_EQ(f.Header(), c.header) << c.name;
  }
}

}  // namespace
}  // namespace vantrel::sqlengine
