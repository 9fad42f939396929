#include "sqlengine/parser/custom_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "sqlengine/model/objs.h"
#include "sqlengine/options/server_type.h"
#include "sqlengine/parser/char_classes.h"
#include "sqlengine/parser/script_source.h"

namespace vantrel::sqlengine {
namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

void UpperAsciiInPlace(std::string& text) {
  for (char& c : text) c = UpperAscii(c);
}

// The value of a number without a decimal point. An exponent ("1E5") is
// applied; a value beyond the integer range is held at its bound, since the
// statement goes to the server as written and only the few places that read
// a count (a length, a precision) look at the value.
std::optional<std::int64_t> ParseInteger(std::string_view text) {
  if (text.find_first_of("eE") == std::string_view::npos) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) return std::numeric_limits<std::int64_t>::max();
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) return std::numeric_limits<std::int64_t>::max();
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(value);
}

std::optional<double> ParseFloat(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The display names of the fixed kinds; they appear only in messages.
constexpr std::string_view kFixedKindNames[tkFirstReserved] = {
    "<EOF>", "<Ident>", "<Float value>", "<String value>", "<Integer value>", "<(>", "<)>", "<,>",
    "<->",   "<+>",     "<*>",           "</>",            "<Terminator>",    "<;>", "<=>", "<.>",
    "<:>",   "<||>",    "\"<\"",         "\">\"",          "\"<=\"",          "\">=\"", "[<>]", "<==>",
    "<[>",   "<]>",     "<@>",           "\\",             "%",               "<&>"};

}  // namespace

std::string_view TrimText(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

TCustomParser::TCustomParser(TObjs* objs) : FObjs(objs) {
  for (int c = 0; c < 256; ++c) FBlankStarts[c] = IsBlankChar(static_cast<char>(c));
  TCustomParser::InitResWords();
  SetTerminator(";");
}

void TCustomParser::InitResWords() {
  for (std::uint8_t kind = 0; kind < tkFirstReserved; ++kind) ResWords.Add(kFixedKindNames[kind], kind);
}

void TCustomParser::SetServerType(TServerType value) {
  FServerType = value;
  if (FObjs != nullptr) FObjs->SetModelServerType(value);
}

int TCustomParser::Column() const {
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(FSource.size());
  // Once the text is exhausted the column stays where the last character left it.
  const std::ptrdiff_t at = FCur >= size ? size - 1 : FCur;
  return static_cast<int>(at - FLastLineFeed + 1);
}

int TCustomParser::Position() const {
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(FSource.size());
  return static_cast<int>(FCur < size ? FCur + 2 : size + 1);
}

char TCustomParser::CharAt(std::ptrdiff_t index) const {
  return index >= 0 && index < static_cast<std::ptrdiff_t>(FSource.size()) ? FSource[index] : '\0';
}

std::string_view TCustomParser::SourceBetween(int from, int to) const {
  const std::size_t size = FSource.size();
  const std::size_t begin = std::min<std::size_t>(from > 0 ? from - 1 : 0, size);
  const std::size_t end = std::min<std::size_t>(to > 0 ? to - 1 : 0, size);
  return end > begin ? std::string_view(FSource).substr(begin, end - begin) : std::string_view{};
}

void TCustomParser::BeginStatement() {
  FStatementStart = FTokenStart;
  FStatementLine = TokenLine();
}

int TCustomParser::TokenLine() const {
  // The line feeds from the token's start up to the character at hand are
  // those counted since the token began.
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(FSource.size());
  const std::ptrdiff_t from = std::clamp<std::ptrdiff_t>(FTokenStart - 1, 0, size);
  const std::ptrdiff_t to = std::clamp<std::ptrdiff_t>(FCur + 1, from, size);
  return FLine - static_cast<int>(std::count(FSource.begin() + from, FSource.begin() + to, '\n'));
}

char TCustomParser::NextChar() {
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(FSource.size());
  if (FCur < size) ++FCur;
  if (FCur >= size) {
    FCurChar = '\0';
    return FCurChar;
  }
  char c = FSource[FCur];
  if (c == '\n') {
    ++FLine;
    FLastLineFeed = FCur;
    DoProgress();
  } else if (c == '\x1A') {
    c = ' ';  // an end-of-file mark inside the text reads as a blank
  }
  FCurChar = c;
  return c;
}

void TCustomParser::AdvanceTo(std::ptrdiff_t index) {
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(FSource.size());
  index = std::min(index, size);
  if (index <= FCur) return;
  // Every line feed passed counts its line and reports progress, as taking
  // the characters one at a time would.
  const char* const data = FSource.data();
  const char* from = data + FCur + 1;
  const char* const end = data + std::min(index + 1, size);
  // Most steps are a token's few characters, looked at directly; a long text
  // (a comment, a string, a body) is searched for its line feeds.
  constexpr std::ptrdiff_t kShortStep = 32;
  while (from < end) {
    const char* line_feed = from;
    if (end - from <= kShortStep) {
      while (line_feed < end && *line_feed != '\n') ++line_feed;
      if (line_feed == end) break;
    } else {
      const void* found = std::memchr(from, '\n', static_cast<std::size_t>(end - from));
      if (found == nullptr) break;
      line_feed = static_cast<const char*>(found);
    }
    ++FLine;
    FLastLineFeed = line_feed - data;
    DoProgress();
    from = line_feed + 1;
  }
  FCur = index;
  const char c = index < size ? data[index] : '\0';
  FCurChar = c == '\x1A' ? ' ' : c;
}

bool TCustomParser::SkipWhiteSpaceRun() {
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(FSource.size());
  const char* const data = FSource.data();
  std::ptrdiff_t index = FCur + 1;
  // One look at each blank, counting the lines it ends.
  while (index < size && IsBlankChar(data[index])) {
    if (data[index] == '\n') {
      ++FLine;
      FLastLineFeed = index;
      DoProgress();
    }
    ++index;
  }
  FCur = index;
  FCurChar = index < size ? data[index] : '\0';
  return true;
}

bool TCustomParser::SkipBlanks() { return SkipWhiteSpace(); }

void TCustomParser::ClearTokenText() {
  FTokenText.clear();
  SkipWhiteSpace();
}

void TCustomParser::SkipLine() {
  const std::size_t line_break = FSource.find("\r\n", static_cast<std::size_t>(FCur + 1));
  AdvanceTo(line_break == std::string::npos ? static_cast<std::ptrdiff_t>(FSource.size())
                                            : static_cast<std::ptrdiff_t>(line_break));
}

void TCustomParser::ScanIdent() {
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(FSource.size());
  std::ptrdiff_t end = FCur + 1;
  while (end < size && IsIdentChar(FSource[end])) ++end;
  FTokenText.assign(FSource, static_cast<std::size_t>(FCur), static_cast<std::size_t>(end - FCur));
  StepTo(end);
}

std::int64_t TCustomParser::ScanNumber() {
  // The characters are taken while the next one is accepted: digits; one "."
  // before any exponent; one "E" (either case), after which one sign may follow.
  bool dot = true;
  bool exponent = true;
  bool sign = false;
  bool has_dot = FCurChar == '.';
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(FSource.size());
  std::ptrdiff_t last = FCur;
  while (last + 1 < size) {
    const char next = UpperAscii(FSource[last + 1]);
    if (IsDigitChar(next)) {
    } else if (next == '.' && dot) {
      dot = false;
      has_dot = true;
    } else if (next == 'E' && exponent) {
      sign = true;
      dot = false;
      exponent = false;
    } else if ((next == '+' || next == '-') && sign) {
      sign = false;
    } else {
      break;
    }
    ++last;
  }
  FStrValue.assign(FSource, static_cast<std::size_t>(FCur), static_cast<std::size_t>(last - FCur + 1));
  StepTo(last + 1);
  if (has_dot) {
    FTokenKind = tkFloat;
    const std::optional<double> value = ParseFloat(FStrValue);
    if (!value) Error("Missing: Integer(Float) value...");
    FFloatValue = value.value_or(0);
    return 0;
  }
  const std::optional<std::int64_t> value = ParseInteger(FStrValue);
  if (!value) Error("Missing: Integer(Float) value...");
  return value.value_or(0);
}

std::string TCustomParser::ScanString() {
  const char quote = FCurChar;
  const bool escapes = FServerType == TServerType::MySQL;
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(FSource.size());
  std::string value;
  std::ptrdiff_t index = FCur + 1;
  for (;;) {
    std::ptrdiff_t end = index;
    while (end < size && FSource[end] != quote && !(escapes && FSource[end] == '\\')) ++end;
    value.append(FSource, static_cast<std::size_t>(index), static_cast<std::size_t>(end - index));
    if (end >= size) {  // a string still open at the end of the text ends there
      AdvanceTo(size);
      break;
    }
    if (FSource[end] == '\\') {
      if (end + 1 >= size) {
        AdvanceTo(size);
        break;
      }
      const char escaped = FSource[end + 1];
      switch (escaped) {
        case 'r': value += '\r'; break;
        case 'n': value += '\n'; break;
        case 't': value += '\t'; break;
        case 'b': value += '\b'; break;
        case 'z': value += '\x1A'; break;
        case '0': value += '\0'; break;
        default: value += escaped;
      }
      index = end + 2;
      continue;
    }
    if (end + 1 < size && FSource[end + 1] == quote) {  // a doubled quote stands for one
      value += quote;
      index = end + 2;
      continue;
    }
    AdvanceTo(end + 1);  // past the closing quote
    break;
  }
  // The characters are those NextChar would deliver: an end-of-file mark is a blank.
  std::replace(value.begin(), value.end(), '\x1A', ' ');
  return value;
}

std::ptrdiff_t TCustomParser::OperatorSecondIndex() const {
  std::ptrdiff_t index = FCur + 1;
  if (FServerType == TServerType::MSSQL || FServerType == TServerType::ASE) {
    const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(FSource.size());
    while (index < size && IsBlankChar(FSource[index])) ++index;
  }
  return index;
}

void TCustomParser::ReportInvalidChar(char c) {
  Error(std::string("Invalid char in source text: \"") + c + "\".");
  FInvalidChar = true;
}

bool TCustomParser::ReadOperatorPair(char second, std::uint8_t with, std::uint8_t without) {
  const std::ptrdiff_t index = OperatorSecondIndex();
  if (CharAt(index) == second) {
    FTokenKind = with;
    // Blanks between the characters (MSSQL, ASE) may hold line feeds.
    AdvanceTo(index + 1);
    return true;
  }
  FTokenKind = without;
  return false;
}

void TCustomParser::ReadToken() {
  FTokenStart = CurCharPosition();
  const char c = FCurChar;
  const auto pair = [this](char second, std::uint8_t with, std::uint8_t without) {
    return ReadOperatorPair(second, with, without);
  };
  switch (CharClass(c)) {
    case ccQuote:
      FTokenKind = tkString;
      FQuoteChar = c;
      FStrValue = ScanString();
      break;
    case ccDigit:
      FTokenKind = tkInteger;
      FIntValue = ScanNumber();
      break;
    case ccDot:
      if (IsDigitChar(PeekChar())) {
        FTokenKind = tkInteger;
        FIntValue = ScanNumber();
      } else {
        FTokenKind = tkDot;
        NextChar();
      }
      break;
    case ccLetter:
      ScanIdent();
      FTokenKind = CheckReserved();
      if (FTokenKind == tkIdent) UpperAsciiInPlace(FTokenText);
      break;
    case ccSingle:
      FTokenKind = kSingleCharKind[static_cast<unsigned char>(c)];
      StepTo(FCur + 1);
      break;
    case ccEqual:
      if (!pair('=', tkEqualEqual, tkEqual)) NextChar();
      break;
    case ccLess:
      if (!pair('=', tkLessEqual, tkLess) && !pair('>', tkNotEqual, tkLess)) NextChar();
      break;
    case ccGreater:
      if (!pair('=', tkGreaterEqual, tkGreater)) NextChar();
      break;
    case ccBang:
      // Only "!=" (or "~=", "^=") means something; a lone "!" is an invalid
      // character like any other, so that the statement loop never takes it
      // for the end of the text.
      if (!pair('=', tkNotEqual, tkEOF)) {
        ReportInvalidChar(c);
        NextChar();
      }
      break;
    case ccInvalid:
    case ccBlank:
      ReportInvalidChar(c);
      NextChar();
      break;
  }
}

std::uint8_t TCustomParser::CheckReserved() { return ResWords.Find(FTokenText).value_or(tkIdent); }

void TCustomParser::NextToken() {
  for (;;) {
    FTokenKind = tkEOF;
    FTokenStart = CurCharPosition();
    if (AtEnd()) return;
    while (FBlankStarts[static_cast<unsigned char>(FCurChar)] && SkipBlanks()) {
    }
    // A token found after blanks and comments starts where they started unless
    // its reader says otherwise, so a terminator leaves them out of the
    // statement before it.
    if (AtEnd()) {
      FTokenStart = Position();
      return;
    }
    const std::ptrdiff_t before = FCur;
    FInvalidChar = false;
    ClearTokenText();
    ReadToken();
    if (FCur == before && !AtEnd()) {
      DoError("Parser " + std::string(ClassName()) + " deadlock.");
      NextChar();
    }
    if (FInvalidChar) continue;
    AfterToken();
    return;
  }
}

std::string_view TCustomParser::BlanksAhead() const {
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(FSource.size());
  const std::ptrdiff_t from = std::clamp<std::ptrdiff_t>(FCur, 0, size);
  std::ptrdiff_t to = from;
  while (to < size && IsBlankChar(FSource[to])) ++to;
  return std::string_view(FSource).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

std::string TCustomParser::ReadParenthesized() {
  while (!AtEnd() && (FCurChar == '\0' || IsBlankChar(FCurChar))) NextChar();
  std::string text;
  // At the end of the text there is nothing to read: the answer is empty.
  if (AtEnd()) return text;
  const bool parenthesized = FCurChar == '(';
  int depth = 0;
  for (;;) {
    text += FCurChar;
    if (FCurChar == '(') {
      ++depth;
    } else if (FCurChar == ')') {
      --depth;
    }
    if (!parenthesized || depth == 0) break;
    NextChar();
    if (AtEnd()) break;
  }
  NextChar();
  return text;
}

std::string TCustomParser::GetTokenName(std::uint8_t kind) const {
  const std::string_view name = ResWords.NameOfKind(kind);
  return name.empty() ? std::string("<?\?\?>") : std::string(name);
}

void TCustomParser::Expect(std::uint8_t kind) {
  if (FTokenKind == kind) return;
  const std::string expected = kind == tkTerminator ? std::string("<TERM>") : GetTokenName(kind);
  std::string found = GetTokenName(FTokenKind);
  if (FTokenKind == tkIdent) found += ": " + FTokenText;
  Error("Missing: " + expected + " (" + found + ")");
}

void TCustomParser::ExpectNext(std::uint8_t kind) {
  const bool found = FTokenKind == kind;
  Expect(kind);
  // A terminator that was not wanted here ends the statement all the same:
  // passing it would read the next statement as the rest of this one.
  if (found || FTokenKind != tkTerminator) NextToken();
}

void TCustomParser::NextExpect(std::uint8_t kind) {
  NextToken();
  Expect(kind);
}

bool TCustomParser::IsIdent(std::string_view word) const {
  if (FTokenKind != tkIdent || FTokenText.size() != word.size()) return false;
  return std::equal(word.begin(), word.end(), FTokenText.begin(),
                    [](char a, char b) { return UpperAscii(a) == UpperAscii(b); });
}

void TCustomParser::ExpectIdent(std::string_view word) {
  if (IsIdent(word)) return;
  std::string upper(word);
  UpperAsciiInPlace(upper);
  Error("Must be: " + upper);
}

void TCustomParser::AddParseMessage(const std::string& text, TMsgKind kind) {
  const int count = Messages.Count();
  if (count < kMaxParseMessages - 1) {
    Messages.AddMessage(text, ScriptFileName, kind, FLine, Column() - 1);
  } else if (count == kMaxParseMessages - 1) {
    Messages.AddMessage("Too many messages: the rest of them are not listed.", ScriptFileName, kind, FLine,
                        Column() - 1);
  }
}

void TCustomParser::Error(const std::string& text) {
  if (FErrorCount++ == 0) DoError(text + PositionText());
  AddParseMessage(text, TMsgKind::Error);
}

void TCustomParser::AddHint(const std::string& text) { AddParseMessage(text, TMsgKind::Warning); }

std::string TCustomParser::PositionText() const {
  return "\r\nScript: " + ScriptFileName + " Line:" + std::to_string(FLine) + " Pos:" + std::to_string(Column()) +
         "\r\n";
}

void TCustomParser::DoError(const std::string& text) {
  if (OnErrorMessage) {
    OnErrorMessage(*this, text);
  } else {
    Messages.ShowPlainMessage("Error: " + text);
  }
}

void TCustomParser::DoLog(const std::string& text) {
  if (OnLogNextLine) {
    OnLogNextLine(*this, text);
  } else if (FObjs != nullptr && FObjs->Holder != nullptr) {
    FObjs->Holder->ModelLogLine(text);
  }
}

void TCustomParser::DoProgress() {
  if (ProgressEnabled && OnProgressUpdate) OnProgressUpdate(*this, FLine, FLineCount);
}

bool TCustomParser::CheckTerminator() {
  const std::size_t length = FTerminator.size();
  if (length == 0 || AtEnd() || FSource[FCur] != FTerminator[0]) return false;
  if (FSource.compare(static_cast<std::size_t>(FCur), length, FTerminator) != 0) return false;
  FTokenKind = tkTerminator;
  StepTo(FCur + static_cast<std::ptrdiff_t>(length));  // a terminator holds no blank
  return true;
}

TStatement* TCustomParser::AddStatementText(std::string_view text, TStatementKind Kind, const std::string& Name,
                                            TStatementObjType ObjType, TStatementOperation Operation,
                                            const std::string& ParentName) {
  if (!OnStatement) return nullptr;
  return OnStatement(*this, std::string(text), Kind, Name, ObjType, Operation, ParentName);
}

TStatement* TCustomParser::AddStatement(TStatementKind Kind, const std::string& Name, TStatementObjType ObjType,
                                        TStatementOperation Operation, const std::string& ParentName) {
  if (!OnStatement) return nullptr;
  return AddStatementText(TrimText(SourceBetween(FStatementStart, FTokenStart)), Kind, Name, ObjType, Operation,
                          ParentName);
}

TDbObj* TCustomParser::AddObject(std::unique_ptr<TDbObj> obj, bool freeOnFail) {
  if (FObjs == nullptr) return nullptr;
  return FObjs->AddObject(std::move(obj), freeOnFail);
}

void TCustomParser::ReadPrecision(TFldData& field) {
  field.Precision = 9;
  field.Scale = 0;
  NextToken();
  if (FTokenKind != tkLeftParen) return;
  NextExpect(tkInteger);
  field.Precision = static_cast<int>(FIntValue);
  NextToken();
  if (FTokenKind == tkComma) {
    NextExpect(tkInteger);
    field.Scale = static_cast<int>(FIntValue);
    NextToken();
  }
  ExpectNext(tkRightParen);
}

void TCustomParser::AddDependency(TDbObj* obj, TDbObj* other, std::string_view column) {
  if (FObjs == nullptr || obj == nullptr || other == nullptr) return;
  FObjs->AddDependency(obj, other, column, FLine, Column());
  // A view that reads a table's column also uses the domains the table's
  // columns are based on.
  if (obj->Kind != TObjectKind::View || other->Kind != TObjectKind::Table || column.empty()) return;
  for (const auto& field : static_cast<TTblData*>(other)->Fields) {
    if (field->DataType != TDataType::Domain) continue;
    if (TDmnData* domain = FObjs->FindDomain(field->DomainName)) FObjs->AddDependency(obj, domain, {}, FLine, Column());
  }
}

void TCustomParser::LinkDepend(TDbObj* obj, std::string_view name, std::initializer_list<TObjectKind> kinds) {
  if (obj == nullptr) {
    Error("\"Dependent\" db-object not assigned. (TCustomParser.LinkDepend(...))");
    return;
  }
  if (FObjs == nullptr) return;
  if (FServerType == TServerType::InterBase && name.size() >= 4 &&
      std::equal(name.begin(), name.begin() + 4, "RDB$", [](char a, char b) { return UpperAscii(a) == b; })) {
    return;
  }
  const auto allowed = [&](TObjectKind kind) {
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) return false;
    return !(kind == obj->Kind && name == obj->Name());
  };
  // The order of the look-up decides which of two objects of one name is meant.
  for (const TObjectKind kind :
       {TObjectKind::Table, TObjectKind::View, TObjectKind::Procedure, TObjectKind::Trigger, TObjectKind::Domain,
        TObjectKind::Generator, TObjectKind::Exception, TObjectKind::Index, TObjectKind::Udf, TObjectKind::Role}) {
    if (!allowed(kind)) continue;
    if (TDbObj* used = FObjs->FindNamed(kind, name)) {
      AddDependency(obj, used);
      return;
    }
  }
}

void TCustomParser::Parse(const TextLines& Strings, TObjs* objs) {
  ParseSource(JoinScriptLines(Strings), static_cast<int>(Strings.size()), objs);
}

void TCustomParser::ParseText(std::string text, TObjs* objs) {
  const int line_count = MakeScriptSource(text);
  ParseSource(std::move(text), line_count, objs);
}

void TCustomParser::ParseSource(std::string source, int line_count, TObjs* objs) {
  FObjs = objs;
  FSource = std::move(source);
  FCur = -1;
  FLine = 1;
  FLastLineFeed = -1;
  FLineCount = line_count;
  FErrorCount = 0;
  NextChar();
  DoProgress();
  DoLog("Parse Script: " + ScriptFileName);
  ParseStatements();
  FSource = std::string();
}

void TCustomParser::ParseStatements() {
  NextToken();
  while (FTokenKind != tkEOF) NextToken();
}

}  // namespace vantrel::sqlengine
