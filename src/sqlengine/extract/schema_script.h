#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/firebird/transaction.h"
#include "sqlengine/extract/schema_reader.h"
#include "sqlengine/extract/stored_type.h"

namespace vantrel::sqlengine {

// `name` as an identifier: in double quotes where a bare word would read
// otherwise (dialect 1 has no quoted identifiers).
std::string QuoteSchemaName(const std::string& name, int dialect);
// `text` in a comment that nothing in it can end early.
std::string CommentText(std::string_view text);

// A domain, or the type the server made for one column or parameter: a row of
// RDB$FIELDS.
struct StoredField {
  StoredType type;
  bool not_null = false;
  std::string default_source;     // "DEFAULT 0"
  std::string validation_source;  // "CHECK (VALUE > 0)"
  std::string computed_source;    // "(A * 2)"
  std::string description;
  bool has_description = false;
};

// The script a schema reader writes, and what its parts share: the
// attachment, the transaction every query runs in, the character sets and
// the stored types.
// The queries read every text in UTF-8 (an attachment in UTF8); the script
// holds it in `charset`, empty for the database's default character set.
class SchemaScript {
 public:
  SchemaScript(fb::Database& database, fb::Transaction& transaction, std::string charset);

  SystemQuery Query(std::string sql) { return SystemQuery(database_, transaction_, std::move(sql)); }
  int Dialect() const { return dialect_; }
  // Whether the server has packages (Firebird 3 on), and PSQL functions,
  // sequences' start values and the rest that came with them.
  bool HasPackages() const { return has_packages_; }
  const CharsetCatalogue& Charsets() const { return charsets_; }
  // The character set the script's texts are written in.
  const std::string& ScriptCharset() const { return charset_; }
  // A text read in UTF-8, in the script's character set. Throws VantrelError
  // naming `subject` when a character of it has no form there.
  std::string Written(std::string_view text, std::string_view subject) const;
  // A text of a column in character set NONE (an exception's message): the
  // bytes the attachment that stored it sent, taken to be in the database's
  // default character set. In UTF-8, as the queries read every other text.
  std::string FromUnconverted(std::string_view text, std::string_view subject) const;
  // The RDB$FIELDS row named `name`; nullptr for a system domain.
  const StoredField* Field(const std::string& name) const;
  // Whether `source` names a domain of the script's own, not one the server
  // made for a single column or parameter.
  static bool IsUserDomain(std::string_view source) { return source.substr(0, 4) != "RDB$"; }

  std::string Quote(const std::string& name) const;
  static std::string Literal(std::string_view text);
  // A column, domain or parameter type, with the character set where needed.
  std::string TypeOf(const StoredType& type) const { return TypeText(type, dialect_, charsets_); }

  void Line(std::string_view text);
  // A comment line, for what the script cannot declare.
  void Remark(std::string_view text);
  // `text` and the terminator in use, which a line comment at the text's end
  // (a body's or a view query's, as stored) cannot swallow.
  void Statement(std::string_view text);
  // "COMMENT ON <what> IS '...'" when the row has a description.
  void Describe(const SystemQuery& row, std::string_view what);
  void Describe(const StoredField& field, std::string_view what);
  // Switches to "^" for routine bodies, and back.
  void BeginRoutines();
  void EndRoutines();

  std::vector<ServerNamedConstraint>& UnnamedConstraints() { return unnamed_; }
  std::string TakeText() { return std::move(text_); }

 private:
  void ReadFields();
  void ReadArrayBounds();
  // Adds `text` and `end`; throws when the script would outgrow the largest
  // script the engine reads.
  void Append(std::string_view text, std::string_view end);

  fb::Database& database_;
  fb::Transaction& transaction_;
  int dialect_ = 3;
  bool has_packages_ = false;
  CharsetCatalogue charsets_;
  std::unordered_map<std::string, StoredField> fields_;
  std::string charset_;
  std::string terminator_ = ";";
  std::string text_;
  std::vector<ServerNamedConstraint> unnamed_;
};

// The parts of a schema, each written in an order the server accepts.
void WriteCollations(SchemaScript& script);
void WriteExternalFunctions(SchemaScript& script);
void WriteDomains(SchemaScript& script);
void WriteTablesAndViews(SchemaScript& script);
void WriteConstraintsAndIndices(SchemaScript& script);
void WriteExceptionsAndGenerators(SchemaScript& script);
// PSQL functions (Firebird 3), procedures, packages and triggers.
void WriteProceduresAndTriggers(SchemaScript& script);
void WriteRolesAndGrants(SchemaScript& script);

}  // namespace vantrel::sqlengine
