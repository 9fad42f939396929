/*
 * Chooses between reading a body or expression by its grammar and having the base class copy it
 * raw. The structured attempt starts from a saved position; on servers newer than a set version
 * its errors are only counted, and one or more of them sends the reader back to that position for
 * the raw copy. While an attempt runs, FCurrentObject is the object that dependencies and error
 * prefixes refer to, and it is cleared afterwards. The depth and error counters are shared by the
 * recursive readers, so each attempt resets them before it starts.
 */
#include "sqlengine/parser/ib_ex_parser.h"

#include <utility>

#include "sqlengine/model/objs.h"
#include "sqlengine/parser/char_classes.h"
#include "sqlengine/parser/ib_keywords.h"

namespace vantrel::sqlengine {
namespace {

// Deeper than any script a person writes, shallow enough for any stack.
constexpr int kMaxNesting = 200;

}  // namespace

TIbExParser::TIbExParser(TObjs* objs) : TIbParser(objs) {}

// Takes one level of depth, or refuses. In a CHECK, each parenthesis pair inside the outer one
// costs three levels (expression, predicate, factor), so 65 pairs around a name use 198 and a 66th
// needs a 201st level, which is refused.
TIbExParser::TNesting::TNesting(TIbExParser& parser) : FParser(parser), FEntered(false) {
  if (parser.FTooDeep) return;
  if (parser.FDepth >= kMaxNesting) {
    // Set first, so that guards created while the readers unwind refuse at once and the message is
    // given only once.
    parser.FTooDeep = true;
    parser.Error("Nested too deeply: the rest of the script is not read.");
    while (parser.FTokenKind != tkEOF) parser.NextToken();
    return;
  }
  ++parser.FDepth;
  FEntered = true;
}

TIbExParser::TNesting::~TNesting() {
  // A refused guard took no level, so it must give none back.
  if (FEntered) --FParser.FDepth;
}

void TIbExParser::Error(const std::string& text) {
  if (FTrying) {
    ++FTriedErrors;
    return;
  }
  // The prefix tells which object the message is about, for example "Field ORDERS/TOTAL: " before
  // the text.
  TIbParser::Error(FCurrentObject != nullptr ? ErrorPrefix() + text : text);
}

std::string TIbExParser::ErrorPrefix() const {
  // The caller must have checked that there is a current object.
  const std::string& name = FCurrentObject->Name();
  switch (FCurrentObject->Kind) {
    case TObjectKind::Procedure:
      return "Procedure " + name + ": ";
    case TObjectKind::Trigger:
      return "Trigger " + name + ": ";
    case TObjectKind::View:
      return "View " + name + ": ";
    case TObjectKind::Index:
      return "Index " + name + ": ";
    case TObjectKind::Field:
      if (!FCurrentTable.empty()) return "Field " + FCurrentTable + "/" + name + ": ";
      break;
    default:
      // A check constraint is recognised by its class and type; any other object gets its bare
      // name.
      if (const auto* constraint = dynamic_cast<const TCtrData*>(FCurrentObject);
          constraint != nullptr && constraint->ConstraintType() == TConstraintType::Check) {
        return "Check-constraint " + name + ": ";
      }
  }
  return name + ": ";
}

// Does nothing for EXECUTE BLOCK, which has no object to attach a dependency to.
void TIbExParser::Use(std::string_view name, std::initializer_list<TObjectKind> kinds) {
  if (FCurrentObject != nullptr) LinkDepend(FCurrentObject, name, kinds);
}

void TIbExParser::ParseBlockHeader() {
  if (FTokenKind == tkLeftParen) ParseParameterList();
  if (FTokenKind == kwReturns) {
    NextToken();
    // Expect checks without moving on, because ParseParameterList passes the parenthesis itself.
    Expect(tkLeftParen);
    if (FTokenKind == tkLeftParen) ParseParameterList();
  }
  ExpectNext(kwAs);
}

void TIbExParser::ParseParameterList() {
  NextToken();  // past "("
  for (;;) {
    FLocalNames.push_back(TakeName());
    TFldData scratch(Objs());
    ReadDataType(scratch, TFieldContext::Parameter);
    if (FTokenKind == kwNot) {
      NextToken();
      ExpectNext(kwNull);
    }
    if (FTokenKind == tkEqual) {  // = ? : a value the statement is given
      NextToken();
      // One token is taken as the value; the test keeps a missing value from swallowing the comma
      // or parenthesis that the loop needs.
      if (FTokenKind != tkComma && FTokenKind != tkRightParen) NextToken();
    }
    if (FTokenKind != tkComma) break;
    NextToken();
  }
  ExpectNext(tkRightParen);
}

bool TIbExParser::InTrigger() const { return FCurrentObject != nullptr && FCurrentObject->Kind == TObjectKind::Trigger; }

void TIbExParser::ReadBody(TDbObj* obj, int from) {
  // `obj` is null for EXECUTE BLOCK, read from the word BLOCK on. The body of
  // a kind this grammar does not know is copied as written.
  if (obj != nullptr && obj->Kind != TObjectKind::Procedure && obj->Kind != TObjectKind::Trigger &&
      obj->Kind != TObjectKind::View) {
    TIbParser::ReadBody(obj, from);
    return;
  }
  // -1 means that the source text starts at the current position.
  if (from == -1) from = CurCharPosition();
  TParserPosition start;
  SavePosition(start);
  FBlockStatements.clear();
  if (ReadBodyByStructure(obj)) {
    if (obj != nullptr) obj->Source = SourceText(from);
    ApplyBlockStatements();
    // "END;" before a terminator of SET TERM: the semicolon belongs to no statement.
    if (FTokenKind == tkSemicolon) NextToken();
    return;
  }
  // The raw copy must start at the same token as the failed attempt, which may have run far ahead,
  // even to the end of the script.
  RestorePosition(start);
  TIbParser::ReadBody(obj, from);
}

void TIbExParser::ApplyBlockStatements() {
  // The member is emptied even when there is no model, so no text can be applied twice.
  const std::vector<std::string> statements = std::exchange(FBlockStatements, {});
  if (Objs() == nullptr) return;
  for (const std::string& text : statements) {
    TIbExParser nested(Objs());
    nested.ServerOptions.Assign(ServerOptions);
    nested.StartDialect = ServerOptions.SQLDialect;
    nested.ConnectionOptions.Assign(ConnectionOptions);
    // The closing semicolon goes on its own line, so a text that ends in a "--" comment cannot
    // swallow it. The nested parser writes into the same model.
    nested.ParseText(text + "\r\n;", Objs());
  }
}

bool TIbExParser::ReadBodyByStructure(TDbObj* obj) {
  // Semicolons inside the body end its statements, not the CREATE.
  const std::string terminator = Terminator();
  const bool semicolon = terminator == ";";
  // With no terminator set, ";" is scanned as an ordinary semicolon. The setting must be put back
  // on every outcome, since the raw copy and the next statement depend on it.
  if (semicolon) SetTerminator("");
  // A server newer than this grammar may take statements it does not know:
  // such a body is copied up to the terminator as before instead of refused.
  FTrying = ServerOptions.SQLServerVersion > st_InterBase_75;
  FTriedErrors = 0;
  FDepth = 0;
  FTooDeep = false;
  NextToken();  // past AS, or BLOCK
  ParseBodyOf(obj);
  // When errors were reported directly, the result stands whatever they were: there is no second
  // reading.
  const bool understood = !FTrying || FTriedErrors == 0;
  FTrying = false;
  SetTerminator(terminator);
  // The token after the body was scanned while the terminator was off, so its kind is corrected by
  // hand. This also keeps ReadBody from passing it as a stray semicolon.
  if (understood && semicolon && FTokenKind == tkSemicolon) FTokenKind = tkTerminator;
  return understood;
}

std::string TIbExParser::ReadExpressionOf(TDbObj* user, const std::string& table) {
  if (user == nullptr) return TIbParser::ReadExpressionOf(user, table);
  TParserPosition start;
  SavePosition(start);
  FTrying = ServerOptions.SQLServerVersion > st_InterBase_75;
  FTriedErrors = 0;
  FDepth = 0;
  FTooDeep = false;
  FCurrentObject = user;
  FCurrentTable = table;
  auto scope = std::make_unique<TSelectContext>();
  scope->Tables.push_back(table);
  // An empty alias keeps Aliases in step with Tables; ResolveColumn uses one index for both.
  scope->Aliases.emplace_back();
  scope->Resolving = true;
  FContexts.push_back(std::move(scope));
  NextToken();  // past CHECK, COMPUTED or BY
  const int from = FTokenStart;
  ExpectNext(tkLeftParen);
  ParseExpression();
  Expect(tkRightParen);
  // The closing parenthesis is still current here, so the end is taken from it. If it is missing,
  // the text stops where the unexpected token starts.
  const int to = FTokenKind == tkRightParen ? CurCharPosition() : FTokenStart;
  std::string text(TrimText(SourceBetween(from, to)));
  CloseScope();
  // Cleared before either way out, so later messages do not carry this object's name.
  FCurrentObject = nullptr;
  FCurrentTable.clear();
  const bool understood = !FTrying || FTriedErrors == 0;
  FTrying = false;
  if (!understood) {
    RestorePosition(start);
    return TIbParser::ReadExpressionOf(user, table);
  }
  if (FTokenKind == tkRightParen) NextToken();
  return text;
}

std::string TIbExParser::ReadDefault(TFldData& field, const std::string& owner) {
  // A parenthesised default is an expression like a CHECK's; a plain value,
  // which is all a default usually is, keeps the simpler reading.
  if (PeekNonBlank() != '(') return TIbParser::ReadDefault(field, owner);
  return ReadExpressionOf(&field, owner);
}

void TIbExParser::ParseBodyOf(TDbObj* obj) {
  // Names left from an earlier body must not count as locals of this one.
  FLocalNames.clear();
  FCurrentObject = obj;
  if (obj == nullptr) {
    ParseBlockHeader();
    ParseDeclarations();
    ParseBlock();
    FLocalNames.clear();
    return;
  }
  switch (obj->Kind) {
    case TObjectKind::Trigger:
      // A trigger's body may still have AS current at this point, so it is passed here if present.
      if (FTokenKind == kwAs) NextToken();
      ParseDeclarations();
      ParseBlock();
      break;
    case TObjectKind::Procedure:
      ParseDeclarations();
      ParseBlock();
      break;
    default:  // a view
      if (FTokenKind == kwWith) {
        ParseWith();
      } else {
        ExpectNext(kwSelect);
        ParseSelect();
      }
  }
  FCurrentObject = nullptr;
  FLocalNames.clear();
}

// Covers the scanner's place and its current token, and must list the same fields as
// RestorePosition. The terminator and the error counters are not included; the callers handle
// those.
void TIbExParser::SavePosition(TParserPosition& at) const {
  at.Cur = FCur;
  at.CurChar = FCurChar;
  at.Line = FLine;
  at.LastLineFeed = FLastLineFeed;
  at.TokenKind = FTokenKind;
  at.TokenStart = FTokenStart;
  at.TokenText = FTokenText;
  at.IntValue = FIntValue;
  at.StrValue = FStrValue;
  at.QuoteChar = FQuoteChar;
}

void TIbExParser::RestorePosition(const TParserPosition& at) {
  FCur = at.Cur;
  FCurChar = at.CurChar;
  FLine = at.Line;
  FLastLineFeed = at.LastLineFeed;
  FTokenKind = at.TokenKind;
  FTokenStart = at.TokenStart;
  FTokenText = at.TokenText;
  FIntValue = at.IntValue;
  FStrValue = at.StrValue;
  FQuoteChar = at.QuoteChar;
}

}  // namespace vantrel::sqlengine
