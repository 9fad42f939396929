// Column definitions: a name, a data type and the options after it, for table
// columns, domains, procedure parameters and external-function arguments.
#include <algorithm>
#include <array>
#include <string_view>

#include "sqlengine/model/objs.h"
#include "sqlengine/parser/char_classes.h"
#include "sqlengine/parser/ib_keywords.h"
#include "sqlengine/parser/ib_parser.h"
#include "support/text/text_codec.h"

namespace vantrel::sqlengine {
namespace {

// Pairs a type name as written with the keyword kind that ReadDataType switches on. Several names
// may share a kind, as NUM and NUMERIC both give kwNumeric.
struct TypeName {
  std::string_view name;
  std::uint8_t kind;  // the keyword kind it stands for
};

// The type names a Yaffil script may write as plain names.
constexpr std::array<TypeName, 18> kYaffilTypeNames = {{
    {"BIGINT", kwBigint},   {"REAL", kwReal},           {"FLOAT", kwFloat}, {"NUMERIC", kwNumeric},
    {"NUM", kwNumeric},     {"DECIMAL", kwDecimal},     {"DEC", kwDec},     {"BLOB", kwBlob},
    {"CHAR", kwChar},       {"CHARACTER", kwCharacter}, {"INT", kwInt},     {"INTEGER", kwInteger},
    {"SMALLINT", kwSmallint}, {"CSTRING", kwCstring},   {"TIME", kwTime},   {"TIMESTAMP", kwTimestamp},
    {"DATE", kwDate},       {"NCHAR", kwNchar},
}};

// tkIdent doubles as the "not found" answer, so the callers can treat the result as an ordinary
// token kind: a name outside the table stays a plain name and is read as a domain.
std::uint8_t YaffilTypeKind(std::string_view name) {
  for (const TypeName& type : kYaffilTypeNames) {
    if (type.name == name) return type.kind;
  }
  return tkIdent;
}

// COMPUTED is not listed although ReadDataType accepts it, because it stands where a type would be
// and names none.
bool IsTypeKeyword(std::uint8_t kind) {
  switch (kind) {
    case kwInt: case kwBigint: case kwFloat: case kwDouble: case kwReal: case kwVarchar: case kwChar:
    case kwNchar: case kwNational: case kwDate: case kwTime: case kwTimestamp: case kwBlob: case kwNumeric:
    case kwDec: case kwSmallint: case kwCstring: case kwBoolean: case kwType:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Only looks at the current token and takes nothing, so ReadDataType can start from the same
// place. A plain name that is no Yaffil type answers false, even though ReadDataType would read it
// as a domain.
bool TIbParser::StartsDataType() const {
  if (IsTypeKeyword(FTokenKind)) return true;
  return FTokenKind == tkIdent && ServerOptions.SQLServerVersion == st_Yaffil_1x && YaffilTypeKind(FTokenText) != tkIdent;
}

// The three steps follow the order of the source, each starting on the token the one before left
// current. The field is not filed in the model here: the caller owns it. `owner` is only passed on
// to the readers of constraints, defaults and expressions.
std::unique_ptr<TFldData> TIbParser::ReadFieldDefinition(TFieldContext context, const std::string& owner) {
  auto field = std::make_unique<TFldData>(Objs());
  field->SetName(TakeName());
  ReadDataType(*field, context, owner);
  ReadFieldOptions(*field, context, owner);
  return field;
}

// Expects the token after the type's name to be current. CHAR alone gives length 1 and takes
// nothing; VARCHAR(20) gives 20 and leaves the token after the closing parenthesis current.
void TIbParser::ReadLength(TFldData& field) {
  field.Length = 1;
  if (FTokenKind != tkLeftParen) return;
  NextExpect(tkInteger);
  field.Length = static_cast<int>(FIntValue);
  NextToken();
  ExpectNext(tkRightParen);
}

// Reads either the short form, BLOB (100, 1) for segment size 100 and sub-type 1, or the worded
// options in either order. When no segment size is written, 80 stays. A sub-type that is not
// written leaves SubType as it was.
void TIbParser::ReadBlobOptions(TFldData& field) {
  field.SegmentSize = 80;
  if (FTokenKind == tkLeftParen) {  // BLOB (segment size [, sub-type])
    NextExpect(tkInteger);
    field.SegmentSize = static_cast<int>(FIntValue);
    NextToken();
    if (FTokenKind == tkComma) {
      NextExpect(tkInteger);
      field.SubType = static_cast<int>(FIntValue);
      NextToken();
    }
    ExpectNext(tkRightParen);
    return;
  }
  for (;;) {
    if (FTokenKind == kwSubType) {
      NextToken();
      // The sign is a token of its own, so SUB_TYPE -5 arrives as a minus and the integer 5 and is
      // put together here as -5.
      const bool negative = FTokenKind == tkMinus;
      if (negative || FTokenKind == tkPlus) NextToken();
      if (FTokenKind == tkInteger) {
        field.SubType = static_cast<int>(negative ? -FIntValue : FIntValue);
      } else if (IsIdent("BINARY")) {
        field.SubType = 0;
      } else if (IsIdent("TEXT")) {
        field.SubType = 1;
      } else if (IsIdent("BLR")) {
        field.SubType = 2;
      } else {
        Error("Unknown blob-subtype.");
      }
      // Runs after an unknown sub-type as well: Error does not throw, and stepping over the word
      // lets the loop go on with the next option.
      NextToken();
    } else if (FTokenKind == kwSegment) {
      NextToken();
      ExpectNext(kwSize);
      Expect(tkInteger);
      field.SegmentSize = static_cast<int>(FIntValue);
      NextToken();
    } else {
      return;
    }
  }
}

// Adds one pair of lower and upper bound per dimension. A single number is the upper bound with 1
// below it, so [-2:2, 5] gives {-2, 2} and {1, 5}.
void TIbParser::ReadArrayBounds(TFldData& field) {
  if (FTokenKind != tkLeftBracket) return;
  NextToken();
  const auto bound = [this] {
    const bool negative = FTokenKind == tkMinus;
    if (negative) NextToken();
    Expect(tkInteger);
    const int value = static_cast<int>(negative ? -FIntValue : FIntValue);
    NextToken();
    return value;
  };
  for (;;) {
    const int first = bound();
    if (FTokenKind == tkColon) {
      NextToken();
      field.ArrayBounds.push_back({first, bound()});
    } else {
      field.ArrayBounds.push_back({1, first});
    }
    if (FTokenKind != tkComma) break;
    NextToken();
  }
  ExpectNext(tkRightBracket);
}

// Reads the type, then what may follow it in this fixed order: array bounds, character set,
// COMPUTED expression. Every branch of the switch that takes a type must leave the token after it
// current, because those later steps test the current token.
void TIbParser::ReadDataType(TFldData& field, TFieldContext context, const std::string& owner) {
  std::uint8_t kind = FTokenKind;
  if (kind == tkIdent && ServerOptions.SQLServerVersion == st_Yaffil_1x) kind = YaffilTypeKind(FTokenText);
  if (kind == tkIdent && IsIdent("TYPE")) kind = kwType;  // TYPE OF where TYPE is no keyword
  switch (kind) {
    case kwInt: field.DataType = TDataType::Integer; NextToken(); break;
    case kwBigint: field.DataType = TDataType::Bigint; NextToken(); break;
    case kwFloat: field.DataType = TDataType::Float; NextToken(); break;
    case kwReal: field.DataType = TDataType::Real; NextToken(); break;
    case kwDate: field.DataType = TDataType::Date; NextToken(); break;
    case kwTime: field.DataType = TDataType::Time; NextToken(); break;
    case kwTimestamp: field.DataType = TDataType::Timestamp; NextToken(); break;
    case kwSmallint: field.DataType = TDataType::Smallint; NextToken(); break;
    case kwBoolean: field.DataType = TDataType::Boolean; NextToken(); break;
    case kwDouble:
      field.DataType = TDataType::DoublePrecision;
      NextToken();
      ExpectNext(kwPrecision);
      break;
    case kwVarchar:
      field.DataType = TDataType::Varchar;
      NextToken();
      ReadLength(field);
      break;
    case kwChar:
      NextToken();
      // VARYING turns the type into VARCHAR, so CHAR VARYING (20) is stored just as VARCHAR(20)
      // is. It has to be passed before ReadLength, which looks for the parenthesis at the current
      // token.
      field.DataType = FTokenKind == kwVarying ? TDataType::Varchar : TDataType::Char;
      if (FTokenKind == kwVarying) NextToken();
      ReadLength(field);
      break;
    case kwCstring:
      field.DataType = TDataType::CString;
      NextToken();
      ReadLength(field);
      break;
    case kwNchar:
      ReadNationalType(field);
      break;
    case kwNational:
      NextToken();
      // Expect and not ExpectNext: CHAR must stay current, since ReadNationalType begins by
      // stepping over one word, be it NCHAR or this CHAR.
      Expect(kwChar);
      ReadNationalType(field);
      break;
    case kwBlob:
      field.DataType = TDataType::Blob;
      NextToken();
      ReadBlobOptions(field);
      break;
    case kwNumeric:
      field.DataType = TDataType::Numeric;
      // No NextToken before this call, unlike the other types: ReadPrecision reads what comes
      // after the current token, so the type's name must still be current.
      ReadPrecision(field);
      break;
    case kwDec:
      field.DataType = TDataType::Decimal;
      ReadPrecision(field);
      break;
    case kwType:
      ReadTypeOf(field);
      break;
    case kwComputed:
      break;  // the type comes from the expression
    case tkIdent:
      // GENERATED ALWAYS AS (expression) without a type: it comes from the expression.
      if (context == TFieldContext::Column && Firebird3() && IsIdent("GENERATED") && PeekWord() == "ALWAYS") break;
      ReadDomainType(field);
      break;
    case tkString:
      ReadDomainType(field);
      break;
    default:
      // Called for its error message. Returning here leaves out the dependency, array, character
      // set and COMPUTED steps.
      Expect(tkIdent);
      return;
  }
  // Stands after the switch to serve both ReadDomainType and ReadTypeOf. A filled TypeOfTable
  // means TYPE OF COLUMN, which depends on the table as a whole; otherwise the dependency is on
  // the domain. Without a model there is nothing to look up.
  if (field.DataType == TDataType::Domain && Objs() != nullptr) {
    AddDependency(&field, field.TypeOfTable.empty() ? static_cast<TDbObj*>(Objs()->FindDomain(field.DomainName))
                                                    : static_cast<TDbObj*>(Objs()->FindTable(field.TypeOfTable)));
  }
  ReadArrayBounds(field);
  ReadCharacterSet(field);
  // Reached both with a written type before COMPUTED and without one, as the kwComputed case
  // leaves that token current.
  if (FTokenKind == kwComputed && context == TFieldContext::Column) {
    field.Source = ReadComputedExpression(&field, owner);
  }
}

// The clause opens with a keyword that can also begin a type, so this must run only after the type
// and its length are read. A set equal to the script's own leaves CharSet unchanged.
void TIbParser::ReadCharacterSet(TFldData& field) {
  if (FTokenKind != kwChar) return;
  NextToken();
  ExpectNext(kwSet);
  const std::string charset = FTokenText;
  // The script's own set goes without saying.
  if (AnsiUpperCase(charset) != ServerOptions.DBCharSet()) field.CharSet = charset;
  NextToken();
}

// Enters with NCHAR, or the CHAR after NATIONAL, as the current token. The character set is fixed
// first, so a CHARACTER SET clause read later by ReadCharacterSet can still replace it.
void TIbParser::ReadNationalType(TFldData& field) {
  NextToken();
  field.DataType = FTokenKind == kwVarying ? TDataType::Varchar : TDataType::Char;
  if (FTokenKind == kwVarying) NextToken();
  field.CharSet = "ISO8859_1";
  ReadLength(field);
}

// TYPE OF D stores D in DomainName and leaves TypeOfTable empty. TYPE OF COLUMN T.C stores T in
// TypeOfTable and the column C in DomainName, so DomainName must be read together with
// TypeOfTable.
void TIbParser::ReadTypeOf(TFldData& field) {
  NextToken();
  ExpectNext(kwOf);
  field.TypeOf = true;
  field.DataType = TDataType::Domain;
  if (FTokenKind == kwColumn || IsIdent("COLUMN")) {
    NextToken();
    field.TypeOfTable = TakeName();
    ExpectNext(tkDot);
  }
  field.DomainName = TakeName();
}

void TIbParser::ReadDomainType(TFldData& field) {
  field.DataType = TDataType::Domain;
  field.DomainName = FTokenKind == tkIdent ? FTokenText : FStrValue;
  NextToken();
  // LONG FLOAT is DOUBLE PRECISION, as the server reads it.
  if (FTokenKind == kwFloat && AnsiUpperCase(field.DomainName) == "LONG") {
    field.DataType = TDataType::DoublePrecision;
    // With the type changed and the name cleared, ReadDataType records no dependency on a domain
    // called LONG.
    field.DomainName.clear();
    NextToken();
  }
}

std::string TIbParser::ReadComputedExpression(TDbObj* user, const std::string& table) {
  // The expression is read as raw text from the character after the keyword,
  // so BY is looked for in the source before it is taken as a token.
  std::ptrdiff_t index = FCur;
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(FSource.size());
  while (index < size && IsBlankChar(FSource[index])) ++index;
  // The length tests keep the reads inside the source. The character after BY must not continue a
  // name, so "BY (A+B)" and "BY(A+B)" match while a word such as BYTES does not.
  const bool by = index + 2 <= size && AnsiUpperCase(FSource.substr(static_cast<std::size_t>(index), 2)) == "BY" &&
                  (index + 2 == size || !IsIdentChar(FSource[index + 2]));
  // Makes BY the current token, so that the parenthesized text is read from the character after
  // it.
  if (by) NextToken();
  return ReadExpressionOf(user, table);
}

// The token before the opening parenthesis must be current on entry: COMPUTED, BY or AS. The final
// NextToken gives the option loop a fresh token to test.
std::string TIbParser::ReadExpressionOf(TDbObj* /*user*/, const std::string& /*table*/) {
  std::string expression = ReadParenthesized();
  NextToken();
  return expression;
}

// Takes options in whatever order they come and stops at the first token it does not handle in
// this context, leaving it current for the caller. Each case that stays in the loop must move past
// its token, or the loop would meet the same one again.
void TIbParser::ReadFieldOptions(TFldData& field, TFieldContext context, const std::string& owner) {
  for (;;) {
    switch (FTokenKind) {
      case kwDefault:
      case tkEqual:
        ReadDefaultOption(field, owner);
        break;
      case kwNot:
        NextToken();
        ExpectNext(kwNull);
        field.Nullable = false;
        break;
      case kwNull:
        // A bare NULL is only stepped over; Nullable keeps its value.
        NextToken();
        break;
      case kwCollate:
        NextToken();
        field.Collation = TakeName();
        break;
      case kwBy:
        ReadPassingMode(field);
        break;
      case kwCheck:
        if (context == TFieldContext::Domain) {
          field.CheckWord = FTokenText;
          // Taken before ReadParenthesized moves the cursor past these blanks, so the spacing
          // after CHECK is kept as written.
          field.CheckText = BlanksAhead();
          field.CheckText += ReadParenthesized();
          NextToken();
        } else if (context == TFieldContext::Column) {
          ReadConstraint("", owner, &field);
        } else {
          return;
        }
        break;
      case kwConstraint:
        if (context == TFieldContext::Parameter || context == TFieldContext::Argument) return;
        ReadNamedFieldConstraint(field, context, owner);
        break;
      case kwForeign:
      case kwPrimary:
      case kwUnique:
      case kwReferences:
        if (context != TFieldContext::Column) return;
        ReadConstraint("", owner, &field);
        break;
      case tkIdent:
        if (!Firebird3() || context != TFieldContext::Column || !IsIdent("GENERATED")) return;
        ReadGeneratedColumn(field, owner);
        break;
      default:
        return;
    }
  }
}

void TIbParser::ReadDefaultOption(TFldData& field, const std::string& owner) {
  // DefaultWord is set only for the word form, not for "=". The token is not passed here:
  // ReadDefault starts with DEFAULT or "=" still current.
  if (FTokenKind == kwDefault) field.DefaultWord = FTokenText;
  // The column's own, even where its domain has the same: the server keeps
  // it with the column, and it stays when the domain's default changes.
  field.DefaultText = ReadDefault(field, owner);
}

void TIbParser::ReadPassingMode(TFldData& field) {
  NextToken();
  if (IsWord(kwDescriptor, "DESCRIPTOR")) {
    field.ByDescriptor = true;
  } else if (FTokenKind == kwValue) {
    field.ByValue = true;
  } else {
    Error("Must be: BY DESCRIPTOR / BY VALUE");
  }
  // Passes the word after BY even when it was reported as wrong, so the option loop goes on behind
  // it.
  NextToken();
}

void TIbParser::ReadNamedFieldConstraint(TFldData& field, TFieldContext context, const std::string& owner) {
  NextToken();
  if (context == TFieldContext::Domain) {
    // The name is read and dropped. CHECK stays current, and the next round of ReadFieldOptions
    // reads it as the domain's check.
    TakeName();
    Expect(kwCheck);
    return;
  }
  const std::string name = TakeName();
  if (FTokenKind == kwNot) {  // a NOT NULL with a name of its own
    NextToken();
    ExpectNext(kwNull);
    field.Nullable = false;
  } else if (ReadConstraint(name, owner, &field) == TStatementObjType::None) {
    Error("Missing: PRIMARY... or UNIQUE...");
  }
}

void TIbParser::ReadGeneratedColumn(TFldData& field, const std::string& owner) {
  NextToken();
  if (IsIdent("ALWAYS")) {  // GENERATED ALWAYS AS (expression): COMPUTED BY in the standard's words
    NextToken();
    // AS is checked but not passed, because ReadExpressionOf reads from the character after the
    // current token.
    Expect(kwAs);
    field.Source = ReadExpressionOf(&field, owner);
    return;
  }
  ExpectNext(kwBy);
  ExpectNext(kwDefault);
  ExpectNext(kwAs);
  if (!IsIdent("IDENTITY")) Error("Missing: IDENTITY");
  field.Identity = "GENERATED BY DEFAULT AS IDENTITY";
  // Looks ahead in the source without taking a token: options follow only if the first character
  // that is not blank is also the first "(". "IDENTITY (START WITH 5)" matches; in "IDENTITY, B
  // NUMERIC(9)" the comma comes first, so the later parenthesis is left alone.
  if (FSource.find_first_not_of(" \t\r\n", static_cast<std::size_t>(FCur)) ==
      FSource.find('(', static_cast<std::size_t>(FCur))) {
    field.Identity += " " + ReadParenthesized();  // the sequence's options
  }
  NextToken();
  // The server makes an identity column NOT NULL.
  field.Nullable = false;
}

}  // namespace vantrel::sqlengine
