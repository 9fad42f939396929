/*
 * Connects tests to a Firebird server and gives them throwaway databases. Each attachment goes
 * through ConfigureDatabase before it is opened or created; the overloads that take a connection
 * string open a database object of their own and pass it to the overloads that do the work.
 * TempDatabase settles its file path first, then creates the database there, and its destructor
 * attaches once more to drop it before removing the folder it made.
 */
#include "common/platform/firebird_fixture.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/firebird/dataset.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "support/error.h"

namespace vantrel::testing {

std::string TestPassword() {
  const char* password = std::getenv("VANTREL_TEST_FB_PASSWORD");
  // A variable set to an empty string counts as unset. The null test has to come first, because
  // the second test reads the first character.
  return password != nullptr && *password != '\0' ? password : "masterkey";
}

void ConfigureDatabase(fb::Database& database, const std::string& connection) {
  database.SetDatabaseName(connection);
  database.SetLibraryName(kClientLibraryPath);
  database.SetSQLDialect(3);
  database.DBParams().Clear();
  database.DBParams().SetValue("user_name", "SYSDBA");
  database.DBParams().SetValue("password", TestPassword());
  database.DBParams().SetValue("lc_ctype", "WIN1251");
}

void ExecSql(fb::Database& database, std::string_view sql) {
  fb::Transaction transaction(&database);
  transaction.StartTransaction();
  fb::Statement statement(&database, &transaction);
  statement.SetParamCheck(false);
  statement.SetSQL(std::string(sql));
  statement.Execute();
  statement.Close();
  // Reached only when nothing above threw, so a failing statement leaves without this commit.
  transaction.Commit();
}

void ExecSql(const std::string& connection, std::string_view sql) {
  fb::Database database;
  ConfigureDatabase(database, connection);
  database.Open();
  ExecSql(database, sql);
}

std::vector<std::string> QueryTexts(fb::Database& database, std::string_view sql, const std::string& column) {
  fb::Transaction transaction(&database);
  transaction.StartTransaction();
  fb::Dataset rows(&database, &transaction);
  rows.SetSQL(std::string(sql));
  rows.Open();
  std::vector<std::string> texts;
  // Eof is tested before the first read, so a query without rows gives an empty vector. Nothing
  // here commits the transaction; statements that change data belong in ExecSql.
  for (; !rows.Eof(); rows.Next()) texts.push_back(rows.FieldByName(column).AsString());
  return texts;
}

std::vector<std::string> QueryTexts(const std::string& connection, std::string_view sql, const std::string& column) {
  fb::Database database;
  ConfigureDatabase(database, connection);
  database.Open();
  return QueryTexts(database, sql, column);
}

TempDatabase::TempDatabase(std::string_view name, std::string_view charset) {
  std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-fb-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so it needs a writable, null-terminated copy; folder_
  // is then taken from the changed buffer.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) throw VantrelError("cannot create a temporary folder");
  folder_ = buffer.data();
  // The server may run as another user; it creates and later deletes the file.
  std::filesystem::permissions(folder_, std::filesystem::perms::all);
  file_ = folder_ + "/" + std::string(name) + ".fdb";
  Create(charset);
}

TempDatabase::TempDatabase(AtFile at, std::string_view charset) : file_(std::move(at.file)) { Create(charset); }

void TempDatabase::Create(std::string_view charset) {
  fb::Database database;
  ConfigureDatabase(database, Connection());
  std::string clauses = "USER 'SYSDBA' PASSWORD '" + TestPassword() + "' PAGE_SIZE 8192";
  if (!charset.empty()) clauses += " DEFAULT CHARACTER SET " + std::string(charset);
  database.CreateDatabase(clauses);
  database.Close();
}

TempDatabase::~TempDatabase() {
  // An exception that left a destructor would end the whole test process.
  try {
    fb::Database database;
    ConfigureDatabase(database, Connection());
    // Overrides the value ConfigureDatabase has just set, so it must stay after that call and
    // before Open.
    database.DBParams().SetValue("lc_ctype", "");
    database.Open();
    database.DropDatabase();
  } catch (const std::exception&) {
    // Still removed with its folder below.
  }
  if (folder_.empty()) return;
  // With an error code, remove_all reports a file system failure here instead of throwing out of
  // the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace vantrel::testing
