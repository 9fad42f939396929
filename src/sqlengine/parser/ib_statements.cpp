// The statement table of the Firebird parser: each statement is recognised
// from its leading words, and every handler leaves the first token of the next
// statement current.
#include "sqlengine/model/objs.h"
#include "sqlengine/parser/ib_keywords.h"
#include "sqlengine/parser/ib_parser.h"
#include "sqlengine/script/statement_codes.h"

namespace vantrel::sqlengine {

// Dispatches on the first token of a statement. A word can arrive as a keyword token or as a plain
// identifier, so SAVEPOINT, RELEASE, DESCRIBE and RECREATE are handled both here and in
// ParseWordStatement; a change to one of them usually belongs in both places.
void TIbParser::ParseStatement() {
  switch (FTokenKind) {
    case kwCreate:
      ParseCreate();
      return;
    case kwAlter:
      ParseAlter();
      return;
    case kwDrop:
      ParseDrop();
      return;
    case kwRecreate:
      NextToken();
      ParseCreateOrAlter(true);
      return;
    case kwDeclare:  // DECLARE EXTERNAL FUNCTION; DECLARE FILTER and the rest go as written
      // PeekWord looks ahead without moving, so DECLARE is still the current token in both
      // outcomes: SendUnmodelled can name it in its hint, and the path below steps over it itself.
      if (PeekWord() != "EXTERNAL") {
        SendUnmodelled();
        return;
      }
      NextToken();
      ExpectNext(kwExternal);
      ExpectNext(kwFunction);
      ParseExternalFunction();
      return;
    case kwSet:
      ParseSet();
      return;
    case kwGrant:
      ParseGrant();
      return;
    case kwRevoke: SkipAndAdd(TStatementKind::DDL, "", TStatementObjType::Grant, TStatementOperation::Drop); return;
    case kwCommit: ParseTransactionControl(TStatementKind::Commit); return;
    case kwSavepoint:
    case kwRelease: ParseTransactionControl(TStatementKind::Savepoint); return;
    case kwExit:
      ParseQuit(true);
      return;
    case kwSelect:
    // Recorded as a Select whatever the main statement after the table expressions is.
    case kwWith:  // a query with common table expressions
      SkipAndAdd(TStatementKind::Select, "", TStatementObjType::None, TStatementOperation::None);
      return;
    case kwInsert:
      NextToken();
      ParseDataChange(TStatementKind::Insert, TStatementOperation::Insert, kwInto);
      return;
    case kwDelete:
      NextToken();
      ParseDataChange(TStatementKind::Delete, TStatementOperation::Delete, kwFrom);
      return;
    case kwUpdate:
      ParseUpdateStatement();
      return;
    // MERGE INTO is recorded with the Update kind and operation, the same codes that UPDATE OR
    // INSERT gets.
    case kwMerge:
      NextToken();
      ParseDataChange(TStatementKind::Update, TStatementOperation::Update, kwInto);
      return;
    case kwExecute:
      ParseExecute();
      return;
    case kwDescribe:
      ParseDescribe();
      return;
    case tkIdent:
      ParseWordStatement();
      return;
    case tkTerminator:  // an empty statement, as after "SET TERM ;^;"
      NextToken();
      return;
    default:
      // Token kinds from tkFirstReserved up are reserved words, which may begin a statement the
      // server knows, so they are passed on with a hint. Any other token is an error, and one
      // token is skipped so that the parse moves forward.
      if (FTokenKind >= tkFirstReserved) {
        SendUnmodelled();
      } else {
        Error("Missing/unknown: DDL-statement: " + TokenName());
        NextToken();
      }
  }
}

// Tells UPDATE table from UPDATE OR INSERT INTO table by the token after UPDATE. Both end up with
// the Update kind; only the second has words to pass before the table name.
void TIbParser::ParseUpdateStatement() {
  NextToken();
  if (FTokenKind == kwOr) {  // UPDATE OR INSERT INTO table ...
    NextToken();
    ExpectNext(kwInsert);
    ParseDataChange(TStatementKind::Update, TStatementOperation::Update, kwInto);
  } else {
    // A token that is not a plain identifier leaves the name empty, and the statement is still
    // added. The name is taken from the current token without moving, so SkipAndAdd starts at the
    // table.
    SkipAndAdd(TStatementKind::Update, FTokenKind == tkIdent ? FTokenText : std::string(), TStatementObjType::Table, TStatementOperation::Update);
  }
}

// Takes the statements whose first word came as an identifier rather than a keyword token. A word
// that matches nothing is reported and only that one token is skipped, so the next token is tried
// as the start of a statement.
void TIbParser::ParseWordStatement() {
  if (IsIdent("CONNECT")) {
    ParseConnect(TStatementKind::Connect);
  } else if (IsIdent("RECONNECT")) {
    NextToken();
    Add(TStatementKind::Reconnect, "", TStatementObjType::None, TStatementOperation::None);
    EndStatement();
  } else if (IsIdent("DESCRIBE")) {
    ParseDescribe();
  } else if (IsIdent("ROLLBACK")) {
    ParseTransactionControl(TStatementKind::Rollback);
  } else if (IsIdent("SAVEPOINT") || IsIdent("RELEASE")) {
    ParseTransactionControl(TStatementKind::Savepoint);
  } else if (IsIdent("QUIT")) {
    ParseQuit(false);
  } else if (IsIdent("COMMENT")) {
    ParseCommentOn();
  } else if (IsIdent("REINSERT")) {
    // REINSERT is passed over up to and including its terminator without an Add, so it leaves no
    // statement behind.
    SkipUntil({tkTerminator});
    PassTerminator();
  } else if (IsIdent("RECREATE")) {
    NextToken();
    ParseCreateOrAlter(true);
  } else {
    Error("Unknown statement: " + TokenName());
    NextToken();
  }
}

// Passes a statement on without touching the model. The hint is built first because TokenName
// describes the current token, which SkipAndAdd then leaves behind.
void TIbParser::SendUnmodelled() {
  AddHint("Statement not modelled, sent as written: " + TokenName());
  SkipAndAdd(TStatementKind::DDL, "", TStatementObjType::None, TStatementOperation::None);
}

// Expects the verb to be passed already and the word before the table to be current. For INSERT
// INTO T the caller has stepped over INSERT, ExpectNext checks INTO and moves to T, and the
// statement is added under the name T.
void TIbParser::ParseDataChange(TStatementKind kind, TStatementOperation operation, std::uint8_t word_before_table) {
  ExpectNext(word_before_table);
  SkipAndAdd(kind, FTokenKind == tkIdent ? FTokenText : std::string(), TStatementObjType::Table, operation);
}

// EXECUTE PROCEDURE and EXECUTE BLOCK are both recorded with the Update kind. The procedure form
// carries the procedure's name, while a block has none and is added with an empty one.
void TIbParser::ParseExecute() {
  NextToken();
  if (FTokenKind == kwProcedure) {
    NextToken();
    SkipAndAdd(TStatementKind::Update, FTokenKind == tkIdent ? FTokenText : std::string(), TStatementObjType::Procedure,
               TStatementOperation::None);
  } else if (IsIdent("BLOCK")) {
    // The block's body holds statements of its own: it runs to the
    // terminator, as a routine body does.
    ReadBody(nullptr, FTokenStart);
    // ReadBody gets no object to fill, so the block is only read past and nothing of it enters the
    // model. The statement is added before its terminator is passed, the order the other handlers
    // here keep too.
    Add(TStatementKind::Update, "", TStatementObjType::None, TStatementOperation::None);
    PassTerminator();
  } else {
    Error("Missing/unknown: DDL-statement: " + GetTokenName(kwExecute));
  }
}

// Shared by COMMIT, ROLLBACK, SAVEPOINT, RELEASE and SET TRANSACTION. It reads to the terminator
// without checking the words in between; the only one that matters is TO in a ROLLBACK, which
// turns kind into Savepoint. ROLLBACK WORK TO SAVEPOINT S is thus recorded as a Savepoint, and
// plain ROLLBACK as a Rollback.
void TIbParser::ParseTransactionControl(TStatementKind kind) {
  NextToken();
  while (FTokenKind != tkTerminator && FTokenKind != tkEOF) {
    // ROLLBACK [WORK] TO [SAVEPOINT] name undoes only what followed the savepoint.
    if (kind == TStatementKind::Rollback && FTokenKind == kwTo) kind = TStatementKind::Savepoint;
    NextToken();
  }
  // Without ScriptTransactions the transaction statements of the script are read but not added.
  // SET TRANSACTION is the exception: it is still added, as a plain SetOption.
  if (ScriptTransactions) {
    Add(kind, "", TStatementObjType::None,
        kind == TStatementKind::Commit ? TStatementOperation::Commit : TStatementOperation::None);
  } else if (kind == TStatementKind::SetTransaction) {
    Add(TStatementKind::SetOption, "", TStatementObjType::None, TStatementOperation::SetOption);
  }
  PassTerminator();
}

// EXIT comes here with commit true and QUIT with false, giving a Commit or a Rollback when
// ScriptTransactions is on. Either way the rest of the script is read to its end without being
// parsed, so no later statement is added.
void TIbParser::ParseQuit(bool commit) {
  NextToken();
  if (ScriptTransactions)
    Add(commit ? TStatementKind::Commit : TStatementKind::Rollback, "", TStatementObjType::None,
        commit ? TStatementOperation::Commit : TStatementOperation::None);
  while (FTokenKind != tkEOF) NextToken();
}

// Reads CONNECT and CREATE DATABASE, which share their clauses; on entry the token before the
// quoted database name is current. What it reads goes straight into ConnectionOptions and
// ServerOptions, so a later CONNECT in the same script overwrites the values it names.
void TIbParser::ParseConnect(TStatementKind kind) {
  NextToken();
  Expect(tkString);
  // Expect reports a wrong token but does not replace it, so the kind is tested again; otherwise
  // FStrValue could be left over from an earlier token.
  const std::string database = FTokenKind == tkString ? FStrValue : std::string();
  ConnectionOptions.DatabaseName = database;
  Log("Database connect: ", database);
  // Clauses may come in any order. Each turn begins with NextToken, so a branch has to leave the
  // last token of its clause current; one that moved further would make the loop skip a token.
  for (;;) {
    NextToken();
    if (FTokenKind == kwPageSize) {
      NextToken();
      if (FTokenKind == tkEqual) NextToken();
      Expect(tkInteger);
      ServerOptions.DatabaseInfo.PageSize = static_cast<int>(FIntValue);
    } else if (FTokenKind == kwDefault) {
      NextToken();
      ExpectNext(kwChar);  // CHARACTER
      // Expect checks SET without moving, so the NextToken after it lands on the character set's
      // name. That name stays current for the loop to step over.
      Expect(kwSet);
      NextToken();
      ServerOptions.SetDBCharSet(FTokenText);
    } else if (FTokenKind == kwUser) {
      NextExpect(tkString);
      ConnectionOptions.UserName = FStrValue;
    } else if (FTokenKind == kwPassword) {
      NextExpect(tkString);
      ConnectionOptions.Password = FStrValue;
    } else if (IsWord(kwRole, "ROLE")) {
      NextExpect(tkString);
      ConnectionOptions.RoleName = FStrValue;
    } else if (FTokenKind == tkTerminator) {
      // Only CONNECT carries the database name in its statement; CREATE DATABASE is added with an
      // empty name, though DatabaseName is set for both.
      Add(kind, kind == TStatementKind::Connect ? database : std::string(), TStatementObjType::None,
          TStatementOperation::SetOption);
      break;
    } else {
      Error("Unknown token in DB-declaration.");
      break;
    }
  }
  NextToken();
}

// Chooses the handler from the word after CREATE. Object kinds tried by name come first, then
// ParseCreateRoutine, and what is left goes to ParseOtherObject under Firebird 3 or is reported as
// an error otherwise.
void TIbParser::ParseCreate() {
  NextToken();
  if (IsSortWord()) {  // CREATE DESC INDEX, where DESC may be a plain name
    ParseCreateIndex();
    return;
  }
  switch (FTokenKind) {
    case kwDatabase: ParseConnect(TStatementKind::CreateDatabase); return;
    case kwGlobal:
    case kwTable: ParseCreateTable(TStatementOperation::Create); return;
    case kwUnique:
    case kwIndex:
      ParseCreateIndex();
      return;
    case kwDomain:
      ParseCreateDomain();
      return;
    case kwException: ParseException(false, TStatementOperation::Create); return;
    case kwGenerator:
      ParseCreateGenerator();
      return;
    case kwRole:
      ParseCreateRole();
      return;
    case kwOr:  // CREATE OR ALTER
      NextToken();
      ExpectNext(kwAlter);
      ParseCreateOrAlter(false);
      return;
    case tkIdent:
      if (IsIdent("GLOBAL")) {  // GLOBAL TEMPORARY where GLOBAL is no keyword
        ParseCreateTable(TStatementOperation::Create);
      } else if (IsIdent("SEQUENCE")) {
        ParseCreateGenerator();
      } else if (IsIdent("ROLE")) {
        ParseCreateRole();
      } else if (Firebird3()) {
        // ParseCreateRoutine takes PACKAGE here. When it returns false it has not moved, so
        // ParseOtherObject still sees the word after CREATE, which it needs to recognise
        // COLLATION.
        if (!ParseCreateRoutine()) ParseOtherObject(TStatementOperation::Create);
      } else {
        Error("Unknown CREATE statement.");
        Expect(tkTerminator);
      }
      return;
    default:
      if (ParseCreateRoutine()) return;
      if (Firebird3()) {
        ParseOtherObject(TStatementOperation::Create);
      } else {
        Error("Unknown CREATE-statement");
      }
  }
}

// Handles the objects that CREATE, CREATE OR ALTER and RECREATE have in common. It returns false
// without consuming a token when the current one is not among them, so that the caller can try its
// own cases on the same token.
bool TIbParser::ParseCreateRoutine() {
  switch (FTokenKind) {
    case kwProcedure: ParseProcedure(false, TStatementOperation::Create); return true;
    case kwTrigger:
      ParseTrigger(true, false);
      return true;
    case kwView: ParseView(TStatementOperation::Create); return true;
    case kwFunction:
    case tkIdent:
      // Functions and packages need Firebird 3, and an identifier counts only if it is PACKAGE.
      // Any other identifier goes back to the caller.
      if (!Firebird3() || (FTokenKind == tkIdent && !IsIdent("PACKAGE"))) return false;
      ParseFunctionOrPackage(TStatementOperation::Create);
      return true;
    default:
      return false;
  }
}

// Reads what follows CREATE OR ALTER or RECREATE, with the object's kind as the current token. The
// two differ in FRecreating, which ParseFunctionOrPackage consults for package headers, and in
// tables, which only RECREATE accepts here.
void TIbParser::ParseCreateOrAlter(bool recreate) {
  // Both forms make the object whether or not the database has it, and the
  // model keeps the new definition.
  FReplaceNextKept = true;
  FRecreating = recreate;
  // The destructor clears both flags on each way out of the method, including the early returns.
  // Left set, they would carry over to the objects of the next statement.
  struct Reset {
    TIbParser& parser;
    ~Reset() { parser.FReplaceNextKept = parser.FRecreating = false; }
  } reset{*this};
  if (ParseCreateRoutine()) return;
  switch (FTokenKind) {
    case kwException: ParseException(true, TStatementOperation::Create); return;
    case kwGlobal:
    case kwTable:
    case tkIdent:
      // GLOBAL may be a keyword or an identifier, hence the two tests. CREATE OR ALTER TABLE does
      // not enter here: it goes on to ParseOtherObject under Firebird 3 and is an error before
      // that.
      if (recreate && (FTokenKind != tkIdent || IsIdent("GLOBAL"))) {
        ParseCreateTable(TStatementOperation::Create);
        return;
      }
      break;
    default:
      break;
  }
  if (!Firebird3()) {
    Error("Unknown CREATE-statement");
  } else if (FTokenKind == kwGenerator || IsIdent("SEQUENCE")) {
    ParseCreateGenerator();
  } else {
    ParseOtherObject(TStatementOperation::Create);
  }
}

// Reads a function, a package header or a package body for CREATE and ALTER alike. A header
// becomes an object in the model; a body only adds its text to the package already there.
void TIbParser::ParseFunctionOrPackage(TStatementOperation operation) {
  // ALTER replaces the definition as CREATE OR ALTER does.
  if (operation == TStatementOperation::Alter) FReplaceNextKept = true;
  if (FTokenKind == kwFunction) {
    ParseFunction(operation);
    return;
  }
  NextToken();
  const bool body = IsIdent("BODY");
  if (body) NextToken();
  const std::string name = TakeName();
  Log(body ? "Package body: " : "Package: ", name);
  Expect(kwAs);
  if (body) {
    // A body files no object of its own, so the request to replace is withdrawn here rather than
    // left for an object kept later.
    FReplaceNextKept = false;
    TPkgData* package = Objs() != nullptr ? Objs()->FindPackage(name) : nullptr;
    // The body is read into a scratch object, so the text is consumed in the same way whether or
    // not the model knows the package. Only when it does is the text moved over, which also ends
    // the invalid state.
    TPkgData scratch(Objs());
    ReadBody(&scratch, CurCharPosition());
    if (package != nullptr) {
      package->BodySource = std::move(scratch.Source);
      package->KeepsInvalidBody = false;
    }
  } else {
    auto created = std::make_unique<TPkgData>(Objs());
    created->SetName(name);
    // A new header leaves the server's body of the package there, invalid.
    const TPkgData* was = FReplaceNextKept && !FRecreating && Objs() != nullptr ? Objs()->FindPackage(name) : nullptr;
    // The old package is looked up before Keep files the new one under the same name. The flag is
    // inherited as well as set: after two ALTER PACKAGE statements in a row, the first sees a
    // BodySource and sets it, and the second finds no BodySource but sees the flag, so the invalid
    // body is still known. RECREATE starts without it, since no old package is looked up.
    created->KeepsInvalidBody = was != nullptr && (!was->BodySource.empty() || was->KeepsInvalidBody);
    ReadBody(Keep(std::move(created)), CurCharPosition());
  }
  Add(TStatementKind::DDL, name, TStatementObjType::Package, operation);
  PassTerminator();
}

// Reads a Firebird 3 function from its name through its parameters, return type and body. It is
// added with the UDF type, the same one external functions use, which is why Unfile searches two
// places for that type.
void TIbParser::ParseFunction(TStatementOperation operation) {
  NextToken();
  auto created = std::make_unique<TFncData>(Objs());
  created->SetName(TakeName());
  const std::string name = created->Name();
  Log("Function: ", name);
  // After the move created is empty, so everything read from here on is written through the
  // pointer that Keep returns.
  TFncData* function = Keep(std::move(created));
  if (FTokenKind == tkLeftParen) {
    NextToken();
    // An empty pair of parentheses skips the loop. The tests for the terminator and the end of
    // input, with the break on a missing comma, keep a broken list from running into the next
    // statement.
    while (FTokenKind != tkRightParen && FTokenKind != tkTerminator && FTokenKind != tkEOF) {
      function->AddInputParam(ReadFieldDefinition(TFieldContext::Parameter, name));
      if (FTokenKind != tkComma) break;
      NextToken();
    }
    ExpectNext(tkRightParen);
  }
  ExpectNext(kwReturns);
  ReadDataType(function->ReturnField(), TFieldContext::Parameter);
  ReadFieldOptions(function->ReturnField(), TFieldContext::Parameter, name);
  if (IsIdent("DETERMINISTIC")) {
    function->Deterministic = true;
    NextToken();
  }
  if (FTokenKind == kwAs) {
    ReadBody(function, CurCharPosition());  // the body is what follows AS
  } else {
    // EXTERNAL NAME ... ENGINE ...: a function of an external engine, whose
    // statement goes to the server as written; the model, which writes PSQL
    // bodies, leaves it out and says so.
    AddHint("Function of an external engine not modelled: " + name);
    // The function was already filed by Keep before its header was read, so it has to be taken out
    // again. The pointer is not used after this.
    if (Objs() != nullptr) Objs()->Unfile(*function);
    ReadBody(nullptr, FTokenStart);
  }
  Add(TStatementKind::DDL, name, TStatementObjType::UDF, operation);
  PassTerminator();
}

// Handles objects the model has no type for: the statement is read to its terminator and added
// without a name. Collations are the one kind whose text is kept.
void TIbParser::ParseOtherObject(TStatementOperation operation) {
  // This has to be decided before SkipUntil, which leaves the word COLLATION behind.
  const bool collation = operation == TStatementOperation::Create && IsIdent("COLLATION");
  SkipUntil({tkTerminator});
  if (collation) KeepCollationStatement();
  Add(TStatementKind::DDL, "", TStatementObjType::None, operation);
  PassTerminator();
}

// Stores the source from the start of the statement up to the current token. Callers must
// therefore have the terminator current: CREATE COLLATION C FOR UTF8; is kept without the
// semicolon, and calling this after PassTerminator would take it in.
void TIbParser::KeepCollationStatement() {
  if (Objs() != nullptr) Objs()->Collations.emplace_back(TrimText(SourceBetween(StatementStart(), FTokenStart)));
}

// Chooses the handler from the word after ALTER. Some kinds change the model through a handler of
// their own, while external functions, the database and roles are only read to the terminator and
// added.
void TIbParser::ParseAlter() {
  NextToken();
  switch (FTokenKind) {
    case kwException: ParseException(true, TStatementOperation::Create); return;
    case kwProcedure: ParseProcedure(true, TStatementOperation::Alter); return;
    case kwTrigger:
      ParseTrigger(false, true);
      return;
    case kwTable:
      ParseAlterTable();
      return;
    case kwIndex:
      ParseAlterIndex();
      return;
    case kwView: ParseView(TStatementOperation::Alter); return;
    case kwDomain:
      ParseAlterDomain();
      return;
    case kwExternal:
      NextToken();
      ExpectNext(kwFunction);
      SkipAndAdd(TStatementKind::DDL, FTokenKind == tkIdent ? FTokenText : std::string(), TStatementObjType::UDF,
                 TStatementOperation::Alter);
      return;
    case kwDatabase:
      SkipAndAdd(TStatementKind::DDL, "", TStatementObjType::Database, TStatementOperation::Alter);
      return;
    case kwChar: {  // ALTER CHARACTER SET name SET DEFAULT COLLATION collation
      NextToken();
      ExpectNext(kwSet);
      // The name is taken before SkipUntil moves on to the terminator, which both
      // KeepCollationStatement and Add then find current.
      const std::string name = FTokenKind == tkIdent ? FTokenText : std::string();
      SkipUntil({tkTerminator});
      KeepCollationStatement();
      Add(TStatementKind::DDL, name, TStatementObjType::None, TStatementOperation::Alter);
      PassTerminator();
      return;
    }
    case kwRole:
      NextToken();
      SkipAndAdd(TStatementKind::DDL, FTokenKind == tkIdent ? FTokenText : std::string(), TStatementObjType::Role,
                 TStatementOperation::Alter);
      return;
    case tkIdent:
      if (IsIdent("SEQUENCE")) {
        ParseAlterSequence();
      } else if (IsIdent("ROLE")) {
        NextToken();
        SkipAndAdd(TStatementKind::DDL, FTokenKind == tkIdent ? FTokenText : std::string(), TStatementObjType::Role,
                   TStatementOperation::Alter);
      } else if (Firebird3() && IsIdent("PACKAGE")) {
        ParseFunctionOrPackage(TStatementOperation::Alter);
      } else if (Firebird3()) {
        ParseOtherObject(TStatementOperation::Alter);
      } else {
        Error("Unknown ALTER-statement.");
      }
      return;
    case kwFunction:
      if (Firebird3()) {
        // ALTER FUNCTION shares the reader of CREATE FUNCTION, so the statement has to give the
        // full definition, and the one in the model is replaced.
        ParseFunctionOrPackage(TStatementOperation::Alter);
        return;
      }
      Error("Unknown ALTER statement.");
      return;
    default:
      if (Firebird3()) {
        ParseOtherObject(TStatementOperation::Alter);
      } else {
        Error("Unknown ALTER statement.");
      }
  }
}

// Adds the statement and then removes the object from the model. Functions and packages of
// Firebird 3 take a path of their own because of DROP PACKAGE BODY; the other kinds set a type in
// the switch and share the code that reads the name.
void TIbParser::ParseDrop() {
  NextToken();
  if (Firebird3() && (FTokenKind == kwFunction || IsIdent("PACKAGE"))) {
    const TStatementObjType routine = FTokenKind == kwFunction ? TStatementObjType::UDF : TStatementObjType::Package;
    NextToken();
    // With BODY the package itself stays in the model and only its body text and invalid mark are
    // cleared. Without it the whole package, or the function, is taken out through Unfile.
    const bool body = routine == TStatementObjType::Package && IsIdent("BODY");
    if (body) NextToken();
    const std::string name = FTokenKind == tkIdent ? FTokenText : std::string();
    SkipAndAdd(TStatementKind::DDL, name, routine, TStatementOperation::Drop);
    TPkgData* package = body && Objs() != nullptr ? Objs()->FindPackage(name) : nullptr;
    if (package != nullptr) {
      package->BodySource.clear();
      package->KeepsInvalidBody = false;
    } else if (!body) {
      Unfile(routine, name);
    }
    return;
  }
  TStatementObjType type = TStatementObjType::None;
  switch (FTokenKind) {
    case kwDomain: type = TStatementObjType::Domain; break;
    case kwException: type = TStatementObjType::Exception; break;
    case kwExternal:
      NextToken();
      // FUNCTION is checked but left current, as the other cases leave their kind word, so that
      // the shared NextToken after the switch lands on the name.
      Expect(kwFunction);
      type = TStatementObjType::UDF;
      break;
    case kwIndex: type = TStatementObjType::Index; break;
    case kwProcedure: type = TStatementObjType::Procedure; break;
    case kwRole: type = TStatementObjType::Role; break;
    case kwTable: type = TStatementObjType::Table; break;
    case kwTrigger: type = TStatementObjType::Trigger; break;
    case kwView: type = TStatementObjType::View; break;
    case kwGenerator: type = TStatementObjType::Generator; break;
    default:
      if (IsIdent("SEQUENCE")) {
        type = TStatementObjType::Generator;
      } else if (IsIdent("ROLE")) {
        type = TStatementObjType::Role;
      } else if (Firebird3() && !IsIdent("SHADOW") && !IsIdent("FILTER") && !IsIdent("COLLATION")) {
        ParseOtherObject(TStatementOperation::Drop);  // users, mappings and the like
        return;
      } else if (!IsIdent("SHADOW") && !IsIdent("FILTER") && !IsIdent("COLLATION")) {
        // Shadows, filters and collations are dropped by name like the rest,
        // without an object of their own in the model.
        Error("Unknown DROP statement");
      }
  }
  NextToken();
  std::string name;
  if (FTokenKind == tkIdent) {
    name = FTokenText;
  } else if (FTokenKind == tkInteger) {
    name = FStrValue;  // DROP SHADOW 1
  }
  NextToken();
  Add(TStatementKind::DDL, name, type, TStatementOperation::Drop);
  // With type None, as for a shadow, filter or collation, or with an empty name, this does
  // nothing. Roles have no case in Unfile either, so dropping one leaves the model as it was.
  Unfile(type, name);
  EndStatement();
}

// Takes a dropped object out of the model. Without a model, without a name, or when no object of
// that name is found, nothing happens, so a script may drop objects it never created.
void TIbParser::Unfile(TStatementObjType obj_type, const std::string& name) {
  if (Objs() == nullptr || name.empty()) return;
  TObjs& objs = *Objs();
  TDbObj* dropped = nullptr;
  switch (obj_type) {
    case TStatementObjType::Table:
      // Tables go through UnfileTable instead of the general Unfile at the end, hence the return
      // in place of a break.
      if (TTblData* table = objs.FindTable(name)) objs.UnfileTable(*table);
      return;
    case TStatementObjType::Domain: dropped = objs.FindDomain(name); break;
    case TStatementObjType::Exception: dropped = objs.FindException(name); break;
    case TStatementObjType::Index: dropped = objs.FindIndex(name); break;
    case TStatementObjType::Procedure: dropped = objs.FindProcedure(name); break;
    case TStatementObjType::Trigger: dropped = objs.FindTrigger(name); break;
    case TStatementObjType::View: dropped = objs.FindView(name); break;
    case TStatementObjType::Generator: dropped = objs.FindGenerator(name); break;
    case TStatementObjType::UDF:
      dropped = objs.FindUDF(name);
      // The UDF type stands for external functions and for functions with a body. An external
      // function of this name is preferred, and the second search runs only when there is none.
      if (dropped == nullptr) dropped = objs.FindFunction(name);
      break;
    case TStatementObjType::Package: dropped = objs.FindPackage(name); break;
    default: return;
  }
  if (dropped != nullptr) objs.Unfile(*dropped);
}

}  // namespace vantrel::sqlengine
