// Procedures, triggers, views, external functions, and the objects that are
// a name and little else: domains, exceptions, generators, roles.
#include "sqlengine/model/objs.h"
#include "sqlengine/parser/ib_keywords.h"
#include "sqlengine/parser/ib_parser.h"
#include "sqlengine/script/statement_codes.h"
#include "support/text/text_codec.h"

namespace vantrel::sqlengine {

// Entered with the word DOMAIN current. The domain is filled completely before Keep files it, and
// Add runs before EndStatement passes the terminator.
void TIbParser::ParseCreateDomain() {
  NextToken();
  const std::string name = TakeName();
  if (FTokenKind == kwAs) NextToken();
  auto domain = std::make_unique<TDmnData>(Objs());
  domain->SetName(name);
  ReadDataType(domain->BaseField(), TFieldContext::Domain);
  ReadFieldOptions(domain->BaseField(), TFieldContext::Domain, "");
  Log("Domain: ", name);
  Keep(std::move(domain));
  Add(TStatementKind::DDL, name, TStatementObjType::Domain, TStatementOperation::Create);
  EndStatement();
}

// Applies the changes to the model's domain as they are read. Without a model or a known domain
// they land in a scratch field, so the clauses are still checked and the statement still added.
void TIbParser::ParseAlterDomain() {
  NextToken();
  const std::string name = TakeName();
  TDmnData* domain = Objs() != nullptr ? Objs()->FindDomain(name) : nullptr;
  TFldData scratch(Objs());
  TFldData& base = domain != nullptr ? domain->BaseField() : scratch;
  // Its changes follow one another without separators.
  while (FTokenKind != tkTerminator && FTokenKind != tkEOF) {
    if (FTokenKind == kwTo) {
      NextToken();
      const std::string new_name = TakeName();
      if (domain != nullptr) Objs()->RenameDomain(*domain, new_name);
    } else if (FTokenKind == kwSet || FTokenKind == kwDrop) {
      const bool set = FTokenKind == kwSet;
      NextToken();
      if (FTokenKind == kwDefault && set) {
        base.DefaultWord = FTokenText;
        base.DefaultText = ReadDefault(base, {});
      } else if (FTokenKind == kwDefault) {
        base.DefaultText.clear();
        NextToken();
      } else if (FTokenKind == kwConstraint) {
        base.CheckText.clear();
        NextToken();
      } else {
        ExpectNext(kwNot);
        ExpectNext(kwNull);
        // SET NOT NULL makes the domain not nullable, DROP NOT NULL makes it nullable again.
        base.Nullable = !set;
      }
    } else if (FTokenKind == kwAdd) {
      NextToken();
      if (FTokenKind == kwConstraint) NextToken();
      Expect(kwCheck);
      base.CheckWord = FTokenText;
      // BlanksAhead keeps the spacing between CHECK and its parenthesis, so word and text together
      // give the clause as written.
      base.CheckText = BlanksAhead();
      base.CheckText += ReadParenthesized();
      NextToken();
    } else if (FTokenKind == kwType || IsIdent("TYPE")) {
      NextToken();
      // The new type is read into a field of its own because `base` also holds the default, the
      // check and the nullability; AssignType then hands it over.
      TFldData changed(Objs());
      ReadDataType(changed, TFieldContext::Domain);
      base.AssignType(changed);
    } else {
      Error("Unknown ALTER DOMAIN clause: " + TokenName());
      SkipUntil({tkTerminator});
    }
  }
  Log("Alter domain: ", name);
  Add(TStatementKind::DDL, name, TStatementObjType::Domain, TStatementOperation::Alter);
  EndStatement();
}

// ALTER of a known exception changes its message in place. In other cases, including ALTER of one
// the model lacks, a new exception is filed.
void TIbParser::ParseException(bool alter, TStatementOperation operation) {
  NextToken();
  const std::string name = TakeName();
  TExcData* exception = alter && Objs() != nullptr ? Objs()->FindException(name) : nullptr;
  if (exception == nullptr) {
    auto created = std::make_unique<TExcData>(Objs());
    created->SetName(name);
    exception = Keep(std::move(created));
  }
  Expect(tkString);
  exception->Message = FStrValue;
  NextToken();
  Log("Exception: ", name);
  Add(TStatementKind::DDL, name, TStatementObjType::Exception, operation);
  EndStatement();
}

void TIbParser::ParseCreateGenerator() {
  NextToken();
  auto generator = std::make_unique<TGnrData>(Objs());
  generator->SetName(TakeName());
  const std::string name = generator->Name();
  Log("Generator: ", name);
  // Keep takes ownership, so the options go through the pointer it answers; the local unique_ptr
  // is empty from here on.
  TGnrData* kept = Keep(std::move(generator));
  ReadSequenceOptions(*kept);
  Add(TStatementKind::DDL, name, TStatementObjType::Generator, TStatementOperation::Create);
  EndStatement();
}

void TIbParser::ParseAlterSequence() {
  NextToken();
  const std::string name = TakeName();
  TGnrData scratch(Objs());
  TGnrData* generator = Objs() != nullptr ? Objs()->FindGenerator(name) : nullptr;
  ReadSequenceOptions(generator != nullptr ? *generator : scratch);
  Add(TStatementKind::DDL, name, TStatementObjType::Generator, TStatementOperation::Alter);
  EndStatement();
}

void TIbParser::ReadSequenceOptions(TGnrData& generator) {
  const auto signed_integer = [this] {
    const bool negative = FTokenKind == tkMinus;
    if (negative || FTokenKind == tkPlus) NextToken();
    Expect(tkInteger);
    // INCREMENT BY -5 arrives as tkMinus and the integer 5; the sign is noted before NextToken and
    // gives -5 here.
    const std::int64_t value = negative ? -FIntValue : FIntValue;
    NextToken();
    return value;
  };
  while (FTokenKind != tkTerminator && FTokenKind != tkEOF) {
    if (IsIdent("START") || IsIdent("RESTART")) {
      // RESTART alone goes back to the start value; WITH n makes n the start.
      NextToken();
      // The word after a lone RESTART is examined by the next pass of the loop, and StartValue is
      // left as it was.
      if (FTokenKind != kwWith) continue;
      NextToken();
      generator.StartValue = signed_integer();
    } else if (IsIdent("INCREMENT")) {
      NextToken();
      if (FTokenKind == kwBy) NextToken();
      generator.Increment = signed_integer();
    } else {
      Error("Unknown sequence option: " + TokenName());
      SkipUntil({tkTerminator});
    }
  }
}

void TIbParser::ParseCreateRole() {
  NextToken();
  auto role = std::make_unique<TRolData>(Objs());
  role->SetName(TakeName());
  const std::string name = role->Name();
  Keep(std::move(role));
  Add(TStatementKind::DDL, name, TStatementObjType::Role, TStatementOperation::Create);
  EndStatement();
}

void TIbParser::ParseProcedure(bool alter, TStatementOperation operation) {
  NextToken();
  const std::string name = TakeName();
  TPrcData* procedure = alter && Objs() != nullptr ? Objs()->FindProcedure(name) : nullptr;
  if (procedure != nullptr) {
    // Saved before the source and parameters are cleared; ParseStatements applies them to the same
    // object once its new definition is read. Redefining in place keeps pointers to the procedure
    // valid.
    FKeptDescriptions.emplace(*procedure);
    FRedefined = procedure;
    procedure->Source.clear();
    procedure->ClearParams();
  } else {
    auto created = std::make_unique<TPrcData>(Objs());
    created->SetName(name);
    procedure = Keep(std::move(created));
  }
  Log("Procedure: ", name);
  if (FTokenKind == tkLeftParen) {
    NextToken();
    for (;;) {
      procedure->AddInputParam(ReadFieldDefinition(TFieldContext::Parameter, name));
      if (FTokenKind != tkComma) break;
      NextToken();
    }
    ExpectNext(tkRightParen);
  }
  if (FTokenKind == kwReturns) {
    NextToken();
    ExpectNext(tkLeftParen);
    for (;;) {
      procedure->AddOutputParam(ReadFieldDefinition(TFieldContext::Parameter, name));
      if (FTokenKind != tkComma) break;
      NextToken();
    }
    ExpectNext(tkRightParen);
  }
  Expect(kwAs);
  // Expect leaves AS current, so the position just past it starts the body; the stored source
  // holds no AS, unlike a trigger's.
  ReadBody(procedure, CurCharPosition());  // the body is what follows AS
  Add(TStatementKind::DDL, name, TStatementObjType::Procedure, operation);
  EndStatement();
}

// With `create` a full definition is read, with a table or event and a body; `alter_if_known`
// reuses a trigger the model has. The clauses come in a fixed order: FOR table, ACTIVE or
// INACTIVE, event, POSITION, ON table, body.
void TIbParser::ParseTrigger(bool create, bool alter_if_known) {
  NextToken();
  const std::string name = TakeName();
  TTrgData* trigger = alter_if_known && Objs() != nullptr ? Objs()->FindTrigger(name) : nullptr;
  // The operation follows what the model holds, not the words of the script: a trigger not found
  // there counts as Create.
  const TStatementOperation operation = trigger != nullptr ? TStatementOperation::Alter : TStatementOperation::Create;
  if (trigger == nullptr) {
    auto created = std::make_unique<TTrgData>(Objs());
    created->SetName(name);
    trigger = Keep(std::move(created));
  }
  if (create) {
    if (FTokenKind == kwFor) {
      NextToken();
      const std::string table = TakeName();
      trigger->SetTableName(table);
      LinkDepend(trigger, table, {TObjectKind::Table, TObjectKind::View});
    } else {
      // A provisional value: the schema-change test and the trailing ON table below both compare
      // with it to see that no table has been named.
      trigger->SetTableName(kDatabaseTriggerTable);
    }
  }
  if (FTokenKind == kwActive || FTokenKind == kwInactive) {
    trigger->Active = FTokenKind == kwActive;
    NextToken();
  }
  // ON before any event word means a database event; the table form has ON after the events,
  // handled further down.
  if (FTokenKind == kwOn) {  // a database trigger
    NextToken();
    if (IsIdent("CONNECT") || IsIdent("DISCONNECT")) {
      trigger->DatabaseEvent = FTokenText;
    } else if (IsIdent("TRANSACTION")) {
      NextToken();
      if (IsIdent("START") || FTokenKind == kwCommit || IsIdent("ROLLBACK")) {
        trigger->DatabaseEvent = "TRANSACTION " + (FTokenKind == kwCommit ? std::string("COMMIT") : FTokenText);
      } else {
        Error("Unknown event for database trigger");
      }
    } else {
      Error("Unknown event for database trigger");
    }
    NextToken();
  } else if (create || FTokenKind == kwBefore || FTokenKind == kwAfter) {
    const bool after = FTokenKind == kwAfter;
    ParseTriggerEvents(trigger->TriggerType);
    // A trigger on schema changes: {BEFORE | AFTER} ANY DDL STATEMENT, or
    // statements joined by OR (CREATE TABLE OR DROP PROCEDURE ...).
    if (create && trigger->TableName() == kDatabaseTriggerTable && FTokenKind != kwOn && FTokenKind != kwAs &&
        FTokenKind != kwPosition && FTokenKind != tkTerminator) {
      // BEFORE CREATE TABLE OR DROP PROCEDURE stops ParseTriggerEvents at CREATE, which is no row
      // event; the words from there on are joined, giving that same text in capitals with single
      // spaces.
      std::string events = after ? "AFTER" : "BEFORE";
      while (FTokenKind != kwAs && FTokenKind != kwPosition && FTokenKind != tkTerminator && FTokenKind != tkEOF) {
        events += " " + AnsiUpperCase(FTokenText);
        NextToken();
      }
      trigger->DatabaseEvent = std::move(events);
    }
  }
  if (FTokenKind == kwPosition) {
    NextExpect(tkInteger);
    trigger->Position = static_cast<int>(FIntValue);
    NextToken();
  }
  // The standard's form names the table last: {BEFORE | AFTER} events
  // [POSITION n] ON table.
  if (create && FTokenKind == kwOn && trigger->TableName() == kDatabaseTriggerTable) {
    // Reached with the provisional name still in place, so a trigger that already has its table
    // from FOR is not changed here.
    NextToken();
    const std::string table = TakeName();
    trigger->SetTableName(table);
    LinkDepend(trigger, table, {TObjectKind::Table, TObjectKind::View});
  }
  Log("Trigger: ", name);
  // ALTER TRIGGER may only switch the trigger or move it, without a body.
  if (FTokenKind == kwAs) {
    // Starts at AS itself, so the trigger's source includes the word.
    ReadBody(trigger, FTokenStart);
  } else if (create || FTokenKind != tkTerminator) {
    // ALTER TRIGGER name INACTIVE ends at the terminator and passes; CREATE without AS is
    // reported.
    Expect(kwAs);
  }
  Add(TStatementKind::DDL, name, TStatementObjType::Trigger, operation);
  EndStatement();
}

void TIbParser::ParseTriggerEvents(std::int32_t& type) {
  // Firebird's type code: 0 BEFORE or 1 AFTER, plus each event's code
  // (INSERT 1, UPDATE 2, DELETE 3) shifted left by 1, 3 and 5, minus 1.
  std::int32_t code = 0;
  if (FTokenKind == kwAfter) {
    code = 1;
  } else if (FTokenKind != kwBefore) {
    // When neither BEFORE nor AFTER is present, `type` keeps its value.
    Error("Must be: BEFORE / AFTER");
    return;
  }
  NextToken();
  // Takes at most three events, in the order written: the position decides the shift, not the kind
  // of event.
  for (int shift = 1; shift <= 5; shift += 2) {
    std::int32_t event = 0;
    if (FTokenKind == kwInsert) {
      event = 1;
    } else if (FTokenKind == kwUpdate) {
      event = 2;
    } else if (FTokenKind == kwDelete) {
      event = 3;
    } else {
      break;
    }
    code += event << shift;
    NextToken();
    if (FTokenKind != kwOr) break;
    NextToken();
  }
  // AFTER INSERT OR UPDATE: 1 + (1 << 1) + (2 << 3) = 19, stored as 18; BEFORE INSERT: 0 + 2 = 2,
  // stored as 1.
  type = code - 1;
}

void TIbParser::ParseView(TStatementOperation operation) {
  NextToken();
  auto view = std::make_unique<TViwData>(Objs());
  view->SetName(TakeName());
  const std::string name = view->Name();
  // ALTER VIEW and CREATE OR ALTER of a view that exists keep its place among
  // the views; RECREATE makes a new one.
  const TViwData* altered = Objs() != nullptr && !FRecreating ? Objs()->FindView(name) : nullptr;
  // Read before Keep, which may unfile the old view; 0 stands for no earlier view.
  const int creation_order = altered != nullptr ? altered->CreationOrder : 0;
  // Makes the Keep below replace the view of that name instead of adding a second one beside it.
  if (operation == TStatementOperation::Alter) FReplaceNextKept = true;
  TViwData* filed = Keep(std::move(view));
  if (creation_order != 0) filed->CreationOrder = creation_order;
  if (FTokenKind == tkLeftParen) {
    NextToken();
    for (;;) {
      filed->AddField(TakeName());
      if (FTokenKind != tkComma) break;
      NextToken();
    }
    ExpectNext(tkRightParen);
  }
  Log("View: ", name);
  Expect(kwAs);
  ReadBody(filed, CurCharPosition());  // the query after AS
  Add(TStatementKind::DDL, name, TStatementObjType::View, operation);
  EndStatement();
}

// The name must already be the current token here, as no word is passed first. The function is
// filed after its last clause is read.
void TIbParser::ParseExternalFunction() {
  auto function = std::make_unique<TUdfData>(Objs());
  function->SetName(TakeName());
  const std::string name = function->Name();
  // An empty argument list is allowed: without a data type the loop ends at once and RETURNS is
  // expected.
  while (StartsDataType()) {
    auto argument = std::make_unique<TFldData>(Objs());
    ReadDataType(*argument, TFieldContext::Argument);
    ReadFieldOptions(*argument, TFieldContext::Argument, name);
    function->AddArgument(std::move(argument));
    if (FTokenKind == tkComma) NextToken();
  }
  ExpectNext(kwReturns);
  TFldData& result = function->ReturnField();
  if (FTokenKind == kwParameter) {
    NextExpect(tkInteger);
    // RETURNS PARAMETER 2 stores 2, the number of the argument that carries the result, and reads
    // no type.
    result.ReturnsParameter = static_cast<int>(FIntValue);
    NextToken();
  } else {
    ReadDataType(result, TFieldContext::Argument);
    ReadFieldOptions(result, TFieldContext::Argument, name);
  }
  if (IsWord(kwFreeIt, "FREE_IT")) {
    function->FreeIt = true;
    NextToken();
  }
  // ExpectNext passes the keyword, while Expect keeps the string current so that FStrValue can be
  // copied before NextToken.
  ExpectNext(kwEntryPoint);
  Expect(tkString);
  function->EntryPoint = FStrValue;
  NextToken();
  ExpectNext(kwModuleName);
  Expect(tkString);
  function->ModuleName = FStrValue;
  NextToken();
  Log("External function: ", name);
  Keep(std::move(function));
  Add(TStatementKind::DDL, name, TStatementObjType::UDF, TStatementOperation::Create);
  EndStatement();
}

}  // namespace vantrel::sqlengine
