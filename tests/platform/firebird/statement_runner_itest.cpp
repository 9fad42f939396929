/*
 * Checks what ExecuteStatement returns, what it leaves in the error text and what it commits,
 * against a real server. The suite shares one database with a table and three procedures; each
 * test attaches anew and starts with the table empty. Three outcomes of a failure are told apart:
 * a message, an emptied text, and a text left untouched when the connection is closed. Names reads
 * the table afterwards through a query of its own, so it sees committed rows only.
 */
#include "platform/firebird/statement_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/platform/firebird_fixture.h"
#include "platform/firebird/dataset.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

namespace vantrel {
namespace {

using testing::ConfigureDatabase;
using testing::ExecSql;

class StatementRunner : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Created once for the suite, as making a database is slow. The schema connection is local and
    // ends with this function.
    temp_ = std::make_unique<testing::TempDatabase>("runner");
    fb::Database database;
    ConfigureDatabase(database, temp_->Connection());
    database.Open();
    ExecSql(database, "create table items (id integer not null primary key, name varchar(40))");
    ExecSql(database, "create exception no_good 'The procedure refuses'");
    ExecSql(database, "create procedure add_item (id integer, name varchar(40)) as begin "
                      "insert into items values (:id, :name); end");
    ExecSql(database, "create procedure refuse as begin exception no_good; end");
    ExecSql(database, "create procedure add_ten as begin insert into items values (10, 'ten'); end");
  }
  static void TearDownTestSuite() { temp_.reset(); }

  void SetUp() override {
    ConfigureDatabase(database_, temp_->Connection());
    database_.Open();
    // Rows from the previous test would otherwise collide with the fixed primary keys used here.
    ExecSql(database_, "delete from items");
  }

  // Ordered by id and not by name, so the expected lists follow the keys.
  std::vector<std::string> Names() { return testing::QueryTexts(database_, "select name from items order by id", "name"); }

  static std::unique_ptr<testing::TempDatabase> temp_;
  fb::Database database_;
};
std::unique_ptr<testing::TempDatabase> StatementRunner::temp_;

struct RunCase {
  std::string statement;
  // Values are bound by position, also to named parameters: for ":id, :name" the first value is
  // the id.
  std::vector<fb::Value> values;
  bool result;
  // Expected start of ErrorText; empty means it must be empty.
  std::string error_start;
};

TEST_F(StatementRunner, FailureTableAndStatementKinds) {
  // Row 1 must exist before the table runs: the duplicate cases collide with it and the first
  // successful update renames it.
  ExecSql(database_, "insert into items values (1, 'one')");
  // The cases run in order on the same table, so the successful ones build on each other. The kind
  // is chosen by the first word, in any letter case, but only at the very start and followed by a
  // space. With a leading space or a tab after it, the text is taken for a procedure call and
  // fails without a message.
  const std::vector<RunCase> cases = {
      // Data statements, rejected by the database: its message.
      {"INSERT INTO items VALUES (", {}, false, "Dynamic SQL Error\n-SQL error code = -104"},
      {"SELECT * FROM missing_table", {}, false, "Dynamic SQL Error\n-SQL error code = -204\n-Table unknown"},
      {"update items set nothere = 1", {}, false, "Dynamic SQL Error\n-SQL error code = -206\n-Column unknown"},
      {"insert into items values (1, 'again')", {}, false, "violation of PRIMARY or UNIQUE KEY constraint"},
      // Procedure calls rejected while prepared: no text.
      {"no_such_procedure", {}, false, ""},
      {"add_item(1)", {}, false, ""},
      {"add_item(1,", {}, false, ""},
      {"", {}, false, ""},
      {" SELECT * FROM items", {}, false, ""},
      {"SELECT\t* FROM items", {}, false, ""},
      // Procedure calls failing while they run: the message.
      {"refuse", {}, false, "exception 1\n-NO_GOOD\n-The procedure refuses"},
      {"add_item(1, 'dup')", {}, false, "violation of PRIMARY or UNIQUE KEY constraint"},
      {"add_item", {fb::Value(std::int64_t{1}), fb::Value(std::string("dup"))}, false,
       "violation of PRIMARY or UNIQUE KEY constraint"},
      // A statement whose values fall short does not run, and says why.
      {"insert into items values (?, ?)", {fb::Value(std::int64_t{9})}, false,
       "The statement has 2 parameters, but 1 values were given"},
      // Success.
      {"update items set name = 'first' where id = 1", {}, true, ""},
      {"insert into items values (:id, :name)", {fb::Value(std::int64_t{2}), fb::Value(std::string("two"))}, true, ""},
      {"add_item(3, 'three')", {}, true, ""},
      {"add_item", {fb::Value(std::int64_t{4}), fb::Value(std::string("four"))}, true, ""},
      {"add_ten", {}, true, ""},
      {"select * from items", {}, true, ""},
      {"Delete from items where id = 10", {}, true, ""},
  };
  for (const auto& c : cases) {
    // A text from before the call makes a difference visible: where an empty text is expected, the
    // runner must have cleared it.
    std::string error_text = "previous";
    EXPECT_EQ(ExecuteStatement(database_, c.statement, c.values, error_text), c.result) << "[" << c.statement << "]";
    if (c.error_start.empty()) {
      EXPECT_EQ(error_text, "") << "[" << c.statement << "]";
    } else {
      // Searching backwards from position 0 can match only there, so this tests for the start. The
      // rest of the message may name constraints or positions.
      EXPECT_EQ(error_text.rfind(c.error_start, 0), 0u) << "[" << c.statement << "] " << error_text;
    }
  }
  // Row 10 was added by add_ten and removed by the last case; no failed case left a row.
  EXPECT_EQ(Names(), (std::vector<std::string>{"first", "two", "three", "four"}));
}

TEST_F(StatementRunner, ClosedConnectionLeavesErrorTextAlone) {
  database_.Close();
  std::string error_text = "kept";
  // With no connection the call returns before it touches the text, unlike a failure to start the
  // transaction, which empties it.
  EXPECT_FALSE(ExecuteStatement(database_, "update items set name = 'x'", {}, error_text));
  EXPECT_EQ(error_text, "kept");
}

TEST_F(StatementRunner, CommitsIndependentlyOfTheCallersTransaction) {
  fb::Transaction caller(&database_);
  caller.StartTransaction();
  std::string error_text;
  ASSERT_TRUE(ExecuteStatement(database_, "INSERT INTO items VALUES (1, 'mine')", {}, error_text)) << error_text;
  // The row survives this rollback, so the statement ran in a transaction of the runner's own that
  // was committed before the call returned.
  caller.Rollback();
  EXPECT_EQ(Names(), std::vector<std::string>{"mine"});
}

TEST_F(StatementRunner, ConflictWithACommittedConcurrentUpdateGivesTheMessage) {
  ExecSql(database_, "insert into items values (1, 'one')");
  // The conflict needs a second attachment with its own transaction.
  fb::Database other;
  ConfigureDatabase(other, temp_->Connection());
  other.Open();
  fb::Transaction holder(&other);
  holder.StartTransaction();
  fb::Statement update(&other, &holder);
  update.SetSQL("update items set name = 'holder' where id = 1");
  // Must be done before the runner starts, so that the row is already changed but not committed
  // when the runner reaches it.
  update.Execute();
  // The runner waits for the row; the holder commits meanwhile.
  std::thread committer([&] {
    // Gives the runner time to get to the locked row. The commit then turns its wait into a
    // conflict, where a rollback would have let the update through.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    holder.Commit();
  });
  std::string error_text;
  const bool result = ExecuteStatement(database_, "update items set name = 'runner' where id = 1", {}, error_text);
  // Joined before any check: destroying a thread that is still joinable would end the program.
  committer.join();
  EXPECT_FALSE(result);
  EXPECT_NE(error_text.find("update conflicts with concurrent update"), std::string::npos) << error_text;
  EXPECT_EQ(Names(), std::vector<std::string>{"holder"});
}

TEST_F(StatementRunner, ErrorOutsideTheExecutionGivesFalseAndNoText) {
  // The server drops this attachment; the database object still counts as
  // connected, so starting the runner's transaction fails.
  fb::Transaction own(&database_);
  own.StartTransaction();
  fb::Dataset id(&database_, &own);
  // The server's number for this very attachment, needed to pick it out in the monitoring table.
  id.SetSQL("select current_connection from rdb$database");
  id.Open();
  const std::int64_t attachment_id = id.Fields(0).AsInteger();
  id.Close();
  // Ended while the attachment still works, so the runner's own transaction is the first thing to
  // meet the loss.
  own.Commit();

  fb::Database killer;
  ConfigureDatabase(killer, temp_->Connection());
  killer.Open();
  // In Firebird, deleting a row of this table disconnects the attachment it describes.
  ExecSql(killer, "delete from mon$attachments where mon$attachment_id = " + std::to_string(attachment_id));

  std::string error_text = "previous";
  EXPECT_FALSE(ExecuteStatement(database_, "update items set name = 'x'", {}, error_text));
  // The old text is cleared although no message replaces it, so a caller can get false with
  // nothing to show.
  EXPECT_EQ(error_text, "");
  try {
    database_.Close();
  } catch (const fb::FbError&) {
    // Whether the client reports the lost attachment again is its own affair.
  }
  // Holds whether or not Close threw: the object must not go on counting as connected.
  EXPECT_FALSE(database_.Connected());
}

}  // namespace
}  // namespace vantrel
