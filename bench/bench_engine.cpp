// Time of one solve in each calculation direction, the case copy included, as
// the calculator and the screens pay it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/CalcCase.h"
#include "engine/Catalogue.h"
#include "engine/Solver.h"

namespace deprimo {
namespace {

// Water at 40 °C and natural gas at 25 bar in a 200 mm line.
CalcCase fluidCase(int fluid) {
  CalcCase c;
  c.direction = DirBore;
  c.fluidState = static_cast<std::int16_t>(fluid);
  c.flowKind = MassFlow;
  c.pipeDiam20 = 200;
  c.pipeExpansion = 11.5e-6f;
  c.elementExpansion = 16.5e-6f;
  c.drainVentMode = NoDrainVent;
  if (fluid == Liquid) {
    c.flowTemperature = 40;
    c.pressureBasis = 5;
    c.flowDensity = 992.2;
    c.flowViscosity = 0.653;
    c.dpDesign = 25000;
  } else {
    c.flowTemperature = 25;
    c.refTemperature = 20;
    c.flowPressure = 2500;
    c.refPressure = 101.325f;
    c.pressureBasis = 1;
    c.refDensityGas = 0.78f;
    c.zFlow = 0.95f;
    c.zRef = 0.998f;
    c.isentropicExponent = 1.3f;
    c.flowViscosity = 0.0112;
    c.dpDesign = 20000;
  }
  return c;
}

// Full-scale flow that puts C·E·β² in the middle of the element's range, the
// other levels below it, so the bore lands at an ordinary beta.
CalcCase boreCase(int type, int fluid) {
  CalcCase c = fluidCase(fluid);
  c.elementType = static_cast<std::int16_t>(type);
  CalcCase probe = c;
  applyThermalExpansion(probe);
  if (fluid == Gas) computeGasDensity(probe);
  const CatalogueEntry* e = catalogueEntry(type);
  const double ceBeta2 = (*e->ceBeta2Min + *e->ceBeta2Max) / 2;
  const double D = probe.pipeDiamFlow;
  c.massFlowFE = static_cast<float>(ceBeta2 * kFlowConstant * D * D * std::sqrt(c.dpDesign * val(probe.flowDensity)));
  c.massFlowNor = 0.8 * c.massFlowFE;
  c.massFlowMin = 0.3 * c.massFlowFE;
  c.massFlowMax = 0.9 * c.massFlowFE;
  return c;
}

// The prepared case of a direction: what the solver receives after the
// hand-off, so that only the solve itself is timed.
CalcCase preparedCase(int direction, int type, int fluid, std::string& error) {
  CalcCase c = boreCase(type, fluid);
  if (computePreliminary(c).feasibility != Feasibility::Feasible) {
    error = "infeasible C·E·β²";
    return c;
  }
  if (direction == DirBore) return c;

  CalcCase sized = c;
  if (solveBore(sized).status != SolveStatus::Ok) {
    error = "the sizing bore did not solve";
    return c;
  }
  c.boreDiam20 = sized.boreDiam20;
  c.direction = static_cast<std::int16_t>(direction);
  if (direction == DirFlow) {
    c.dpFE = c.dpDesign;
    c.dpDesign = 0.64f * c.dpFE;  // normal level at 80 % of full scale
    c.massFlowNor = 0;
    c.massFlowFE = 0;
  }
  return c;
}

using SolveFn = Solution (*)(CalcCase&);

void runSolve(benchmark::State& state, SolveFn solveFn, const CalcCase& prepared) {
  int steps = 0;
  for (auto _ : state) {
    CalcCase c = prepared;
    Solution s = solveFn(c);
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(c);
    steps = s.iterations;
  }
  state.counters["steps"] = steps;
}

// What the copy alone costs, to read the solve figures against.
void copyOnly(benchmark::State& state, const CalcCase& prepared) {
  for (auto _ : state) {
    CalcCase c = prepared;
    benchmark::DoNotOptimize(c);
    benchmark::ClobberMemory();
  }
}

struct Direction {
  int code;
  const char* name;
  SolveFn fn;
};

struct Subject {
  int type;
  int fluid;
  const char* name;
};

void configure(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

// False when a case could not be prepared; the run then reports it and fails.
bool registerAll() {
  const Direction directions[] = {
      {DirBore, "solveBore", &solveBore},
      {DirFlow, "solveFlow", &solveFlow},
      {DirDifferentialPressure, "solveDifferentialPressure", &solveDifferentialPressure},
  };
  const Subject subjects[] = {
      {element::FlangeRHG, Gas, "FlangeTaps1998/Gas"},
      {element::FlangeRHG, Liquid, "FlangeTaps1998/Liquid"},
      {element::VenturiCast, Liquid, "VenturiCast/Liquid"},
      // One of each other family of routines: the 1991 orifice, the
      // eccentric orifice, the nozzles and the isentropic ε of the Venturis.
      {element::FlangeAGA, Gas, "FlangeAGA/Gas"},
      {element::Eccentric, Liquid, "Eccentric/Liquid"},
      {element::ISANozzle, Gas, "ISANozzle/Gas"},
      {element::VenturiCast, Gas, "VenturiCast/Gas"},
  };
  bool ok = true;
  for (const auto& d : directions) {
    for (const auto& s : subjects) {
      std::string error;
      const CalcCase prepared = preparedCase(d.code, s.type, s.fluid, error);
      const std::string name = std::string(d.name) + "/" + s.name;
      if (error.empty()) {
        CalcCase probe = prepared;
        if (d.fn(probe).status != SolveStatus::Ok) error = "the solve does not converge";
      }
      if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
        ok = false;
        continue;
      }
      configure(benchmark::RegisterBenchmark(name.c_str(), runSolve, d.fn, prepared));
    }
  }
  std::string unused;
  configure(benchmark::RegisterBenchmark("copyCalcCase", copyOnly, preparedCase(DirBore, element::FlangeRHG, Gas, unused)));
  return ok;
}

}  // namespace
}  // namespace deprimo

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const bool ok = deprimo::registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return ok ? 0 : 1;
}
