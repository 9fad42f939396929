#include "script_tool.h"

#include "script_generate.h"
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

constexpr char kUsage[] =
    "usage: vantrel_script --check [--server-version fb1x|fb15|fb2x] [-q] SCRIPT\n"
    "  Parses SCRIPT as the updater loads it, without connecting anywhere, and prints\n"
    "  one line per statement: line, kind, object type, operation and name, separated\n"
    "  by tabs; then one line per message: error or hint, line, column and text.\n"
    "  --server-version  the Firebird version whose reserved words apply (default fb2x)\n"
    "  -q                print only the messages\n"
    "  Exit status: 0 no error, 1 the parse reported an error, 2 wrong usage or no script.\n"
    "  --help     display this help and exit\n"
    "  --version  output version information and exit\n";

struct Request {
  TIBSQLServerVersionType version = st_FireBird_2x;
  bool quiet = false;
  std::string script;
};

std::optional<TIBSQLServerVersionType> ServerVersion(const std::string& name) {
  if (name == "fb1x") return st_FireBird_1x;
  if (name == "fb15") return st_FireBird_15;
  if (name == "fb2x") return st_FireBird_2x;
  return std::nullopt;
}

std::optional<Request> ParseArguments(const std::vector<std::string>& args) {
  Request request;
  bool check = false;
  bool named = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--check" && !check) {
      check = true;
    } else if (arg == "--server-version" && i + 1 < args.size()) {
      const std::optional<TIBSQLServerVersionType> version = ServerVersion(args[++i]);
      if (!version) return std::nullopt;
      request.version = *version;
    } else if (arg == "-q") {
      request.quiet = true;
    } else if (!named && !arg.empty() && arg[0] != '-') {
      request.script = arg;
      named = true;
    } else {
      return std::nullopt;
    }
  }
  if (!check || !named) return std::nullopt;
  return request;
}

// Statement lines are many: they are gathered and written in large pieces.
class LineWriter {
 public:
  explicit LineWriter(std::ostream& out) : out_(out) {}
  ~LineWriter() { Flush(); }
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  void Number(long long value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    pending_.append(digits, end);
  }
  void Field(long long value) {
    pending_ += '\t';
    Number(value);
  }
  // Windows-1251 text as UTF-8; names are mostly ASCII, which needs nothing.
  void Text(const std::string& text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
      pending_ += text;
    } else {
      pending_ += AnsiToUtf8(text);
    }
  }
  void Raw(std::string_view text) { pending_ += text; }
  void EndLine() {
    pending_ += '\n';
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

int RunScriptTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::string usage = std::string(kUsage) + kScriptWriterUsage;
  if (const auto answered = AnswerStandardOption(args, "vantrel_script", usage, out)) return *answered;
  if (AsksForScriptWriter(args)) return RunScriptWriter(args, out, err);
  const std::optional<Request> request = ParseArguments(args);
  if (!request) {
    err << usage;
    return 2;
  }
  std::string script;
  try {
    script = ReadRegularFile(request->script, kMaxScriptFileSize);
  } catch (const VantrelError& error) {
    err << "vantrel_script: " << error.what() << '\n';
    return 2;
  }

  LineWriter writer(out);
  TObjs objs;
  TIbExParser parser(&objs);
  parser.ServerOptions.SQLServerVersion = request->version;
  parser.ScriptFileName = request->script;
  // Every error is printed from the messages below, the first one included.
  parser.OnErrorMessage = [](TObject&, const std::string&) {};
  if (!request->quiet) {
    parser.OnStatement = [&writer](TObject& sender, const std::string&, std::uint8_t kind, const std::string& name,
                                   std::uint8_t obj_type, std::uint8_t operation, const std::string&) -> TStatement* {
      writer.Number(static_cast<TCustomParser&>(sender).StatementLine());
      writer.Field(kind);
      writer.Field(obj_type);
      writer.Field(operation);
      writer.Raw("\t");
      writer.Text(name);
      writer.EndLine();
      return nullptr;
    };
  }
  parser.ParseText(std::move(script), &objs);

  for (const TMsgData& message : parser.Messages.Messages()) {
    writer.Raw(message.Kind == kMsgError ? "error" : "hint");
    writer.Field(message.Line);
    writer.Field(message.Column);
    writer.Raw("\t");
    writer.Text(message.Text);
    writer.EndLine();
  }
  return parser.Messages.HasErrors() ? 1 : 0;
}

}  // namespace vantrel
