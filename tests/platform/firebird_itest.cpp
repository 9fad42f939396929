/*
 * Exercises the Firebird layer (databases, transactions, statements and datasets) against a
 * running server. The suite creates one database with a table and a procedure; each test attaches
 * through database_ and begins with the table empty. A typical test starts a transaction, runs
 * statements or walks a dataset inside it, and compares values or the exact text of an FbError.
 * Others close and reopen the connection to see what becomes of transactions and prepared
 * statements that still refer to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/platform/firebird_fixture.h"
#include "platform/firebird/database.h"
#include "platform/firebird/dataset.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

namespace vantrel::fb {
namespace {

using testing::ConfigureDatabase;
using testing::ExecSql;
using testing::TempDatabase;

// One database for the whole program keeps the tests quick.
class FirebirdLayer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    temp_ = std::make_unique<TempDatabase>("layer");
    Database database;
    ConfigureDatabase(database, temp_->Connection());
    database.Open();
    // The columns cover the conversions tested below: scaled number, text blob and date, each
    // allowed to be null.
    ExecSql(database, "create table people (id integer not null primary key, name varchar(60), "
                      "amount numeric(15,2), note blob sub_type text, born date)");
    ExecSql(database, "create procedure twice (n integer) returns (r integer) as begin r = n * 2; suspend; end");
  }
  static void TearDownTestSuite() { temp_.reset(); }

  void SetUp() override {
    ConfigureDatabase(database_, temp_->Connection());
    database_.Open();
    // The tests reuse the same ids, and some count the rows, so nothing may remain from the one
    // before.
    ExecSql(database_, "delete from people");
  }

  static std::unique_ptr<TempDatabase> temp_;
  Database database_;
};
std::unique_ptr<TempDatabase> FirebirdLayer::temp_;

// One failing connection; expected is a part of the message, not the whole of it.
struct BadConnection {
  const char* what;
  std::string library;
  std::string connection;
  std::string password;
  std::string expected;
};

TEST_F(FirebirdLayer, BadConnectionsGiveTheClientsTextAndLeaveNothingOpen) {
  // The last two cases differ in kind: one library does not exist, while the other is a real
  // library that lacks the client's functions. The latter needs that path to exist on the machine,
  // or it would give the first message instead.
  const std::vector<BadConnection> cases = {
      {"wrong password", testing::kClientLibraryPath, temp_->Connection(), "wrong-password",
       "Your user name and password are not defined"},
      {"missing database", testing::kClientLibraryPath, "127.0.0.1:/nonexistent/missing.fdb", testing::TestPassword(),
       "I/O error during \"open\" operation for file \"/nonexistent/missing.fdb\""},
      {"server not running", testing::kClientLibraryPath, "127.0.0.1/3059:" + temp_->File(), testing::TestPassword(),
       "Unable to complete network request to host \"127.0.0.1\""},
      {"library missing", "/nonexistent/libfbclient.so", temp_->Connection(), testing::TestPassword(),
       "The Firebird client library \"/nonexistent/libfbclient.so\" cannot be loaded"},
      {"not a client", "/usr/lib/x86_64-linux-gnu/libz.so.1", temp_->Connection(), testing::TestPassword(),
       "\"/usr/lib/x86_64-linux-gnu/libz.so.1\" is not a Firebird client library."},
  };
  for (const auto& c : cases) {
    Database database;
    ConfigureDatabase(database, c.connection);
    // Set after ConfigureDatabase so that the case's library and password replace the usual ones.
    database.SetLibraryName(c.library);
    database.DBParams().SetValue("password", c.password);
    try {
      database.Open();
      // Reaching this line means that Open succeeded where every case must throw.
      ADD_FAILURE() << c.what << ": attached";
    } catch (const FbError& error) {
      EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << c.what << ": " << error.what();
    }
    EXPECT_FALSE(database.Connected()) << c.what;
    Transaction transaction(&database);
    // A failed Open must leave a state that later calls recognise, so starting a transaction
    // throws as well.
    EXPECT_THROW(transaction.StartTransaction(), FbError) << c.what;
  }
}

TEST_F(FirebirdLayer, CyrillicTextRoundTripsByteExactThroughWin1251) {
  // "Иван Петров" and all 64 Cyrillic letters of Windows-1251, Ё and ё.
  std::string cyrillic = "\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2 \xA8\xB8";
  // The counter is an int because a char could not go past 0xFF to end the loop. The string ends
  // up with 14 + 64 = 78 bytes.
  for (int c = 0xC0; c <= 0xFF; ++c) cyrillic.push_back(static_cast<char>(c));
  Transaction transaction(&database_);
  transaction.StartTransaction();
  Statement insert(&database_, &transaction);
  insert.SetSQL("insert into people (id, name, note) values (:id, :name, :note)");
  // The name column holds 60 characters, one byte each in this character set, so it gets the first
  // 60 bytes; the blob takes all 78.
  insert.Params() = {Value(std::int64_t{1}), Value(cyrillic.substr(0, 60)), Value(cyrillic)};
  insert.Execute();
  // Here the letters are part of the statement's text, so the SQL itself must pass through
  // unchanged too, not only the parameters.
  insert.SetSQL("insert into people (id, name) values (2, '" + cyrillic.substr(0, 20) + "')");
  insert.Execute();
  transaction.Commit();

  transaction.StartTransaction();
  Dataset rows(&database_, &transaction);
  rows.SetSQL("select id, name, note from people order by id");
  rows.Open();
  // Fields are found whatever the case of the name: the query says name, and both NAME and name
  // are asked for.
  EXPECT_EQ(rows.FieldByName("NAME").AsString(), cyrillic.substr(0, 60));
  EXPECT_EQ(rows.FieldByName("note").AsString(), cyrillic);
  rows.Next();
  EXPECT_EQ(rows.FieldByName("name").AsString(), cyrillic.substr(0, 20));
  EXPECT_TRUE(rows.FieldByName("note").IsNull());
}

// A text parameter's length travels in 16 bits; a longer text must fail, not
// arrive cut to the length's low bits.
TEST_F(FirebirdLayer, TextParameterBeyondTheVaryingLimitFailsInsteadOfArrivingCut) {
  Transaction transaction(&database_);
  transaction.StartTransaction();
  Statement insert(&database_, &transaction);
  insert.SetSQL("insert into people (id, name) values (:id, :name)");
  // 65541 in 16 bits is 5, so a cut value would arrive as "xxxxx", fit the column and be stored
  // without any error.
  insert.Params() = {Value(std::int64_t{1}), Value(std::string(65536 + 5, 'x'))};
  EXPECT_THROW(insert.Execute(), FbError);
  transaction.Rollback();

  transaction.StartTransaction();
  Dataset rows(&database_, &transaction);
  rows.SetSQL("select count(*) as n from people");
  rows.Open();
  // Counted in a new transaction, after the failed one was rolled back: not even a shortened row
  // may exist.
  EXPECT_EQ(rows.FieldByName("n").AsInteger(), 0);
}

TEST_F(FirebirdLayer, DatasetWalksItsRowsAgainFromTheFirst) {
  ExecSql(database_, "insert into people (id, name, amount, born) values (1, 'one', 12.5, '2024-03-05')");
  ExecSql(database_, "insert into people (id, name, amount) values (2, 'two', -0.05)");
  ExecSql(database_, "insert into people (id, name) values (3, 'three')");
  Transaction transaction(&database_);
  transaction.StartTransaction();
  Dataset rows(&database_, &transaction);
  rows.SetSQL("select * from people where id >= ? order by id");
  // The parameter can be set by index once SetSQL has been given the text, and has to be set
  // before Open.
  rows.Params()[0] = std::int64_t{1};
  rows.Open();
  // More than one pass is needed to show that First goes back after the end was reached, with no
  // row lost or doubled.
  for (int pass = 0; pass < 3; ++pass) {
    std::vector<std::int64_t> ids;
    for (rows.First(); !rows.Eof(); rows.Next()) ids.push_back(rows.FieldByName("Id").AsInteger());
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 3})) << "pass " << pass;
  }
  rows.First();
  // The column has two decimals, so 12.5 comes back as "12.50"; dates are written day first, 5
  // March as "05/03/2024".
  EXPECT_EQ(rows.FieldByName("AMOUNT").AsString(), "12.50");
  EXPECT_EQ(rows.FieldByName("BORN").AsString(), "05/03/2024");
  rows.Next();
  // The whole part is zero, so the minus sign has to come from the value itself and not from that
  // part.
  EXPECT_EQ(rows.FieldByName("AMOUNT").AsString(), "-0.05");
  EXPECT_THROW(rows.FieldByName("missing"), FbError);
  // Text that is not a number is an error here, not a silent zero.
  EXPECT_THROW(rows.FieldByName("name").AsInteger(), FbError);

  Dataset forward(&database_, &transaction);
  forward.SetUniDirectional(true);
  forward.SetSQL("select id from people order by id");
  forward.Open();
  forward.Next();
  EXPECT_EQ(forward.Fields(0).AsInteger(), 2);
  // A forward-only dataset cannot return to a row it has passed, so First throws once Next has
  // been called.
  EXPECT_THROW(forward.First(), FbError);
}

TEST_F(FirebirdLayer, ProcedureOutputAndServerErrorsAsTheClientFormatsThem) {
  Transaction transaction(&database_);
  transaction.StartTransaction();
  Statement call(&database_, &transaction);
  call.SetSQL("execute procedure twice(?)");
  call.Params()[0] = std::int64_t{21};
  call.Execute();
  // The procedure's output is available from the statement right after Execute: 21 * 2 = 42.
  EXPECT_EQ(AsInteger(call.CurrentRow()[call.FieldIndex("R")]), 42);

  call.SetSQL("select * from no_such_table");
  try {
    call.Execute();
    ADD_FAILURE() << "executed";
  } catch (const FbError& error) {
    // The lines of the server's message are joined by a line feed and a dash. "select * from " has
    // 14 characters, so the unknown table starts at column 15.
    EXPECT_STREQ(error.what(),
                 "Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-NO_SUCH_TABLE\n-At line 1, column 15");
  }
  // Text for an integer parameter is converted by the server.
  call.SetSQL("insert into people (id, name) values (:id, :name)");
  // The id goes in as the text "7" and the name as a null. It also shows that a statement which
  // has just failed accepts new SQL and runs.
  call.Params() = {Value(std::string("7")), Value()};
  call.Execute();
  transaction.Commit();
}

TEST_F(FirebirdLayer, ConcurrencyNowaitConflictsAndDetachEndsTransactionsWithTheirAction) {
  ExecSql(database_, "insert into people (id, name) values (1, 'one')");
  Database other;
  ConfigureDatabase(other, temp_->Connection());
  other.Open();
  Transaction holder(&database_);
  holder.TRParams().Add("concurrency");
  // With nowait a conflict is reported at once. If the rival waited instead, this single-threaded
  // test would hang, because the holder cannot commit meanwhile.
  holder.TRParams().Add("nowait");
  holder.StartTransaction();
  Transaction rival(&other);
  rival.TRParams().Add("concurrency");
  rival.TRParams().Add("nowait");
  rival.StartTransaction();
  Statement first(&database_, &holder);
  first.SetSQL("update people set name = 'held' where id = 1");
  // Left uncommitted on purpose: this is the change that the rival runs into.
  first.Execute();
  Statement second(&other, &rival);
  second.SetSQL("update people set name = 'rival' where id = 1");
  try {
    second.Execute();
    ADD_FAILURE() << "no conflict";
  } catch (const FbError& error) {
    EXPECT_NE(std::string(error.what()).find("update conflicts with concurrent update"), std::string::npos)
        << error.what();
  }
  rival.Rollback();

  // Detaching ends the open transaction with its time-out action.
  holder.SetTimeoutAction(TransactionAction::Commit);
  // Closes the connection under an open transaction. The holder's action is Commit, so its update
  // must be kept, and the object must no longer count as active.
  database_.Close();
  EXPECT_FALSE(holder.Active());
  Transaction insert(&other);
  insert.SetTimeoutAction(TransactionAction::Rollback);
  insert.StartTransaction();
  Statement add(&other, &insert);
  add.SetSQL("insert into people (id, name) values (5, 'rolled back')");
  add.Execute();
  // The counterpart: the action here is Rollback, so row 5 must disappear with the connection.
  other.Close();

  database_.Open();
  Transaction reader(&database_);
  reader.TRParams().Add("read");
  reader.StartTransaction();
  Dataset rows(&database_, &reader);
  // One query checks both endings: the name "held" shows the commit, and a count of 1 shows that
  // row 5 was rolled back.
  rows.SetSQL("select name, (select count(*) from people) as n from people where id = 1");
  rows.Open();
  EXPECT_EQ(rows.FieldByName("name").AsString(), "held");
  EXPECT_EQ(rows.FieldByName("n").AsInteger(), 1);

  Transaction bogus(&database_);
  // An unknown word must be refused by name when the transaction starts, not skipped.
  bogus.TRParams().Add("bogus");
  try {
    bogus.StartTransaction();
    ADD_FAILURE() << "started";
  } catch (const FbError& error) {
    EXPECT_STREQ(error.what(), "Unknown transaction parameter \"bogus\"");
  }
}

TEST_F(FirebirdLayer, StatementsPrepareAgainAfterReattachAndInfoItemsAnswer) {
  Transaction transaction(&database_);
  transaction.StartTransaction();
  Statement count(&database_, &transaction);
  // Makes Execute fetch the first row as well, so that CurrentRow has a value to read.
  count.SetGoToFirstRecordOnExecute(true);
  count.SetSQL("select count(*) from people");
  count.Execute();
  EXPECT_TRUE(count.Prepared());
  // Closing ends the transaction and drops the prepared form, but the statement keeps its SQL.
  database_.Close();
  EXPECT_FALSE(count.Prepared());
  database_.Open();
  // The transaction object can be used again, but it has to be started anew after the reconnect.
  // Execute then prepares the statement by itself.
  transaction.StartTransaction();
  count.Execute();
  EXPECT_EQ(AsInteger(count.CurrentRow()[0]), 0);

  const InfoAnswer info = database_.Info({isc_info_page_size, isc_info_db_sql_dialect, isc_info_ods_version,
                                          isc_info_db_read_only, isc_info_forced_writes});
  // These values depend on how the test database is created and on the server that runs it, so a
  // different setup changes them. For forced writes only the presence of an answer is checked.
  EXPECT_EQ(info.Integer(isc_info_page_size), 8192);
  EXPECT_EQ(info.Integer(isc_info_db_sql_dialect), 3);
  EXPECT_EQ(info.Integer(isc_info_ods_version), 12);
  EXPECT_EQ(info.Integer(isc_info_db_read_only), 0);
  EXPECT_TRUE(info.Has(isc_info_forced_writes));
}

}  // namespace
}  // namespace vantrel::fb
