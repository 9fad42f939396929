#include "sqlengine/parser/ib_parser.h"

#include <array>
#include <utility>

#include "sqlengine/model/objs.h"
#include "sqlengine/options/server_type.h"
#include "sqlengine/parser/char_classes.h"
#include "sqlengine/parser/ib_keywords.h"
#include "sqlengine/script/statement.h"

namespace vantrel::sqlengine {
namespace {

// The versions that reserve each keyword kind, by kind.
constexpr std::array<std::uint16_t, 256> MakeReservedIn() {
  std::array<std::uint16_t, 256> reserved_in{};
  for (const TIbKeyword& keyword : kIbKeywords) reserved_in[keyword.Kind] = keyword.ReservedIn;
  return reserved_in;
}
constexpr std::array<std::uint16_t, 256> kReservedIn = MakeReservedIn();

}  // namespace

TIbParser::TIbParser(TObjs* objs) : TCustomSQLParser(objs) {
  SetServerType(TServerType::InterBase);
  ServerOptions.SQLDialect = 1;
  ResWords.Clear();
  InitResWords();
}

void TIbParser::InitResWords() {
  TCustomSQLParser::InitResWords();
  for (const TIbKeyword& keyword : kIbKeywords) ResWords.Add(keyword.Word, keyword.Kind);
  ResWords.Add("_<charset>", kwCharsetIntroducer);
}

std::uint8_t TIbParser::CheckReserved() {
  const std::uint8_t kind = TCustomSQLParser::CheckReserved();
  if (kind < tkFirstReserved || kind == kwCharsetIntroducer) return kind;
  // A keyword the server version does not reserve is a plain name.
  return (kReservedIn[kind] >> ServerOptions.SQLServerVersion) & 1 ? kind : std::uint8_t{tkIdent};
}

void TIbParser::ReadToken() {
  if (FCurChar == '_') {
    // The terminator comes first, even one that starts with "_"; else this is
    // a character-set introducer: _WIN1251 'text'.
    if (TerminatorMayStart() && CheckTerminator()) return;
    FTokenStart = CurCharPosition();
    ScanIdent();
    FTokenKind = kwCharsetIntroducer;
    return;
  }
  if ((FCurChar == 'q' || FCurChar == 'Q') && StartsAlternativeString(static_cast<std::size_t>(FCur))) {
    FTokenStart = CurCharPosition();
    const std::size_t end = AlternativeStringEnd(static_cast<std::size_t>(FCur));
    const std::size_t text_start = static_cast<std::size_t>(FCur) + 3;
    FStrValue = end >= text_start + 2 ? FSource.substr(text_start, end - text_start - 2) : std::string();
    FTokenKind = tkString;
    FQuoteChar = '\'';
    AdvanceTo(static_cast<std::ptrdiff_t>(end));
    return;
  }
  TCustomSQLParser::ReadToken();
  // In dialect 3 double quotes make a name, with its case kept.
  if (FTokenKind == tkString && FQuoteChar == '"' && ServerOptions.SQLDialect == 3 && !FStrValue.empty()) {
    FTokenKind = tkIdent;
    FTokenText = FStrValue;
  }
}

bool TIbParser::StartsAlternativeString(std::size_t index) const {
  if (!Firebird3() || index + 2 >= FSource.size() || FSource[index + 1] != '\'') return false;
  // A name ending in q before a string (xq'...') is no literal of this kind.
  if (index > 0 && (CharClass(FSource[index - 1]) == ccLetter || IsDigitChar(FSource[index - 1]) || FSource[index - 1] == '_' ||
                    FSource[index - 1] == '$')) {
    return false;
  }
  const char open = FSource[index + 2];
  return !IsBlankChar(open) && open != '\0';
}

std::size_t TIbParser::AlternativeStringEnd(std::size_t start) const {
  char close = FSource[start + 2];
  switch (close) {
    case '(': close = ')'; break;
    case '[': close = ']'; break;
    case '{': close = '}'; break;
    case '<': close = '>'; break;
    default: break;
  }
  const std::string_view source = FSource;
  std::size_t index = start + 3;
  for (;;) {
    index = source.find(close, index);
    if (index == std::string_view::npos || index + 1 >= source.size()) return source.size();
    if (source[index + 1] == '\'') return index + 2;
    ++index;
  }
}

void TIbParser::ParseSource(std::string source, int line_count, TObjs* objs) {
  AutoDDL = true;
  ServerOptions.SQLDialect = StartDialect;
  FLastStatement = nullptr;
  TCustomSQLParser::ParseSource(std::move(source), line_count, objs);
  FStatementObjects.clear();
  if (Objs() != nullptr) Objs()->IBServerOptions.Assign(ServerOptions);
}

void TIbParser::ParseStatements() {
  NextToken();
  while (FTokenKind != tkEOF) {
    FStatementObjects.clear();
    BeginStatement();
    ParseStatement();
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
  Expect(tkIdent);
  // A wrong word in the name's place is passed; the end of the statement is not.
  if (FTokenKind != tkTerminator && FTokenKind != tkEOF) NextToken();
  return {};
}

bool TIbParser::IsWord(std::uint8_t keyword, std::string_view word) const {
  return FTokenKind == keyword || IsIdent(word);
}

void TIbParser::Log(std::string_view prefix, const std::string& text) {
  // The line is made only when someone reads it.
  if (OnLogNextLine || (Objs() != nullptr && Objs()->Holder != nullptr)) DoLog(std::string(prefix) + text);
}

bool TIbParser::IgnoresIBEObjects() const {
  return Objs() != nullptr && Objs()->IBServerOptions.IBCompareOptions.IgnoreIBEObjects;
}

void TIbParser::KeepObject(std::unique_ptr<TDbObj> obj) {
  if (Objs() != nullptr && std::exchange(FReplaceNextKept, false)) {
    if (TDbObj* replaced = Objs()->FindFiled(*obj); replaced != nullptr && replaced != obj.get()) {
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
    if ((c == 'q' || c == 'Q') && StartsAlternativeString(index)) {
      index = AlternativeStringEnd(index);
    } else if (c == '\'' || c == '"') {
      std::size_t close = index + 1;
      for (;;) {
        close = source.find(c, close);
        if (close == std::string_view::npos || close + 1 >= size || source[close + 1] != c) break;
        close += 2;  // a doubled quote stands for one
      }
      index = close == std::string_view::npos ? size : close + 1;
    } else if (c == '/' && index + 1 < size && source[index + 1] == '*') {
      const std::size_t close = source.find("*/", index + 2);
      index = close == std::string_view::npos ? size : close + 2;
    } else if (c == '-' && index + 1 < size && source[index + 1] == '-') {
      const std::size_t line_break = source.find("\r\n", index + 2);
      index = line_break == std::string_view::npos ? size : line_break;
    } else {
      ++index;
    }
  }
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
