// The built program's check mode in a test installation: what it prints, how it
// exits, and that it changes nothing at all.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/support/folder_snapshot.h"
#include "common/support/temp_folder.h"
#include "common/app/test_installation.h"
#include "platform/firebird/database.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::ChildResult;
using testing::TestInstallation;

// Everything a run could change: the files below the installation's root (the
// registry store, the settings, the server's folder and its calls, the program's
// folder) and the rows of the databases. Database files are compared by their
// rows: the server writes to a file's header whenever it is read.
struct InstallationState {
  testing::FolderSnapshot files;
  std::vector<std::string> company_rows;
  std::vector<std::string> system_rows;
  bool operator==(const InstallationState&) const = default;
};

class UpdateCheckTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    installation_ = std::make_unique<TestInstallation>();
    company_ = installation_->CreateCompanyDatabase("company").Connection();
    installation_->CreateSystemDatabase({
        {.module_type = 2, .version = "1.0.0.0", .directory = company_},
        {.module_type = 2, .version = "2.5.0.0", .directory = "127.0.0.1:/srv/newer.fdb"},
        {.module_type = 3, .version = "1.0.0.0", .directory = "127.0.0.1:/srv/c.fdb"},
    });
    fb::Database database;
    testing::ConfigureDatabase(database, company_);
    database.Open();
    testing::ExecSql(database, "create table SEEN (A integer)");
    testing::ExecSql(database, "insert into SEEN values (1)");
  }
  static void TearDownTestSuite() { installation_.reset(); }

  void SetUp() override {
    installation_->Restore();
    fs::remove_all(ProgramDir());
    program_ = installation_->InstallProgram(ProgramDir());
  }

  static std::string ProgramDir() { return (installation_->Root() / "program").string() + "/"; }

  ChildResult Check(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "--check");
    return installation_->RunProgram(program_, arguments, ProgramDir());
  }

  static InstallationState State() {
    fb::Database company, system;
    testing::ConfigureDatabase(company, company_);
    testing::ConfigureDatabase(system, "127.0.0.1:" + installation_->DataDir() + "system.fdb");
    company.Open();
    system.Open();
    return {testing::TakeFolderSnapshot(installation_->Root(),
                                        [](const std::string& path) { return path.ends_with(".fdb"); }),
            testing::QueryTexts(company, "select A from SEEN order by A", "A"),
            testing::QueryTexts(system,
                                "select MODULETYPE || ' ' || VER1 || ' ' || DIRECTORY as R "
                                "from GETBASEYEARSDIRECTORY order by 1",
                                "R")};
  }

  // A package that a run would install: a new Tillora.exe and a statement list
  // that adds a row to the company database.
  static std::string Package(const std::string& catalogue) {
    return installation_->MakePackage("check.qvr", {{"UPDATE.XML", catalogue},
                                                    {"BEFORESQL.TXT", "insert into SEEN values (2)\r\n"},
                                                    {"Tillora.exe", "Tillora 2.1"}});
  }

  static std::unique_ptr<TestInstallation> installation_;
  static std::string company_;
  std::string program_;
};
std::unique_ptr<TestInstallation> UpdateCheckTest::installation_;
std::string UpdateCheckTest::company_;

TEST_F(UpdateCheckTest, ListsTheUpdatesAndTheirDatabasesAndChangesNothing) {
  const std::string package = Package(installation_->MakeCatalogue({
      {.subid = 3, .version = "1.5.0.0", .name = "Cartwell"},
      {.subid = 2, .version = "2.1.0.0", .name = Utf8ToAnsi("Тилора"), .info_url = "ignored.qvr"},
      {.subid = 7, .version = "9.0.0.0", .name = "not installed"},
  }));
  const InstallationState before = State();
  // The trace asked for is the one file a check writes; it lies outside the installation.
  testing::TempFolder trace_folder;
  const std::string trace = (trace_folder / "check.log").string();
  const ChildResult result = Check({"--trace", trace, package});
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.status, 100) << result.output;
  // By version, each product with the package it comes from (the one named),
  // then the older databases of its module.
  EXPECT_EQ(result.output, "Cartwell\t1.5.0.0\t3\t" + package + "\n" +
                               "\t127.0.0.1:/srv/c.fdb\t1.0.0.0\n" +
                               "Тилора\t2.1.0.0\t2\t" + package + "\n" +
                               "\t" + company_ + "\t1.0.0.0\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a server call would show up by now
  EXPECT_EQ(State(), before);
  EXPECT_TRUE(installation_->ServerCalls().empty());
  EXPECT_EQ(installation_->ReadInstallPath(13), "");
  const std::string traced = testing::ReadFileBytes(trace);
  for (const char* line : {"check: updater folder ", "(left running)", "LoadingXML::3::UPDATE.XML", "check: updates available"})
    EXPECT_NE(traced.find(line), std::string::npos) << line << "\n" << traced;
}

TEST_F(UpdateCheckTest, NothingToUpdateAndFailuresGiveTheirStatus) {
  struct Case {
    std::string name;
    std::function<std::vector<std::string>()> arrange;
    int status;
    std::string output;  // what it prints, or the start of it
  };
  const std::vector<Case> cases = {
      {"nothing newer in the catalogue",
       [] { return std::vector<std::string>{Package(installation_->MakeCatalogue({{.subid = 2, .version = "1.0.0.0"}}))}; },
       0, ""},
      {"a local catalogue of another format (106)",
       [] {
         testing::WriteFileBytes(ProgramDir() + "UPDATE.XML", installation_->MakeCatalogue({}, "9.9.9.9"));
         return std::vector<std::string>{};
       },
       1, "[Грешка] Нуждаете се от нова версия на актуализиращия модул!\n"},
      {"no server path (1)",
       [] {
         installation_->RemoveInstallPath(0);
         return std::vector<std::string>{};
       },
       1, "[Грешка] Не е намерен пътя до сървъра!\n"},
      {"a damaged package (602)",
       [] {
         const std::string damaged = ProgramDir() + "damaged.qvr";
         testing::WriteFileBytes(damaged, "7z not really");
         return std::vector<std::string>{damaged};
       },
       1, "[Грешка] Възникнала е грешка при зареждане на актуализиращия файл!\nГрешка: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    installation_->Restore();
    fs::remove(ProgramDir() + "UPDATE.XML");
    const std::vector<std::string> arguments = c.arrange();
    const InstallationState before = State();
    const ChildResult result = Check(arguments);
    EXPECT_EQ(result.status, c.status) << result.output;
    EXPECT_TRUE(result.output.starts_with(c.output)) << result.output;
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(installation_->ServerCalls().empty());
  }
}

}  // namespace
}  // namespace vantrel
