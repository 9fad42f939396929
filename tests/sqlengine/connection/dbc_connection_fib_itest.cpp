/*
 * Runs TDBCConnectionFIB against a live Firebird server, on one WIN1251 database that is created
 * once for the suite. Before each test, SetUp binds a fresh fb::Database to a fresh connection and
 * installs handlers that append to errors_ and events_. A test then drives the connection and
 * compares those two logs with the state it reads back. The database file is shared, so what one
 * test commits is there for the next unless it is removed again.
 */
#include "sqlengine/connection/dbc_connection_fib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/platform/firebird_fixture.h"
#include "platform/firebird/dataset.h"
#include "sqlengine/options/server_type.h"

namespace vantrel::sqlengine {
namespace {

using testing::ConfigureDatabase;
using testing::TempDatabase;

// Databases for the whole program: the usual WIN1251 one, one in another
// character set and one without a default character set.
class ConnectionFIB : public ::testing::Test {
 protected:
  // The table is made here and not in SetUp because the file is shared: a second "create table
  // notes" would fail on the existing table.
  static void SetUpTestSuite() {
    win1251_ = std::make_unique<TempDatabase>("win1251");
    fb::Database database;
    ConfigureDatabase(database, win1251_->Connection());
    database.Open();
    testing::ExecSql(database, "create table notes (id integer not null primary key, txt varchar(40))");
  }
  // Releases the database after the last test instead of leaving it to static destruction at
  // program exit.
  static void TearDownTestSuite() { win1251_.reset(); }

  // Configures database_ but does not open it, so a test can still change DBParams or the database
  // name before the attach it wants to observe.
  void SetUp() override {
    ConfigureDatabase(database_, win1251_->Connection());
    connection_.SetDatabase(&database_);
    connection_.Name = "DBCConnectionFIB";
    connection_.OnErrorMessage = [this](TDBCCustomConnection&, const std::string& text) { errors_.push_back(text); };
    connection_.OnBeforeConnect = [this](TDBCCustomConnection&) { events_.push_back("before connect"); };
    connection_.OnAfterConnect = [this](TDBCCustomConnection&) { events_.push_back("after connect"); };
    connection_.OnBeforeDisconnect = [this](TDBCCustomConnection&) { events_.push_back("before disconnect"); };
    connection_.OnAfterDisconnect = [this](TDBCCustomConnection&) { events_.push_back("after disconnect"); };
  }

  // Splits the report at CRLF. Every line, the last one too, has to end in CRLF, because start
  // moves to just past the break that was found. For "a\r\nb\r\n" the breaks are at 1 and 4, start
  // becomes 3 and then 6, which is the size, and two lines come back.
  std::vector<std::string> ServerInfoLines() {
    std::string text;
    connection_.GetServerInfo(text);
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
      const size_t end = text.find("\r\n", start);
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  static std::unique_ptr<TempDatabase> win1251_;
  // Declared before connection_, which holds its address, so it is destroyed after it.
  fb::Database database_;
  TDBCConnectionFIB connection_;
  std::vector<std::string> errors_;
  std::vector<std::string> events_;
};
std::unique_ptr<TempDatabase> ConnectionFIB::win1251_;

TEST_F(ConnectionFIB, AttachFillsTheFactsAndDescribesTheServer) {
  // The text starts non-empty so that the check shows GetServerInfo clearing its argument, not
  // merely leaving it alone.
  std::string text = "x";
  connection_.GetServerInfo(text);
  EXPECT_EQ(text, "") << "never attached";
  // A wrong name put in on purpose: the attach has to replace it with the one the database object
  // logs in with, checked as SYSDBA below.
  connection_.ConnectionOptions.UserName = "overwritten";
  database_.DBParams().SetValue("lc_ctype", "win1251");
  connection_.SetConnected(true);
  ASSERT_TRUE(connection_.GetConnected()) << (errors_.empty() ? "" : errors_[0]);
  EXPECT_TRUE(connection_.InTransaction());
  EXPECT_EQ(events_, (std::vector<std::string>{"before connect", "after connect"}));
  // Same character set in other letter case: no second attach, the line stays.
  EXPECT_EQ(database_.DBParams().Value("LC_CTYPE"), "win1251");
  EXPECT_EQ(connection_.IBEngineOptions.DBCharSet(), "WIN1251");
  EXPECT_EQ(connection_.ConnectionOptions.UserName, "SYSDBA");
  // A reference, not a copy: the changes made to DatabaseInfo further down show through it, while
  // the strings built for the expected report keep the earlier values.
  const TIBDatabaseOptions& info = connection_.IBEngineOptions.DatabaseInfo;
  EXPECT_NE(info.ServerVersion.find("Firebird 3.0"), std::string::npos) << info.ServerVersion;
  EXPECT_EQ(info.PageSize, 8192);
  // On-disk structure 12 is the one Firebird 3.0 uses, so this goes with the version check above.
  EXPECT_EQ(info.ODSMajorVersion, 12);
  EXPECT_EQ(info.SQLDialect, 3);
  EXPECT_EQ(info.ReadOnly, 0);
  EXPECT_GT(info.NumBuffers, 0);
  EXPECT_GT(info.ImplementationCode, 0) << "the answer's first byte";

  connection_.ConnectionOptions.ClientLibrary = testing::kClientLibraryPath;
  // Pages are 8192 bytes here, so each buffer counts for 8 Kb: 2048 buffers would read "2048 pages
  // (16384 Kb)".
  const std::string buffers = std::to_string(info.NumBuffers) + " pages (" +
                              std::to_string(info.NumBuffers * 8) + " Kb)";
  const std::vector<std::string> expected = {
      info.ServerVersion,
      std::string("Client library: ") + testing::kClientLibraryPath,
      "Database name : " + win1251_->Connection(),
      "Character set : WIN1251",
      "ODS version   : 12." + std::to_string(info.ODSMinorVersion),
      "SQL Dialect   : 3",
      "Sweep interval: " + std::to_string(info.SweepInterval),
      "Page size     : 8192",
      "Read-only     : False",
      std::string("Forced writes : ") + (info.ForcedWrites ? "On" : "Off"),
      "Buffers       : " + buffers,
  };
  EXPECT_EQ(ServerInfoLines(), expected);

  // Attaching again changes nothing.
  connection_.IBEngineOptions.DatabaseInfo.PageSize = 4096;
  // Together with the page size of 4096 this gives 2048 * 4096 / 1024 = 8192 Kb in the last line.
  // Had the second SetConnected(true) read the facts again, the page size would be back at 8192
  // and the line would differ.
  connection_.IBEngineOptions.DatabaseInfo.NumBuffers = 2048;
  connection_.IBEngineOptions.DatabaseInfo.ServerVersionNote = "note";
  events_.clear();
  connection_.SetConnected(true);
  EXPECT_TRUE(events_.empty());
  const auto lines = ServerInfoLines();
  EXPECT_EQ(lines.front(), info.ServerVersion + " (note)");
  EXPECT_EQ(lines.back(), "Buffers       : 2048 pages (8192 Kb)");
}

// The connection asks for WIN1251 but the database has another default, so the character set in
// DBParams must end up as the database's own.
TEST_F(ConnectionFIB, AttachesOnceMoreWithTheDatabasesOwnCharacterSet) {
  struct Case {
    const char* charset;  // the database's default character set
    std::string expected;
  };
  // A database created without a default character set reports NONE here.
  for (const Case& c : {Case{"UTF8", "UTF8"}, Case{"", "NONE"}}) {
    TempDatabase other("other", c.charset);
    // Only the name changes; database_ stays bound to the connection, so SetDatabase is not needed
    // again.
    database_.SetDatabaseName(other.Connection());
    events_.clear();
    connection_.SetConnected(true);
    ASSERT_TRUE(connection_.GetConnected()) << (errors_.empty() ? "" : errors_[0]);
    EXPECT_EQ(connection_.IBEngineOptions.DBCharSet(), c.expected) << c.charset;
    EXPECT_EQ(database_.DBParams().Value("LC_CTYPE"), c.expected) << c.charset;
    // One pair of events although there are two attaches: the detach and attach in between must
    // not reach the handlers.
    EXPECT_EQ(events_, (std::vector<std::string>{"before connect", "after connect"}));
    EXPECT_TRUE(connection_.InTransaction());
    // Detaches while the temporary database still exists; it goes out of scope at the end of this
    // pass.
    connection_.SetConnected(false);
    // The attach has rewritten this entry, to UTF8 in the first pass. Without putting WIN1251
    // back, the second case would not start from the same mismatch.
    database_.DBParams().SetValue("lc_ctype", "WIN1251");
  }
}

TEST_F(ConnectionFIB, AttachFailureIsReportedAndLeavesItDetached) {
  database_.DBParams().SetValue("password", "wrong-password");
  connection_.SetConnected(true);
  EXPECT_FALSE(connection_.GetConnected());
  EXPECT_FALSE(connection_.InTransaction());
  ASSERT_EQ(errors_.size(), 1u);
  // rfind with position 0 can match only at the start, so this is a prefix test and whatever
  // follows the server's first words is free.
  EXPECT_EQ(errors_[0].rfind("Your user name and password are not defined", 0), 0u) << errors_[0];
  // The first event is raised before the attach is tried, so a failure leaves it in the log
  // without its "after connect".
  EXPECT_EQ(events_, std::vector<std::string>{"before connect"});

  // Never given a database, so CreateDatabase has to fail before reaching a server. The message is
  // built from the class name and Name.
  TDBCConnectionFIB unbound;
  unbound.Name = "Adapter";
  std::string message;
  unbound.OnErrorMessage = [&](TDBCCustomConnection&, const std::string& text) { message = text; };
  EXPECT_FALSE(unbound.CreateDatabase());
  EXPECT_EQ(message, "TDBCConnectionFIB(Adapter): Database not assigned.");
  TDBCCustomConnection base;
  // The copied handler still refers to the same message string, so each text must be checked
  // before the next call overwrites it.
  base.OnErrorMessage = unbound.OnErrorMessage;
  EXPECT_FALSE(base.CreateDatabase());
  EXPECT_EQ(message, "CREATE DATABASE not implemented (TDBCCustomConnection).");
}

TEST_F(ConnectionFIB, QueriesRouteParseParametersAndDetachCommits) {
  connection_.SetConnected(true);
  ASSERT_TRUE(connection_.GetConnected());
  const std::unique_ptr<TDBCQuery> query = connection_.CreateQuery();
  query->SetParamCheck(true);
  query->SQL().Add("insert into notes (id, txt)");
  // Of the four colons only two start parameters: ":not" is inside a string literal and ":comment"
  // follows the "--". That leaves id and txt, in order of appearance.
  query->SQL().Add("values (:id, ':not' || :txt) -- :comment");
  ASSERT_EQ(query->Params().Count(), 2);
  EXPECT_EQ(query->Params()[0].Name, "id");
  EXPECT_EQ(query->Params()[1].Name, "txt");
  query->Params()[0].Value = std::int64_t{1};
  // Found under "TXT" although the SQL says txt, so the lookup ignores case. The two raw bytes
  // must come back unchanged behind ":not" in the select below.
  query->ParamByName("TXT").Value = std::string("\xC4\xE0");
  query->ExecSQL();
  query->SQL().Clear();

  // With ParamCheck off a colon in a procedure body reaches the server.
  query->SetParamCheck(false);
  // Here :n is a variable of the procedure; with ParamCheck on it would be collected as a query
  // parameter.
  query->SQL().SetText(
      "create procedure count_notes returns (n integer) as\r\nbegin\r\n"
      "  select count(*) from notes into :n;\r\n  suspend;\r\nend");
  EXPECT_EQ(query->Params().Count(), 0);
  query->ExecSQL();
  connection_.Commit();
  EXPECT_FALSE(connection_.InTransaction());
  connection_.StartTransaction();
  query->SetParamCheck(true);

  // Queries: leading blanks and lower case; a CTE or a leading comment take
  // the statement path through ExecSQL.
  query->SQL().SetText("  \r\n select n from count_notes");
  query->Open();
  EXPECT_EQ(query->FieldByName("N").AsInteger(), 1);
  EXPECT_FALSE(query->Eof());
  query->Next();
  EXPECT_TRUE(query->Eof());
  query->Close();
  query->SQL().SetText("select txt from notes where id = :id");
  query->ParamByName("id").Value = std::int64_t{1};
  query->Open();
  EXPECT_EQ(query->Fields(0).AsString(), ":not\xC4\xE0");
  query->SQL().SetText("with x as (select 1 a from rdb$database) select a from x");
  EXPECT_NO_THROW(query->ExecSQL());
  query->SQL().SetText("/* c */ select 1 from rdb$database");
  EXPECT_NO_THROW(query->ExecSQL());
  // Left uncommitted on purpose: "changed" can be read after the next attach only if detaching
  // committed it.
  query->SQL().SetText("update notes set txt = 'changed'");
  query->ExecSQL();

  // Detaching commits the open transaction.
  events_.clear();
  connection_.SetConnected(false);
  EXPECT_EQ(events_, (std::vector<std::string>{"before disconnect", "after disconnect"}));
  EXPECT_FALSE(connection_.GetConnected());
  connection_.SetConnected(true);
  query->SQL().SetText("select txt from notes");
  query->Open();
  EXPECT_EQ(query->FieldByName("txt").AsString(), "changed");
  query->Close();
  // Removes the row and the procedure and commits, because the suite's other tests use the same
  // database file.
  query->SQL().SetText("delete from notes");
  query->ExecSQL();
  query->SQL().SetText("drop procedure count_notes");
  query->ExecSQL();
  connection_.Commit();
}

TEST_F(ConnectionFIB, CreatesADatabaseAndReconnectsWithACharacterSet) {
  const std::string file = std::filesystem::path(win1251_->File()).parent_path() / "created.fdb";
  connection_.ConnectionOptions.DatabaseName = "127.0.0.1:" + file;
  connection_.ConnectionOptions.UserName = "SYSDBA";
  connection_.ConnectionOptions.Password = testing::TestPassword();
  connection_.IBEngineOptions.SetDBCharSet("win1251");
  // Differs from the 8192 of the suite's database, so the query on mon$database can show that the
  // option reached the server.
  connection_.IBEngineOptions.DatabaseInfo.PageSize = 4096;
  ASSERT_TRUE(connection_.CreateDatabase()) << (errors_.empty() ? "" : errors_[0]);
  EXPECT_TRUE(connection_.GetConnected());
  EXPECT_EQ(database_.DatabaseName(), "127.0.0.1:" + file);
  // The database is attached already, so this changes nothing.
  connection_.SetConnected(true);
  // Covers both calls: neither creating the database nor connecting when already attached raises
  // an event.
  EXPECT_TRUE(events_.empty());

  connection_.ReconnectWithCharSet("WIN1251");
  // Compares the whole list, so the reconnect must leave exactly these entries in this order, with
  // no second lc_ctype beside the earlier "win1251".
  EXPECT_EQ(database_.DBParams().Lines(),
            (std::vector<std::string>{"user_name=SYSDBA", "password=" + testing::TestPassword(), "lc_ctype=WIN1251"}));
  EXPECT_TRUE(connection_.InTransaction());
  const std::unique_ptr<TDBCQuery> query = connection_.CreateQuery();
  // Both tables hold a single row, so the join without a condition returns one row.
  query->SQL().SetText("select rdb$character_set_name, mon$page_size from rdb$database, mon$database");
  query->Open();
  // The system column is a blank-padded CHAR, hence the comparison of the first seven characters
  // only.
  EXPECT_EQ(query->Fields(0).AsString().substr(0, 7), "WIN1251");
  EXPECT_EQ(query->Fields(1).AsInteger(), 4096);
  query->Close();
  connection_.Rollback();
  database_.DropDatabase();

  // A second creation over an existing file fails with the server's text.
  fb::Database blocker;
  testing::ConfigureDatabase(blocker, win1251_->Connection());
  // The blocker is configured but never opened, so the last check can tell that a failed creation
  // leaves it detached. One entry in errors_ also means that the steps above reported nothing.
  connection_.SetDatabase(&blocker);
  connection_.ConnectionOptions.DatabaseName = win1251_->Connection();
  EXPECT_FALSE(connection_.CreateDatabase());
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("I/O error"), std::string::npos) << errors_[0];
  EXPECT_FALSE(blocker.Connected());
}

}  // namespace
}  // namespace vantrel::sqlengine
