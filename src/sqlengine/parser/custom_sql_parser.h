#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "sqlengine/options/connection_options.h"
#include "sqlengine/parser/custom_parser.h"

namespace vantrel::sqlengine {

// The parser of SQL scripts: tokens are read with SQL's comments, the statement
// terminator (tested before any other token, so the terminator ";" is kind 12
// and another one leaves ";" as kind 13) and the || operator; a script may
// carry connection settings.
class TCustomSQLParser : public TCustomParser {
 public:
  explicit TCustomSQLParser(TObjs* objs = nullptr) : TCustomParser(objs) { FScanRules.sql = true; }

  const char* ClassName() const override { return "TCustomSQLParser"; }

  // Filled by a CONNECT or CREATE DATABASE statement.
  TConnectionOptions ConnectionOptions;

  // NextToken until the token is one of `kinds` (the current token counts) or
  // the text ends.
  void SkipUntil(std::initializer_list<std::uint8_t> kinds);
  // The source from 1-based `from` up to the current token, trimmed.
  std::string SourceText(int from) const;

 protected:
  void ParseSource(std::string source, int line_count, TObjs* objs) override;
};

}  // namespace vantrel::sqlengine
