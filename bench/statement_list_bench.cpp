#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "sqlengine/exec/ib_sql_exec.h"
#include "sqlengine/parser/ib_script_parser.h"
#include "sqlengine/script/statement_codes.h"

namespace {

using namespace vantrel::sqlengine;

// Fills an executor's statement list the way a parser does, then writes it out
// as a script: both must grow linearly with the number of statements.
void BM_StatementList(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TIBSQLExec exec(std::make_unique<TIbScriptParser>());
    for (int i = 0; i < count; ++i) {
      const std::string name = "T" + std::to_string(i);
      if (i % 10 == 0) {
        exec.AddStatement("CREATE PROCEDURE P" + name + " AS\r\nBEGIN\r\n  EXIT;\r\nEND", TStatementKind::ProcedureBody,
                          "P" + name, TStatementObjType::Procedure, TStatementOperation::Create, "", "");
      } else {
        exec.AddStatement("INSERT INTO " + name + " (ID, NAME) VALUES (1, 'x')", TStatementKind::Insert, name,
                          TStatementObjType::Table, TStatementOperation::Insert, "", "");
      }
    }
    std::vector<std::string> script;
    exec.GetScript(script, true);
    benchmark::DoNotOptimize(script.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StatementList)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
