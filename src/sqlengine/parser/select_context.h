#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sqlengine/script/engine_object.h"

namespace vantrel::sqlengine {

// Where the tokenizer stood, enough to read the same tokens again.
struct TParserPosition {
  std::ptrdiff_t Cur = -1;
  char CurChar = '\0';
  int Line = 1;
  std::ptrdiff_t LastLineFeed = -1;
  std::uint8_t TokenKind = 0;
  int TokenStart = 0;
  std::string TokenText;
  std::int64_t IntValue = 0;
  std::string StrValue;
  char QuoteChar = '\0';
};

// One name scope of a query or of a data-changing statement: the sources it
// reads from, and where its select list begins, so that the list can be read
// a second time once the FROM clause has named the tables its columns come from.
class TSelectContext : public TObject {
 public:
  const char* ClassName() const override { return "TSelectContext"; }

  TParserPosition Saved;
  std::vector<std::string> Tables;   // tables, views or procedures, in the order written
  std::vector<std::string> Aliases;  // the alias of each entry of Tables, empty when none
  bool Resolving = false;            // column names are resolved against Tables
};

}  // namespace vantrel::sqlengine
