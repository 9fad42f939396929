// Whole runs of the built program with packages that carry SQL scripts: the
// scripts reach every company database that needs them, and a script that does
// not parse or that the database rejects ends the run with its code and text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/app/test_installation.h"
#include "support/text/text_codec.h"
#include "support/text/texts.h"

namespace vantrel {
namespace {

using testing::ChildResult;
using testing::TestInstallation;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Two company databases of module 2 that need the package, each with a log.
class PackageScriptsTest : public ::testing::Test {
 protected:
  // Builds the two databases before the system database, because the system database stores their
  // connection strings. Index 0 of companies_ is "first" and index 1 is "second"; RunLog and the
  // expectations about which database a failed run reached depend on that order.
  void SetUp() override {
    for (const char* name : {"first", "second"}) {
      companies_.push_back(installation_.CreateCompanyDatabase(name).Connection());
      fb::Database database;
      testing::ConfigureDatabase(database, companies_.back());
      database.Open();
      // The one column lets the lists and scripts insert a bare value with no column name. STEP
      // holds at most 20 characters, so a longer step name would be rejected by the database.
      testing::ExecSql(database, "create table RUN_LOG (STEP varchar(20))");
    }
    installation_.CreateSystemDatabase({{.module_type = 2, .version = "1.0.0.0", .directory = companies_[0]},
                                        {.module_type = 2, .version = "1.2.0.0", .directory = companies_[1]}});
    testing::WriteFileBytes(installation_.InstallDir() + "Tillora.exe", "Tillora 1.0");
    program_ = installation_.InstallProgram(ProgramDir());
  }

  std::string ProgramDir() const { return (installation_.Root() / "program").string() + "/"; }

  // The scripts are appended after AFTERSQL.TXT, so their place in the package is not their place
  // in the run: the expected log has them between the "before" and "after" rows.
  ChildResult RunPackage(const std::string& name, const std::vector<testing::PackageMember>& scripts) {
    std::vector<testing::PackageMember> members = {
        {"UPDATE.XML", installation_.MakeCatalogue({{.subid = 2, .version = "2.1.0.0"}})},
        {"BEFORESQL.TXT", "insert into RUN_LOG values ('before')\r\n"},
        {"AFTERSQL.TXT", "insert into RUN_LOG values ('after')\r\n"}};
    members.insert(members.end(), scripts.begin(), scripts.end());
    return installation_.RunProgram(program_, {installation_.MakePackage(name, members)}, ProgramDir());
  }

  // Gives the steps one database has recorded, which the tests read as the order of execution. A
  // wrong index throws from at(); a negative one becomes a huge unsigned index and throws as well.
  std::vector<std::string> RunLog(int company) {
    return testing::QueryTexts(companies_.at(static_cast<std::size_t>(company)), "select STEP from RUN_LOG", "STEP");
  }

  TestInstallation installation_;
  std::vector<std::string> companies_;
  std::string program_;
};

// The second script calls the procedure and fills the table that the first one creates, so it
// works only if the scripts run in that order and the first one's work is already visible. SET
// TERM matters too: the procedure and trigger bodies contain semicolons, which must not end the
// statement until the terminator is switched back.
TEST_F(PackageScriptsTest, ScriptsChangeEveryDatabaseBetweenTheStatementLists) {
  const ChildResult result = RunPackage(
      "scripts.qvr",
      {{"sql/1-schema.sql",
        "SET SQL DIALECT 3;\r\n"
        "CREATE TABLE PRICES (ID INTEGER NOT NULL PRIMARY KEY, AMOUNT NUMERIC(12,2), NOTE VARCHAR(40));\r\n"
        "SET TERM ^ ;\r\n"
        "CREATE PROCEDURE ADD_PRICE (AID INTEGER, AAMOUNT NUMERIC(12,2)) AS\r\n"
        "BEGIN\r\n"
        "  INSERT INTO PRICES (ID, AMOUNT) VALUES (:AID, :AAMOUNT);\r\n"
        "END^\r\n"
        "CREATE TRIGGER PRICES_BI FOR PRICES BEFORE INSERT AS\r\n"
        "BEGIN\r\n"
        "  NEW.NOTE = '\xED\xEE\xE2\xE0';\r\n"  // "нова" in Windows-1251
        "END^\r\n"
        "SET TERM ; ^\r\n"
        "COMMIT WORK;\r\n"
        "INSERT INTO RUN_LOG VALUES ('script 1');\r\n"},
       {"sql/2-data.sql",
        "EXECUTE PROCEDURE ADD_PRICE 1, 9.5;\r\n"
        "INSERT INTO PRICES (ID, AMOUNT) VALUES (2, 12);\r\n"
        "INSERT INTO RUN_LOG VALUES ('script 2');\r\n"}});
  EXPECT_EQ(result.status, 0) << result.output;
  for (int company : {0, 1}) {
    SCOPED_TRACE(company);
    EXPECT_EQ(RunLog(company), (std::vector<std::string>{"before", "script 1", "script 2", "after"}));
    // No insert sets NOTE, so its text can only come from the trigger, and its four bytes must
    // come back unchanged. AMOUNT has two decimals, so 9.5 reads as 9.50 and 12 as 12.00.
    EXPECT_EQ(testing::QueryTexts(companies_[static_cast<std::size_t>(company)],
                     "select ID || ' ' || AMOUNT || ' ' || NOTE as R from PRICES order by ID", "R"),
              (std::vector<std::string>{"1 9.50 \xED\xEE\xE2\xE0", "2 12.00 \xED\xEE\xE2\xE0"}));
  }
}

TEST_F(PackageScriptsTest, AScriptThatFailsStopsTheRunWithItsCodeAndText) {
  struct Case {
    const char* name;
    std::string script;
    int code;
    std::string detail;                 // part of the text after the code's own
    std::vector<std::string> first_log;  // of the first database afterwards
  };
  // In the first case the INSERT is valid and stands before the broken statement, so a log without
  // "script" shows that parsing covers the whole text before anything runs. In the second, RUN_LOG
  // already exists from SetUp, so CREATE TABLE is rejected, yet the INSERT after it still leaves
  // its row.
  const Case cases[] = {
      // Not run at all.
      {"a script that does not parse", "INSERT INTO RUN_LOG VALUES ('script');\r\nCREATE TABLE ;\r\n", 405,
       "Missing: ", {"before"}},
      // Run to its end; the final list does not run.
      {"a statement the database rejects",
       "CREATE TABLE RUN_LOG (X INTEGER);\r\nINSERT INTO RUN_LOG VALUES ('script');\r\n", 406,
       "unsuccessful metadata update", {"before", "script"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // What a failure leaves without the copy that puts the database back.
    installation_.ChangeSettings([](Settings& settings) { settings.DatabaseBackup = false; });
    const ChildResult result = RunPackage(std::string(c.name) + ".qvr", {{"update.sql", c.script}});
    EXPECT_EQ(result.status, 1) << result.output;
    // The code's text is converted to UTF-8 first, since it is searched for in the program's UTF-8
    // output.
    EXPECT_TRUE(Contains(result.output, AnsiToUtf8(ErrorCodeText(c.code)))) << result.output;
    EXPECT_TRUE(Contains(result.output, c.detail)) << result.output;
    EXPECT_EQ(RunLog(0), c.first_log);
    // Not even a "before" row is there, so the statement list never started on the second
    // database.
    EXPECT_TRUE(RunLog(1).empty()) << "the run stops at the first database";
    // Both cases use the databases made in SetUp, so the rows are removed to let each first_log
    // list only its own case. The table itself must stay: the second case needs it for its CREATE
    // TABLE to collide.
    for (const std::string& company : companies_) {
      fb::Database database;
      testing::ConfigureDatabase(database, company);
      database.Open();
      testing::ExecSql(database, "delete from RUN_LOG");
    }
    installation_.Restore();
  }
}

}  // namespace
}  // namespace vantrel
