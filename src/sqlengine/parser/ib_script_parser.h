#pragma once

#include <functional>
#include <string>

#include "sqlengine/options/script_parse.h"

namespace vantrel::sqlengine {

class TIbParser;
class TObjs;

// The Firebird parse step: each script is read by a fresh TIbExParser over a
// fresh object model, of which only the statements stay. The parse starts in
// the parse's StartDialect; the parser's first error goes to OnErrorMessage,
// uncounted.
class TIbScriptParser : public TScriptParser {
 public:
  void ParseLines(const TextLines& lines, TScriptParse& parse) override;
  void ParseText(std::string text, TScriptParse& parse) override;

 private:
  static void Parse(TScriptParse& parse, const std::function<void(TIbParser&, TObjs&)>& read);
};

}  // namespace vantrel::sqlengine
