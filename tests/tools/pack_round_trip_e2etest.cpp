// A package made by the vendor's packaging tool is installed by the updater
// from start to end: its catalogue passes, its module executable replaces the
// installed one and its statement lists run on the company database.
#include <gtest/gtest.h>

#include <sstream>

#include "common/support/seven_zip_tool.h"
#include "common/app/test_installation.h"
#include "pack_tool.h"
#include "platform/firebird/database.h"

namespace vantrel {
namespace {

using testing::ReadFileBytes;
using testing::TestInstallation;
using testing::WriteFileBytes;

TEST(PackRoundTrip, APackageTheToolMakesIsInstalledByTheUpdater) {
  TestInstallation installation;
  const std::string company = installation.CreateCompanyDatabase("company").Connection();
  installation.CreateSystemDatabase({{.module_type = 2, .version = "1.0.0.0", .directory = company}});
  fb::Database database;
  testing::ConfigureDatabase(database, company);
  database.Open();
  testing::ExecSql(database, "create table SEEN (A integer)");
  // The updater waits for the others attached to a database to leave.
  database.Close();
  WriteFileBytes(installation.InstallDir() + "Tillora.exe", "Tillora 1.0");

  const auto content = installation.Root() / "content";
  WriteFileBytes(content / "BEFORESQL.TXT", "insert into SEEN values (1)\r\ninsert into SEEN values (2)\r\n");
  WriteFileBytes(content / "AFTERSQL.TXT", "insert into SEEN values (3)\r\n");
  WriteFileBytes(content / "Tillora.exe", "Tillora 2.1");
  const std::string package = (installation.Root() / "made.qvr").string();
  std::ostringstream out, err;
  ASSERT_EQ(RunPackTool({"--config", installation.SettingsFile(), "--library", testing::kArchiveLibraryPath,
                         "--subid", "2", "--product-version", "2.1.0.0", "--product", "Tillora", "--last-release",
                         "20261201", package, content.string()},
                        out, err),
            0)
      << err.str();

  const std::string program_dir = (installation.Root() / "program").string();
  const testing::ChildResult result =
      installation.RunProgram(installation.InstallProgram(program_dir), {package}, program_dir);
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find("] Актуализирането завърши успешно!"), std::string::npos) << result.output;
  EXPECT_EQ(ReadFileBytes(installation.InstallDir() + "Tillora.exe"), "Tillora 2.1");
  EXPECT_EQ(ReadFileBytes(installation.InstallDir() + "Tillora.tmp"), "Tillora 1.0");
  EXPECT_EQ(testing::QueryTexts(company, "select A from SEEN order by A", "A"),
            (std::vector<std::string>{"1", "2", "3"}));
}

}  // namespace
}  // namespace vantrel
