/*
 * Feeds short scripts to TCustomSQLParser and checks the tokens, number values, start positions,
 * messages and progress calls that come out. TokenRecorder hooks AfterToken and leaves the base
 * class's own statement loop to pull the tokens, while two other subclasses replace
 * ParseStatements and call the reading methods themselves. Handlers and options are set before
 * ParseText, and results are read from the parser's members once it returns. The parser reads its
 * text as if it ended in a line break, which several expected values show.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sqlengine/options/server_type.h"
#include "sqlengine/parser/custom_sql_parser.h"

namespace vantrel::sqlengine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The defaulted comparison is what lets the gmock matchers compare whole tokens. Operators and
// punctuation are expected with an empty value, so their kind alone tells them apart.
struct Token {
  std::uint8_t kind;
  std::string value;  // identifier or keyword text; string content; the characters of a number
  bool operator==(const Token&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. The cast
// matters: a std::uint8_t would be streamed as a character, not as a number.
void PrintTo(const Token& token, std::ostream* out) { *out << int(token.kind) << ":" << token.value; }

// Records every token the tokenizer reads, with where it starts.
class TokenRecorder : public TCustomSQLParser {
 public:
  std::vector<Token> tokens;
  std::vector<int> starts;
  // Hold numeric tokens only, so an index here is not an index into tokens or starts.
  std::vector<std::int64_t> integers;
  std::vector<double> floats;

 protected:
  void AfterToken() override {
    // Literals are recorded by StrValue, which has the quotes removed and doubled quotes joined,
    // so 'it''s' is kept as it's. Other tokens give TokenText, where identifiers are already in
    // upper case.
    const bool literal = TokenKind() == tkString || TokenKind() == tkInteger || TokenKind() == tkFloat;
    tokens.push_back({TokenKind(), literal ? StrValue() : TokenText()});
    starts.push_back(TokenStart());
    if (TokenKind() == tkInteger) integers.push_back(IntValue());
    if (TokenKind() == tkFloat) floats.push_back(FloatValue());
  }
};

std::vector<Token> TokensOf(const std::string& script, const std::string& terminator = ";",
                            TServerType server_type = TServerType::InterBase) {
  TokenRecorder parser;
  parser.SetServerType(server_type);
  parser.SetTerminator(terminator);
  // The handler does nothing, because scripts with invalid characters are compared by their tokens
  // alone; the messages go away with the parser.
  parser.OnErrorMessage = [](TObject&, const std::string&) {};
  parser.ParseText(script, nullptr);
  return parser.tokens;
}

TEST(Tokenizer, ReadsEveryTokenKind) {
  struct Case {
    std::string script;
    std::string terminator;
    std::vector<Token> tokens;
  };
  // Some rows hold rules that are easy to miss. A point makes a number a float, an exponent alone
  // does not: 1e5 is tkInteger, 1. is tkFloat. An underscore may stand inside an identifier but
  // not begin one, so _b gives an error and then B. A lone | or ! is invalid, though || and != are
  // tokens. The literal "a\x1A" "b" is split because the hex escape would otherwise take the b as
  // a further digit.
  const std::vector<Case> cases = {
      {"a;b", ";", {{tkIdent, "A"}, {tkTerminator, ""}, {tkIdent, "B"}}},
      {"a;b", "^", {{tkIdent, "A"}, {tkSemicolon, ""}, {tkIdent, "B"}}},
      {"a!!b !", "!!", {{tkIdent, "A"}, {tkTerminator, ""}, {tkIdent, "B"}}},
      {"SET TERM", "SET", {{tkTerminator, ""}, {tkIdent, "TERM"}}},  // the terminator is tested first
      {"MixedCase x$1_2", ";", {{tkIdent, "MIXEDCASE"}, {tkIdent, "X$1_2"}}},
      {"1.5E+3 1e5 .5 7 1.", ";",
       {{tkFloat, "1.5E+3"}, {tkInteger, "1e5"}, {tkFloat, ".5"}, {tkInteger, "7"}, {tkFloat, "1."}}},
      {"a.b 1ST", ";", {{tkIdent, "A"}, {tkDot, ""}, {tkIdent, "B"}, {tkInteger, "1"}, {tkIdent, "ST"}}},
      {"'it''s' \"q\" `b`", ";", {{tkString, "it's"}, {tkString, "q"}, {tkString, "b"}}},
      {"'a;b' x", ";", {{tkString, "a;b"}, {tkIdent, "X"}}},
      {"'open", ";", {{tkString, "open\r\n"}}},  // runs to the end of the text
      {"'two\r\nlines'", ";", {{tkString, "two\r\nlines"}}},
      {"( ) , - + * / : ; [ ] @ \\ % &", "^",
       {{tkLeftParen, ""}, {tkRightParen, ""}, {tkComma, ""}, {tkMinus, ""}, {tkPlus, ""}, {tkStar, ""},
        {tkSlash, ""}, {tkColon, ""}, {tkSemicolon, ""}, {tkLeftBracket, ""}, {tkRightBracket, ""}, {tkAt, ""},
        {tkBackslash, ""}, {tkPercent, ""}, {tkAmpersand, ""}}},
      {"= == < <= <> > >= != ||", ";",
       {{tkEqual, ""}, {tkEqualEqual, ""}, {tkLess, ""}, {tkLessEqual, ""}, {tkNotEqual, ""}, {tkGreater, ""},
        {tkGreaterEqual, ""}, {tkNotEqual, ""}, {tkConcat, ""}}},
      {"< = !", ";", {{tkLess, ""}, {tkEqual, ""}}},
      // Comments: no nesting; a line comment runs to the end of its line or text.
      {"/* a /* b */ c */", ";", {{tkIdent, "C"}, {tkStar, ""}, {tkSlash, ""}}},
      {"x -- note; y\r\nz -- last", ";", {{tkIdent, "X"}, {tkIdent, "Z"}}},
      {"/* open ; comment", ";", {}},
      {"a\x1A" "b", ";", {{tkIdent, "A"}, {tkIdent, "B"}}},
      // Invalid characters are reported and skipped; the next token follows.
      {"a _b | # ~ \xC0 ! c", ";", {{tkIdent, "A"}, {tkIdent, "B"}, {tkIdent, "C"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // ElementsAreArray compares order and count too, so an extra or missing token fails the case.
    EXPECT_THAT(TokensOf(c.script, c.terminator), ElementsAreArray(c.tokens));
  }
}

TEST(Tokenizer, OperatorsOfMSSQLAndASEMayHoldBlanks) {
  for (const TServerType server_type : {TServerType::MSSQL, TServerType::ASE}) {
    // The blank inside an operator may be a line break, as in > \r\n=. Under InterBase, the
    // default server type of TokensOf, the same "< =" stays two tokens, tkLess and tkEqual, as the
    // table above expects.
    EXPECT_THAT(TokensOf("a < = b > \r\n= c ! = d", ";", server_type),
                ElementsAre(Token{tkIdent, "A"}, Token{tkLessEqual, ""}, Token{tkIdent, "B"},
                            Token{tkGreaterEqual, ""}, Token{tkIdent, "C"}, Token{tkNotEqual, ""},
                            Token{tkIdent, "D"}));
  }
}

TEST(Tokenizer, NumbersCarryTheirValues) {
  TokenRecorder parser;
  // 1E5 becomes the integer 100000, and the twenty-digit number is held at INT64_MAX without a
  // message. The expected floats 1500, 0.5 and 0.25 are exact in binary, so comparing them with
  // plain equality works.
  parser.ParseText("1.5E+3 1E5 .5 42 99999999999999999999 2.5e-1", nullptr);
  EXPECT_THAT(parser.integers, ElementsAre(100000, 42, INT64_MAX));
  EXPECT_THAT(parser.floats, ElementsAre(1500.0, 0.5, 0.25));
  EXPECT_EQ(parser.Messages.Count(), 0);
}

// Every token, a terminator too, starts after the blanks and comments before
// it: a comment before a terminator stays in the statement it ends.
TEST(Tokenizer, TokensStartAfterTheBlanksAndCommentsBeforeThem) {
  TokenRecorder parser;
  parser.ParseText("ab /* c */ ;\r\n  'x' ||y", nullptr);
  EXPECT_THAT(parser.tokens, ElementsAre(Token{tkIdent, "AB"}, Token{tkTerminator, ""}, Token{tkString, "x"},
                                         Token{tkConcat, ""}, Token{tkIdent, "Y"}));
  // Positions count from 1, and CR and LF take one each. The terminator is character 12, the line
  // break 13 and 14, two blanks 15 and 16, so the string starts at 17, at its opening quote and
  // not at its content.
  EXPECT_THAT(parser.starts, ElementsAre(1, 12, 17, 21, 23));
}

TEST(Tokenizer, ScriptsInEveryLineBreakFormReadTheSame) {
  // The last script mixes both forms: CRLF between the tokens and a lone LF inside the string.
  // Line breaks within a string come out as CRLF whatever the script used.
  for (const std::string script : {"a\r\n'b\r\nc'\r\n", "a\n'b\nc'\n", "a\r'b\rc'\r", "a\r\n'b\nc'"}) {
    SCOPED_TRACE(script);
    EXPECT_THAT(TokensOf(script), ElementsAre(Token{tkIdent, "A"}, Token{tkString, "b\r\nc"}));
  }
}

// Errors, positions and progress.

TEST(Tokenizer, OnlyTheFirstErrorReachesTheHandlerAndEveryErrorIsKept) {
  TokenRecorder parser;
  parser.ScriptFileName = "fix.sql";
  std::vector<std::string> shown;
  parser.OnErrorMessage = [&](TObject& sender, const std::string& text) {
    EXPECT_EQ(&sender, &parser);
    shown.push_back(text);
  };
  parser.ParseText("ok\r\n  #x ~\r\n", nullptr);
  EXPECT_THAT(shown, ElementsAre("Invalid char in source text: \"#\".\r\nScript: fix.sql Line:2 Pos:4\r\n"));
  ASSERT_EQ(parser.Messages.Count(), 2);
  const TMsgData& first = parser.Messages.Messages()[0];
  EXPECT_EQ(first.Text, "Invalid char in source text: \"#\".");
  EXPECT_EQ(first.Kind, TMsgKind::Error);
  EXPECT_EQ(first.FileName, "fix.sql");
  EXPECT_EQ(std::make_pair(first.Line, first.Column), std::make_pair(2, 3));
  const TMsgData& second = parser.Messages.Messages()[1];
  EXPECT_EQ(second.Text, "Invalid char in source text: \"~\".");
  EXPECT_EQ(std::make_pair(second.Line, second.Column), std::make_pair(2, 6));
}

// Expect, ExpectIdent and the position text, driven from a statement loop of
// its own.
class ExpectingParser : public TCustomSQLParser {
 protected:
  // A failed Expect or ExpectIdent does not move on. For "name < other ;" the current token is
  // name at the first check and < at the next two; NextToken then reads other, and the last
  // NextExpect finds the terminator.
  void ParseStatements() override {
    NextToken();
    Expect(tkTerminator);  // an identifier: the message names it
    NextExpect(tkLeftParen);
    ExpectIdent("wanted");
    NextToken();
    AddHint("just a hint");
    NextExpect(tkEOF);
  }
};

TEST(Tokenizer, ExpectNamesWhatWasWantedAndWhatWasFound) {
  ExpectingParser parser;
  std::vector<std::string> shown;
  parser.OnErrorMessage = [&](TObject&, const std::string& text) { shown.push_back(text); };
  parser.ParseText("name < other ;", nullptr);
  std::vector<std::pair<std::string, TMsgKind>> messages;
  for (const TMsgData& message : parser.Messages.Messages()) messages.emplace_back(message.Text, message.Kind);
  // The wanted word is reported in upper case, and a hint is kept in order among the errors, with
  // the kind Warning.
  EXPECT_THAT(messages, ElementsAre(std::make_pair("Missing: <TERM> (<Ident>: NAME)", TMsgKind::Error),
                                    std::make_pair("Missing: <(> (\"<\")", TMsgKind::Error),
                                    std::make_pair("Must be: WANTED", TMsgKind::Error),
                                    std::make_pair("just a hint", TMsgKind::Warning),
                                    std::make_pair("Missing: <EOF> (<Terminator>)", TMsgKind::Error)));
  // Without a file name, "Script:" and "Line:" have two blanks between them.
  EXPECT_THAT(shown, ElementsAre("Missing: <TERM> (<Ident>: NAME)\r\nScript:  Line:1 Pos:6\r\n"));
}

TEST(Tokenizer, AGarbageScriptKeepsABoundedNumberOfMessages) {
  TokenRecorder parser;
  parser.OnErrorMessage = [](TObject&, const std::string&) {};
  // Each # is an invalid character, so the limit is passed early. Reading must still go on to
  // LAST, and the notice that messages were left out takes the last place within kMaxParseMessages
  // rather than one beyond it.
  parser.ParseText(std::string(100000, '#') + " last", nullptr);
  EXPECT_THAT(parser.tokens, ElementsAre(Token{tkIdent, "LAST"}));
  ASSERT_EQ(parser.Messages.Count(), kMaxParseMessages);
  EXPECT_EQ(parser.Messages.Messages().back().Text, "Too many messages: the rest of them are not listed.");
}

TEST(Tokenizer, ProgressIsReportedAtTheStartAndAtEveryLineFeed) {
  TokenRecorder parser;
  std::vector<std::pair<int, int>> progress;
  parser.OnProgressUpdate = [&](TObject&, int value, int max) { progress.emplace_back(value, max); };
  parser.ParseText("a\n/* two\nlines */ 'and\na string'\nb", nullptr);
  // Line feeds inside the comment and the string count as well. The script has four of them, hence
  // five lines; the line break at the end of the text adds the sixth call, so the value can exceed
  // the maximum by one.
  EXPECT_THAT(progress, ElementsAre(std::make_pair(1, 5), std::make_pair(2, 5), std::make_pair(3, 5),
                                    std::make_pair(4, 5), std::make_pair(5, 5), std::make_pair(6, 5)));

  // Both parsers write to the same list, so it must be empty before the second one runs.
  progress.clear();
  TokenRecorder quiet;
  quiet.ProgressEnabled = false;
  quiet.OnProgressUpdate = [&](TObject&, int value, int max) { progress.emplace_back(value, max); };
  quiet.ParseText("a\nb\n", nullptr);
  EXPECT_TRUE(progress.empty());
}

// ReadParenthesized reads raw characters from the one at hand, after the
// keyword before it.
class ParenthesizedReader : public TCustomSQLParser {
 public:
  std::string read;
  std::string next;

 protected:
  // The first NextToken reads the keyword and leaves the text after it unread for
  // ReadParenthesized. The second one shows where raw reading stopped.
  void ParseStatements() override {
    NextToken();
    read = ReadParenthesized();
    NextToken();
    next = TokenName();
  }
};

TEST(Tokenizer, ReadParenthesizedTakesBalancedTextOrOneCharacter) {
  struct Case {
    std::string script;
    std::string read;
    std::string next;
  };
  // Blanks before the text are skipped, and a text that does not open with a parenthesis gives one
  // character only. In the IN ('(', 'b') row the quoted parenthesis raises the depth to 3, so the
  // script needs a third closing one to balance. An unclosed text runs to the end and takes the
  // final line break with it.
  const std::vector<Case> cases = {
      {"CHECK (a > (b + 1)) x", "(a > (b + 1))", "<Ident>"},
      // Parentheses in strings count like any other.
      {"CHECK\r\n  (VALUE IN ('(', 'b'))) ;", "(VALUE IN ('(', 'b')))", "<Terminator>"},
      {"CHECK x y", "x", "<Ident>"},
      {"CHECK (unclosed", "(unclosed\r\n", "<EOF>"},
      {"CHECK   \r\n", "", "<EOF>"},  // nothing left at the end of the text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ParenthesizedReader parser;
    parser.ParseText(c.script, nullptr);
    EXPECT_EQ(parser.read, c.read);
    EXPECT_EQ(parser.next, c.next);
  }
}

TEST(Tokenizer, FixedKindsHaveTheirDisplayNames) {
  TCustomSQLParser parser;
  const std::pair<std::uint8_t, std::string> names[] = {
      {tkEOF, "<EOF>"},        {tkIdent, "<Ident>"},   {tkFloat, "<Float value>"}, {tkTerminator, "<Terminator>"},
      {tkConcat, "<||>"},      {tkLess, "\"<\""},      {tkGreaterEqual, "\">=\""}, {tkNotEqual, "[<>]"},
      {tkAt, "<@>"},           {tkBackslash, "\\"},    {tkPercent, "%"},           {tkAmpersand, "<&>"},
      {tkFirstReserved, "<?\?\?>"}};
  for (const auto& [kind, name] : names) EXPECT_EQ(parser.GetTokenName(kind), name) << int(kind);
}

}  // namespace
}  // namespace vantrel::sqlengine
