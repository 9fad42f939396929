#include "sqlengine/parser/custom_sql_parser.h"

#include <algorithm>

#include "sqlengine/model/objs.h"

namespace vantrel::sqlengine {

bool TCustomSQLParser::SkipBlanks() {
  if ((FCurChar == '-' && PeekChar() == '-') || (FCurChar == '/' && PeekChar() == '*')) return SkipComment();
  return TCustomParser::SkipBlanks();
}

bool TCustomSQLParser::SkipComment() {
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(FSource.size());
  const std::size_t from = static_cast<std::size_t>(FCur);
  std::ptrdiff_t end = size;  // an open comment runs to the end of the text
  if (FCurChar == '/') {
    // A block comment ends after the first "*/"; comments do not nest.
    const std::size_t closer = FSource.find("*/", from + 2);
    if (closer != std::string::npos) end = static_cast<std::ptrdiff_t>(closer) + 2;
  } else {
    // A line comment ends before the CR LF that ends its line.
    const std::size_t line_break = FSource.find("\r\n", from + 2);
    if (line_break != std::string::npos) end = static_cast<std::ptrdiff_t>(line_break);
  }
  FLastComment.assign(FSource, from, static_cast<std::size_t>(end) - from);
  AdvanceTo(end);
  return true;
}

void TCustomSQLParser::SkipUntil(std::initializer_list<std::uint8_t> kinds) {
  // Statements are skipped to their terminator token by token: one kind to
  // look for is the common case.
  if (kinds.size() == 1) {
    const std::uint8_t kind = *kinds.begin();
    while (FTokenKind != tkEOF && FTokenKind != kind) NextToken();
    return;
  }
  while (FTokenKind != tkEOF && std::find(kinds.begin(), kinds.end(), FTokenKind) == kinds.end()) NextToken();
}

std::string TCustomSQLParser::SourceText(int from) const {
  return std::string(TrimText(SourceBetween(from, FTokenStart)));
}

void TCustomSQLParser::ReadToken() {
  if (TerminatorMayStart() && CheckTerminator()) return;
  if (FCurChar == '|' && PeekChar() == '|') {
    FTokenStart = CurCharPosition();
    FTokenKind = tkConcat;
    AdvanceTo(FCur + 2);
    return;
  }
  TCustomParser::ReadToken();
}

void TCustomSQLParser::ParseSource(std::string source, int line_count, TObjs* objs) {
  TCustomParser::ParseSource(std::move(source), line_count, objs);
  if (Objs() != nullptr) Objs()->ConnectionOptions.Assign(ConnectionOptions);
}

}  // namespace vantrel::sqlengine
