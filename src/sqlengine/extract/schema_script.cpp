/*
 * Builds the text of a schema script and keeps the lookups that its readers share. The constructor
 * finds out what the server offers, then loads character sets, fields and array bounds, so that
 * Field answers from memory. Text leaves through Line, Remark, Statement and Describe, which all
 * end in Append; there it is converted from UTF8 to the script's character set, checked against
 * the size limit and added. BeginRoutines and EndRoutines switch the terminator that Statement
 * uses and must be called as a pair.
 */
#include "sqlengine/extract/schema_script.h"

#include <optional>
#include <utility>

#include "sqlengine/extract/charset_conversion.h"
#include "sqlengine/model/identifier_quoting.h"
#include "sqlengine/options/server_type.h"
#include "sqlengine/options/sql_text.h"
#include "sqlengine/script/script_file.h"
#include "support/error.h"
#include "support/text/text_codec.h"

namespace vantrel::sqlengine {

namespace {

// What a statement declares, for a message: its words up to the first
// parenthesis, literal or AS/IS clause, on its first line.
std::string StatementSubject(std::string_view statement) {
  // For CREATE TABLE "A(B" (... the first parenthesis lies within quotes and is passed over, so
  // the subject is CREATE TABLE "A(B". The limit of 120 keeps the message short.
  std::size_t end = 0;
  bool quoted = false;
  for (; end < statement.size() && end < 120; ++end) {
    const char c = statement[end];
    // A doubled quote inside a name flips the flag twice and so leaves it as it was.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '(' || c == '\'') break;
    if (statement.substr(end, 4) == " AS " || statement.substr(end, 4) == " IS ") break;
  }
  std::string_view subject = statement.substr(0, end);
  while (!subject.empty() && subject.back() == ' ') subject.remove_suffix(1);
  return std::string(subject);
}

}  // namespace

// The order matters: the default character set is known only after charsets_.Read, and array
// bounds can be attached only to fields already loaded.
SchemaScript::SchemaScript(fb::Database& database, fb::Transaction& transaction, std::string charset)
    : database_(database), transaction_(transaction), charset_(std::move(charset)) {
  SystemQuery packages = Query("SELECT COUNT(*) AS N FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'RDB$PACKAGES'");
  has_packages_ = packages.Next() && packages.Int("N") > 0;
  SystemQuery monitor = Query("SELECT MON$SQL_DIALECT AS DIALECT FROM MON$DATABASE");
  if (monitor.Next()) dialect_ = static_cast<int>(monitor.Int("DIALECT"));
  charsets_.Read(database_, transaction_);
  if (charset_.empty()) charset_ = charsets_.DefaultCharset();
  ReadFields();
  ReadArrayBounds();
}

// The pointer leads into the script's own map, so the caller must not free it. Null means the
// field is unknown, which includes system fields.
const StoredField* SchemaScript::Field(const std::string& name) const {
  const auto it = fields_.find(name);
  return it == fields_.end() ? nullptr : &it->second;
}

void SchemaScript::ReadFields() {
  SystemQuery rows = Query(
      "SELECT RDB$FIELD_NAME AS NAME, RDB$FIELD_TYPE AS FTYPE, RDB$FIELD_SUB_TYPE AS SUBTYPE, "
      "RDB$FIELD_LENGTH AS LEN, RDB$CHARACTER_LENGTH AS CHARLEN, RDB$FIELD_PRECISION AS PREC, "
      "RDB$FIELD_SCALE AS SCALE, RDB$SEGMENT_LENGTH AS SEGLEN, RDB$CHARACTER_SET_ID AS CSID, "
      "RDB$COLLATION_ID AS COID, RDB$NULL_FLAG AS NOTNULL, " +
      ClauseColumn("RDB$DEFAULT_SOURCE", "DEFSRC") + ", " + ClauseColumn("RDB$VALIDATION_SOURCE", "CHECKSRC") +
      ", " + ClauseColumn("RDB$COMPUTED_SOURCE", "COMPSRC") + ", " + ClauseColumn("RDB$DESCRIPTION", "DESCR") +
      " FROM RDB$FIELDS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
  while (rows.Next()) {
    StoredField& field = fields_[rows.Name("NAME")];
    field.type = ReadStoredType(rows);
    field.not_null = !rows.IsNull("NOTNULL") && rows.Int("NOTNULL") != 0;
    field.default_source = rows.Text("DEFSRC");
    field.validation_source = rows.Text("CHECKSRC");
    field.computed_source = rows.Text("COMPSRC");
    field.has_description = !rows.IsNull("DESCR");
    field.description = rows.Text("DESCR");
  }
}

void SchemaScript::ReadArrayBounds() {
  SystemQuery rows = Query(
      "SELECT RDB$FIELD_NAME AS NAME, RDB$LOWER_BOUND AS LOW, RDB$UPPER_BOUND AS HIGH "
      "FROM RDB$FIELD_DIMENSIONS ORDER BY RDB$FIELD_NAME, RDB$DIMENSION");
  while (rows.Next()) {
    const auto it = fields_.find(rows.Name("NAME"));
    if (it == fields_.end()) continue;
    std::string& bounds = it->second.type.array_bounds;
    // A first dimension of 1:10 gives " [1:10]". For a second of 0:4 the closing bracket is cut
    // off and the text becomes " [1:10, 0:4]"; this relies on the rows being sorted by dimension.
    bounds = bounds.empty() ? " [" : bounds.substr(0, bounds.size() - 1) + ", ";
    bounds += std::to_string(rows.Int("LOW")) + ':' + std::to_string(rows.Int("HIGH")) + ']';
  }
}

std::string QuoteSchemaName(const std::string& name, int dialect) {
  // Dialect 1 has no quoted identifiers, as double quotes enclose strings there, so the name goes
  // out as it is.
  return dialect == 1 ? name : QuotedIfNeeded(name, st_FireBird_3x);
}

std::string CommentText(std::string_view text) {
  // A name holding "*/" must not end the comment early.
  std::string comment = "/* ";
  for (std::size_t i = 0; i < text.size(); ++i) {
    comment += text[i];
    if (text[i] == '*' && i + 1 < text.size() && text[i + 1] == '/') comment += ' ';
  }
  return comment + " */";
}

std::string SchemaScript::Quote(const std::string& name) const { return QuoteSchemaName(name, dialect_); }

std::string SchemaScript::Literal(std::string_view text) { return QuoteLiteral(text, TServerType::InterBase); }

// Converts to the script's character set and throws instead of replacing a character, so no text
// is altered unnoticed. `subject` serves only to name the object in the message.
std::string SchemaScript::Written(std::string_view text, std::string_view subject) const {
  std::optional<std::string> written = ConvertCharset(text, "UTF8", charset_);
  if (!written) {
    throw VantrelError(Utf8ToAnsi(subject) + ": its text has a character that " + charset_ + " cannot hold");
  }
  return std::move(*written);
}

// The opposite direction to Written, for text that is still in the database's default character
// set.
std::string SchemaScript::FromUnconverted(std::string_view text, std::string_view subject) const {
  std::optional<std::string> utf8 = ConvertCharset(text, charsets_.DefaultCharset(), "UTF8");
  if (!utf8) {
    throw VantrelError(Utf8ToAnsi(subject) + ": its text is not " + charsets_.DefaultCharset() +
                       ", the database's character set");
  }
  return std::move(*utf8);
}

void SchemaScript::Append(std::string_view text, std::string_view end) {
  const std::string written = Written(text, StatementSubject(text));
  // The size is measured after conversion, which can change the length, and before anything is
  // added, so a refused text leaves the script as it was.
  if (text_.size() + written.size() + end.size() > kMaxScriptFileSize) {
    throw VantrelError("The schema's script would be larger than a script file may be.");
  }
  text_ += written;
  text_ += end;
}

void SchemaScript::Line(std::string_view text) { Append(text, "\n"); }

void SchemaScript::Remark(std::string_view text) { Line(CommentText(text)); }

void SchemaScript::Statement(std::string_view text) { Append(TerminatedText(text, terminator_), "\n"); }

// The row's query must supply a DESCR column; NULL there means no statement.
void SchemaScript::Describe(const SystemQuery& row, std::string_view what) {
  if (row.IsNull("DESCR")) return;
  Statement("COMMENT ON " + std::string(what) + " IS " + Literal(row.Text("DESCR")));
}

// For domains, whose descriptions were loaded with the fields.
void SchemaScript::Describe(const StoredField& field, std::string_view what) {
  if (!field.has_description) return;
  Statement("COMMENT ON " + std::string(what) + " IS " + Literal(field.description));
}

void SchemaScript::BeginRoutines() {
  // The line itself still ends in the old terminator, and Line adds none, so `terminator_` changes
  // only afterwards.
  Line("SET TERM ^ ;");
  terminator_ = "^";
}

void SchemaScript::EndRoutines() {
  // Closed by "^", which is still in force when this line is read.
  Line("SET TERM ; ^");
  terminator_ = ";";
}

}  // namespace vantrel::sqlengine
