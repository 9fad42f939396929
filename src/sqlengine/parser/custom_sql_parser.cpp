#include "sqlengine/parser/custom_sql_parser.h"

#include <algorithm>

#include "sqlengine/model/objs.h"

namespace vantrel::sqlengine {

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

void TCustomSQLParser::ParseSource(std::string source, int line_count, TObjs* objs) {
  TCustomParser::ParseSource(std::move(source), line_count, objs);
  if (Objs() != nullptr) Objs()->ConnectionOptions.Assign(ConnectionOptions);
}

}  // namespace vantrel::sqlengine
