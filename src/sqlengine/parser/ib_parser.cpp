/*
 * Drives the parse of a Firebird script: server version and dialect settle a token's kind, and
 * statements are then read one after another up to the terminator. ParseSource resets what a
 * previous script may have left, ParseStatements loops over the statements, and the helpers here
 * take names, add statements, file objects and copy raw text. A statement is added while the
 * terminator is the current token, since its text runs up to there, and the terminator is passed
 * afterwards. Objects go to the model, or without one into FStatementObjects.
 */
#include "sqlengine/parser/ib_parser.h"

#include <algorithm>
#include <utility>

#include "sqlengine/model/objs.h"
#include "sqlengine/options/server_type.h"
#include "sqlengine/parser/char_classes.h"
#include "sqlengine/parser/ib_keywords.h"
#include "sqlengine/parser/sql_scanner.h"
#include "sqlengine/script/statement.h"

namespace vantrel::sqlengine {
namespace {

// The display name of kwCharsetIntroducer in messages.
constexpr std::string_view kIntroducerName = "_<charset>";

bool SameWord(std::string_view a, std::string_view b) {
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace

TIbParser::TIbParser(TObjs* objs) : TCustomSQLParser(objs) {
  FScanRules.introducers = true;
  FScanRules.hex_literals = true;
  SetServerType(TServerType::InterBase);
  ServerOptions.SQLDialect = 1;
}

std::optional<std::uint8_t> TIbParser::KnownWordKind(std::string_view word) {
  if (const std::optional<std::uint8_t> kind = KeywordKind(word)) return kind;
  if (SameWord(word, kIntroducerName)) return kwCharsetIntroducer;
  return FixedKindOfName(word);
}

std::string TIbParser::GetTokenName(std::uint8_t kind) const {
  if (kind == kwCharsetIntroducer) return std::string(kIntroducerName);
  if (!kKeywordNames[kind].empty()) return std::string(kKeywordNames[kind]);
  return TCustomSQLParser::GetTokenName(kind);
}

std::uint8_t TIbParser::CheckReserved() {
  // A word that begins with "_" introduces a character set: _WIN1251 'text'.
  if (FTokenText.front() == '_') return kwCharsetIntroducer;
  // A keyword the server version does not reserve is a plain name.
  const std::optional<std::uint8_t> kind = KeywordKind(FTokenText);
  if (!kind) return tkIdent;
  // With a mask of 6 (binary 110), version 1 gives (6 >> 1) & 1 = 1 and the keyword's kind, while
  // version 0 gives 0 and tkIdent.
  return (kKeywordReservedIn[*kind] >> ServerOptions.SQLServerVersion) & 1 ? *kind : std::uint8_t{tkIdent};
}

void TIbParser::ReadToken(std::uint8_t kind, std::size_t length) {
  TCustomSQLParser::ReadToken(kind, length);
  // In dialect 3 double quotes make a name, with its case kept.
  if (FTokenKind == tkString && FQuoteChar == '"' && ServerOptions.SQLDialect == 3 && !FStrValue.empty()) {
    // Setting the kind here, after the base has read the token, makes a quoted reserved word a
    // name too; an empty pair of quotes stays a string.
    FTokenKind = tkIdent;
    FTokenText = FStrValue;
  }
}

bool TIbParser::StartsAlternativeString(std::size_t index) const {
  return Firebird3() && sqlengine::StartsAlternativeString(FSource, index);
}

// State from a previous script is reset before the base class scans: a dialect that script set
// does not carry over, and the string rule follows the current server version.
void TIbParser::ParseSource(std::string source, int line_count, TObjs* objs) {
  AutoDDL = true;
  ServerOptions.SQLDialect = StartDialect;
  FLastStatement = nullptr;
  FScanRules.alternative_strings = Firebird3();
  TCustomSQLParser::ParseSource(std::move(source), line_count, objs);
  FStatementObjects.clear();
  // Copied after the parse, so the model gets the dialect the script ended with, not the one it
  // started in.
  if (Objs() != nullptr) Objs()->IBServerOptions.Assign(ServerOptions);
}

void TIbParser::ParseStatements() {
  NextToken();
  while (FTokenKind != tkEOF) {
    // Without a model this destroys the previous statement's objects, so pointers from Keep must
    // not outlive the statement.
    FStatementObjects.clear();
    BeginStatement();
    ParseStatement();
    // Runs after the whole statement is read, because a redefined object's new parts exist only
    // then; both members are cleared below so the next statement does not inherit them.
    if (FKeptDescriptions && FRedefined != nullptr) FKeptDescriptions->ApplyTo(*FRedefined);
    FKeptDescriptions.reset();
    FRedefined = nullptr;
  }
}

TStatement* TIbParser::Add(TStatementKind kind, const std::string& name, TStatementObjType obj_type,
                           TStatementOperation operation, const std::string& parent) {
  FLastStatement = AddStatement(kind, name, obj_type, operation, parent);
  return FLastStatement;
}

void TIbParser::EndStatement() { ExpectNext(tkTerminator); }

void TIbParser::PassTerminator() {
  if (FTokenKind == tkTerminator) NextToken();
}

void TIbParser::SkipAndAdd(TStatementKind kind, const std::string& name, TStatementObjType obj_type,
                           TStatementOperation operation) {
  SkipUntil({tkTerminator});
  Add(kind, name, obj_type, operation);
  PassTerminator();
}

std::string TIbParser::TakeName() {
  if (FTokenKind == tkIdent) {
    std::string name = FTokenText;
    NextToken();
    return name;
  }
  // Expect reports the wrong token without passing it; the caller then goes on with an empty name.
  Expect(tkIdent);
  // A wrong word in the name's place is passed; the end of the statement is not.
  if (FTokenKind != tkTerminator && FTokenKind != tkEOF) NextToken();
  return {};
}

bool TIbParser::IsWord(std::uint8_t keyword, std::string_view word) const {
  return FTokenKind == keyword || IsIdent(word);
}

char TIbParser::PeekNonBlank() const {
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(FSource.size());
  std::ptrdiff_t index = FCur;
  while (index >= 0 && index < size && IsBlankChar(FSource[index])) ++index;
  return index >= 0 && index < size ? FSource[index] : '\0';
}

// Passes blanks but not comments, and answers an empty string when no identifier character
// follows. Upper-casing covers a to z alone, so callers compare with upper-case words.
std::string TIbParser::PeekWord() const {
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(FSource.size());
  std::ptrdiff_t index = FCur;
  while (index >= 0 && index < size && IsBlankChar(FSource[index])) ++index;
  std::string word;
  while (index >= 0 && index < size && IsIdentChar(FSource[index])) {
    const char c = FSource[index++];
    word += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return word;
}

bool TIbParser::IsDescendingWord() const { return IsWord(kwDesc, "DESC") || IsIdent("DESCENDING"); }

// Where ASCENDING is reserved it arrives as kwAsc, the kind it shares with ASC; the identifier
// test is for versions that leave it a plain name.
bool TIbParser::IsSortWord() const { return IsDescendingWord() || IsWord(kwAsc, "ASC") || IsIdent("ASCENDING"); }

void TIbParser::Log(std::string_view prefix, const std::string& text) {
  // The line is made only when someone reads it.
  if (OnLogNextLine || (Objs() != nullptr && Objs()->Holder != nullptr)) DoLog(std::string(prefix) + text);
}

bool TIbParser::IgnoresIBEObjects() const {
  return Objs() != nullptr && Objs()->IBServerOptions.IBCompareOptions.IgnoreIBEObjects;
}

void TIbParser::KeepObject(std::unique_ptr<TDbObj> obj) {
  // std::exchange spends the flag on this one object, so a further object of the same statement
  // replaces nothing.
  if (Objs() != nullptr && std::exchange(FReplaceNextKept, false)) {
    if (TDbObj* replaced = Objs()->FindFiled(*obj); replaced != nullptr && replaced != obj.get()) {
      if (!FRecreating) {
        // Taken before the old object is unfiled below. RECREATE skips this, so its new object
        // starts without the old descriptions.
        FKeptDescriptions.emplace(*replaced);
        FRedefined = obj.get();
      }
      if (replaced->Kind == TObjectKind::Table) {
        Objs()->UnfileTable(*replaced);
      } else {
        Objs()->Unfile(*replaced);
      }
    }
  }
  if (Objs() != nullptr) {
    Objs()->AddObject(std::move(obj), false);
  } else {
    FStatementObjects.push_back(std::move(obj));
  }
}

void TIbParser::Drop(std::unique_ptr<TDbObj> obj) {
  if (Objs() != nullptr) {
    Objs()->Discard(std::move(obj));
  } else {
    FStatementObjects.push_back(std::move(obj));
  }
}

void TIbParser::ReadBody(TDbObj* obj, int from) {
  // Raw characters from the one at hand up to the terminator; a string or a
  // comment is passed whole, so a terminator inside one does not count.
  const std::string_view source = FSource;
  const std::string& terminator = Terminator();
  const std::size_t size = source.size();
  std::size_t index = FCur < 0 ? 0 : static_cast<std::size_t>(FCur);
  std::size_t end = size;
  while (index < size) {
    const char c = source[index];
    if (!terminator.empty() && c == terminator[0] && source.compare(index, terminator.size(), terminator) == 0) {
      end = index;
      break;
    }
    const char next = index + 1 < size ? source[index + 1] : '\0';
    // Tested before the plain quote: in q'{it's}' an ordinary scan would end the string at the
    // inner quote and take the last one as the start of another, hiding the terminator.
    if ((c == 'q' || c == 'Q') && StartsAlternativeString(index)) {
      index = AlternativeStringEnd(source, index);
    } else if (c == '\'' || c == '"') {
      index = QuotedStringEnd(source, index, false);
    } else if ((c == '/' && next == '*') || (c == '-' && next == '-')) {
      index = CommentEnd(source, index);
    } else {
      ++index;
    }
  }
  // The index `end` is 0-based and SourceBetween takes 1-based positions, the second exclusive: a
  // terminator at index 40 is position 41, so the body's last character is position 40.
  if (obj != nullptr) obj->Source = std::string(TrimText(SourceBetween(from, static_cast<int>(end) + 1)));
  // The terminator becomes the current token, as NextToken would have read it.
  if (end < size) {
    FTokenStart = static_cast<int>(end) + 1;
    AdvanceTo(static_cast<std::ptrdiff_t>(end + terminator.size()));
    FTokenKind = tkTerminator;
  } else {
    AdvanceTo(static_cast<std::ptrdiff_t>(size));
    FTokenKind = tkEOF;
    FTokenStart = Position();
  }
}

std::string TIbParser::ReadDefault(TFldData& /*field*/, const std::string& /*owner*/) {
  NextToken();  // past DEFAULT or "="
  // DEFAULT - 5 NOT NULL yields "- 5": the text runs from here to the end of the value's last
  // token, and so must be cut before NextToken moves on.
  const int start = FTokenStart;
  bool known = true;
  switch (FTokenKind) {
    case tkIdent:
    case tkInteger:
    case tkFloat:
    case tkString:
    case kwCurrentDate:
    case kwNull:
    case kwUser:
      break;
    case tkMinus:
    case tkPlus:
      NextToken();
      known = FTokenKind == tkInteger || FTokenKind == tkFloat;
      break;
    case kwCharsetIntroducer:
      NextToken();
      known = FTokenKind == tkString;
      break;
    case kwCurrentTime:
    case kwCurrentTimestamp: {
      // An optional precision in parentheses; blanks, line breaks and NUL
      // characters may stand before it, and the end of the text ends the look.
      std::ptrdiff_t index = FCur;
      const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(FSource.size());
      while (index < size && (FSource[index] == '\0' || IsBlankChar(FSource[index]))) ++index;
      if (index < size && FSource[index] == '(') {
        // Puts the scanner on the parenthesis itself, so CURRENT_TIMESTAMP (3) comes back whole,
        // with its blank.
        AdvanceTo(index);
        ReadParenthesized();
        const std::string text(SourceBetween(start, CurCharPosition()));
        NextToken();
        return text;
      }
      break;
    }
    default:
      known = false;
  }
  if (!known) Error("DEFAUT <value> error...");
  const std::string text(SourceBetween(start, CurCharPosition()));
  NextToken();
  return text;
}

}  // namespace vantrel::sqlengine
