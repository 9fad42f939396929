#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sqlengine/model/kept_descriptions.h"
#include "sqlengine/options/ib_server_options.h"
#include "sqlengine/parser/custom_sql_parser.h"

namespace vantrel::sqlengine {

class TCtrData;
class TDbObj;
class TFldData;
class TGnrData;
class TTblData;

// Where a column definition stands; it decides which options it may carry.
enum class TFieldContext { Column, Domain, Parameter, Argument };

// The parser of Firebird scripts (isql's dialect with SET TERM). It cuts each
// statement it recognises out of the source, from its first token up to the
// terminator, unchanged, hands it to OnStatement with its kind, object type and
// operation, and files the objects the script defines into the model. Routine
// bodies are copied raw up to the terminator.
class TIbParser : public TCustomSQLParser {
 public:
  explicit TIbParser(TObjs* objs = nullptr);

  const char* ClassName() const override { return "TIbParser"; }

  // The server version decides which words are reserved; the dialect whether
  // double quotes make a name or a string. A parse starts in StartDialect,
  // until the script's SET SQL DIALECT.
  TIBServerOptions ServerOptions;
  int StartDialect = 1;
  // COMMIT, ROLLBACK, savepoints, SET TRANSACTION and isql's EXIT and QUIT
  // become statements of their own, for a run that follows the script's
  // transactions; otherwise they make none (SET TRANSACTION a skipped option).
  bool ScriptTransactions = false;
  bool AutoDDL = true;
  // What OnStatement answered for the last statement (null when it made none).
  TStatement* LastStatement() const { return FLastStatement; }

  // Firebird 3 scripts may hold what its isql takes: alternative string
  // literals, PSQL functions, packages, identity columns and the rest.
  bool Firebird3() const { return ServerOptions.SQLServerVersion == st_FireBird_3x; }

 protected:
  void ReadToken(std::uint8_t kind, std::size_t length) override;
  std::uint8_t CheckReserved() override;
  std::string GetTokenName(std::uint8_t kind) const override;
  // The kind `word` names, compared without case, whichever versions reserve
  // it: a keyword's, the character-set introducer's display name, or a fixed
  // kind's display name; empty for any other word.
  static std::optional<std::uint8_t> KnownWordKind(std::string_view word);
  void ParseSource(std::string source, int line_count, TObjs* objs) override;
  void ParseStatements() override;
  // Copies the raw source from 1-based `from` up to the terminator (strings and
  // comments may hold the terminator) into the object's Source; the current
  // token is then the terminator.
  virtual void ReadBody(TDbObj* obj, int from);
  // The text of a DEFAULT value as written; the token after it is current.
  virtual std::string ReadDefault(TFldData& field, const std::string& owner);
  // The parenthesised condition or expression after the current token (CHECK,
  // COMPUTED [BY]), with its parentheses, as written; `user` is the object it
  // belongs to, on the table `table`. The token after it is current.
  virtual std::string ReadExpressionOf(TDbObj* user, const std::string& table);

  // The statement table.
  void ParseStatement();
  // UPDATE table ... (sent as written) or UPDATE OR INSERT INTO table ...
  void ParseUpdateStatement();
  // A statement whose first word is no keyword of the version (CONNECT,
  // ROLLBACK, COMMENT ON...).
  void ParseWordStatement();
  void ParseConnect(TStatementKind kind);
  void ParseCreate();
  void ParseCreateOrAlter(bool recreate);
  // CREATE PROCEDURE, TRIGGER or VIEW from the word after CREATE; false for
  // any other word.
  bool ParseCreateRoutine();
  void ParseAlter();
  void ParseDrop();
  void ParseSet();
  void ParseSetTerm();
  void ParseDescribe();
  // The object type that DESCRIBE and COMMENT ON both name with the current
  // word; TStatementObjType::None for a word only one of them knows.
  TStatementObjType DescribedType() const;
  void ParseCommentOn();
  void ParseGrant();
  // The parts of a GRANT. The privileges (all of them, or those listed, with
  // the columns UPDATE and REFERENCES name), or the roles granted instead.
  std::uint64_t ReadPrivileges(std::vector<std::string>& columns, std::vector<std::string>& roles);
  // ON [kind] name: the grant's object type, its name into `object_name`.
  int ReadGrantObject(std::uint64_t privileges, std::string& object_name);
  // The grantees after TO, each with its type.
  std::vector<std::pair<std::string, int>> ReadGrantees();
  // WITH GRANT OPTION or WITH ADMIN OPTION: 1, else 0.
  int ReadGrantOption();
  void ParseDataChange(TStatementKind kind, TStatementOperation operation, std::uint8_t word_before_table);
  void ParseExecute();
  // Takes a dropped object out of the model (a table with its constraints,
  // indices and triggers).
  void Unfile(TStatementObjType obj_type, const std::string& name);
  // A statement that starts with a Firebird word the grammar does not model:
  // named in a hint and sent to the server as written, which judges it.
  void SendUnmodelled();
  // The statement at the current word ends, undoes or marks the script's
  // transaction; `kind` is Commit, Rollback, Savepoint or SetTransaction.
  void ParseTransactionControl(TStatementKind kind);
  // isql's EXIT (commits) or QUIT (rolls back): the rest of the script is not read.
  void ParseQuit(bool commit);

  // Objects.
  void ParseCreateTable(TStatementOperation operation);
  void ParseAlterTable();
  // ALTER [COLUMN] name ...: the change applied to the column of `table`
  // (null when the model has no such table); the token after it is current.
  void ReadColumnChange(TTblData* table, const std::string& table_name);
  // ALTER DOMAIN name, its changes applied to the model's domain.
  void ParseAlterDomain();
  void ParseCreateIndex();
  void ParseAlterIndex();
  void ParseCreateDomain();
  void ParseException(bool alter, TStatementOperation operation);
  void ParseCreateGenerator();
  // ALTER SEQUENCE name [RESTART [WITH n]] [INCREMENT [BY] n].
  void ParseAlterSequence();
  // START WITH / RESTART [WITH] and INCREMENT [BY] up to the terminator.
  void ReadSequenceOptions(TGnrData& generator);
  void ParseCreateRole();
  void ParseProcedure(bool alter, TStatementOperation operation);
  void ParseTrigger(bool create, bool alter_if_known);
  void ParseTriggerEvents(std::int32_t& type);
  void ParseView(TStatementOperation operation);
  void ParseExternalFunction();
  // A PSQL function or a package (its header or its BODY), filed in the
  // model; the statement is sent as written.
  void ParseFunctionOrPackage(TStatementOperation operation);
  // FUNCTION name [(parameters)] RETURNS type [DETERMINISTIC] AS body.
  void ParseFunction(TStatementOperation operation);
  // Firebird 3's further objects (users, mappings, collations, ...) that the
  // model does not keep: the statement goes to the server as written.
  void ParseOtherObject(TStatementOperation operation);
  // Keeps the statement read up to the terminator (CREATE COLLATION, a
  // character set's default collation) with the model's collations.
  void KeepCollationStatement();
  // Whether q'<text>' (Firebird 3) begins at `index` of the source.
  bool StartsAlternativeString(std::size_t index) const;

  // Columns and types.
  // `owner` names the table of a column (its constraints belong to it).
  std::unique_ptr<TFldData> ReadFieldDefinition(TFieldContext context, const std::string& owner);
  // `owner` names the table of a column, whose computed value may use it.
  void ReadDataType(TFldData& field, TFieldContext context, const std::string& owner = {});
  // [CHARACTER SET name] after a type.
  void ReadCharacterSet(TFldData& field);
  // After NCHAR or NATIONAL: CHAR(ACTER) [VARYING] and the length.
  void ReadNationalType(TFldData& field);
  // TYPE OF domain, TYPE OF COLUMN table.column.
  void ReadTypeOf(TFldData& field);
  // A domain named where a type stands (LONG FLOAT is DOUBLE PRECISION).
  void ReadDomainType(TFldData& field);
  void ReadLength(TFldData& field);
  void ReadBlobOptions(TFldData& field);
  void ReadArrayBounds(TFldData& field);
  // After COMPUTED: [BY] ( expression ) of `user` on `table`, answered with
  // its parentheses; the token after it is current.
  std::string ReadComputedExpression(TDbObj* user, const std::string& table);
  void ReadFieldOptions(TFldData& field, TFieldContext context, const std::string& owner);
  // The options ReadFieldOptions reads: DEFAULT value (or "= value"), BY
  // DESCRIPTOR or BY VALUE, CONSTRAINT name and what follows it (a domain's
  // CHECK, a column's NOT NULL or constraint).
  void ReadDefaultOption(TFldData& field, const std::string& owner);
  void ReadPassingMode(TFldData& field);
  void ReadNamedFieldConstraint(TFldData& field, TFieldContext context, const std::string& owner);
  // Firebird 3, after GENERATED: ALWAYS AS (expression), a computed column, or
  // BY DEFAULT AS IDENTITY [(options)], whose sequence the server keeps.
  void ReadGeneratedColumn(TFldData& field, const std::string& owner);
  bool StartsDataType() const;

  // Constraints: the clause after CONSTRAINT name (or without a name), for
  // `table_name`, with the column it stands beside when it is a column option.
  // Answers the object type of its statement (15 to 18), 0 when it read none.
  TStatementObjType ReadConstraint(const std::string& name, const std::string& table_name, const TFldData* column);
  void ReadColumnList(std::vector<std::string>& columns);
  void ReadReferentialRules(TCtrData& constraint);
  void ReadUsingIndex(TCtrData& constraint);
  void FileConstraint(std::unique_ptr<TCtrData> constraint);

  // Statement helpers.
  TStatement* Add(TStatementKind kind, const std::string& name, TStatementObjType obj_type,
                  TStatementOperation operation, const std::string& parent = {});
  // (end): expects the terminator and passes it.
  void EndStatement();
  // Skips to the terminator, adds the statement there and passes the terminator.
  void SkipAndAdd(TStatementKind kind, const std::string& name, TStatementObjType obj_type,
                  TStatementOperation operation);
  void PassTerminator();
  // The name at the current token, which is then passed. Names are identifiers;
  // a reserved word in their place is reported.
  std::string TakeName();
  // The token is `keyword`, or the same word read as an identifier where the
  // version does not reserve it.
  bool IsWord(std::uint8_t keyword, std::string_view word) const;
  // The word that follows the current token, upper-cased, without reading it.
  std::string PeekWord() const;
  // The character that follows the current token, after blanks.
  char PeekNonBlank() const;
  // ASC, ASCENDING, DESC or DESCENDING: keywords, or plain names where the
  // server version does not reserve them (Firebird 3).
  bool IsSortWord() const;
  bool IsDescendingWord() const;
  void Log(std::string_view prefix, const std::string& text);
  bool IgnoresIBEObjects() const;

  // Files `obj` in the model, which keeps it even when its key is taken, so
  // the answer stays valid for the whole parse. Without a model the object
  // lives until the next statement begins.
  template <class T>
  T* Keep(std::unique_ptr<T> obj) {
    T* kept = obj.get();
    KeepObject(std::move(obj));
    return kept;
  }
  void KeepObject(std::unique_ptr<TDbObj> obj);
  // Keeps `obj` unfiled (an IBE$ object the settings ignore).
  void Drop(std::unique_ptr<TDbObj> obj);

  TStatement* FLastStatement = nullptr;
  // RECREATE and CREATE OR ALTER: the next object kept takes the place of
  // the one of its name, which the statement replaces.
  bool FReplaceNextKept = false;
  bool FRecreating = false;  // RECREATE, not CREATE OR ALTER
  // The object the statement redefines in place, and the descriptions of the
  // one it replaced, which it takes once the statement is read.
  TDbObj* FRedefined = nullptr;
  std::optional<TKeptDescriptions> FKeptDescriptions;
  std::vector<std::unique_ptr<TDbObj>> FStatementObjects;  // without a model
};

}  // namespace vantrel::sqlengine
