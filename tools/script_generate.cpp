#include "script_generate.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

#include "database_login.h"
#include "server_version_name.h"
#include "sqlengine/compare/schema_compare.h"
#include "sqlengine/exec/custom_sql_exec.h"
#include "sqlengine/exec/ib_sql_exec.h"
#include "sqlengine/extract/schema_reader.h"
#include "sqlengine/model/objs.h"
#include "sqlengine/parser/ib_ex_parser.h"
#include "sqlengine/parser/ib_script_parser.h"
#include "support/error.h"
#include "support/files/file_reading.h"
#include "support/text/text_codec.h"

namespace vantrel {

using namespace sqlengine;

const char kScriptWriterUsage[] =
    "usage: vantrel_script --generate [OPTION]... SCRIPT\n"
    "       vantrel_script --generate -d CONN [OPTION]...\n"
    "  Parses SCRIPT, or reads the schema of the database CONN, and writes on stdout the\n"
    "  complete creation script of everything it defines: header, external functions,\n"
    "  domains, tables, indices, constraints, exceptions, generators, views, PSQL\n"
    "  functions and procedures (stubs, then their bodies), packages, triggers, roles,\n"
    "  grants, with their descriptions.\n"
    "  --no-database     leave CREATE DATABASE out of the header\n"
    "  --no-names        leave SET NAMES out of the header\n"
    "  --no-dialect      leave SET SQL DIALECT out of the header\n"
    "  --descriptions comment|describe|system|none\n"
    "                    how descriptions are written (default: COMMENT ON from fb2x on,\n"
    "                    DESCRIBE before)\n"
    "  --field-charsets  write the CHARACTER SET and COLLATE clauses of columns\n"
    "  --ibe-objects     keep the tables, constraints and grants named IBE$..., which an\n"
    "                    administration tool keeps for itself (default: leave them out)\n"
    "  --server-version fb1x|fb15|fb2x|fb3x\n"
    "                    the Firebird version whose reserved words apply (default fb2x)\n"
    "  --dialect 1|3     the SQL dialect a script starts in until its SET SQL DIALECT\n"
    "                    (default 3, as isql-fb)\n"
    "usage: vantrel_script --compare [OPTION]... OLD NEW\n"
    "       vantrel_script --compare -d CONN [OPTION]... NEW\n"
    "  Parses both scripts, or reads the schema of the database CONN in place of OLD, and\n"
    "  writes on stdout the statements that turn a database made by OLD (or CONN) into\n"
    "  one made by NEW, each after what it uses. Data are not compared; a column whose\n"
    "  type widens is altered in place.\n"
    "  --allow-drop      drop the tables NEW no longer has (default: keep them, with a\n"
    "                    comment)\n"
    "  --commit          a COMMIT WORK after every schema statement\n"
    "  --no-positions    leave columns where they are (default: move them to NEW's order)\n"
    "  --descriptions, --field-charsets, --server-version, --dialect as for --generate\n"
    "  -d, -u, --client as for a run; --charset the connection's character set (default\n"
    "  that of NEW's SET NAMES, else the database's own). The schema is read from the\n"
    "  system tables of Firebird 2.5 and later: every kind of object above, PSQL\n"
    "  functions and packages; generator values are not read.\n"
    "  Exit status: 0 done, 1 a parse reported an error (nothing is written), 2 wrong\n"
    "  usage, or a script or database that cannot be read.\n";

namespace {

struct WriterRequest {
  bool compare = false;
  bool allow_drop = false;
  bool commit = false;
  bool positions = true;
  TIBSQLServerVersionType version = st_FireBird_2x;
  int script_dialect = kDefaultScriptDialect;
  bool database = true;
  bool names = true;
  bool dialect = true;
  bool field_charsets = false;
  bool ibe_objects = false;
  std::optional<TUpdateDescriptionType> description_mode;
  bool descriptions = true;
  std::vector<std::string> scripts;
  DatabaseLogin login;  // with a database: it stands for the first script
};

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
    } else if (arg == "--no-positions") {
      request.positions = false;
    } else if (arg == "--no-database") {
      request.database = false;
    } else if (arg == "--no-names") {
      request.names = false;
    } else if (arg == "--no-dialect") {
      request.dialect = false;
    } else if (arg == "--field-charsets") {
      request.field_charsets = true;
    } else if (arg == "--ibe-objects") {
      request.ibe_objects = true;
    } else if (arg == "--descriptions" && has_value) {
      if (!SetDescriptions(request, args[++i])) return std::nullopt;
    } else if (arg == "--dialect" && has_value) {
      const std::optional<int> dialect = ScriptDialectNamed(args[++i]);
      if (!dialect) return std::nullopt;
      request.script_dialect = *dialect;
    } else if (arg == "--server-version" && has_value) {
      const std::optional<TIBSQLServerVersionType> version = ServerVersionNamed(args[++i]);
      if (!version) return std::nullopt;
      request.version = *version;
    } else if (TakeLoginOption(args, i, request.login)) {
      // -d, -u, --client or --charset, with its value
    } else if (!arg.empty() && arg[0] != '-') {
      request.scripts.push_back(arg);
    } else {
      return std::nullopt;
    }
  }
  const std::size_t scripts = (request.compare ? 2u : 1u) - (request.login.database.empty() ? 0u : 1u);
  if (!mode || request.scripts.size() != scripts) return std::nullopt;
  const DatabaseLogin& login = request.login;
  if (login.database.empty() && !(login.user.empty() && login.client_library.empty() && login.charset.empty())) {
    return std::nullopt;  // a login without a database to use it on
  }
  return request;
}

// Parses `script`, read from `source`, into `objs`. Errors are written to
// `err`; answers the exit status (0 when the model is complete).
int ParseModel(std::string script, const std::string& source, const WriterRequest& request, TObjs& objs,
               std::ostream& err) {
  TIbExParser parser(&objs);
  parser.ServerOptions.SQLServerVersion = request.version;
  parser.StartDialect = request.script_dialect;
  // The model reads the switch while parsing and takes the parser's options after.
  objs.IBServerOptions.IBCompareOptions.IgnoreIBEObjects = !request.ibe_objects;
  parser.ServerOptions.IBCompareOptions.IgnoreIBEObjects = !request.ibe_objects;
  parser.ScriptFileName = source;
  parser.OnErrorMessage = [](TObject&, const std::string&) {};
  parser.ParseText(std::move(script), &objs);
  if (!parser.Messages.HasErrors()) return 0;
  for (const TMsgData& message : parser.Messages.Messages()) {
    if (message.Kind != TMsgKind::Error) continue;
    err << source << ':' << message.Line << ':' << message.Column << ": " << AnsiToUtf8(message.Text) << '\n';
  }
  return 1;
}

int LoadModel(const std::string& path, const WriterRequest& request, TObjs& objs, std::ostream& err) {
  std::string script;
  try {
    script = ReadRegularFile(path, kMaxScriptFileSize);
  } catch (const VantrelError& error) {
    err << "vantrel_script: " << error.what() << '\n';
    return 2;
  }
  return ParseModel(std::move(script), path, request, objs, err);
}

// Reads the schema of the request's database into `objs`, through a
// connection in `charset` when the login names none.
int LoadDatabaseModel(const WriterRequest& request, const std::string& charset, TObjs& objs, std::ostream& err) {
  DatabaseLogin login = request.login;
  if (login.charset.empty() && charset != "NONE") login.charset = charset;
  DatabaseSchema schema;
  try {
    fb::Database database;
    PrepareAttachment(login, database);
    database.SetDatabaseName(login.database);
    database.Open();
    schema = ReadDatabaseSchema(database);
    database.Close();
  } catch (const std::exception& error) {
    err << "vantrel_script: " << login.database << ": " << AnsiToUtf8(error.what()) << '\n';
    return 2;
  }
  if (const int status = ParseModel(std::move(schema.script), login.database, request, objs, err)) return status;
  NameUnnamedConstraints(schema, objs);
  return 0;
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
  compare.UpdateFieldPosition = request.positions;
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
  const bool live = !request->login.database.empty();
  if (!request->compare) {
    TObjs objs;
    const int status =
        live ? LoadDatabaseModel(*request, {}, objs, err) : LoadModel(request->scripts[0], *request, objs, err);
    if (status != 0) return status;
    ApplyWriterSettings(*request, objs);
    objs.GenerateScript();
    WriteLines(objs.ScriptLines, out);
    return 0;
  }
  TObjs target;
  TObjs source;
  if (!live) {
    if (const int status = LoadModel(request->scripts[0], *request, target, err)) return status;
  }
  if (const int status = LoadModel(request->scripts.back(), *request, source, err)) return status;
  if (live) {
    // The database's texts are read in the character set the new script is written in.
    const std::string charset = source.IBServerOptions.DBCharSet();
    if (const int status = LoadDatabaseModel(*request, charset, target, err)) return status;
  }
  ApplyWriterSettings(*request, target);
  ApplyWriterSettings(*request, source);
  TIBSQLExec sink(std::make_unique<TIbScriptParser>());
  sink.IBServerOptions.Assign(source.IBServerOptions);
  CompareModels(source, target, sink, TSchemaCompareOptions{request->allow_drop});
  std::vector<std::string> lines;
  sink.GetScript(lines, false);
  WriteLines(lines, out);
  return 0;
}

}  // namespace vantrel
