#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "sqlengine/options/connection_options.h"
#include "sqlengine/parser/custom_parser.h"

namespace vantrel::sqlengine {

// The tokenizer for SQL: comments, the statement terminator (tested before any
// other token rule, so the terminator ";" is kind 12 and another one leaves ";"
// as kind 13), the || operator, and the connection settings a script may carry.
class TCustomSQLParser : public TCustomParser {
 public:
  explicit TCustomSQLParser(TObjs* objs = nullptr) : TCustomParser(objs) {
    FBlankStarts['-'] = true;  // -- line comments
    FBlankStarts['/'] = true;  // /* block comments */
  }

  const char* ClassName() const override { return "TCustomSQLParser"; }

  // Filled by a CONNECT or CREATE DATABASE statement.
  TConnectionOptions ConnectionOptions;
  // The text of the last comment skipped, delimiters included.
  const std::string& LastComment() const { return FLastComment; }

  bool SkipBlanks() override;
  virtual bool SkipComment();
  // NextToken until the token is one of `kinds` (the current token counts) or
  // the text ends.
  void SkipUntil(std::initializer_list<std::uint8_t> kinds);
  // The source from 1-based `from` up to the current token, trimmed.
  std::string SourceText(int from) const;

 protected:
  void ReadToken() override;
  void ParseSource(std::string source, int line_count, TObjs* objs) override;

 private:
  std::string FLastComment;
};

}  // namespace vantrel::sqlengine
