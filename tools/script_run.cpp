#include "script_run.h"

#include <chrono>
#include <memory>
#include <ostream>
#include <string>

#include "platform/firebird/database.h"
#include "sqlengine/connection/dbc_connection_fib.h"
#include "sqlengine/exec/ib_sql_exec.h"
#include "sqlengine/parser/ib_script_parser.h"
#include "support/error.h"
#include "support/files/file_reading.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

using namespace sqlengine;

// A bar for a run that ends at once would only flicker.
constexpr std::chrono::milliseconds kProgressDelay{500};
constexpr int kBarWidth = 40;

// isql-fb reads a script line by line and ends each line with LF, so a
// statement written with CR LF breaks reaches the server without the CRs
// (and a body, a computed column or a view keeps none); the run does the same.
void DropReturnsBeforeLineFeeds(std::string& script) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] == '\r' && i + 1 < script.size() && script[i + 1] == '\n') continue;
    script[kept++] = script[i];
  }
  script.resize(kept);
}

// The loader's text accessor, which the tool needs for a script it read itself.
class ScriptExec : public TIBSQLExec {
 public:
  ScriptExec() : TIBSQLExec(std::make_unique<TIbScriptParser>()) {}
  using TIBSQLExec::LoadScriptText;
  using TIBSQLExec::SetScriptFileName;
};

// A progress bar on one terminal line, redrawn only when it changes.
class ProgressBar {
 public:
  ProgressBar(std::ostream& err, bool enabled) : err_(err), enabled_(enabled) {}

  void Update(int value, int max) {
    if (!enabled_ || max <= 0) return;
    if (std::chrono::steady_clock::now() - start_ < kProgressDelay) return;
    const int filled = static_cast<int>(static_cast<long long>(kBarWidth) * value / max);
    const int percent = static_cast<int>(100LL * value / max);
    if (shown_ && percent == percent_) return;
    percent_ = percent;
    shown_ = true;
    err_ << '\r' << '[' << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(kBarWidth - filled), '.') << "] " << percent << '%' << std::flush;
  }
  // Leaves the line for the next text; the bar is drawn again at the next step.
  void Clear() {
    if (!shown_) return;
    err_ << "\r\x1b[K" << std::flush;
    shown_ = false;
  }

 private:
  std::ostream& err_;
  bool enabled_;
  bool shown_ = false;
  int percent_ = -1;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

int RunScript(const ScriptRunRequest& request, ScriptRunOutput output) {
  std::string script;
  try {
    script = ReadRegularFile(request.script, kMaxScriptFileSize);
  } catch (const VantrelError& error) {
    output.err << "vantrel_script: " << error.what() << '\n';
    return 2;
  }

  fb::Database database;
  PrepareAttachment(request.login, database);

  TDBCConnectionFIB connection;
  connection.SetDatabase(&database);
  // isql-fb's own transaction takes the server's defaults (concurrency,
  // write, wait): a lock the script runs into is waited for, not an error.
  connection.PrivateTransaction().TRParams().Clear();
  // A character set given on the command line is the one the run uses.
  connection.TakeDatabaseCharSet = request.login.charset.empty();
  ScriptExec exec;
  exec.SetDBCConnection(&connection);
  exec.IBServerOptions.SQLServerVersion = request.version;
  exec.ScriptDialect = request.dialect;
  exec.FollowScriptTransactions = true;
  exec.BreakOnError = request.break_on_error;

  ProgressBar bar(output.err, output.err_is_terminal && !request.quiet);
  int errors = 0;
  // Texts come in the scripts' Windows-1251; a terminal wants UTF-8.
  const auto error_line = [&](const std::string& text) {
    ++errors;
    bar.Clear();
    output.err << AnsiToUtf8(text) << '\n' << std::flush;
  };
  connection.OnErrorMessage = [&](TDBCCustomConnection&, const std::string& text) { error_line(text); };
  exec.OnErrorMessage = [&](TObject&, const std::string& text) { error_line(text); };
  if (!request.quiet) {
    exec.OnLogNextLine = [&](TObject&, const std::string& text) {
      bar.Clear();
      output.out << AnsiToUtf8(text) << '\n';
    };
  }
  exec.OnProgressUpdate = [&bar](TObject&, int value, int max) { bar.Update(value, max); };

  exec.SetScriptFileName(request.script);
  DropReturnsBeforeLineFeeds(script);
  exec.LoadScriptText(std::move(script));
  if (errors > 0 || exec.Messages.HasErrors()) return 1;

  if (!request.login.database.empty()) {
    // The script's own CONNECT or CREATE DATABASE takes over when it runs.
    database.SetDatabaseName(request.login.database);
    try {
      connection.SetConnected(true);
    } catch (const std::exception& error) {
      error_line(error.what());
    }
    if (!connection.GetConnected()) {
      if (errors == 0) error_line("Not connected to database \"" + request.login.database + "\".");
      return 1;
    }
  }
  const bool ran = exec.Execute();
  bar.Clear();
  output.out.flush();
  connection.SetConnected(false);
  return ran && errors == 0 && exec.ErrorCount() == 0 ? 0 : 1;
}

}  // namespace vantrel
