#include "script_generate.h"

#include <optional>
#include <ostream>
#include <string_view>

#include "sqlengine/exec/custom_sql_exec.h"
#include "sqlengine/exec/ib_sql_exec.h"
#include "sqlengine/exec/schema_compare.h"
#include "sqlengine/model/objs.h"
#include "sqlengine/parser/ib_parser.h"
#include "support/error.h"
#include "support/files/file_reading.h"
#include "support/text/text_codec.h"

namespace vantrel {

using namespace sqlengine;

const char kScriptWriterUsage[] =
    "usage: vantrel_script --generate [OPTION]... SCRIPT\n"
    "  Parses SCRIPT and writes on stdout the complete creation script of everything it\n"
    "  defines: header, external functions, domains, tables, indices, constraints,\n"
    "  exceptions, generators, views, procedures (stubs, then their bodies), triggers,\n"
    "  roles, grants, with their descriptions.\n"
    "  --no-database     leave CREATE DATABASE out of the header\n"
    "  --no-names        leave SET NAMES out of the header\n"
    "  --no-dialect      leave SET SQL DIALECT out of the header\n"
    "  --descriptions comment|describe|system|none\n"
    "                    how descriptions are written (default: COMMENT ON from fb2x on,\n"
    "                    DESCRIBE before)\n"
    "  --field-charsets  write the CHARACTER SET and COLLATE clauses of columns\n"
    "  --server-version fb1x|fb15|fb2x\n"
    "                    the Firebird version whose reserved words apply (default fb2x)\n"
    "usage: vantrel_script --compare [OPTION]... OLD NEW\n"
    "  Parses both scripts and writes on stdout the statements that turn a database made\n"
    "  by OLD into one made by NEW, each after what it uses. Data are not compared; a\n"
    "  column whose type widens is altered in place.\n"
    "  --allow-drop      drop the tables NEW no longer has (default: keep them, with a\n"
    "                    comment)\n"
    "  --commit          a COMMIT WORK after every schema statement\n"
    "  --descriptions, --field-charsets, --server-version as for --generate\n"
    "  Exit status: 0 done, 1 a parse reported an error (nothing is written), 2 wrong\n"
    "  usage or no script.\n";

namespace {

struct WriterRequest {
  bool compare = false;
  bool allow_drop = false;
  bool commit = false;
  TIBSQLServerVersionType version = st_FireBird_2x;
  bool database = true;
  bool names = true;
  bool dialect = true;
  bool field_charsets = false;
  std::optional<TUpdateDescriptionType> description_mode;
  bool descriptions = true;
  std::vector<std::string> scripts;
};

std::optional<TIBSQLServerVersionType> VersionNamed(std::string_view name) {
  if (name == "fb1x") return st_FireBird_1x;
  if (name == "fb15") return st_FireBird_15;
  if (name == "fb2x") return st_FireBird_2x;
  return std::nullopt;
}

// Answers false for a wrong description mode name.
bool SetDescriptions(WriterRequest& request, std::string_view name) {
  if (name == "none") {
    request.descriptions = false;
  } else if (name == "comment") {
    request.description_mode = udComment;
  } else if (name == "describe") {
    request.description_mode = udDescribe;
  } else if (name == "system") {
    request.description_mode = udSysTables;
  } else {
    return false;
  }
  return true;
}

std::optional<WriterRequest> ParseWriterArguments(const std::vector<std::string>& args) {
  WriterRequest request;
  bool mode = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool has_value = i + 1 < args.size();
    if ((arg == "--generate" || arg == "--compare") && !mode) {
      mode = true;
      request.compare = arg == "--compare";
    } else if (arg == "--allow-drop") {
      request.allow_drop = true;
    } else if (arg == "--commit") {
      request.commit = true;
    } else if (arg == "--no-database") {
      request.database = false;
    } else if (arg == "--no-names") {
      request.names = false;
    } else if (arg == "--no-dialect") {
      request.dialect = false;
    } else if (arg == "--field-charsets") {
      request.field_charsets = true;
    } else if (arg == "--descriptions" && has_value) {
      if (!SetDescriptions(request, args[++i])) return std::nullopt;
    } else if (arg == "--server-version" && has_value) {
      const std::optional<TIBSQLServerVersionType> version = VersionNamed(args[++i]);
      if (!version) return std::nullopt;
      request.version = *version;
    } else if (!arg.empty() && arg[0] != '-') {
      request.scripts.push_back(arg);
    } else {
      return std::nullopt;
    }
  }
  if (!mode || request.scripts.size() != (request.compare ? 2u : 1u)) return std::nullopt;
  return request;
}

// Parses the script at `path` into `objs`. Errors are written to `err`;
// answers the exit status (0 when the model is complete).
int LoadModel(const std::string& path, const WriterRequest& request, TObjs& objs, std::ostream& err) {
  std::string script;
  try {
    script = ReadRegularFile(path, kMaxScriptFileSize);
  } catch (const VantrelError& error) {
    err << "vantrel_script: " << error.what() << '\n';
    return 2;
  }
  TIbParser parser(&objs);
  parser.ServerOptions.SQLServerVersion = request.version;
  parser.ScriptFileName = path;
  parser.OnErrorMessage = [](TObject&, const std::string&) {};
  parser.ParseText(std::move(script), &objs);
  if (!parser.Messages.HasErrors()) return 0;
  for (const TMsgData& message : parser.Messages.Messages()) {
    if (message.Kind != kMsgError) continue;
    err << path << ':' << message.Line << ':' << message.Column << ": " << AnsiToUtf8(message.Text) << '\n';
  }
  return 1;
}

// The settings a script is written with, applied after the parse (which
// replaces the model's Firebird settings with those of the script).
void ApplyWriterSettings(const WriterRequest& request, TObjs& objs) {
  objs.ScriptOptions.Connect = request.database;
  objs.ScriptOptions.DBCharSet = request.names;
  objs.ScriptOptions.SQLDialect = request.dialect;
  // The header names the user but never a password: the tool that runs the
  // script asks for it.
  objs.ConnectionOptions.Password.clear();
  TIBCompareOptions& compare = objs.IBServerOptions.IBCompareOptions;
  compare.FldCharsetCompare = request.field_charsets;
  compare.GenerateCOMMIT = request.commit;
  if (request.description_mode) {
    compare.UpdateDescriptionMode = *request.description_mode;
  } else if (compare.UpdateDescriptionMode == udSysTables) {
    // Not every server lets a script write its system tables.
    compare.UpdateDescriptionMode = objs.IBServerOptions.SQLServerVersion < st_FireBird_2x ? udDescribe : udComment;
  }
  if (!request.descriptions) objs.ScriptFlags &= ~kScriptDescriptions;
}

// The script's own bytes, each line ended by CR LF as the engine writes them.
void WriteLines(const std::vector<std::string>& lines, std::ostream& out) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

bool AsksForScriptWriter(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--generate" || arg == "--compare") return true;
  }
  return false;
}

int RunScriptWriter(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<WriterRequest> request = ParseWriterArguments(args);
  if (!request) {
    err << kScriptWriterUsage;
    return 2;
  }
  TObjs objs;
  if (const int status = LoadModel(request->scripts[0], *request, objs, err)) return status;
  ApplyWriterSettings(*request, objs);
  if (!request->compare) {
    objs.GenerateScript();
    WriteLines(objs.ScriptLines, out);
    return 0;
  }
  TObjs source;
  if (const int status = LoadModel(request->scripts[1], *request, source, err)) return status;
  ApplyWriterSettings(*request, source);
  TIBSQLExec sink;
  sink.IBServerOptions.Assign(source.IBServerOptions);
  CompareModels(source, objs, sink, TSchemaCompareOptions{request->allow_drop});
  std::vector<std::string> lines;
  sink.GetScript(lines, false);
  WriteLines(lines, out);
  return 0;
}

}  // namespace vantrel
