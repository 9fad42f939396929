#pragma once

#include <cstdint>
#include <string>

#include "sqlengine/script/statement_codes.h"

namespace vantrel::sqlengine {

class TStatement;

// Where statements go as they are made: the executor's statement list. The
// writers that produce statements (the comparison, the description writer)
// see only this, not the executor that runs them.
class TStatementSink {
 public:
  // Answers the statement added, or null when the text is empty (except for a
  // comment, kind TStatementKind::Comment) or the sink rejected it. An empty terminator
  // takes the sink's default one.
  virtual TStatement* AddStatement(const std::string& SQL, TStatementKind Kind, const std::string& Name,
                                   TStatementObjType ObjType, TStatementOperation Operation,
                                   const std::string& ParentName, const std::string& Terminator) = 0;
  // A comment line among the statements; null when the sink keeps none.
  virtual TStatement* AddComment(const std::string& Text) = 0;

 protected:
  ~TStatementSink() = default;
};

}  // namespace vantrel::sqlengine
