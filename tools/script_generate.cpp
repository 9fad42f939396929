#include "script_generate.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

#include "database_login.h"
#include "live_database_checks.h"
#include "server_version_name.h"
#include "sqlengine/compare/schema_compare.h"
#include "sqlengine/exec/custom_sql_exec.h"
#include "sqlengine/exec/ib_sql_exec.h"
#include "sqlengine/extract/charset_conversion.h"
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
    "  grants, with their descriptions. With -d, its texts are written in the\n"
    "  character set --charset names, else the database's own, which SET NAMES names.\n"
    "  --no-database     leave CREATE DATABASE out of the header\n"
    "  --no-names        leave SET NAMES out of the header\n"
    "  --no-dialect      leave SET SQL DIALECT out of the header\n"
    "  --descriptions comment|describe|system|none\n"
    "                    how descriptions are written (default: COMMENT ON from fb2x on,\n"
    "                    DESCRIBE before)\n"
    "  --field-charsets  write the CHARACTER SET and COLLATE clauses of columns (always\n"
    "                    with -d: a database's columns have theirs)\n"
    "  --ibe-objects     keep the tables, constraints and grants named IBE$..., which an\n"
    "                    administration tool keeps for itself (default: leave them out)\n"
    "  --server-version fb1x|fb15|fb2x|fb3x\n"
    "                    the Firebird version whose reserved words apply (default fb3x;\n"
    "                    with -d, that of the database's server)\n"
    "  --dialect 1|3     the SQL dialect a script starts in until its SET SQL DIALECT\n"
    "                    (default 3, as isql-fb)\n"
    "usage: vantrel_script --compare [OPTION]... OLD NEW\n"
    "       vantrel_script --compare -d CONN [OPTION]... NEW\n"
    "  Parses both scripts, or reads the schema of the database CONN in place of OLD, and\n"
    "  writes on stdout the statements that turn a database made by OLD (or CONN) into\n"
    "  one made by NEW, each after what it uses, additions before removals. Objects are\n"
    "  compared by their definitions (case, blanks, quotes and comments aside) and bodies\n"
    "  by their text (blanks aside). Data are not compared; a column whose type widens is\n"
    "  altered in place.\n"
    "  --allow-drop      drop the tables and columns NEW no longer has, and drop and add\n"
    "                    again a column whose type cannot change in place; without it\n"
    "                    each of them is named and nothing is written (status 1)\n"
    "  --force           with -d, write the statements even when the database's rows\n"
    "                    would stop one (a NOT NULL column without a default added to\n"
    "                    a table with rows, NULLs in a column made NOT NULL, duplicates\n"
    "                    under a new unique key) or lose values (a column dropped and\n"
    "                    added again); without it each is named and nothing is written\n"
    "                    (status 3)\n"
    "  --commit          a COMMIT WORK after every schema statement\n"
    "  --no-positions    leave columns where they are (default: move them to NEW's order)\n"
    "  --descriptions, --server-version, --dialect as for --generate; columns are\n"
    "  compared and written with their character sets and collations\n"
    "  -d, -u, --client as for a run; the database's texts are written in the character\n"
    "  set of NEW's SET NAMES, else --charset, else the database's own; a text\n"
    "  it cannot hold is an error that names its object (status 2). The schema is read from the\n"
    "  system tables of Firebird 2.5 and later: every kind of object above, PSQL\n"
    "  functions and packages; generator values are not read.\n"
    "  Exit status: 0 done, 1 a parse reported an error or a change cannot be migrated\n"
    "  (or not without --allow-drop), 2 wrong usage, or a script or database that cannot\n"
    "  be read, 3 the database's rows stand in the way (see --force); nothing is written\n"
    "  unless 0.\n";

namespace {

struct WriterRequest {
  bool compare = false;
  bool allow_drop = false;
  bool force = false;
  bool commit = false;
  bool positions = true;
  // None given: with a database, that of its server; else kDefaultServerVersion.
  std::optional<TIBSQLServerVersionType> version;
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
    } else if (arg == "--force") {
      request.force = true;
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
  parser.ServerOptions.SQLServerVersion = request.version.value_or(kDefaultServerVersion);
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

// The database that stands for a script (-d): attached while the writer
// reads its schema and asks it about its rows.
class LiveDatabase {
 public:
  explicit LiveDatabase(const DatabaseLogin& login) : login_(login) {}

  // Attaches through a connection in `charset` (NONE: the server converts
  // no text), unless already attached so. Answers the exit status: 0, or 2
  // with the reason on `err`.
  int Attach(const std::string& charset, std::ostream& err) {
    if (database_.Connected() && charset == charset_) return 0;
    return Guard(err, [&] {
      if (database_.Connected()) database_.Close();
      DatabaseLogin login = login_;
      login.charset = charset;
      PrepareAttachment(login, database_);
      database_.SetDatabaseName(login.database);
      database_.Open();
      charset_ = charset;
    });
  }

  // Reads the schema into `objs`, its texts in `charset` (empty: the
  // database's own); answers the exit status. Stays attached in the
  // script's character set, so that the rows are asked in it.
  int ReadModel(const WriterRequest& request, const std::string& charset, TObjs& objs, std::ostream& err) {
    // Every text comes in UTF-8 and is converted here, where a text the
    // script's character set cannot hold is named.
    if (const int status = Attach("UTF8", err)) return status;
    DatabaseSchema schema;
    if (const int status = Guard(err, [&] { schema = ReadDatabaseSchema(database_, charset); })) return status;
    if (const int status = ParseModel(std::move(schema.script), login_.database, request, objs, err)) return status;
    NameUnnamedConstraints(schema, objs);
    // No attachment is in OCTETS; NONE passes the script's bytes alike.
    const std::string names = IsByteCharset(schema.charset) ? "NONE" : schema.charset;
    // A script of a database without a default character set runs through
    // a connection in NONE, which passes its texts as they are.
    if (names != schema.default_charset && schema.default_charset != "NONE") objs.ScriptOptions.TextCharSet = names;
    return Attach(names, err);
  }

  // Answers the exit status; `failing` gets the checks the rows break.
  int Ask(const std::vector<TRowCheck>& checks, std::vector<const TRowCheck*>& failing, std::ostream& err) {
    return Guard(err, [&] { failing = FailingRowChecks(database_, checks); });
  }

  fb::Database& Database() { return database_; }

 private:
  template <class F>
  int Guard(std::ostream& err, F f) {
    try {
      f();
      return 0;
    } catch (const std::exception& error) {
      err << "vantrel_script: " << login_.database << ": " << AnsiToUtf8(error.what()) << '\n';
      return 2;
    }
  }

  DatabaseLogin login_;
  fb::Database database_;
  std::string charset_;
};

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
  // A comparison tells columns apart by their character sets and collations
  // too, and a database's columns have theirs.
  compare.FldCharsetCompare = request.field_charsets || request.compare || !request.login.database.empty();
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

// The comparison's problems and the checks the rows break, on `err`: the
// exit status, 0 when the statements may be written.
int ReportBlockers(const TSchemaCompareResult& result, const std::vector<const TRowCheck*>& failing, bool force,
                   std::ostream& err) {
  for (const TCompareProblem& problem : result.Problems) {
    err << "vantrel_script: " << AnsiToUtf8(problem.Object) << ": " << AnsiToUtf8(problem.Reason) << '\n';
  }
  if (!result.Problems.empty()) {
    err << "vantrel_script: nothing written\n";
    return 1;
  }
  for (const TRowCheck* check : failing) {
    err << "vantrel_script: " << AnsiToUtf8(check->Object) << ": " << AnsiToUtf8(check->Reason) << '\n';
  }
  if (failing.empty() || force) return 0;
  err << "vantrel_script: the database's rows stand in the way; nothing written (--force writes it all the same)\n";
  return 3;
}

int RunScriptWriter(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<WriterRequest> request = ParseWriterArguments(args);
  if (!request) {
    err << kScriptWriterUsage;
    return 2;
  }
  const bool live = !request->login.database.empty();
  std::optional<LiveDatabase> database;
  if (live) {
    database.emplace(request->login);
    if (const int status = database->Attach("UTF8", err)) return status;
    if (!request->version) request->version = ServerVersionOf(database->Database());
  }
  if (!request->compare) {
    TObjs objs;
    const int status = live ? database->ReadModel(*request, request->login.charset, objs, err)
                            : LoadModel(request->scripts[0], *request, objs, err);
    if (status != 0) return status;
    ApplyWriterSettings(*request, objs);
    WriteLines(objs.GenerateScript(), out);
    return 0;
  }
  TObjs target;
  TObjs source;
  if (!live) {
    if (const int status = LoadModel(request->scripts[0], *request, target, err)) return status;
  }
  if (const int status = LoadModel(request->scripts.back(), *request, source, err)) return status;
  if (live) {
    // The database's texts are written in the character set of the new
    // script's texts: that of its SET NAMES, else --charset, else the
    // database's own.
    std::string charset = source.IBServerOptions.DBCharSet();
    if (charset.empty() || charset == "NONE") charset = request->login.charset;
    if (const int status = database->ReadModel(*request, charset, target, err)) return status;
    // The statements are written for this database's structure.
    source.IBServerOptions.DatabaseInfo.ODSMajorVersion = OdsMajorVersionOf(database->Database());
  }
  ApplyWriterSettings(*request, target);
  ApplyWriterSettings(*request, source);
  TIBSQLExec sink(std::make_unique<TIbScriptParser>());
  sink.IBServerOptions.Assign(source.IBServerOptions);
  const TSchemaCompareResult result =
      CompareModels(source, target, sink, TSchemaCompareOptions{request->allow_drop});
  std::vector<const TRowCheck*> failing;
  if (live && result.Problems.empty()) {
    if (const int status = database->Ask(result.RowChecks, failing, err)) return status;
  }
  if (const int status = ReportBlockers(result, failing, request->force, err)) return status;
  std::vector<std::string> lines;
  sink.GetScript(lines, false);
  WriteLines(lines, out);
  return 0;
}

}  // namespace vantrel
