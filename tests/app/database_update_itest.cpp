#include "app/database_update.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/company_list.h"
#include "common/platform/firebird_fixture.h"
#include "common/support/temp_folder.h"
#include "platform/firebird/dataset.h"
#include "platform/firebird/transaction.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

using testing::TempFolder;
using testing::WriteFileBytes;

// Company databases as (module type, version, connection string) rows.
class CompanyRows final : public CompanyList {
 public:
  using Row = std::tuple<int, std::string, std::string>;
  explicit CompanyRows(std::vector<Row> rows) : rows_(std::move(rows)) {}

  void First() override { current_ = 0; }
  bool Eof() const override { return current_ >= rows_.size(); }
  void Next() override { ++current_; }
  int ModuleType() const override { return std::get<0>(rows_.at(current_)); }
  std::string Version() const override { return std::get<1>(rows_.at(current_)); }
  std::string Directory() const override { return std::get<2>(rows_.at(current_)); }

 private:
  std::vector<Row> rows_;
  std::size_t current_ = 0;
};

const std::string kInit = "INSERT INTO UPD_LOG VALUES ('init')";
const std::string kFinal = "INSERT INTO UPD_LOG VALUES ('final')";

// Two company databases with a log table, and the system database's settings
// as discovery leaves them (it is never connected here: only its name and
// parameters are used).
class DatabaseUpdateTest : public ::testing::Test {
 protected:
  DatabaseUpdateTest() {
    for (auto* database : {&a_, &b_}) {
      fb::Database connection;
      testing::ConfigureDatabase(connection, database->Connection());
      connection.Open();
      testing::ExecSql(connection, "create table UPD_LOG (STEP varchar(10))");
      connection.Close();
    }
    testing::ConfigureDatabase(system_, "127.0.0.1:/srv/system.fdb");
  }

  StageOutcome Update(std::vector<CompanyRows::Row> rows, const std::vector<std::string>& init,
                      const std::vector<std::string>& final, const ScriptFileList& scripts = {}) {
    CompanyRows companies(std::move(rows));
    const TextLines init_lines = AsLines(init);
    const TextLines final_lines = AsLines(final);
    return RunDatabaseUpdate({.module_type = 2,
                              .target_version = "2.0.0.0",
                              .init_statements = init_lines,
                              .scripts = scripts,
                              .final_statements = final_lines,
                              .system_database = system_,
                              .companies = companies,
                              .company_database = company_,
                              .company_transaction = transaction_,
                              .process_messages = {}});
  }

  // The statement list a package would carry with these lines.
  static TextLines AsLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return TextLines(text);
  }

  static std::vector<std::string> Log(const testing::TempDatabase& database) {
    fb::Database connection;
    testing::ConfigureDatabase(connection, database.Connection());
    connection.Open();
    return testing::QueryTexts(connection, "select STEP from UPD_LOG", "STEP");
  }

  testing::TempDatabase a_{"company_a"};
  testing::TempDatabase b_{"company_b"};
  fb::Database system_;
  fb::Database company_;
  fb::Transaction transaction_{&company_};
};

TEST_F(DatabaseUpdateTest, EveryOlderDatabaseOfTheModuleGetsBothListsOthersAreLeftAlone) {
  const StageOutcome outcome = Update({{2, "1.0.0.0", a_.Connection()},
                                       {3, "1.0.0.0", b_.Connection()},   // another module
                                       {2, "2.0.0.0", b_.Connection()},   // at the package's version
                                       {2, "2.1", b_.Connection()},       // newer
                                       {2, "1.9.9.9", b_.File()}},        // a local path
                                      {kInit}, {kFinal});
  ASSERT_EQ(outcome.code, 0) << AnsiToUtf8(outcome.last_error);
  EXPECT_EQ(Log(a_), (std::vector<std::string>{"init", "final"}));
  EXPECT_EQ(Log(b_), (std::vector<std::string>{"init", "final"}));
  EXPECT_FALSE(company_.Connected());
}

TEST_F(DatabaseUpdateTest, WithoutASelectedDatabaseNothingIsConnected) {
  // A connection attempt would fail on this library.
  system_.SetLibraryName("/nonexistent/libfbclient.so");
  const StageOutcome outcome = Update({{2, "2.0.0.0", a_.Connection()}, {7, "1.0.0.0", a_.Connection()}},
                                      {kInit}, {kFinal});
  EXPECT_EQ(outcome.code, 0) << AnsiToUtf8(outcome.last_error);
}

TEST_F(DatabaseUpdateTest, FailuresStopAtTheirCodesAndLeaveEarlierWorkInPlace) {
  TempFolder folder;
  WriteFileBytes(folder / "not-a-database.fdb", "plain text");
  ScriptFileList scripts;
  AddScriptFile(scripts, "SCRIPTS\\A.SQL", std::make_unique<MemoryStream>());
  struct Case {
    const char* name;
    std::vector<CompanyRows::Row> rows;
    std::vector<std::string> init;
    std::vector<std::string> final;
    const ScriptFileList* scripts;
    int code;
    bool detail;                   // FLastError gets a text
    std::vector<std::string> log;  // of database a afterwards
  };
  const ScriptFileList none;
  const std::vector<Case> cases = {
      {"missing local file", {{2, "1.0", "/nonexistent/a.fdb"}}, {kInit}, {kFinal}, &none, 402, false, {}},
      {"missing file on localhost", {{2, "1.0", "LocalHost:/nonexistent/a.fdb"}}, {kInit}, {kFinal}, &none, 402,
       false, {}},
      {"null DIRECTORY", {{2, "1.0", ""}}, {kInit}, {kFinal}, &none, 402, false, {}},
      {"not a database",
       {{2, "1.0", "127.0.0.1:" + (folder / "not-a-database.fdb").string()}}, {kInit}, {kFinal}, &none, 403, true,
       {}},
      {"empty line in the initial list", {{2, "1.0", a_.Connection()}}, {kInit, ""}, {kFinal}, &none, 404, false,
       {"init"}},
      {"rejected final statement after the initial ones ran",
       {{2, "1.0", a_.Connection()}, {2, "1.0", b_.Connection()}},
       {kInit}, {"INSERT INTO UPD_LOG VALUES ('far too long a text')"}, &none, 407, true, {"init"}},
      {"SQL scripts", {{2, "1.0", a_.Connection()}}, {kInit}, {kFinal}, &scripts, 405, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StageOutcome outcome = Update(c.rows, c.init, c.final, *c.scripts);
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(!outcome.last_error.empty(), c.detail) << AnsiToUtf8(outcome.last_error);
    EXPECT_EQ(Log(a_), c.log);
    EXPECT_FALSE(company_.Connected());
    for (auto* database : {&a_, &b_}) {
      fb::Database connection;
      testing::ConfigureDatabase(connection, database->Connection());
      connection.Open();
      testing::ExecSql(connection, "delete from UPD_LOG");
      connection.Close();
    }
  }
}

}  // namespace
}  // namespace vantrel
