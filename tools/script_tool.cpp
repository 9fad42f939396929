/*
 * Turns the tool's arguments into one of its modes and its exit status. Standard options are
 * answered first, then the writing modes are handed over, and only what is left is parsed as a run
 * or a check. A run is passed on whole. A check reads the script, lets the parser report each
 * statement through a callback while it works, and prints the collected messages once parsing
 * ends. Both kinds of line go through one buffering writer, which keeps their order and writes its
 * remainder when it is destroyed.
 */
#include "script_tool.h"

#include "script_generate.h"
#include "script_run.h"
#include "server_version_name.h"
#include "standard_options.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <ostream>
#include <string_view>

#include "sqlengine/exec/custom_sql_exec.h"
#include "sqlengine/model/objs.h"
#include "sqlengine/parser/ib_ex_parser.h"
#include "support/error.h"
#include "support/files/file_reading.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

using namespace sqlengine;

// The defaults named in this text are spelled out by hand, so they have to change together with
// kDefaultServerVersion and kDefaultScriptDialect.
constexpr char kUsage[] =
    "usage: vantrel_script [-d CONN] [-u USER] [--client PATH] [--server-version fb1x|fb15|fb2x|fb3x]\n"
    "                      [--dialect 1|3] [--charset NAME] [--break-on-error] [-q] SCRIPT\n"
    "       vantrel_script --check [--server-version fb1x|fb15|fb2x|fb3x] [--dialect 1|3] [-q] SCRIPT\n"
    "  Runs SCRIPT as the updater runs a package's script: the engine's log lines on\n"
    "  stdout, each error with the server's message on stderr, a progress bar on\n"
    "  stderr when it is a terminal. A script whose loading reported an error is not run.\n"
    "  -d                attach to CONN (host[/port]:path, or a path on this machine)\n"
    "                    before the script runs; its own CONNECT and CREATE DATABASE\n"
    "                    still take over\n"
    "  -u                the user (default $ISC_USER, else SYSDBA); the password is\n"
    "                    taken from $ISC_PASSWORD only\n"
    "  --client          the Firebird client library (default the system's)\n"
    "  --charset         the connection's character set (default the database's own)\n"
    "  --break-on-error  stop at the first failing statement\n"
    "  --check           parse only, without connecting anywhere, and print one line\n"
    "                    per statement: line, kind, object type, operation and name,\n"
    "                    separated by tabs; then one line per message: error or hint,\n"
    "                    line, column and text\n"
    "  --server-version  the Firebird version whose reserved words apply (default fb3x)\n"
    "  --dialect         the SQL dialect the script starts in until its SET SQL\n"
    "                    DIALECT (default 3, as isql-fb; 1 for old scripts)\n"
    "  -q                no log lines and no progress bar (--check: only the messages)\n"
    "  Exit status: 0 no error, 1 loading or running reported an error, 2 wrong usage\n"
    "  or no script.\n"
    "  --help     display this help and exit\n"
    "  --version  output version information and exit\n";

// A check shares the run's script, version, dialect and quiet fields; the options that would set
// the others are refused beside --check.
struct Request {
  bool check = false;
  ScriptRunRequest run;
};

// Yields nothing on any wrong usage, and the caller then prints the usage text. Options may stand
// before or after the script, and a repeated --dialect or --server-version overwrites the earlier
// value.
std::optional<Request> ParseArguments(const std::vector<std::string>& args) {
  Request request;
  ScriptRunRequest& run = request.run;
  bool named = false;
  bool connects = false;  // an option that only a run takes
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option that needs a value but comes last fails its own branch; as it starts with '-', it
    // cannot be taken for the script name either.
    const bool has_value = i + 1 < args.size();
    if (arg == "--check" && !request.check) {
      request.check = true;
    } else if (arg == "--server-version" && has_value) {
      const std::optional<TIBSQLServerVersionType> version = ServerVersionNamed(args[++i]);
      if (!version) return std::nullopt;
      run.version = *version;
    } else if (arg == "--dialect" && has_value) {
      const std::optional<int> dialect = ScriptDialectNamed(args[++i]);
      if (!dialect) return std::nullopt;
      run.dialect = *dialect;
    } else if (arg == "-q") {
      run.quiet = true;
    } else if (arg == "--break-on-error") {
      run.break_on_error = connects = true;
    } else if (TakeLoginOption(args, i, run.login)) {
      connects = true;
    } else if (!named && !arg.empty() && arg[0] != '-') {
      run.script = arg;
      named = true;
    } else {
      return std::nullopt;
    }
  }
  // Tested after the loop so that order does not matter: "--break-on-error --check x.sql" is
  // refused just like "--check --break-on-error x.sql".
  if (!named || (request.check && connects)) return std::nullopt;
  return request;
}

// Statement lines are many: they are gathered and written in large pieces.
class LineWriter {
 public:
  explicit LineWriter(std::ostream& out) : out_(out) {}
  // Output that never reached kFlushSize is written only here, so the stream has to outlive the
  // writer.
  ~LineWriter() { Flush(); }
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  void Number(long long value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion always fits
    // and its error code need not be looked at.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    pending_.append(digits, end);
  }
  // The tab goes in front of the value, so the first column of a line is written with Number or
  // Raw instead.
  void Field(long long value) {
    pending_ += '\t';
    Number(value);
  }
  // Windows-1251 text as UTF-8; names are mostly ASCII, which needs nothing.
  void Text(const std::string& text) {
    // Without the cast, a platform with signed char would see byte 0xC0 as -64, count it as ASCII
    // and let it through unconverted.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
      pending_ += text;
    } else {
      pending_ += AnsiToUtf8(text);
    }
  }
  void Raw(std::string_view text) { pending_ += text; }
  void EndLine() {
    pending_ += '\n';
    // The size is tested only at the end of a line, so these writes hold whole lines and the
    // buffer can pass 65536 bytes by part of a line.
    if (pending_.size() >= kFlushSize) Flush();
  }
  void Flush() {
    out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
    pending_.clear();
  }

 private:
  static constexpr std::size_t kFlushSize = 1 << 16;
  std::ostream& out_;
  std::string pending_;
};

}  // namespace

int RunScriptTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool err_is_terminal) {
  const std::string usage = std::string(kUsage) + kScriptWriterUsage;
  if (const auto answered = AnswerStandardOption(args, "vantrel_script", usage, out)) return *answered;
  // Has to come before ParseArguments, which does not know the writing modes' own options.
  if (AsksForScriptWriter(args)) return RunScriptWriter(args, out, err);
  const std::optional<Request> request = ParseArguments(args);
  if (!request) {
    err << usage;
    return 2;
  }
  if (!request->check) return RunScript(request->run, ScriptRunOutput{out, err, err_is_terminal});
  std::string script;
  try {
    script = ReadRegularFile(request->run.script, kMaxScriptFileSize);
  } catch (const VantrelError& error) {
    err << "vantrel_script: " << error.what() << '\n';
    return 2;
  }

  // Declared before the parser, whose callback holds a reference to it, so it is destroyed after
  // the parser.
  LineWriter writer(out);
  TObjs objs;
  TIbExParser parser(&objs);
  parser.ServerOptions.SQLServerVersion = request->run.version;
  parser.StartDialect = request->run.dialect;
  parser.ScriptFileName = request->run.script;
  // Every error is printed from the messages below, the first one included.
  parser.OnErrorMessage = [](TObject&, const std::string&) {};
  // With -q the callback is simply not set; the script is still parsed in full, and its messages
  // and exit status stay the same.
  if (!request->run.quiet) {
    parser.OnStatement = [&writer](TObject& sender, const std::string&, TStatementKind kind, const std::string& name,
                                   TStatementObjType obj_type, TStatementOperation operation,
                                   const std::string&) -> TStatement* {
      writer.Number(static_cast<TCustomParser&>(sender).StatementLine());
      // The codes are the enums' numeric values, so reordering those enums changes the output that
      // readers of these lines depend on.
      writer.Field(static_cast<int>(kind));
      writer.Field(static_cast<int>(obj_type));
      writer.Field(static_cast<int>(operation));
      writer.Raw("\t");
      writer.Text(name);
      writer.EndLine();
      return nullptr;
    };
  }
  parser.ParseText(std::move(script), &objs);

  // Runs after the parse, so message lines follow all the statement lines, even for an error near
  // the top of the script.
  for (const TMsgData& message : parser.Messages.Messages()) {
    writer.Raw(message.Kind == TMsgKind::Error ? "error" : "hint");
    writer.Field(message.Line);
    writer.Field(message.Column);
    writer.Raw("\t");
    writer.Text(message.Text);
    writer.EndLine();
  }
  return parser.Messages.HasErrors() ? 1 : 0;
}

}  // namespace vantrel
