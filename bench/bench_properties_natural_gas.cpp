// Time of one natural-gas molar mass and Z, as the composition screen and the
// calculator pay it at flowing and at reference conditions.

#include <benchmark/benchmark.h>

#include "engine/CalcCase.h"
#include "properties/NaturalGas.h"

namespace deprimo {
namespace {

// 90 % methane, 5 % ethane, 2 % propane, 2 % nitrogen, 1 % carbon dioxide.
NaturalGasComposition fiveComponents() {
  NaturalGasComposition c{};
  c[5] = 90;
  c[6] = 5;
  c[7] = 2;
  c[0] = 2;
  c[1] = 1;
  return c;
}

void BM_NaturalGasZ_Flowing(benchmark::State& state) {
  const NaturalGasComposition comp = fiveComponents();
  double p = 5000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(computeNaturalGas(comp, 15, p));
  }
}
BENCHMARK(BM_NaturalGasZ_Flowing);

void BM_NaturalGasZ_Reference(benchmark::State& state) {
  const NaturalGasComposition comp = fiveComponents();
  double p = 101.325;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(computeNaturalGas(comp, 15, p));
  }
}
BENCHMARK(BM_NaturalGasZ_Reference);

// Total check, both Z and the case fields, as one hand-over.
void BM_NaturalGasCase(benchmark::State& state) {
  CalcCase c;
  c.fluidState = Gas;
  c.densityMode = 60;
  c.flowKind = VolumeAtReference;
  c.flowTemperature = 15;
  c.flowPressure = 5000;
  c.refTemperature = 15;
  c.refPressure = 101.325f;
  const NaturalGasComposition comp = fiveComponents();
  for (int i = 0; i < kNaturalGasComponents; ++i) c.naturalGasComposition[i] = static_cast<float>(comp[i]);
  for (auto _ : state) {
    benchmark::DoNotOptimize(applyNaturalGasComposition(c));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_NaturalGasCase);

}  // namespace
}  // namespace deprimo
