// 10,000 one-row INSERT lines through ExecuteStatement (each its own committed
// transaction) against isql-fb running the same statements, each followed by
// COMMIT, on the same local server and database.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/statement_runner.h"
#include "platform/firebird/transaction.h"

namespace vantrel {
namespace {

constexpr int kStatements = 10000;
constexpr const char* kClientLibrary = "/usr/lib/x86_64-linux-gnu/libfbclient.so.2";

// An empty variable counts as unset, so both take the fallback.
std::string Password() {
  const char* password = std::getenv("VANTREL_TEST_FB_PASSWORD");
  return password != nullptr && *password != '\0' ? password : "masterkey";
}

// For table isql_rows and id 7 this yields INSERT INTO isql_rows (id, name) VALUES (7, 'Ред 7').
// The id is the table's primary key, so a given id can go into each table only once.
std::string InsertLine(const char* table, int id) {
  // "Ред" and the number: Windows-1251 text as the lists carry it.
  return std::string("INSERT INTO ") + table + " (id, name) VALUES (" + std::to_string(id) + ", '\xD0\xE5\xE4 " +
         std::to_string(id) + "')";
}

// One database for both cases, dropped when the program ends.
class BenchDatabase {
 public:
  // The order matters: Configure builds the connection string from file_, so the folder and file
  // path must be set before it runs.
  BenchDatabase() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-bench-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in place, so it needs a writable buffer with its own
    // terminating zero.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    folder_ = mkdtemp(buffer.data());
    file_ = folder_ + "/bench.fdb";
    Configure(database_);
    database_.CreateDatabase("USER 'SYSDBA' PASSWORD '" + Password() + "' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1251");
    database_.Close();
    database_.Open();
    for (const char* table : {"runner_rows", "isql_rows"}) {
      // Each table is committed here because the inserts run later in other transactions, which
      // see only committed tables.
      fb::Transaction transaction(&database_);
      transaction.StartTransaction();
      fb::Statement create(&database_, &transaction);
      create.SetSQL(std::string("create table ") + table + " (id integer not null primary key, name varchar(40))");
      create.Execute();
      transaction.Commit();
    }
  }
  // The drop comes before the folder is removed, while the connection is still usable. An
  // exception must not leave a destructor, and swallowing it lets the folder removal still run.
  ~BenchDatabase() {
    try {
      database_.DropDatabase();
    } catch (const std::exception&) {
    }
    std::filesystem::remove_all(folder_);
  }

  void Configure(fb::Database& database) const {
    database.SetDatabaseName(Connection());
    database.SetLibraryName(kClientLibrary);
    database.DBParams().SetValue("user_name", "SYSDBA");
    database.DBParams().SetValue("password", Password());
    database.DBParams().SetValue("lc_ctype", "WIN1251");
  }
  // The host prefix sends both cases through the server over TCP.
  std::string Connection() const { return "127.0.0.1:" + file_; }
  const std::string& Folder() const { return folder_; }
  fb::Database& Database() { return database_; }

 private:
  std::string folder_;
  std::string file_;
  fb::Database database_;
};

// Built on the first call, which both cases make before their timed loops, so creating the
// database is not measured.
BenchDatabase& Shared() {
  static BenchDatabase database;
  return database;
}

// Carries the first case's time to the second. It stays 0 when the first case was filtered out or
// failed.
double runner_seconds = 0;

void BM_ExecuteStatement10000(benchmark::State& state) {
  fb::Database& database = Shared().Database();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::string error_text;
    for (int id = 1; id <= kStatements; ++id) {
      if (!ExecuteStatement(database, InsertLine("runner_rows", id), {}, error_text)) {
        state.SkipWithError(("ExecuteStatement failed: " + error_text).c_str());
        return;
      }
    }
    runner_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(runner_seconds);
  }
  state.counters["statements_per_s"] = kStatements / runner_seconds;
}
// One iteration only: a second would insert ids 1 to 10000 again and break the primary key.
BENCHMARK(BM_ExecuteStatement10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_IsqlInsertCommit10000(benchmark::State& state) {
  const std::string script = Shared().Folder() + "/inserts.sql";
  {
    std::ofstream out(script, std::ios::binary);
    out << "SET NAMES WIN1251;\n";
    for (int id = 1; id <= kStatements; ++id) out << InsertLine("isql_rows", id) << ";\nCOMMIT;\n";
  }
  // The password goes through isql's environment, not its command line.
  setenv("ISC_USER", "SYSDBA", 1);
  setenv("ISC_PASSWORD", Password().c_str(), 1);
  // With -bail isql stops at the first error and exits with a nonzero status, which the check
  // below relies on.
  const std::string command = "isql-fb -q -bail -i '" + script + "' '" + Shared().Connection() + "' > /dev/null";
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // The measured time includes starting the shell and isql-fb and connecting, whereas the other
    // case uses a connection already open.
    const int status = std::system(command.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0) {
      state.SkipWithError("isql-fb failed");
      return;
    }
    state.SetIterationTime(seconds);
    state.counters["statements_per_s"] = kStatements / seconds;
    // Above 1 means the runner was slower: 3 s against 2 s gives 1.5.
    if (runner_seconds > 0) state.counters["runner_time_over_isql_time"] = runner_seconds / seconds;
  }
  unsetenv("ISC_PASSWORD");
}
// Limited to one iteration for the same reason: the script's ids can be inserted only once.
BENCHMARK(BM_IsqlInsertCommit10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel
