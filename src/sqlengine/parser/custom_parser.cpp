/*
 * Reads a script held in one string and cuts it into tokens, from which statements are handed to a
 * callback. ParseSource resets the reading state and takes the first character; NextToken then
 * passes blanks and comments, has the text at hand scanned, and lets ReadToken store the token's
 * kind, text and value. FCur, FCurChar, FLine and FLastLineFeed describe one place together, so
 * whatever moves one must keep the others in step. Token positions are one-based offsets into the
 * source. Errors are recorded and reading goes on, so one parse can list several.
 */
#include "sqlengine/parser/custom_parser.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "sqlengine/model/objs.h"
#include "sqlengine/options/server_type.h"
#include "sqlengine/parser/char_classes.h"
#include "sqlengine/parser/script_source.h"
#include "sqlengine/script/statement.h"

namespace vantrel::sqlengine {
namespace {

// Changes only a to z, whatever the locale; bytes of other alphabets pass through untouched.
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

void UpperAsciiInPlace(std::string& text) {
  for (char& c : text) c = UpperAscii(c);
}

// The display names of the fixed kinds; they appear only in messages.
constexpr std::string_view kFixedKindNames[tkFirstReserved] = {
    "<EOF>", "<Ident>", "<Float value>", "<String value>", "<Integer value>", "<(>", "<)>", "<,>",
    "<->",   "<+>",     "<*>",           "</>",            "<Terminator>",    "<;>", "<=>", "<.>",
    "<:>",   "<||>",    "\"<\"",         "\">\"",          "\"<=\"",          "\">=\"", "[<>]", "<==>",
    "<[>",   "<]>",     "<@>",           "\\",             "%",               "<&>"};

}  // namespace

// Trims control characters as well as blanks. The unsigned comparison keeps bytes from 0x80 up,
// which would be negative as signed char. The result is a view into the same buffer, which
// AddStatement relies on to find what was cut off.
std::string_view TrimText(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

TCustomParser::TCustomParser(TObjs* objs) : FObjs(objs) { SetTerminator(";"); }

void TCustomParser::SetServerType(TServerType value) {
  FServerType = value;
  FScanRules.blanks_in_operators = value == TServerType::MSSQL || value == TServerType::ASE;
  FScanRules.backslash_escapes = value == TServerType::MySQL;
  if (FObjs != nullptr) FObjs->SetModelServerType(value);
}

// Gives one more than the one-based column of the character at hand: at the start of a script FCur
// is 0 and FLastLineFeed is -1, so the result is 2. AddParseMessage subtracts one for that reason.
int TCustomParser::Column() const {
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(FSource.size());
  // Once the text is exhausted the column stays where the last character left it.
  const std::ptrdiff_t at = FCur >= size ? size - 1 : FCur;
  return static_cast<int>(at - FLastLineFeed + 1);
}

// The one-based position just after the character at hand: FCur 4 gives 6. At the end of the text
// it is the size plus one.
int TCustomParser::Position() const {
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(FSource.size());
  return static_cast<int>(FCur < size ? FCur + 2 : size + 1);
}

// Takes one-based positions and leaves out the character at `to`: 3 and 6 give the indexes 2 to 4.
// Positions outside the text are clamped and a reversed pair gives an empty view. The view points
// into FSource, so it must not outlive the parse.
std::string_view TCustomParser::SourceBetween(int from, int to) const {
  const std::size_t size = FSource.size();
  const std::size_t begin = std::min<std::size_t>(from > 0 ? from - 1 : 0, size);
  const std::size_t end = std::min<std::size_t>(to > 0 ? to - 1 : 0, size);
  return end > begin ? std::string_view(FSource).substr(begin, end - begin) : std::string_view{};
}

// Call this while the statement's first token is current; AddStatement later cuts the text from
// the start recorded here.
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
  // FCur stops at the size, so further calls at the end are harmless. A NUL byte inside the text
  // gives '\0' too, so that character alone does not prove the end.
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

// Moves forward only; an index at or before the character at hand changes nothing, and one past
// the end stops at the end.
void TCustomParser::AdvanceTo(std::ptrdiff_t index) {
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(FSource.size());
  index = std::min(index, size);
  if (index <= FCur) return;
  // Every line feed passed counts its line and reports progress, as taking
  // the characters one at a time would.
  const char* const data = FSource.data();
  // The range leaves out the character at hand, counted when it was reached, and includes the one
  // at `index`. Going from 10 to 12 looks at 11 and 12, so no line feed is counted twice or
  // missed.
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

// Expects a blank at hand, whose own line feed is already counted, and therefore starts one
// further on.
void TCustomParser::PassBlankRun() {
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
  // Needs no replacement of the end-of-file mark: that mark counts as a blank, so the loop cannot
  // stop on it.
  FCurChar = index < size ? data[index] : '\0';
}

// Passes one run of blanks or one comment per call and tells whether it moved, so a caller that
// wants all of them repeats it until it returns false.
bool TCustomParser::SkipBlanks() {
  if (IsBlankChar(FCurChar)) {
    PassBlankRun();
    return true;
  }
  if (AtEnd()) return false;
  const SqlScan scan = ScanAtCurChar();
  if (scan.lexeme != SqlLexeme::kComment) return false;
  PassComment(scan.length);
  return true;
}

void TCustomParser::PassComment(std::size_t length) {
  // Copied before the move, while FCur still marks the comment's first character. Each comment
  // replaces the one before it.
  FLastComment.assign(FSource, static_cast<std::size_t>(FCur), length);
  AdvanceTo(FCur + static_cast<std::ptrdiff_t>(length));
}


// Stops on the CR of the next CR LF, not behind it; a lone LF does not end the line here.
void TCustomParser::SkipLine() {
  const std::size_t line_break = FSource.find("\r\n", static_cast<std::size_t>(FCur + 1));
  AdvanceTo(line_break == std::string::npos ? static_cast<std::ptrdiff_t>(FSource.size())
                                            : static_cast<std::ptrdiff_t>(line_break));
}

void TCustomParser::ReadToken(std::uint8_t kind, std::size_t length) {
  // A view into FSource, not a copy, so it still shows the token after the reading position has
  // moved on below.
  const std::string_view text = std::string_view(FSource).substr(static_cast<std::size_t>(FCur), length);
  // The token starts here, after the blanks and comments before it: before a
  // terminator they belong to the statement it ends, which goes to the server
  // as written (a comment after a body's END is kept in its stored source).
  FTokenStart = CurCharPosition();
  FTokenKind = kind;
  const std::ptrdiff_t end = FCur + static_cast<std::ptrdiff_t>(length);
  // Only a string, or an operator with blanks inside, holds line feeds to count.
  if (kind == tkString || FScanRules.blanks_in_operators) {
    AdvanceTo(end);
  } else {
    StepTo(end);
  }
  switch (kind) {
    case tkIdent:
      FTokenText.assign(text);
      FTokenKind = CheckReserved();
      // Folding waits for the reserved word check, so it touches plain identifiers only. Code that
      // compares FTokenText of an identifier can count on upper case.
      if (FTokenKind == tkIdent) UpperAsciiInPlace(FTokenText);
      break;
    case tkString:
      if (text.front() == 'q' || text.front() == 'Q') {
        FQuoteChar = '\'';
        FStrValue = AlternativeStringValue(text);
      } else if (text.front() == 'x' || text.front() == 'X') {  // a binary string: its hexadecimal digits
        FQuoteChar = '\'';
        // Drops the leading x so that the value starts at its quote, and turns backslash escapes
        // off whatever the server kind.
        FStrValue = QuotedStringValue(text.substr(1), false);
      } else {
        FQuoteChar = text.front();
        FStrValue = QuotedStringValue(text, FScanRules.backslash_escapes);
      }
      break;
    case tkInteger: {
      FStrValue = text;
      const std::optional<std::int64_t> value = IntegerValue(text);
      if (!value) Error("Missing: Integer(Float) value...");
      // A number that cannot be converted is reported and read as 0, so that parsing can go on.
      FIntValue = value.value_or(0);
      break;
    }
    case tkFloat: {
      FStrValue = text;
      const std::optional<double> value = sqlengine::FloatValue(text);
      if (!value) Error("Missing: Integer(Float) value...");
      FFloatValue = value.value_or(0);
      // Clears the integer left by an earlier token, so that it cannot be taken for part of this
      // number.
      FIntValue = 0;
      break;
    }
    default:
      break;
  }
}

void TCustomParser::NextToken() {
  for (;;) {
    // Set in advance, so the return at the end of the text leaves tkEOF as the answer.
    FTokenKind = tkEOF;
    FTokenStart = CurCharPosition();
    // Blanks and comments are passed.
    SqlScan scan{};
    // Blanks and comments can alternate any number of times, so both are tried until something
    // else is found.
    for (;;) {
      if (IsBlankChar(FCurChar)) PassBlankRun();
      if (AtEnd()) {
        // One past the last character, so that a statement ended by the end of the text keeps all
        // of its characters.
        FTokenStart = Position();
        return;
      }
      scan = ScanAtCurChar();
      if (scan.lexeme != SqlLexeme::kComment) break;
      PassComment(scan.length);
    }
    FTokenText.clear();
    if (scan.lexeme == SqlLexeme::kInvalid) {
      // Reported and passed; the token is read anew from the next character.
      Error(std::string("Invalid char in source text: \"") + FCurChar + "\".");
      // Stepping over the character guarantees progress. It comes after the report, so the message
      // still carries the character's own position.
      NextChar();
      continue;
    }
    ReadToken(scan.kind, scan.length);
    AfterToken();
    return;
  }
}

// Looks ahead from the character at hand without moving; the result is empty when that character
// is no blank.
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
  // For "(a(b)c)" the depth runs 1, 2, 1, 0 and reading stops at the last parenthesis. Text that
  // does not open with one gives just its first character, and an unclosed one gives everything up
  // to the end.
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
  return kind < tkFirstReserved ? std::string(kFixedKindNames[kind]) : std::string("<?\?\?>");
}

// The reverse of GetTokenName for the fixed kinds, ignoring case: "<ident>" finds tkIdent.
std::optional<std::uint8_t> TCustomParser::FixedKindOfName(std::string_view name) {
  // Every display name begins with a character no word begins with.
  if (name.empty() || IsIdentChar(name.front())) return std::nullopt;
  for (std::uint8_t kind = 0; kind < tkFirstReserved; ++kind) {
    const std::string_view fixed = kFixedKindNames[kind];
    if (fixed.size() == name.size() && std::equal(fixed.begin(), fixed.end(), name.begin(), [](char a, char b) {
          return UpperAscii(a) == UpperAscii(b);
        })) {
      return kind;
    }
  }
  return std::nullopt;
}

// Only checks and reports; the token stays current. A name FOO where ")" is due gives "Missing:
// <)> (<Ident>: FOO)".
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

// A reserved word or a quoted string never matches, since their kind is not tkIdent. Equal lengths
// are checked first because std::equal trusts the second range to be long enough.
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

// Messages already in the list count towards the limit. If it were 100, 99 messages would be
// listed, the hundredth would be the note below, and later ones would be dropped.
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
  // Only the first error of a parse reaches the handler or the user; the list gets each one until
  // it is full. The count rises before the call, so an error raised from within the handler is not
  // shown in turn.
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

TStatement* TCustomParser::AddStatementText(std::string_view text, TStatementKind Kind, const std::string& Name,
                                            TStatementObjType ObjType, TStatementOperation Operation,
                                            const std::string& ParentName) {
  if (!OnStatement) return nullptr;
  return OnStatement(*this, std::string(text), Kind, Name, ObjType, Operation, ParentName);
}

// Takes the source from the start set by BeginStatement up to the current token, which is left
// out, so call it while the token that ends the statement is current. Returns null when no
// OnStatement is assigned.
TStatement* TCustomParser::AddStatement(TStatementKind Kind, const std::string& Name, TStatementObjType ObjType,
                                        TStatementOperation Operation, const std::string& ParentName) {
  if (!OnStatement) return nullptr;
  const std::string_view source = SourceBetween(FStatementStart, FTokenStart);
  const std::string_view text = TrimText(source);
  TStatement* st = AddStatementText(text, Kind, Name, ObjType, Operation, ParentName);
  // The blanks and line breaks before the terminator are sent as written.
  if (st != nullptr && !text.empty()) st->Tail = source.substr(static_cast<std::size_t>(text.end() - source.begin()));
  return st;
}

TDbObj* TCustomParser::AddObject(std::unique_ptr<TDbObj> obj, bool freeOnFail) {
  // Without a model the object is destroyed on return, so a caller must not keep a raw pointer to
  // it and has to expect null.
  if (FObjs == nullptr) return nullptr;
  return FObjs->AddObject(std::move(obj), freeOnFail);
}

// Starts on the token before the parenthesis and ends on the one after the clause: (12,2) gives
// precision 12 and scale 2, (12) gives scale 0. With no parenthesis the defaults stay and the
// token just read is left for the caller.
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
  // The cast relies on the Kind test above. All columns of the table are gone through, not just
  // `column`, and those based on a domain the model does not know are passed over.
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
    // RDB$ is the prefix of Firebird's system objects, which get no dependency entry. The length
    // test keeps the comparison inside the name.
    return;
  }
  const auto allowed = [&](TObjectKind kind) {
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) return false;
    // Keeps an object from depending on itself, while an object of another kind with the same name
    // still qualifies.
    return !(kind == obj->Kind && name == obj->Name());
  };
  // The order of the look-up decides which of two objects of one name is meant.
  for (const TObjectKind kind :
       {TObjectKind::Table, TObjectKind::View, TObjectKind::Procedure, TObjectKind::Trigger, TObjectKind::Domain,
        TObjectKind::Generator, TObjectKind::Exception, TObjectKind::Index, TObjectKind::Udf, TObjectKind::Role}) {
    if (!allowed(kind)) continue;
    // The first match ends the search. When no kind has the name, nothing is recorded and no error
    // is raised.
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
  // Must run before the move in the next line, since it works on `text` itself.
  const int line_count = MakeScriptSource(text);
  ParseSource(std::move(text), line_count, objs);
}

void TCustomParser::ParseSource(std::string source, int line_count, TObjs* objs) {
  FObjs = objs;
  FSource = std::move(source);
  // Starting before the text lets the NextChar below land on index 0. FLastLineFeed is -1
  // likewise, as if a line feed stood just before the first line.
  FCur = -1;
  FLine = 1;
  FLastLineFeed = -1;
  FLineCount = line_count;
  FErrorCount = 0;
  NextChar();
  DoProgress();
  DoLog("Parse Script: " + ScriptFileName);
  ParseStatements();
  // Frees the text; from here on, views taken from it dangle.
  FSource = std::string();
}

// Just reads every token to the end, which still reports invalid characters and numbers; it adds
// no statement itself.
void TCustomParser::ParseStatements() {
  NextToken();
  while (FTokenKind != tkEOF) NextToken();
}

}  // namespace vantrel::sqlengine
