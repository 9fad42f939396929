// The schema writers on databases whose texts are Cyrillic: what they read
// from the database comes out in the script's character set, byte for byte
// what the script that built the database holds.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/platform/firebird_fixture.h"
#include "common/platform/isql_tool.h"
#include "common/support/scoped_environment.h"
#include "common/support/temp_folder.h"
#include "platform/firebird/database.h"
#include "script_generate.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

using testing::WriteFileBytes;

struct WriterOutcome {
  int status;
  std::string out;
  std::string err;
};

WriterOutcome Write(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunScriptWriter(args, out, err);
  return {status, out.str(), err.str()};
}

// A WIN1251 database as the users keep theirs, written here in UTF-8.
constexpr char kCyrillicSchema[] = R"(SET NAMES WIN1251;
create domain D_VID varchar(20) check (value in ('Електрика', 'Ходова'));
create domain "Группы" varchar(30) default 'Ходова';
create exception E_NEMA 'Запис «не знайдено»';
create table T (ID integer not null primary key, VID D_VID default 'Ходова', GR "Группы",
  "Назва" varchar(40) default 'Без назви', constraint "Перевірка" check ("Назва" <> 'Невідомо'));
COMMENT ON TABLE T IS 'Фирми';
COMMENT ON COLUMN T.VID IS 'Вид роботи';
COMMENT ON COLUMN T."Назва" IS 'Назва фірми';
COMMENT ON DOMAIN "Группы" IS 'Групи';
create view "Вид_Т" as select ID, VID from T where VID <> 'Електрика';
set term ^ ;
create procedure P_ADD (A_VID varchar(20), "Сума" integer) returns (R varchar(40)) as
begin
  /* коментар: додає рядок */
  -- рядковий коментар
  R = 'Результат: ' || A_VID;
  if (A_VID = 'Ходова') then R = 'Ходова частина';
  suspend;
end^
create trigger "Т_БІ" for T before insert as
begin
  if (new.VID is null) then new.VID = 'Ходова'; /* «Ходова» за замовчуванням */
end^
set term ; ^
COMMENT ON PROCEDURE P_ADD IS 'Процедура';
)";

class CyrillicDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    script_ = (folder_ / "schema.sql").string();
    WriteFileBytes(script_, Utf8ToAnsi(kCyrillicSchema));
    ASSERT_EQ(testing::RunIsql(database_.Connection(), script_), "");
  }

  const testing::ScopedEnvironment password_{"ISC_PASSWORD", testing::TestPassword()};
  testing::TempFolder folder_;
  testing::TempDatabase database_{"cyrillic", "WIN1251"};
  std::string script_;
};

TEST_F(CyrillicDatabase, GeneratedScriptIsWin1251AndRebuildsTheSchema) {
  const WriterOutcome generated = Write({"--generate", "--no-database", "-d", database_.Connection()});
  ASSERT_EQ(generated.status, 0) << generated.err;
  EXPECT_NE(generated.out.find("SET NAMES WIN1251;"), std::string::npos);
  for (const char* text : {"COMMENT ON TABLE T IS\r\n'Фирми'", "CREATE DOMAIN \"Группы\"", "'Ходова частина'",
                           "/* коментар: додає рядок */", "'Запис «не знайдено»'", "\"Перевірка\""}) {
    EXPECT_NE(generated.out.find(Utf8ToAnsi(text)), std::string::npos) << text;
  }
  EXPECT_EQ(generated.out.find("Ходова"), std::string::npos) << "UTF-8 bytes under SET NAMES WIN1251";

  WriteFileBytes(folder_ / "generated.sql", generated.out);
  testing::TempDatabase copy("copy", "WIN1251");
  ASSERT_EQ(testing::RunIsql(copy.Connection(), (folder_ / "generated.sql").string()), "");
  EXPECT_EQ(testing::SchemaExtract(copy.Connection()), testing::SchemaExtract(database_.Connection()));
}

// The database compared with the script that built it, with its own extract
// and with what --generate writes of it, in WIN1251 and in UTF8: nothing to do.
// A script's SET NAMES tells its texts' character set; --charset stands in
// for it in one that has none.
TEST_F(CyrillicDatabase, ComparedWithItsOwnScriptsWritesNothing) {
  const std::string extract = (folder_ / "extract.sql").string();
  WriteFileBytes(extract, testing::ExtractScript(database_.Connection()));
  const std::string utf8_script = (folder_ / "schema_utf8.sql").string();
  std::string utf8 = kCyrillicSchema;
  utf8.replace(0, utf8.find(';'), "SET NAMES UTF8");
  WriteFileBytes(utf8_script, utf8);
  const std::vector<std::vector<std::string>> cases = {
      {"--compare", "-d", database_.Connection(), script_},
      {"--compare", "--charset", "UTF8", "-d", database_.Connection(), script_},  // its SET NAMES tells
      {"--compare", "-d", database_.Connection(), extract},
      {"--compare", "--charset", "WIN1251", "-d", database_.Connection(), extract},
      {"--compare", "-d", database_.Connection(), utf8_script},
      {"--compare", "--charset", "UTF8", "-d", database_.Connection(), utf8_script},
  };
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(args[args.size() - 1] + " " + args[2]);
    const WriterOutcome compared = Write(args);
    EXPECT_EQ(compared.status, 0) << compared.err;
    EXPECT_EQ(AnsiToUtf8(compared.out), "");
  }
  const WriterOutcome generated = Write({"--generate", "--charset", "UTF8", "-d", database_.Connection()});
  ASSERT_EQ(generated.status, 0) << generated.err;
  EXPECT_NE(generated.out.find("SET NAMES UTF8;"), std::string::npos);
  EXPECT_NE(generated.out.find("COMMENT ON TABLE T IS\r\n'Фирми'"), std::string::npos);
  WriteFileBytes(folder_ / "generated_utf8.sql", generated.out);
  const WriterOutcome again = Write({"--compare", "-d", database_.Connection(), (folder_ / "generated_utf8.sql").string()});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "");
}

// A text the script's character set cannot hold stops the writer, naming the
// object; NONE and OCTETS take the bytes as they are. SET NAMES names the
// texts' character set, CREATE DATABASE the database's.
TEST(ScriptCharsets, TextsTheScriptCannotHoldAreNamed) {
  const testing::ScopedEnvironment password("ISC_PASSWORD", testing::TestPassword());
  testing::TempDatabase file("unicode", "UTF8");
  {
    fb::Database database;
    testing::ConfigureDatabase(database, file.Connection());
    database.DBParams().SetValue("lc_ctype", "UTF8");
    database.Open();
    testing::ExecSql(database, "CREATE TABLE \"Ωμέγα\" (ID INTEGER)");
    testing::ExecSql(database, "CREATE TABLE T (ID INTEGER DEFAULT 1)");
    testing::ExecSql(database, "COMMENT ON TABLE T IS 'Фирми Ω'");
  }
  struct Case {
    const char* charset;
    int status;
    const char* found;  // in the output
    const char* names;  // the header's
  };
  const Case cases[] = {
      {"WIN1251", 2, "", ""},
      {"UTF8", 0, "COMMENT ON TABLE T IS\r\n'Фирми Ω'", "SET NAMES UTF8;"},
      {"NONE", 0, "COMMENT ON TABLE T IS\r\n'Фирми Ω'", "SET NAMES NONE;"},
      {"OCTETS", 0, "CREATE TABLE \"Ωμέγα\"", "SET NAMES NONE;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.charset);
    const WriterOutcome generated = Write({"--generate", "--charset", c.charset, "-d", file.Connection()});
    EXPECT_EQ(generated.status, c.status) << generated.err;
    if (c.status == 0) {
      EXPECT_NE(generated.out.find(c.found), std::string::npos) << generated.out;
      EXPECT_EQ(generated.out.substr(0, generated.out.find('\r')), c.names);
    } else {
      EXPECT_EQ(generated.out, "");
      EXPECT_NE(generated.err.find("CREATE TABLE \"?????\": its text has a character that WIN1251 cannot hold"),
                std::string::npos)
          << generated.err;
    }
  }
}

}  // namespace
}  // namespace vantrel
