// Analysis and number texts, one call each: the update runs nine formats,
// eight parses and one analysis.
#include <benchmark/benchmark.h>

#include "analysis/plane/StressAnalysis.h"
#include "analysis/text/NumberText.h"

using namespace tq::analysis;

namespace {

void BM_AnalyseStress(benchmark::State& state) {
  StressInputs in{100, 60, -48, 30};
  StressResults r;
  for (auto _ : state) {
    benchmark::DoNotOptimize(in);
    // r is kept from one iteration to the next, so the flag is put back to make each call start
    // with the same value.
    r.anyAngle = false;
    AnalyseStress(in, r);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_AnalyseStress);

void BM_FormatFloat(benchmark::State& state) {
  // The benchmark's argument is an index into this array, so its length and the DenseRange below
  // must change together.
  const double values[] = {48.43078061834694, -33.690067525979785, 132.0, 1e18};
  double v = values[state.range(0)];
  for (auto _ : state) {
    benchmark::DoNotOptimize(v);
    auto text = FormatFloat("0.###", v, ".");
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_FormatFloat)->DenseRange(0, 3);

void BM_TryStrToFloat(benchmark::State& state) {
  // Picked by index as above: a plain integer, a negative one, a decimal with blanks round it, and
  // a number beyond the range of a double.
  const char* texts[] = {"100", "-48", " 100.12345 ", "1e400"};
  const char* t = texts[state.range(0)];
  for (auto _ : state) {
    double v = 0;
    benchmark::DoNotOptimize(t);
    bool ok = TryStrToFloat(t, ".", v);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_TryStrToFloat)->DenseRange(0, 3);

}  // namespace
