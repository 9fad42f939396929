#include <benchmark/benchmark.h>

#include <string>

#include "support/text/versions.h"

namespace {

// Two versions that agree on every field but the last: the comparison has to
// walk them whole, which shows how its cost grows with the number of fields.
void BM_CompareVersions(benchmark::State& state) {
  std::string a = "1", b = "1";
  for (int64_t i = 1; i < state.range(0); ++i) {
    a += ".12";
    b += ".12";
  }
  a += ".1";
  b += ".2";
  for (auto _ : state) benchmark::DoNotOptimize(vantrel::CompareVersions(a, b));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CompareVersions)->RangeMultiplier(8)->Range(4, 32768)->Complexity();

}  // namespace
