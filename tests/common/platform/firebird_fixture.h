#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/firebird/database.h"

namespace vantrel::testing {

// The system's Firebird client, which tests load like the program loads the one
// of an installation.
inline constexpr const char* kClientLibraryPath = "/usr/lib/x86_64-linux-gnu/libfbclient.so.2";

// SYSDBA's password on the local test server: $VANTREL_TEST_FB_PASSWORD, else
// "masterkey".
std::string TestPassword();

// Sets up `database` for `connection` as the program does: the test client,
// SYSDBA, lc_ctype WIN1251, dialect 3.
void ConfigureDatabase(fb::Database& database, const std::string& connection);

// Runs statements in a transaction of their own and commits it.
void ExecSql(fb::Database& database, std::string_view sql);
// The same through an attachment of its own to `connection`.
void ExecSql(const std::string& connection, std::string_view sql);

// Column `column` of every row `sql` selects, as text.
std::vector<std::string> QueryTexts(fb::Database& database, std::string_view sql, const std::string& column);
// The same through an attachment of its own to `connection`.
std::vector<std::string> QueryTexts(const std::string& connection, std::string_view sql, const std::string& column);

// A database created on the local server in a folder of its own below the temp
// folder; dropped, and its folder removed, when the object goes away.
class TempDatabase {
 public:
  // `charset` is the database's default character set; empty creates one
  // without a default character set.
  explicit TempDatabase(std::string_view name = "test", std::string_view charset = "WIN1251");
  // A database at `file`, whose folder exists already and stays when the
  // database goes (test installations keep their databases in their own folder).
  struct AtFile {
    std::string file;
  };
  explicit TempDatabase(AtFile at, std::string_view charset = "WIN1251");
  ~TempDatabase();
  TempDatabase(const TempDatabase&) = delete;
  TempDatabase& operator=(const TempDatabase&) = delete;

  const std::string& File() const { return file_; }
  // "127.0.0.1:" + File(): local databases are always reached through the server.
  std::string Connection() const { return "127.0.0.1:" + file_; }

 private:
  void Create(std::string_view charset);

  std::string folder_;  // removed with the database; empty when the caller owns the folder
  std::string file_;
};

}  // namespace vantrel::testing
