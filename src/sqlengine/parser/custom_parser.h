#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sqlengine/model/object_kinds.h"
#include "sqlengine/options/msg_manager.h"
#include "sqlengine/options/server_type.h"
#include "sqlengine/parser/char_classes.h"
#include "sqlengine/parser/sql_scanner.h"
#include "sqlengine/parser/token_kinds.h"
#include "sqlengine/script/engine_object.h"
#include "sqlengine/script/exec_events.h"
#include "support/text/text_lines.h"

namespace vantrel::sqlengine {

class TDbObj;
class TFldData;
class TObjs;
class TStatement;

// At most this many messages are kept for one parse. A script of garbage would
// otherwise make one message per character; the first errors are the useful ones.
inline constexpr int kMaxParseMessages = 1000;

// The base of every script parser: where it stands in the script, the current
// token, the messages of a parse, the statements it hands on and the objects
// it files. The whole script is one contiguous buffer read by position in a
// single pass; ScanSql (sql_scanner.h) tells what each token is and how long,
// under the rules of the dialect. `CurChar` is the character at hand (already
// taken), `Position` the next one to take. A token ends with `CurChar` on the
// first character after it. Positions count from 1.
//
// The parser never throws. Every problem goes through Error, which keeps all
// messages and hands only the first error of a parse to OnErrorMessage, and
// parsing goes on from the current token.
class TCustomParser : public TObject {
 public:
  explicit TCustomParser(TObjs* objs = nullptr);
  ~TCustomParser() override = default;
  TCustomParser(const TCustomParser&) = delete;
  TCustomParser& operator=(const TCustomParser&) = delete;

  const char* ClassName() const override { return "TCustomParser"; }

  // Settings and events, set by the owner before Parse.
  bool ProgressEnabled = true;
  std::string ScriptFileName;
  TErrorMessageEvent OnErrorMessage;
  TLogNextLineEvent OnLogNextLine;
  TProgressUpdateEvent OnProgressUpdate;
  TStatementCallback OnStatement;
  // The messages of this parse; its host shows the first error when nobody
  // handles OnErrorMessage.
  TMsgManager Messages;

  // Parses the lines of a script, as a text list hands them over: every line
  // is followed by CR LF in the source.
  void Parse(const TextLines& Strings, TObjs* objs);
  // Parses a whole script text, the same as Parse over its lines, without
  // holding the lines apart: the text becomes the source in place when its
  // line breaks are already CR LF.
  void ParseText(std::string text, TObjs* objs);

  TObjs* Objs() const { return FObjs; }
  TServerType ServerType() const { return FServerType; }
  virtual void SetServerType(TServerType value);
  const std::string& Terminator() const { return FTerminator; }
  void SetTerminator(std::string_view value) {
    FTerminator = value;
    FScanRules.terminator = FTerminator;
  }
  // The text of the last comment skipped, delimiters included.
  const std::string& LastComment() const { return FLastComment; }

  // Where the tokenizer stands.
  int LineCount() const { return FLineCount; }
  int Line() const { return FLine; }
  int Column() const;
  int Position() const;
  char CurChar() const { return FCurChar; }
  bool AtEnd() const { return FCur >= static_cast<std::ptrdiff_t>(FSource.size()); }

  // The current token.
  std::uint8_t TokenKind() const { return FTokenKind; }
  std::string TokenName() const { return GetTokenName(FTokenKind); }
  int TokenStart() const { return FTokenStart; }
  int StatementStart() const { return FStatementStart; }
  // The line on which the statement being parsed begins.
  int StatementLine() const { return FStatementLine; }
  const std::string& TokenText() const { return FTokenText; }
  std::int64_t IntValue() const { return FIntValue; }
  const std::string& StrValue() const { return FStrValue; }
  char QuoteChar() const { return FQuoteChar; }
  double FloatValue() const { return FFloatValue; }

  virtual void DoProgress();
  virtual void DoLog(const std::string& text);
  virtual void DoError(const std::string& text);
  // Hands a finished statement with this text to OnStatement; answers the
  // statement the owner made of it, null when it made none.
  virtual TStatement* AddStatementText(std::string_view text, TStatementKind Kind, const std::string& Name,
                                       TStatementObjType ObjType, TStatementOperation Operation,
                                       const std::string& ParentName);
  // The same with the source from StatementStart up to the current token.
  virtual TStatement* AddStatement(TStatementKind Kind, const std::string& Name, TStatementObjType ObjType,
                                   TStatementOperation Operation, const std::string& ParentName);
  virtual std::string GetTokenName(std::uint8_t kind) const;
  // The fixed kind whose display name is `name` ("<EOF>", "<Ident>"...),
  // compared without case; empty for any other text.
  static std::optional<std::uint8_t> FixedKindOfName(std::string_view name);
  virtual void Expect(std::uint8_t kind);
  void ExpectNext(std::uint8_t kind);
  void NextExpect(std::uint8_t kind);
  virtual char NextChar();
  // The blanks from the current character on, as written: what stands between
  // the token just read and the next one.
  std::string_view BlanksAhead() const;
  virtual void NextToken();
  virtual std::string ReadParenthesized();
  virtual void SkipLine();
  // Skips what stands between tokens at the character at hand, one run of
  // blanks or one comment; true when it skipped anything.
  bool SkipBlanks();
  virtual bool IsIdent(std::string_view word) const;
  virtual void ExpectIdent(std::string_view word);
  virtual void Error(const std::string& text);
  virtual std::string PositionText() const;
  virtual std::string DefaultTerminator() const { return ";"; }
  virtual std::string CommentText(const std::string& text) const { return "/* " + text + " */"; }
  // A hint goes to Messages only, never to OnErrorMessage.
  void AddHint(const std::string& text);

  // Files `obj` into the model; without a model it is freed.
  virtual TDbObj* AddObject(std::unique_ptr<TDbObj> obj, bool freeOnFail);
  // Reads "(precision [, scale])" after the current token into `field`;
  // without it the precision is 9 and the scale 0.
  virtual void ReadPrecision(TFldData& field);
  // Records in the model that `obj` uses `other` (a column of it when
  // `column` is given), at the current position.
  void AddDependency(TDbObj* obj, TDbObj* other, std::string_view column = {});
  // Links `obj` to the object of the model named `name`, looked for among the
  // kinds of `kinds` (kind codes) in the order tables, views, procedures,
  // triggers, then the rest; Firebird's system names are not looked for.
  void LinkDepend(TDbObj* obj, std::string_view name, std::initializer_list<TObjectKind> kinds);

 protected:
  // Takes the token of `kind` and `length` that ScanSql found at the
  // character at hand: its kind, text and value become current.
  virtual void ReadToken(std::uint8_t kind, std::size_t length);
  virtual void AfterToken() {}
  // One parse of `source` (every line followed by CR LF) into `objs`; the
  // dialects add what a parse sets up and hands on.
  virtual void ParseSource(std::string source, int line_count, TObjs* objs);
  virtual void ParseStatements();
  // The kind of the word just read into TokenText: a plain name (tkIdent)
  // unless the dialect reserves it.
  virtual std::uint8_t CheckReserved() { return tkIdent; }

  // The current token begins a statement.
  void BeginStatement();
  // The line on which the current token begins.
  int TokenLine() const;
  // The source from 1-based `from` up to, not including, 1-based `to`.
  std::string_view SourceBetween(int from, int to) const;
  // The 1-based position of CurChar (one past the end once the text is
  // exhausted), where a token starting on it begins.
  int CurCharPosition() const { return static_cast<int>(FCur) + 1; }
  // Takes every character up to and including the one at 0-based `index`, as
  // NextChar would one by one.
  void AdvanceTo(std::ptrdiff_t index);
  // The same within a token, whose characters before `index` hold no line feed.
  void StepTo(std::ptrdiff_t index) {
    const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(FSource.size());
    if (index >= size) {
      FCur = size;
      FCurChar = '\0';
      return;
    }
    FCur = index;
    const char c = FSource[index];
    if (c == '\n') {
      ++FLine;
      FLastLineFeed = index;
      DoProgress();
    }
    FCurChar = c == '\x1A' ? ' ' : c;
  }
  // Adds a message of this parse, up to kMaxParseMessages.
  void AddParseMessage(const std::string& text, TMsgKind kind);

  std::string FSource;
  std::ptrdiff_t FCur = -1;  // index of CurChar; the text's size once exhausted
  char FCurChar = '\0';
  int FLine = 1;
  std::ptrdiff_t FLastLineFeed = -1;  // index of the last line feed taken
  int FLineCount = 0;

  std::uint8_t FTokenKind = tkEOF;
  int FTokenStart = 0;
  int FStatementStart = 0;
  int FStatementLine = 0;
  std::string FTokenText;
  std::int64_t FIntValue = 0;
  std::string FStrValue;
  char FQuoteChar = '\0';
  double FFloatValue = 0;
  // What the dialect reads; the terminator is that of SetTerminator.
  SqlScanRules FScanRules;
  int FErrorCount = 0;  // errors of this parse; only the first is shown

 private:
  SqlScan ScanAtCurChar() const {
    return ScanSql(FSource, static_cast<std::size_t>(FCur), FScanRules);
  }
  // Passes the blanks from CurChar on, counting the lines they end: the
  // cursor looks at each of them anyway, so it does not ask the scanner.
  void PassBlankRun();
  // Passes the comment of `length` at CurChar, which becomes LastComment.
  void PassComment(std::size_t length);

  TObjs* FObjs;
  TServerType FServerType = TServerType::None;
  std::string FTerminator;
  std::string FLastComment;
};

// `text` without the blanks and control characters at either end, as a
// statement's text is cut from the source.
std::string_view TrimText(std::string_view text);

}  // namespace vantrel::sqlengine
