// Expressions, and the columns they name resolved against the open scopes.
#include <string_view>

#include "sqlengine/model/objs.h"
#include "sqlengine/parser/ib_ex_parser.h"
#include "sqlengine/parser/ib_keywords.h"

namespace vantrel::sqlengine {
namespace {

bool IsComparison(std::uint8_t kind) {
  return kind == tkEqual || kind == tkNotEqual || kind == tkLess || kind == tkGreater || kind == tkLessEqual ||
         kind == tkGreaterEqual || kind == tkEqualEqual;
}

// Functions whose arguments are separated by words as well as commas:
// SUBSTRING(s FROM 1 FOR 2), TRIM(LEADING 'x' FROM s), POSITION(a IN b)...
bool HasWordSeparators(std::string_view name) {
  // The match is exact and case-sensitive, so a name must arrive in upper case to be found here.
  for (const std::string_view function : {"SUBSTRING", "TRIM", "POSITION", "DATEADD", "DATEDIFF", "OVERLAY"}) {
    if (name == function) return true;
  }
  return false;
}

}  // namespace

// The readers from here down to ParseFactor form one chain, loosest operator first: OR, AND,
// predicate, additive, multiplicative, factor. No tree is built; reading moves the token on,
// reports errors and records dependencies. In a + b * 2 > 5 OR c = 1, the first ParseAnd stops at
// OR and the loop reads c = 1.
void TIbExParser::ParseExpression() {
  const TNesting nesting(*this);
  // A refused guard has already left the parser at the end of the text, so returning without
  // reading cannot make a caller's loop spin.
  if (!nesting) return;
  ParseAnd();
  while (FTokenKind == kwOr) {
    NextToken();
    ParseAnd();
  }
}

void TIbExParser::ParseAnd() {
  ParsePredicate();
  while (FTokenKind == kwAnd) {
    NextToken();
    ParsePredicate();
  }
}

void TIbExParser::ParsePredicate() {
  // NOT recurses straight into this method, so a long run of NOTs needs a guard here;
  // ParseExpression's would count it once.
  const TNesting nesting(*this);
  if (!nesting) return;
  switch (FTokenKind) {
    case kwNot:
      NextToken();
      // NOT takes the whole predicate after it but no AND or OR: in NOT a = 1 AND b = 2 the
      // recursion reads a = 1, and ParseAnd picks up the rest.
      ParsePredicate();
      return;
    case kwExists:
    case kwSingular:
      NextToken();
      if (FTokenKind == tkLeftParen) {
        ParseSubquery();
      } else {
        Expect(tkLeftParen);
      }
      return;
    default:
      break;
  }
  // These words are complete conditions, so no comparison tail is read. A dot after one makes it a
  // qualifier, which goes through ParseValue like other names.
  if ((IsIdent("INSERTING") || IsIdent("UPDATING") || IsIdent("DELETING")) && PeekNonBlank() != '.') {
    NextToken();
    return;
  }
  ParseValue();
  ParsePredicateTail();
}

// The tail is optional: a value with no operator after it is accepted, which lets ParseExpression
// also read plain values such as function arguments and array subscripts.
void TIbExParser::ParsePredicateTail() {
  if (IsComparison(FTokenKind)) {
    NextToken();
    if (FTokenKind == kwAny || FTokenKind == kwAll || FTokenKind == kwSome) {
      NextToken();
      if (FTokenKind == tkLeftParen) {
        ParseSubquery();
      } else {
        Expect(tkLeftParen);
      }
    } else {
      ParseValue();
    }
    return;
  }
  if (FTokenKind == kwIs) {
    NextToken();
    if (FTokenKind == kwNot) NextToken();
    if (FTokenKind == kwNull || IsIdent("TRUE") || IsIdent("FALSE") || IsIdent("UNKNOWN")) {
      NextToken();
    } else if (FTokenKind == kwDistinct) {
      NextToken();
      ExpectNext(kwFrom);
      ParseValue();
    } else {
      Error("Must be: NULL/DISTINCT FROM.");
    }
    return;
  }
  // IS was handled above, so a NOT found here must be followed by one of the operators below;
  // without it, a missing operator is no error.
  const bool negated = FTokenKind == kwNot;
  if (negated) NextToken();
  switch (FTokenKind) {
    case kwIn:
      NextToken();
      if (FTokenKind != tkLeftParen) {
        Expect(tkLeftParen);
      } else if (PeekWord() == "SELECT" || PeekWord() == "WITH") {
        ParseSubquery();
      } else {
        ParseFunctionArguments(false);
      }
      return;
    case kwLike:
      NextToken();
      ParseValue();
      if (FTokenKind == kwEscape) {
        NextToken();
        ParseValue();
      }
      return;
    case kwBetween:
      NextToken();
      // The bounds are read as values, not expressions, so that AND stays free to separate them.
      // In x BETWEEN 1 AND 5 AND y = 2, the first AND is passed here and the second goes back to
      // ParseAnd.
      ParseValue();
      ExpectNext(kwAnd);
      ParseValue();
      return;
    case kwStarting:
    case kwStarts:
      NextToken();
      if (FTokenKind == kwWith) NextToken();
      ParseValue();
      return;
    case kwContaining:
      NextToken();
      ParseValue();
      return;
    default:
      if (IsIdent("SIMILAR")) {
        NextToken();
        ExpectNext(kwTo);
        ParseValue();
        if (FTokenKind == kwEscape) {
          NextToken();
          ParseValue();
        }
        return;
      }
      if (negated) Error("Must be: IS/IN/EXISTS/SINGULAR/LIKE/BETWEEN/STARTING/CONTAINING.");
  }
}

void TIbExParser::ParseValue() {
  // One leading sign is passed here; a sign after an operator, as in a * -b, reaches ParseFactor
  // instead.
  if (FTokenKind == tkMinus || FTokenKind == tkPlus) NextToken();
  ParseTerm();
  while (FTokenKind == tkPlus || FTokenKind == tkMinus || FTokenKind == tkConcat) {
    NextToken();
    ParseTerm();
  }
}

void TIbExParser::ParseTerm() {
  ParseFactor();
  while (FTokenKind == tkStar || FTokenKind == tkSlash) {
    NextToken();
    ParseFactor();
  }
}

void TIbExParser::ParseFactor() {
  // Signs recurse into this method directly, so a run such as - - - 1 is counted here and nowhere
  // else.
  const TNesting nesting(*this);
  if (!nesting) return;
  switch (FTokenKind) {
    case tkInteger:
    case tkFloat:
    case tkString:
    case kwNull:
    case kwCurrentDate:
    case kwUser:
    case kwValue:
    case kwSqlcode:
    case kwGdscode:
    case kwRdbDbKey:
      NextToken();
      break;
    case kwCharsetIntroducer:
    case kwDate:
    case kwTime:
    case kwTimestamp:  // _WIN1251 'text', DATE '2001-01-01'
      NextToken();
      ExpectNext(tkString);
      break;
    case kwCurrentTime:
    case kwCurrentTimestamp:
      NextToken();
      if (FTokenKind == tkLeftParen) ParseFunctionArguments(false);  // the precision
      break;
    case tkMinus:
    case tkPlus:
      NextToken();
      ParseFactor();
      break;
    case tkLeftParen:
      ParseParenthesizedFactor();
      break;
    case tkColon:
      NextToken();
      TakeName();
      break;
    // ParseTerm consumes a star between two operands, so one found here stands for all columns, as
    // in COUNT(*).
    case tkStar:
      NextToken();
      ResolveColumn("", "*");
      break;
    case kwCast:
      ParseCast();
      break;
    case kwCase:
      ParseCase();
      break;
    case kwGenId:
      ParseGenId();
      break;
    case kwExtract:
      ParseExtract();
      break;
    case kwUpper:
    case kwAvg:
    case kwCount:
    case kwMax:
    case kwMin:
    case kwSum:
    case kwLeft:
    case kwRight:
      NextToken();
      ParseFunctionArguments(false);
      break;
    case kwPosition:
      NextToken();
      ParseFunctionArguments(true);
      break;
    case tkIdent:
      ParseNameFactor();
      break;
    default:
      // The offending token is not consumed; loops that call this must notice that nothing moved,
      // as ParseFunctionArguments does.
      Error("Invalid factor in expression (" + TokenName() + ")");
      return;
  }
  if (FTokenKind == kwCollate) {
    NextToken();
    TakeName();
  }
}

void TIbExParser::ParseParenthesizedFactor() {
  if (PeekWord() == "SELECT" || PeekWord() == "WITH") {
    ParseSubquery();
  } else {
    ParseFunctionArguments(false);  // a parenthesised expression, or a row of them
  }
}

void TIbExParser::ParseCast() {
  NextToken();
  ExpectNext(tkLeftParen);
  ParseExpression();
  ExpectNext(kwAs);
  // The type is read into a local field that is dropped on return; here it only has to be passed
  // to reach the closing parenthesis.
  TFldData scratch(Objs());
  ReadDataType(scratch, TFieldContext::Parameter);
  ExpectNext(tkRightParen);
}

void TIbExParser::ParseGenId() {
  NextToken();
  ExpectNext(tkLeftParen);
  // The generator is recorded before TakeName, which moves on and replaces the token text.
  if (FTokenKind == tkIdent) Use(FTokenText, {TObjectKind::Generator});
  TakeName();
  ExpectNext(tkComma);
  ParseExpression();
  ExpectNext(tkRightParen);
}

void TIbExParser::ParseNameFactor() {
  // Copied because the following NextToken replaces FTokenText, and what the name means depends on
  // the token after it: a call, a qualifier, or a column on its own.
  const std::string name = FTokenText;
  // Without VALUE after it, NEXT is treated as an ordinary name.
  if (name == "NEXT" && PeekWord() == "VALUE") {  // NEXT VALUE FOR generator
    NextToken();
    NextToken();
    ExpectNext(kwFor);
    if (FTokenKind == tkIdent) Use(FTokenText, {TObjectKind::Generator});
    TakeName();
    return;
  }
  NextToken();
  if (FTokenKind == tkLeftParen) {
    const bool words = HasWordSeparators(name);
    // Names outside the word-separated list are passed on as UDFs; those in the list leave no
    // dependency of their own.
    if (!words) Use(name, {TObjectKind::Udf});
    ParseFunctionArguments(words);
    // OVER without a parenthesis is left for the caller, where it may be an ordinary name.
    // Otherwise the two NextToken calls pass OVER and the parenthesis.
    if (IsIdent("OVER") && PeekNonBlank() == '(') {  // a window
      NextToken();
      NextToken();
      if (IsIdent("PARTITION")) {
        NextToken();
        ExpectNext(kwBy);
        ParseExpressionList();
      }
      if (FTokenKind == kwOrder) {
        NextToken();
        ExpectNext(kwBy);
        ParseExpressionList();
      }
      ExpectNext(tkRightParen);
    }
    return;
  }
  if (FTokenKind != tkDot) {
    ResolveColumn("", name);
    ParseArraySubscripts();
    return;
  }
  NextToken();
  if (FTokenKind == tkStar) {
    NextToken();
    ResolveColumn(name, "*");
    return;
  }
  const std::string column = TakeName();
  // NEW and OLD stand for the row of the trigger's table, so they are not looked up among the
  // scopes' aliases.
  if (name == "NEW" || name == "OLD") {
    UseContextColumn(column);
  } else {
    ResolveColumn(name, column);
  }
  ParseArraySubscripts();
}

void TIbExParser::ParseArraySubscripts() {
  if (FTokenKind != tkLeftBracket) return;
  NextToken();
  ParseExpression();
  while (FTokenKind == tkComma) {
    NextToken();
    ParseExpression();
  }
  ExpectNext(tkRightBracket);
}

// Also reads parenthesised expressions, IN lists and the precision of CURRENT_TIME. With `words`
// set, arguments are read by ParseValue so that a separator is not taken for an operator: in
// POSITION('a' IN s), the value stops at IN, the loop passes it, then reads s. A full expression
// would read 'a' IN as a predicate and demand a list.
void TIbExParser::ParseFunctionArguments(bool words) {
  ExpectNext(tkLeftParen);
  if (FTokenKind == kwDistinct || FTokenKind == kwAll) NextToken();
  while (FTokenKind != tkRightParen && FTokenKind != tkEOF && FTokenKind != tkTerminator) {
    const int before = FTokenStart;
    if (FTokenKind == tkComma) {
      NextToken();
    } else if (words && (FTokenKind == kwFrom || FTokenKind == kwFor || FTokenKind == kwIn || FTokenKind == kwTo ||
                         IsIdent("LEADING") || IsIdent("TRAILING") || IsIdent("BOTH") || IsIdent("PLACING"))) {
      NextToken();
    } else if (words) {
      ParseValue();
    } else {
      ParseExpression();
      // Without word separators only a comma may continue the list, so anything else must be the
      // closing parenthesis checked below.
      if (FTokenKind != tkComma) break;
    }
    if (FTokenStart == before) break;  // nothing read: the error is reported
  }
  ExpectNext(tkRightParen);
}

void TIbExParser::ParseCase() {
  NextToken();
  // CASE x WHEN 1 has an operand, CASE WHEN x = 1 has none; the loop reads both, since a WHEN part
  // may be a value or a condition. END is consumed at the bottom, so it cannot be mistaken for the
  // end of an enclosing block.
  if (FTokenKind != kwWhen) ParseExpression();
  while (FTokenKind == kwWhen) {
    NextToken();
    ParseExpression();
    ExpectNext(kwThen);
    ParseExpression();
  }
  if (FTokenKind == kwElse) {
    NextToken();
    ParseExpression();
  }
  ExpectNext(kwEnd);
}

void TIbExParser::ParseExtract() {
  NextToken();
  ExpectNext(tkLeftParen);
  bool known = FTokenKind == kwYear || FTokenKind == kwYearday;
  for (const std::string_view part : {"MONTH", "DAY", "HOUR", "MINUTE", "SECOND", "WEEKDAY", "WEEK", "MILLISECOND"}) {
    known = known || IsIdent(part);
  }
  // An unknown part is reported and then passed like a known one, so FROM and the value are still
  // read and their columns recorded.
  if (!known) Error("Invalid <part> in EXTRACT(part FROM value) function.");
  NextToken();
  ExpectNext(kwFrom);
  ParseExpression();
  ExpectNext(tkRightParen);
}

void TIbExParser::UseContextColumn(const std::string& column) {
  // This check also makes the cast below valid: only an object of the trigger kind gets past it.
  if (!InTrigger()) {
    Error("NEW./OLD. context variable is not into trigger body.");
    return;
  }
  AddDependency(FCurrentObject, FindSource(static_cast<const TTrgData*>(FCurrentObject)->TableName()), column);
}

TDbObj* TIbExParser::FindSource(std::string_view name) const {
  if (Objs() == nullptr) return nullptr;
  // The order decides when a name exists in more than one kind: table, then view, then procedure.
  if (TDbObj* table = Objs()->FindTable(name)) return table;
  if (TDbObj* view = Objs()->FindView(name)) return view;
  return Objs()->FindProcedure(name);
}

// Needs a non-null source and a loaded model; neither is checked here, so callers test them first.
bool TIbExParser::HasColumn(const TDbObj* source, std::string_view column) const {
  switch (source->Kind) {
    case TObjectKind::Table: return Objs()->FindTableField(source->Name(), column) != nullptr;
    case TObjectKind::View: return Objs()->FindViewField(source->Name(), column) != nullptr;
    default:  // a procedure: a selectable one's outputs, or its inputs
      return Objs()->FindProcedureParam(source->Name(), column) != nullptr;
  }
}

// Records which column of which source the current object uses. A name that matches nothing is
// dropped silently, because bare variable names of procedural code arrive here too.
void TIbExParser::ResolveColumn(const std::string& qualifier, const std::string& name) {
  // EXECUTE BLOCK has no current object, so its columns are not recorded.
  if (Objs() == nullptr || FCurrentObject == nullptr || FContexts.empty() || name.empty()) return;
  const TSelectContext& inner = *FContexts.back();
  if (!inner.Resolving || inner.Tables.empty()) return;
  // An empty column stands for the source as a whole.
  const std::string_view column = name == "*" ? std::string_view() : std::string_view(name);
  if (!qualifier.empty()) {
    // The qualifier is an alias, else a table's own name, of the nearest scope that has it.
    for (auto scope = FContexts.rbegin(); scope != FContexts.rend(); ++scope) {
      const TSelectContext& context = **scope;
      for (const bool by_alias : {true, false}) {
        const std::vector<std::string>& names = by_alias ? context.Aliases : context.Tables;
        // Tables and Aliases are parallel, so index i in one belongs to index i in the other. For
        // ORDERS O, the qualifier O matches Aliases[0] and the dependency goes to Tables[0],
        // ORDERS.
        for (std::size_t i = 0; i < names.size(); ++i) {
          if (names[i] != qualifier) continue;
          AddDependency(FCurrentObject, FindSource(context.Tables[i]), column);
          return;
        }
      }
    }
    return;
  }
  if (column.empty()) {
    // A bare star covers the innermost query only, not the queries around it.
    for (const std::string& table : inner.Tables) AddDependency(FCurrentObject, FindSource(table));
    return;
  }
  for (auto scope = FContexts.rbegin(); scope != FContexts.rend(); ++scope) {
    // Inner scopes go first, so a correlated subquery falls back to the outer tables only for
    // columns its own lack. Within a scope, the first table that has the column wins.
    for (const std::string& table : (*scope)->Tables) {
      TDbObj* source = FindSource(table);
      if (source == nullptr || !HasColumn(source, column)) continue;
      AddDependency(FCurrentObject, source, column);
      return;
    }
  }
}

}  // namespace vantrel::sqlengine
