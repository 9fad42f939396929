// Firebird scripts (the .SQL members of a package, the vendor's --check):
// any bytes parse without a crash, in time and memory linear in the script;
// every statement's text is cut, in order, from the script itself; at most
// one error reaches the handler, and it does exactly when the parse recorded
// an error. The first byte picks the parser (its high bit: the one that reads
// bodies and expressions by their structure) and the server version; the rest
// is the script.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/fuzz_check.h"
#include "sqlengine/model/objs.h"
#include "sqlengine/parser/ib_ex_parser.h"
#include "sqlengine/parser/script_source.h"

using namespace vantrel;
using namespace vantrel::sqlengine;
using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 256 * 1024) return 0;
  const bool extended = (data[0] & 0x80) != 0;
  const auto version = static_cast<TIBSQLServerVersionType>((data[0] & 0x7F) % (st_FireBird_3x + 1));
  const std::string script(fuzzing::AsText(data + 1, size - 1));
  std::string source = script;
  MakeScriptSource(source);

  TObjs objs;
  std::unique_ptr<TIbParser> made =
      extended ? std::make_unique<TIbExParser>(&objs) : std::make_unique<TIbParser>(&objs);
  TIbParser& parser = *made;
  parser.ServerOptions.SQLServerVersion = version;
  std::size_t cut_from = 0;
  parser.OnStatement = [&](TObject&, const std::string& sql, TStatementKind, const std::string&, TStatementObjType,
                           TStatementOperation, const std::string&) -> TStatement* {
    const std::size_t at = source.find(sql, cut_from);
    Require(at != std::string::npos, "a statement's text is not a piece of the script after the one before");
    cut_from = at;
    return nullptr;
  };
  int shown = 0;
  parser.OnErrorMessage = [&shown](TObject&, const std::string&) { ++shown; };
  parser.ParseText(script, &objs);

  Require(shown == (parser.Messages.HasErrors() ? 1 : 0), "the first error, and only it, reaches the handler");
  Require(parser.Messages.Count() <= kMaxParseMessages, "a parse keeps more messages than its limit");
  return 0;
}
