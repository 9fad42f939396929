// The vendor's script writer (vantrel_script --generate and --compare): any
// pair of scripts parses into two models whose creation scripts and whose
// comparison are written without a crash, in time and memory that follow the
// scripts; and a model compared with itself needs no statement. The first byte
// picks the server version; the rest is the old script, a NUL, the new one.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "sqlengine/compare/schema_compare.h"
#include "sqlengine/exec/ib_sql_exec.h"
#include "sqlengine/model/objs.h"
#include "sqlengine/parser/ib_ex_parser.h"
#include "sqlengine/parser/ib_script_parser.h"

using namespace vantrel;
using namespace vantrel::sqlengine;
using fuzzing::Require;

namespace {

void Parse(std::string_view script, TIBSQLServerVersionType version, TObjs& objs) {
  TIbExParser parser(&objs);
  parser.ServerOptions.SQLServerVersion = version;
  parser.OnErrorMessage = [](TObject&, const std::string&) {};
  parser.ParseText(std::string(script), &objs);
}

std::vector<std::string> Compare(TObjs& source, TObjs& target) {
  TIBSQLExec sink(std::make_unique<TIbScriptParser>());
  CompareModels(source, target, sink, TSchemaCompareOptions{});
  std::vector<std::string> lines;
  sink.GetScript(lines, false);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 64 * 1024) return 0;
  const auto version = static_cast<TIBSQLServerVersionType>(data[0] % (st_InterBase_75 + 1));
  const std::string_view input = fuzzing::AsText(data + 1, size - 1);
  const std::size_t cut = input.find('\0');
  const std::string_view old_script = input.substr(0, cut);
  const std::string_view new_script = cut == std::string_view::npos ? input : input.substr(cut + 1);

  TObjs old_model, new_model, same_model;
  Parse(old_script, version, old_model);
  Parse(new_script, version, new_model);
  Parse(new_script, version, same_model);
  new_model.GenerateScript();
  Compare(new_model, old_model);
  Require(Compare(new_model, same_model).empty(), "a model compared with itself needs statements");
  return 0;
}
