/*
 * Checks the helpers that build SQL text: statement terminators, quoted literals, the line break
 * that ends a trailing line comment, and the CONNECT statement. These are tables of inputs with
 * the exact text expected, where the server kind decides both terminator and escaping. The last
 * test covers copying, comparing and clearing the connection options that CONNECT is built from.
 */
#include "sqlengine/options/sql_text.h"

#include <gtest/gtest.h>

#include <string>

#include "sqlengine/options/connection_options.h"
#include "sqlengine/options/server_type.h"

namespace vantrel::sqlengine {
namespace {

using namespace std::string_literals;

// The batch word has to stand on a line of its own, so those terminators bring a line break in
// front as well as behind. Its case differs: GO for MSSQL, go for ASA and ASE.
TEST(SqlText, TerminatorDependsOnTheServerKind) {
  const struct {
    TServerType kind;
    const char* terminator;
  } cases[] = {
      {TServerType::None, ";\r\n"},       {TServerType::InterBase, ";\r\n"}, {TServerType::ASA, "\r\ngo\r\n"},
      {TServerType::MySQL, ";\r\n"},      {TServerType::Oracle, ";\r\n"},    {TServerType::MSSQL, "\r\nGO\r\n"},
      {TServerType::PostgreSQL, ";\r\n"}, {TServerType::ASE, "\r\ngo\r\n"},  {TServerType::Kind7, ";\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetTerminatorText(c.kind), c.terminator) << int(c.kind);
}

// Three ways of escaping are told apart. InterBase, Oracle, MSSQL and ASE only double the single
// quote; MySQL puts a backslash before quotes and backslashes and names control characters;
// PostgreSQL doubles the quote, writes a backslash as \x5c and a zero byte as \x00, and leaves
// double quotes and CR LF alone.
TEST(SqlText, QuoteLiteralEscapesByServerKind) {
  const struct {
    TServerType kind;
    // A std::string, because two rows hold a zero byte in the middle; a plain C string would end
    // there and the rest would go untested.
    std::string text;
    std::string literal;
  } cases[] = {
      {TServerType::InterBase, "O'Neil", "'O''Neil'"},
      {TServerType::InterBase, "", "''"},
      {TServerType::InterBase, "''", "''''''"},
      // Firebird has no escapes: backslashes and control characters pass as they are.
      {TServerType::InterBase, "a\\b\t\"c\"\r\n", "'a\\b\t\"c\"\r\n'"},
      {TServerType::Oracle, "it's", "'it''s'"},
      {TServerType::MSSQL, "it's", "'it''s'"},
      {TServerType::ASE, "it's", "'it''s'"},
      {TServerType::MySQL, "O'Neil", "'O\\'Neil'"},
      {TServerType::MySQL, "\"q\" \\", "'\\\"q\\\" \\\\'"},
      {TServerType::MySQL, "a\0b\bc\td\ne\rf\x1Ag"s, "'a\\0b\\bc\\td\\ne\\rf\\zg'"},
      {TServerType::PostgreSQL, "O'Neil", "'O''Neil'"},
      {TServerType::PostgreSQL, "c:\\dir", "'c:\\x5cdir'"},
      {TServerType::PostgreSQL, "a\bb\tc\0d\"\r\n"s, "'a\\bb\\tc\\x00d\"\r\n'"},
      // Windows-1251 letters are bytes above 127 and must pass untouched.
      {TServerType::MySQL, "\xC0\xE1\xE2", "'\xC0\xE1\xE2'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuoteLiteral(c.text, c.kind), c.literal) << int(c.kind) << " " << c.text;
  }
}

// Only the last line matters: text appended to a source that ends in a line comment would become
// part of the comment. In "-- before\n CHECK (VALUE > 0)" the dashes are on an earlier line, so
// nothing is added, and a source that already ends in a line break gets no second one.
TEST(SqlText, ASourceWhoseLastLineHoldsALineCommentIsClosedByALineBreak) {
  const struct {
    const char* source;
    const char* closed;
  } cases[] = {
      {"0", "0"},
      {"DEFAULT 0 -- note", "DEFAULT 0 -- note\r\n"},
      {"(A + 1) --", "(A + 1) --\r\n"},
      {"-- before\n CHECK (VALUE > 0)", "-- before\n CHECK (VALUE > 0)"},
      {"BEGIN\r\n  X = 1; -- set\r\nEND", "BEGIN\r\n  X = 1; -- set\r\nEND"},
      {"END -- \xEA\xEE\xED\xE5\xF6", "END -- \xEA\xEE\xED\xE5\xF6\r\n"},
      {"SELECT 1 FROM T -- tail\n", "SELECT 1 FROM T -- tail\n"},
      // Two dashes in a string close it all the same: a line break more is harmless.
      {"DEFAULT '--'", "DEFAULT '--'\r\n"},
      {"DEFAULT 2 /* no line comment */", "DEFAULT 2 /* no line comment */"},
  };
  for (const auto& c : cases) EXPECT_EQ(ClosedSourceText(c.source), c.closed) << c.source;
}

// Here the break goes between text and terminator. Without it the semicolon after "-- tail" would
// be read as comment and the statement would not end.
TEST(SqlText, TerminatorAfterALineCommentGoesOnALineOfItsOwn) {
  const struct {
    const char* text;
    const char* terminator;
    const char* terminated;
  } cases[] = {
      {"select 1 from t", ";", "select 1 from t;"},
      {"select 1 from t -- tail", ";", "select 1 from t -- tail\r\n;"},
      {"select 1 -- head\r\nfrom t", ";", "select 1 -- head\r\nfrom t;"},
      {"end\n-- after end", "^", "end\n-- after end\r\n^"},
      // A terminator that starts a line already needs no break.
      {"end -- tail", "\r\n^", "end -- tail\r\n^"},
  };
  for (const auto& c : cases) EXPECT_EQ(TerminatedText(c.text, c.terminator), c.terminated) << c.text;
}

// The database name decides whether there is any text at all; user, password and role each appear
// only when set, so a role can follow the name directly. Quotes are doubled in each value, and no
// terminator is added.
TEST(ConnectionOptions, ConnectTextNamesWhatIsSet) {
  const struct {
    const char* database;
    const char* user;
    const char* password;
    const char* role;
    const char* text;
  } cases[] = {
      {"", "SYSDBA", "masterkey", "", ""},
      {"127.0.0.1:/db/a.fdb", "", "", "", "CONNECT '127.0.0.1:/db/a.fdb'"},
      {"127.0.0.1:/db/a.fdb", "SYSDBA", "masterkey", "",
       "CONNECT '127.0.0.1:/db/a.fdb' USER 'SYSDBA' PASSWORD 'masterkey'"},
      {"db", "u", "p", "r", "CONNECT 'db' USER 'u' PASSWORD 'p' ROLE 'r'"},
      {"db", "", "", "ADMIN", "CONNECT 'db' ROLE 'ADMIN'"},
      {"/d/O'Brien.fdb", "o'neil", "p'w", "",
       "CONNECT '/d/O''Brien.fdb' USER 'o''neil' PASSWORD 'p''w'"},
  };
  for (const auto& c : cases) {
    TConnectionOptions options;
    options.DatabaseName = c.database;
    options.UserName = c.user;
    options.Password = c.password;
    options.RoleName = c.role;
    EXPECT_EQ(GetConnectText(options), c.text) << c.database;
  }
}

TEST(ConnectionOptions, ClearEmptiesAndSelectsTheLocalProtocol) {
  TConnectionOptions options;
  // New options start with TCP while Clear() selects the local protocol, so a cleared object
  // differs from a new one. That is why the expected value below needs its protocol set by hand.
  EXPECT_EQ(options.Protocol, ptTCP);
  options.DatabaseName = "db";
  options.UserName = "u";
  options.Password = "p";
  options.RoleName = "r";
  options.Port = 3050;
  options.HostName = "h";
  options.UseWindowsAuthentication = true;
  options.ConnectionString = "c";
  options.ClientLibrary = "libfbclient.so";
  TConnectionOptions copy;
  copy.Assign(options);
  // The fields above were given values unlike the defaults, so a field that Assign() left out
  // would make this comparison fail, provided the comparison covers it.
  EXPECT_EQ(copy, options);

  options.Clear();
  TConnectionOptions expected;
  expected.Protocol = ptLocal;
  EXPECT_EQ(options, expected);
  EXPECT_EQ(copy.DatabaseName, "db") << "the copy does not share the cleared one";
}

}  // namespace
}  // namespace vantrel::sqlengine
