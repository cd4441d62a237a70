// Water and steam properties: one evaluation of the IFC-67 equations, and the
// saturated-steam choice, which adds the saturation-temperature search.

#include <benchmark/benchmark.h>

#include "properties/WaterSteam.h"

namespace deprimo {
namespace {

void BM_SuperheatedSteam(benchmark::State& state) {
  double p = 1000, t = 200;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(t);
    benchmark::DoNotOptimize(computeSteamProperties(p, t, Steam));
  }
}
BENCHMARK(BM_SuperheatedSteam);

void BM_CompressedWater(benchmark::State& state) {
  double p = 5000, t = 100;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(t);
    benchmark::DoNotOptimize(computeSteamProperties(p, t, Liquid));
  }
}
BENCHMARK(BM_CompressedWater);

void BM_SaturatedSteamByPressure(benchmark::State& state) {
  CalcCase c;
  c.fluidState = Steam;
  for (auto _ : state) {
    c.flowPressure = 1000;
    benchmark::DoNotOptimize(selectSaturatedSteamByPressure(c));
  }
}
BENCHMARK(BM_SaturatedSteamByPressure);

}  // namespace
}  // namespace deprimo
