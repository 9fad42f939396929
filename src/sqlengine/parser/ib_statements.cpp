// The statement table of the Firebird parser: each statement is recognised
// from its leading words, and every handler leaves the first token of the next
// statement current.
#include "sqlengine/model/objs.h"
#include "sqlengine/parser/ib_keywords.h"
#include "sqlengine/parser/ib_parser.h"
#include "sqlengine/script/statement_codes.h"

namespace vantrel::sqlengine {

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
    case kwDeclare:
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
    case kwRevoke:
      SkipAndAdd(skDDL, "", otGrant, opDrop);
      return;
    case kwCommit:
      ParseTransactionControl(skCommit);
      return;
    case kwSavepoint:
    case kwRelease:
      ParseTransactionControl(skSavepoint);
      return;
    case kwExit:
      ParseQuit(true);
      return;
    case kwSelect:
    case kwWith:  // a query with common table expressions
      SkipAndAdd(skSelect, "", otNone, opNone);
      return;
    case kwInsert:
      NextToken();
      ParseDataChange(skInsert, opInsert, kwInto);
      return;
    case kwDelete:
      NextToken();
      ParseDataChange(skDelete, opDelete, kwFrom);
      return;
    case kwUpdate:
      NextToken();
      if (FTokenKind == kwOr) {  // UPDATE OR INSERT INTO table ...
        NextToken();
        ExpectNext(kwInsert);
        ParseDataChange(skUpdate, opUpdate, kwInto);
      } else {
        SkipAndAdd(skUpdate, FTokenKind == tkIdent ? FTokenText : std::string(), otTable, opUpdate);
      }
      return;
    case kwMerge:
      NextToken();
      ParseDataChange(skUpdate, opUpdate, kwInto);
      return;
    case kwExecute:
      ParseExecute();
      return;
    case kwDescribe:
      ParseDescribe();
      return;
    case tkIdent:
      if (IsIdent("CONNECT")) {
        ParseConnect(skConnect);
      } else if (IsIdent("RECONNECT")) {
        NextToken();
        Add(skReconnect, "", otNone, opNone);
        EndStatement();
      } else if (IsIdent("DESCRIBE")) {
        ParseDescribe();
      } else if (IsIdent("ROLLBACK")) {
        ParseTransactionControl(skRollback);
      } else if (IsIdent("SAVEPOINT") || IsIdent("RELEASE")) {
        ParseTransactionControl(skSavepoint);
      } else if (IsIdent("QUIT")) {
        ParseQuit(false);
      } else if (IsIdent("COMMENT")) {
        ParseCommentOn();
      } else if (IsIdent("REINSERT")) {
        SkipUntil({tkTerminator});
        PassTerminator();
      } else if (IsIdent("RECREATE")) {
        NextToken();
        ParseCreateOrAlter(true);
      } else {
        Error("Unknown statement: " + TokenName());
        NextToken();
      }
      return;
    case tkTerminator:  // an empty statement, as after "SET TERM ;^;"
      NextToken();
      return;
    default:
      if (FTokenKind >= tkFirstReserved) {
        SendUnmodelled();
      } else {
        Error("Missing/unknown: DDL-statement: " + TokenName());
        NextToken();
      }
  }
}

void TIbParser::SendUnmodelled() {
  AddHint("Statement not modelled, sent as written: " + TokenName());
  SkipAndAdd(skDDL, "", otNone, opNone);
}

void TIbParser::ParseDataChange(std::uint8_t kind, std::uint8_t operation, std::uint8_t word_before_table) {
  ExpectNext(word_before_table);
  SkipAndAdd(kind, FTokenKind == tkIdent ? FTokenText : std::string(), otTable, operation);
}

void TIbParser::ParseExecute() {
  NextToken();
  if (FTokenKind == kwProcedure) {
    NextToken();
    SkipAndAdd(skUpdate, FTokenKind == tkIdent ? FTokenText : std::string(), otProcedure, opNone);
  } else if (IsIdent("BLOCK")) {
    // The block's body holds statements of its own: it runs to the
    // terminator, as a routine body does.
    ReadBody(nullptr, FTokenStart);
    Add(skUpdate, "", otNone, opNone);
    PassTerminator();
  } else {
    Error("Missing/unknown: DDL-statement: " + GetTokenName(kwExecute));
  }
}

void TIbParser::ParseTransactionControl(std::uint8_t kind) {
  NextToken();
  while (FTokenKind != tkTerminator && FTokenKind != tkEOF) {
    // ROLLBACK [WORK] TO [SAVEPOINT] name undoes only what followed the savepoint.
    if (kind == skRollback && FTokenKind == kwTo) kind = skSavepoint;
    NextToken();
  }
  if (ScriptTransactions) {
    Add(kind, "", otNone, kind == skCommit ? opCommit : opNone);
  } else if (kind == skSetTransaction) {
    Add(skSetOption, "", otNone, opSetOption);
  }
  PassTerminator();
}

void TIbParser::ParseQuit(bool commit) {
  NextToken();
  if (ScriptTransactions) Add(commit ? skCommit : skRollback, "", otNone, commit ? opCommit : opNone);
  while (FTokenKind != tkEOF) NextToken();
}

void TIbParser::ParseConnect(std::uint8_t kind) {
  NextToken();
  Expect(tkString);
  const std::string database = FTokenKind == tkString ? FStrValue : std::string();
  ConnectionOptions.DatabaseName = database;
  Log("Database connect: ", database);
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
      Add(kind, kind == skConnect ? database : std::string(), otNone, opSetOption);
      break;
    } else {
      Error("Unknown token in DB-declaration.");
      break;
    }
  }
  NextToken();
}

void TIbParser::ParseCreate() {
  NextToken();
  switch (FTokenKind) {
    case kwDatabase:
      ParseConnect(skCreateDatabase);
      return;
    case kwGlobal:
    case kwTable:
      ParseCreateTable(opCreate);
      return;
    case kwUnique:
    case kwAsc:
    case kwDesc:
    case kwIndex:
      ParseCreateIndex();
      return;
    case kwDomain:
      ParseCreateDomain();
      return;
    case kwException:
      ParseException(false, opCreate);
      return;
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
        ParseCreateTable(opCreate);
      } else if (IsIdent("SEQUENCE")) {
        ParseCreateGenerator();
      } else if (IsIdent("ROLE")) {
        ParseCreateRole();
      } else if (Firebird3()) {
        if (!ParseCreateRoutine()) ParseOtherObject(opCreate);
      } else {
        Error("Unknown CREATE statement.");
        Expect(tkTerminator);
      }
      return;
    default:
      if (ParseCreateRoutine()) return;
      if (Firebird3()) {
        ParseOtherObject(opCreate);
      } else {
        Error("Unknown CREATE-statement");
      }
  }
}

bool TIbParser::ParseCreateRoutine() {
  switch (FTokenKind) {
    case kwProcedure:
      ParseProcedure(false, opCreate);
      return true;
    case kwTrigger:
      ParseTrigger(true, false);
      return true;
    case kwView:
      ParseView(opCreate);
      return true;
    case kwFunction:
    case tkIdent:
      if (!Firebird3() || (FTokenKind == tkIdent && !IsIdent("PACKAGE"))) return false;
      ParseFunctionOrPackage(opCreate);
      return true;
    default:
      return false;
  }
}

void TIbParser::ParseCreateOrAlter(bool recreate) {
  // Both forms make the object whether or not the database has it, and the
  // model keeps the new definition.
  FReplaceNextKept = true;
  FRecreating = recreate;
  struct Reset {
    TIbParser& parser;
    ~Reset() { parser.FReplaceNextKept = parser.FRecreating = false; }
  } reset{*this};
  if (ParseCreateRoutine()) return;
  switch (FTokenKind) {
    case kwException:
      ParseException(true, opCreate);
      return;
    case kwGlobal:
    case kwTable:
    case tkIdent:
      if (recreate && (FTokenKind != tkIdent || IsIdent("GLOBAL"))) {
        ParseCreateTable(opCreate);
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
    ParseOtherObject(opCreate);
  }
}

void TIbParser::ParseFunctionOrPackage(std::uint8_t operation) {
  // ALTER replaces the definition as CREATE OR ALTER does.
  if (operation == opAlter) FReplaceNextKept = true;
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
    FReplaceNextKept = false;
    TPkgData* package = Objs() != nullptr ? Objs()->FindPackage(name) : nullptr;
    TPkgData scratch(Objs());
    ReadBody(&scratch, CurCharPosition());
    if (package != nullptr) package->BodySource = std::move(scratch.Source);
  } else {
    auto created = std::make_unique<TPkgData>(Objs());
    created->SetName(name);
    ReadBody(Keep(std::move(created)), CurCharPosition());
  }
  Add(skDDL, name, otPackage, operation);
  PassTerminator();
}

void TIbParser::ParseFunction(std::uint8_t operation) {
  NextToken();
  auto created = std::make_unique<TFncData>(Objs());
  created->SetName(TakeName());
  const std::string name = created->Name();
  Log("Function: ", name);
  TFncData* function = Keep(std::move(created));
  if (FTokenKind == tkLeftParen) {
    NextToken();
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
    // statement goes to the server as written.
    ReadBody(nullptr, FTokenStart);
  }
  Add(skDDL, name, otUDF, operation);
  PassTerminator();
}

void TIbParser::ParseOtherObject(std::uint8_t operation) {
  const bool collation = operation == opCreate && IsIdent("COLLATION");
  SkipUntil({tkTerminator});
  if (collation) KeepCollationStatement();
  Add(skDDL, "", otNone, operation);
  PassTerminator();
}

void TIbParser::KeepCollationStatement() {
  if (Objs() != nullptr) Objs()->Collations.emplace_back(TrimText(SourceBetween(StatementStart(), FTokenStart)));
}

void TIbParser::ParseAlter() {
  NextToken();
  switch (FTokenKind) {
    case kwException:
      ParseException(true, opCreate);
      return;
    case kwProcedure:
      ParseProcedure(true, opAlter);
      return;
    case kwTrigger:
      ParseTrigger(false, true);
      return;
    case kwTable:
      ParseAlterTable();
      return;
    case kwIndex:
      ParseAlterIndex();
      return;
    case kwView:
      ParseView(opAlter);
      return;
    case kwDomain:
      ParseAlterDomain();
      return;
    case kwExternal:
      NextToken();
      ExpectNext(kwFunction);
      SkipAndAdd(skDDL, FTokenKind == tkIdent ? FTokenText : std::string(), otUDF, opAlter);
      return;
    case kwDatabase:
      SkipAndAdd(skDDL, "", otDatabase, opAlter);
      return;
    case kwChar: {  // ALTER CHARACTER SET name SET DEFAULT COLLATION collation
      NextToken();
      ExpectNext(kwSet);
      const std::string name = FTokenKind == tkIdent ? FTokenText : std::string();
      SkipUntil({tkTerminator});
      KeepCollationStatement();
      Add(skDDL, name, otNone, opAlter);
      PassTerminator();
      return;
    }
    case kwRole:
      NextToken();
      SkipAndAdd(skDDL, FTokenKind == tkIdent ? FTokenText : std::string(), otRole, opAlter);
      return;
    case tkIdent:
      if (IsIdent("SEQUENCE")) {
        ParseAlterSequence();
      } else if (IsIdent("ROLE")) {
        NextToken();
        SkipAndAdd(skDDL, FTokenKind == tkIdent ? FTokenText : std::string(), otRole, opAlter);
      } else if (Firebird3() && IsIdent("PACKAGE")) {
        ParseFunctionOrPackage(opAlter);
      } else if (Firebird3()) {
        ParseOtherObject(opAlter);
      } else {
        Error("Unknown ALTER-statement.");
      }
      return;
    case kwFunction:
      if (Firebird3()) {
        ParseFunctionOrPackage(opAlter);
        return;
      }
      Error("Unknown ALTER statement.");
      return;
    default:
      if (Firebird3()) {
        ParseOtherObject(opAlter);
      } else {
        Error("Unknown ALTER statement.");
      }
  }
}

void TIbParser::ParseDrop() {
  NextToken();
  if (Firebird3() && (FTokenKind == kwFunction || IsIdent("PACKAGE"))) {
    const std::uint8_t routine = FTokenKind == kwFunction ? otUDF : otPackage;
    NextToken();
    const bool body = routine == otPackage && IsIdent("BODY");
    if (body) NextToken();
    const std::string name = FTokenKind == tkIdent ? FTokenText : std::string();
    SkipAndAdd(skDDL, name, routine, opDrop);
    TPkgData* package = body && Objs() != nullptr ? Objs()->FindPackage(name) : nullptr;
    if (package != nullptr) {
      package->BodySource.clear();
    } else if (!body) {
      Unfile(routine, name);
    }
    return;
  }
  std::uint8_t type = otNone;
  switch (FTokenKind) {
    case kwDomain: type = otDomain; break;
    case kwException: type = otException; break;
    case kwExternal:
      NextToken();
      Expect(kwFunction);
      type = otUDF;
      break;
    case kwIndex: type = otIndex; break;
    case kwProcedure: type = otProcedure; break;
    case kwRole: type = otRole; break;
    case kwTable: type = otTable; break;
    case kwTrigger: type = otTrigger; break;
    case kwView: type = otView; break;
    case kwGenerator: type = otGenerator; break;
    default:
      if (IsIdent("SEQUENCE")) {
        type = otGenerator;
      } else if (IsIdent("ROLE")) {
        type = otRole;
      } else if (Firebird3() && !IsIdent("SHADOW") && !IsIdent("FILTER") && !IsIdent("COLLATION")) {
        ParseOtherObject(opDrop);  // users, mappings and the like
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
  Add(skDDL, name, type, opDrop);
  Unfile(type, name);
  EndStatement();
}

void TIbParser::Unfile(std::uint8_t obj_type, const std::string& name) {
  if (Objs() == nullptr || name.empty()) return;
  TObjs& objs = *Objs();
  TDbObj* dropped = nullptr;
  switch (obj_type) {
    case otTable:
      if (TTblData* table = objs.FindTable(name)) objs.UnfileTable(*table);
      return;
    case otDomain: dropped = objs.FindDomain(name); break;
    case otException: dropped = objs.FindException(name); break;
    case otIndex: dropped = objs.FindIndex(name); break;
    case otProcedure: dropped = objs.FindProcedure(name); break;
    case otTrigger: dropped = objs.FindTrigger(name); break;
    case otView: dropped = objs.FindView(name); break;
    case otGenerator: dropped = objs.FindGenerator(name); break;
    case otUDF:
      dropped = objs.FindUDF(name);
      if (dropped == nullptr) dropped = objs.FindFunction(name);
      break;
    case otPackage: dropped = objs.FindPackage(name); break;
    default: return;
  }
  if (dropped != nullptr) objs.Unfile(*dropped);
}

}  // namespace vantrel::sqlengine
