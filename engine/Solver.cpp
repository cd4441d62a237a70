/*
 * Solves a flow-element case in one of three directions, chosen by c.direction: the bore (beta
 * matching the case's ceBeta2 target), the flow (mass flow at the bore and Δp), or the
 * differential pressure (Δp at the bore and flow). Each solver first corrects diameters to the
 * flowing temperature. It then reruns the element's coefficient routine through evaluateAt, which
 * writes C, ε and limits into the case and an ElementState, until the flow equation closes. The
 * bore uses secant steps, repeated while a calculated drain/vent hole changes; the flow and Δp
 * solvers iterate the normal level in place and then the full-scale level on a copy. solve
 * dispatches, checks C and ε, and restores the case when the run did not end Ok.
 */
#include "engine/Solver.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Catalogue.h"
#include "engine/Expansibility.h"
#include "units/NumberFormat.h"

namespace deprimo {
namespace {

constexpr double kPiSingle = 3.141593;  // the velocity formula's single-precision pi
// Assumed C for the start beta: x = ceBeta2 / kStartC and beta = (x²/(1+x²))^0.25, so ceBeta2 =
// 0.1 gives x ≈ 0.1639 and beta ≈ 0.402.
constexpr double kStartC = 0.61;
// Absolute tolerance on the bore residual ceBeta2Calc·F·ε − target.
constexpr double kBoreTolerance = 1e-6;
// Relative tolerance: the flow has converged when re-evaluation moves it by at most qm·1e-6.
constexpr double kFlowTolerance = 1e-6;
constexpr double kDpTolerance = 1e-5;
// Trial betas stay where every coefficient formula is defined.
constexpr double kBetaLow = 1e-4;
// iterateBore clamps every secant step into [kBetaLow, kBetaHigh].
constexpr double kBetaHigh = 0.9999;

double kelvin(double celsius) { return celsius + 273.15; }

// A unit factor that was never set converts nothing.
double factorOrOne(const Optional& f) { return val(f) != 0 ? val(f) : 1.0; }

// Only family, beta and Δp vary per call; the isentropic exponent, flowing pressure and pressure
// basis always come from the case.
double epsilonAt(const CalcCase& c, ExpansibilityFamily family, double beta, double dp) {
  return expansibilityFactor(family, beta, c.isentropicExponent, c.flowPressure, c.pressureBasis, dp);
}

// Differential pressure of the bore-direction level whose Reynolds number is given.
double levelDp(const CalcCase& c, double reynolds) {
  // Δp scales with the square of the Reynolds ratio, and the full-scale Reynolds number maps to
  // dpDesign: reynoldsFE = 200000 and reynolds = 100000 give dpDesign·0.25. A zero reynoldsFE
  // gives Δp 0.
  const double ratio = c.reynoldsFE != 0 ? reynolds / c.reynoldsFE : 0;
  return c.dpDesign * ratio * ratio;
}

// The normal Reynolds number travels with the evaluated one, so routines can use both.
ElementCoefficients coefficientsAt(const CalcCase& c, double beta, double reynolds) {
  return computeCoefficients(c.elementType, {beta, c.pipeDiamFlow, reynolds, c.reynoldsNor});
}

// Runs the coefficient routine at an explicit beta (the bore iteration keeps
// beta in double between steps; the case holds it in single precision).
bool evaluateAt(CalcCase& c, ElementState& s, double beta) {
  // The fallback is written into the case and persists after this call.
  if (c.elementType == element::ISANozzle && c.reynoldsEval == 0) c.reynoldsEval = c.reynoldsFE;
  const ElementCoefficients r = coefficientsAt(c, beta, c.reynoldsEval);
  // With no routine nothing is written, so case and state keep their earlier values.
  if (!r.available) return false;

  s.C = r.C;
  s.family = r.family;
  // The case keeps these in single precision, so the bore residual sees ceBeta2Calc rounded to
  // float.
  c.ceBeta2Calc = static_cast<float>(r.ceBeta2Calc);
  c.reynoldsLowLimit = static_cast<float>(r.reynoldsLowLimit);
  // Optional outputs overwrite only when the routine reports them; otherwise the previous case
  // value stays.
  if (r.reynoldsHighLimit) c.reynoldsHighLimit = static_cast<float>(*r.reynoldsHighLimit);
  c.dischargeUncertainty = static_cast<float>(r.dischargeUncertainty);
  c.pressureLossRatio = r.pressureLossRatio;
  s.tapUp = r.tapUp;
  s.tapDown = r.tapDown;
  c.ceBeta2Min = static_cast<float>(r.ceBeta2Min);
  c.ceBeta2Max = static_cast<float>(r.ceBeta2Max);
  if (r.quadrantRadiusRatio) c.quadrantRadiusRatio = static_cast<float>(*r.quadrantRadiusRatio);

  // A liquid has ε = 1; the bore direction keeps ε in the case, the other directions keep both
  // levels' ε in the state.
  if (c.fluidState == Liquid) {
    if (c.direction == DirBore) c.expansibility = 1;
    else s.epsNor = s.epsFE = 1;
    return true;
  }
  if (c.direction == DirBore) {
    // One ε, at the Δp of the level whose Reynolds number is being evaluated, narrowed to float.
    c.expansibility = static_cast<float>(epsilonAt(c, r.family, beta, levelDp(c, c.reynoldsEval)));
  } else {
    // Normal and full-scale ε, each at that level's own stored Δp.
    s.epsNor = epsilonAt(c, r.family, beta, c.dpDesign);
    s.epsFE = epsilonAt(c, r.family, beta, c.dpFE);
  }
  return true;
}

double drainVentFactorOrOne(const CalcCase& c) {
  // Steam cases may arrive with no factor set at all.
  return c.drainVentFactor != 0 ? c.drainVentFactor : 1.0;
}

// NaN, infinities, zero and negatives all fail.
bool finitePositive(double x) { return std::isfinite(x) && x > 0; }

// A full-scale Δp at or beyond what the gas can expand through gives no ε:
// the run ends there, with the full-scale level named.
Solution fullScaleFault(Solution& sol, double epsFE) {
  // The NonPhysical status makes solve restore the case from its snapshot.
  sol.status = SolveStatus::NonPhysical;
  sol.fault = SolveFault::Expansibility;
  sol.faultLevel = LevelFE;
  sol.epsFE = epsFE;
  return sol;
}

}  // namespace

// Uses the case's single-precision beta.
bool evaluateElement(CalcCase& c, ElementState& s) { return evaluateAt(c, s, c.beta); }

void applyThermalExpansion(CalcCase& c) {
  // D at flow = D20·(1 + α(t − 20)): D20 = 100 mm, α = 1.2e-5, t = 220 °C gives 100.24 mm.
  c.pipeDiamFlow = static_cast<float>(c.pipeDiam20 * (1 + static_cast<double>(c.pipeExpansion) * (c.flowTemperature - 20)));
  // In the bore direction the bore is still unknown, so only the pipe is corrected there.
  if (c.direction == DirFlow || c.direction == DirDifferentialPressure) {
    c.boreDiamFlow =
        static_cast<float>(c.boreDiam20 * (1 + static_cast<double>(c.elementExpansion) * (c.flowTemperature - 20)));
    // A zero pipe diameter gives beta 0.
    c.beta = c.pipeDiamFlow != 0 ? c.boreDiamFlow / c.pipeDiamFlow : 0;
  }
}

void computeGasDensity(CalcCase& c) {
  const double G = c.refDensityGas / 1.293;
  const double tf = kelvin(c.flowTemperature);
  double vapour = 0;
  // Vapour is added only when humidity input is set and humidityPressure is nonzero; it scales
  // humidityVapourDensity by the relative-humidity fraction, the pressure ratio and the
  // humidity-to-flowing absolute temperature ratio.
  if (val(c.humidityInput) != 0 && c.humidityPressure != 0) {
    vapour = c.humidityVapourDensity * (c.relativeHumidity / 100.0 * c.flowPressure / c.humidityPressure) *
             kelvin(c.humidityTemperature) / tf;
  }
  c.flowVapourDensity = static_cast<float>(vapour);
  // The water partial pressure is removed from the pressure before the dry-gas density; the vapour
  // density is added back after.
  c.flowDensity = 3.483381 * G * (c.flowPressure - c.waterPartialPressure) / tf / c.zFlow + vapour;
}

// Multiplies by flowing density a volume rescaled by pressure ratio (reference over dry flowing),
// absolute temperature ratio and compressibility ratio; gasMassToVolume applies the exact inverse.
double gasVolumeToMass(const CalcCase& c, double qv) {
  return val(c.flowDensity) * qv * c.refPressure * kelvin(c.flowTemperature) * c.zFlow /
         ((c.flowPressure - c.waterPartialPressure) * kelvin(c.refTemperature) * c.zRef);
}

double gasMassToVolume(const CalcCase& c, double qm) {
  return (qm / val(c.flowDensity)) * (c.flowPressure - c.waterPartialPressure) * kelvin(c.refTemperature) * c.zRef /
         (c.refPressure * kelvin(c.flowTemperature) * c.zFlow);
}

namespace {
template <typename Convert>
void convertVolumeLevels(CalcCase& c, Convert convert) {
  // A zero optional volume empties its mass level instead of storing 0, so absent levels stay
  // absent; normal and full-scale levels are always converted.
  if (val(c.volFlowMin) != 0) c.massFlowMin = convert(val(c.volFlowMin));
  else c.massFlowMin.reset();
  if (val(c.volFlowMax) != 0) c.massFlowMax = convert(val(c.volFlowMax));
  else c.massFlowMax.reset();
  c.massFlowNor = convert(c.volFlowNor);
  c.massFlowFE = static_cast<float>(convert(c.volFlowFE));
}
}  // namespace

void convertGasVolumeFlows(CalcCase& c) {
  // Mass-flow kinds are already mass flows and are left as they are.
  if (c.flowKind != VolumeAtReference && c.flowKind != VolumeAtFlowing) return;
  convertVolumeLevels(c, [&](double qv) { return gasVolumeToMass(c, qv); });
}

void convertLiquidVolumeFlows(CalcCase& c) {
  if (c.flowKind != VolumeAtReference && c.flowKind != VolumeAtFlowing) return;
  convertVolumeLevels(c, [&](double qv) { return qv * c.refDensityLiquid; });
}

double dynamicViscosity(const CalcCase& c) {
  // Only a flag of exactly 1 means kinematic: 10 cSt at 850 kg/m³ gives 8.5 cP.
  if (c.viscosityIsKinematic == 1) return val(c.flowViscosity) * val(c.flowDensity) / 1000;
  return val(c.flowViscosity);
}

double reynoldsOfMassFlow(const CalcCase& c, double qm) {
  return 1.27324 * qm / (0.0036 * c.pipeDiamFlow * dynamicViscosity(c));
}

double meanVelocity(const CalcCase& c, double qm) {
  // mm to m for the area; 3600 turns kg/h into kg/s: 3600 kg/h of water (1000 kg/m³) in a 100 mm
  // pipe gives about 0.1273 m/s.
  const double dm = c.pipeDiamFlow / 1000.0;
  return 4 * qm / (val(c.flowDensity) * kPiSingle * dm * dm * 3600);
}

Feasibility ceBeta2Feasibility(float ceBeta2) {
  // Compared in float so the bounds round as the stored case value does.
  if (ceBeta2 < static_cast<float>(kCeBeta2FeasibleMin)) return Feasibility::TooSmall;
  if (ceBeta2 > static_cast<float>(kCeBeta2FeasibleMax)) return Feasibility::TooLarge;
  return Feasibility::Feasible;
}

Preliminary computePreliminary(CalcCase& c) {
  Preliminary p;
  // Diameters must be at flowing temperature, and a gas's density and mass flows computed, before
  // any Reynolds number or velocity.
  applyThermalExpansion(c);
  if (c.fluidState == Gas) {
    computeGasDensity(c);
    convertGasVolumeFlows(c);
  }
  auto level = [&](double qm, float& reynolds) -> std::optional<double> {
    // A level with zero flow gets Reynolds number 0 and no velocity; solveBore later skips levels
    // whose Reynolds number is 0.
    if (qm == 0) {
      reynolds = 0;
      return std::nullopt;
    }
    reynolds = static_cast<float>(reynoldsOfMassFlow(c, qm));
    return meanVelocity(c, qm);
  };
  p.velocityMin = level(val(c.massFlowMin), c.reynoldsMin);
  p.velocityNor = level(c.massFlowNor, c.reynoldsNor);
  p.velocityMax = level(val(c.massFlowMax), c.reynoldsMax);
  p.velocityFE = level(c.massFlowFE, c.reynoldsFE);
  const double D = c.pipeDiamFlow;
  // The bore target: full-scale mass flow over k·D²·√(Δp·ρ), paired with dpDesign just as levelDp
  // pairs reynoldsFE with dpDesign.
  c.ceBeta2 = static_cast<float>(c.massFlowFE / (kFlowConstant * D * D * std::sqrt(c.dpDesign * val(c.flowDensity))));
  p.feasibility = ceBeta2Feasibility(c.ceBeta2);
  return p;
}

std::optional<double> secantStep(double b0, double f0, double b1, double f1) {
  // Equal residuals give a line parallel to the axis and no root. Otherwise b0 = 0.5, f0 = −0.02,
  // b1 = 0.51, f1 = 0.01 gives 0.50667.
  if (f1 == f0) return std::nullopt;
  return (f1 * b0 - f0 * b1) / (f1 - f0);
}

namespace {

// The bore iteration proper for a fixed drain/vent factor, from betaStart (the
// start value of c.ceBeta2, the same on every pass). Leaves beta, C and ε of
// the normal level in the case and state.
SolveStatus iterateBore(CalcCase& c, ElementState& s, double betaStart, double& betaOut, int& steps) {
  // Read once before iterating; evaluateAt writes ceBeta2Calc, never ceBeta2.
  const double target = c.ceBeta2;
  const double F = c.drainVentFactor;
  auto residual = [&](double beta) {
    // Each residual call rewrites the case and state, so whatever the last call evaluated is what
    // stays.
    evaluateAt(c, s, beta);
    return static_cast<double>(c.ceBeta2Calc) * F * c.expansibility - target;
  };
  double b0 = betaStart;
  double f0 = residual(b0);
  // The second start point lies 2% above the first, so the first secant has two distinct betas.
  double b1 = 1.02 * b0;
  double f1 = residual(b1);

  steps = 0;
  bool done = false;
  while (!done) {
    // The cap counts secant steps only, not the two start evaluations.
    if (steps >= kBoreMaxSteps) return SolveStatus::NotConverged;
    const auto next = secantStep(b0, f0, b1, f1);
    if (!next || !std::isfinite(*next)) {
      // Flat residual: converged only if it is already within tolerance.
      if (std::abs(f1) <= kBoreTolerance) break;
      return SolveStatus::NotConverged;
    }
    const double b2 = std::clamp(*next, kBetaLow, kBetaHigh);
    const double f2 = residual(b2);
    b0 = b1, f0 = f1, b1 = b2, f1 = f2;
    ++steps;
    if (!std::isfinite(f1)) return SolveStatus::NotConverged;
    // At least two secant steps are taken even when a start point is already within tolerance.
    done = steps >= 2 && std::abs(f1) <= kBoreTolerance;
  }
  // The state left in the case is always that of the last evaluation, at b1.
  betaOut = b1;
  return SolveStatus::Ok;
}

// Rounded to the 5 decimals of "#.#####".
double shownC(double C) { return std::floor(C * 1e5 + 0.5) / 1e5; }

double deviationPercent(double cLevel, double cNormalShown) {
  // Percent rounded to two decimals: 0.6061 against a shown 0.6050 gives floor(18.18 + 0.5)/100 =
  // 0.18.
  return std::floor((cLevel / cNormalShown - 1) * 10000 + 0.5) / 100;
}

}  // namespace

Solution solveBore(CalcCase& c) {
  Solution sol;
  ElementState s;
  applyThermalExpansion(c);
  const CatalogueEntry* entry = catalogueEntry(c.elementType);
  // No catalogue entry, or no routine part, ends the run before any iteration.
  if (!entry || entry->routinePart == 0) {
    sol.status = SolveStatus::NoRoutine;
    return sol;
  }
  // Reset because evaluateAt only overwrites the high limit when a routine reports one.
  c.reynoldsHighLimit = 1e8f;
  c.reynoldsEval = c.reynoldsNor;
  c.drainVentFactor = 1;
  c.expansibility = 1;

  const double x = c.ceBeta2 / kStartC;
  const double betaStart = std::pow(x * x / (1 + x * x), 0.25);
  c.beta = static_cast<float>(betaStart);

  // The hole is chosen from a bore before the bore is known: start from the
  // start value, then solve again while the final bore calls for another hole.
  const bool calculatedHole = c.drainVentMode == DrainCalculated || c.drainVentMode == VentCalculated;
  const bool specifiedHole = c.drainVentMode == DrainSpecified || c.drainVentMode == VentSpecified;
  // The hole is sized from a bore at 20 °C, beta × pipeDiam20.
  double referenceBore = betaStart * c.pipeDiam20;
  if (calculatedHole) c.drainVentDiam = static_cast<float>(drainVentHoleFor(referenceBore));

  double beta = betaStart;
  // Every pass restarts the secant from betaStart with the factor of the current hole.
  for (int pass = 1;; ++pass) {
    c.drainVentFactor = 1;
    if (calculatedHole || specifiedHole)
      c.drainVentFactor = static_cast<float>(drainVentFactorFor(c.elementType, c.drainVentDiam, referenceBore));
    c.reynoldsEval = c.reynoldsNor;
    c.expansibility = 1;
    int steps = 0;
    sol.status = iterateBore(c, s, betaStart, beta, steps);
    sol.iterations += steps;
    sol.drainVentPasses = pass;
    if (sol.status != SolveStatus::Ok) return sol;
    // A specified hole, or no hole, needs one pass; a calculated hole stops at
    // kDrainVentMaxPasses.
    if (!calculatedHole || pass >= kDrainVentMaxPasses) break;
    const double finalBore = beta * c.pipeDiam20;
    const double hole = drainVentHoleFor(finalBore);
    // Compared as the stored float, so a hole that rounds to the current one ends the loop.
    if (static_cast<float>(hole) == c.drainVentDiam) break;
    c.drainVentDiam = static_cast<float>(hole);
    referenceBore = finalBore;
  }
  c.beta = static_cast<float>(beta);
  sol.C = s.C;
  sol.tapUp = s.tapUp;
  sol.tapDown = s.tapDown;

  const bool compressible = c.fluidState != Liquid;
  if (compressible) sol.epsNor = c.expansibility;

  // Other levels at the fixed beta, without storing them: every per-element
  // output the case keeps stays the normal level's. They need C alone, and the
  // family of the last evaluation (it does not depend on the Reynolds number).
  const double cShown = shownC(sol.C);
  // dischargeCoefficient leaves the case untouched, so the normal level's per-element outputs
  // survive; ε is narrowed to float like the case's.
  auto level = [&](float reynolds, std::optional<double>& eps, std::optional<double>& dev) {
    if (reynolds == 0) return;
    const double C = dischargeCoefficient(c.elementType, {beta, c.pipeDiamFlow, reynolds, c.reynoldsNor});
    if (compressible) eps = static_cast<float>(epsilonAt(c, s.family, beta, levelDp(c, reynolds)));
    dev = deviationPercent(C, cShown);
  };
  level(c.reynoldsFE, sol.epsFE, sol.deviationFE);
  level(c.reynoldsMin, sol.epsMin, sol.deviationMin);
  level(c.reynoldsMax, sol.epsMax, sol.deviationMax);

  c.boreDiamFlow = static_cast<float>(c.pipeDiamFlow * beta);
  // The flowing bore is taken back to 20 °C by dividing by the element's expansion factor.
  c.boreDiam20 = static_cast<float>(c.boreDiamFlow / (1 + static_cast<double>(c.elementExpansion) * (c.flowTemperature - 20)));
  // The user value is in inches (25.4 mm each) for US customary units, rounded to 5 significant
  // figures.
  c.boreDiam20User = static_cast<float>(
      roundSignificant(c.unitSystem == USCustomary ? c.boreDiam20 / 25.4 : static_cast<double>(c.boreDiam20), 5));

  if (element::isSegmental(c.elementType)) {
    // A segmental element also needs its segment height; its steps add to the iteration count and
    // failing to converge fails the run.
    const SegmentHeightResult h = solveSegmentHeight(c.elementType, beta);
    sol.iterations += h.steps;
    if (!h.converged) {
      sol.status = SolveStatus::NotConverged;
      return sol;
    }
    c.segmentHeightRatio = static_cast<float>(h.heightRatio);
  }
  sol.derived = computeDerived(c);
  return sol;
}

Solution solveFlow(CalcCase& c) {
  Solution sol;
  ElementState s;
  applyThermalExpansion(c);
  // Reynolds number 50000 is the starting guess for the first coefficient evaluation.
  c.reynoldsEval = 50000;
  c.reynoldsNor = 50000;
  s.epsNor = 1;
  if (!evaluateElement(c, s)) {
    sol.status = SolveStatus::NoRoutine;
    return sol;
  }
  // A steam case with no factor set uses 1.
  const double F = c.fluidState == Steam ? drainVentFactorOrOne(c) : static_cast<double>(c.drainVentFactor);
  const double dm = c.pipeDiamFlow / 1000.0;
  const double rootRhoDp = std::sqrt(val(c.flowDensity)) * std::sqrt(static_cast<double>(c.dpDesign));
  // Mass flow in kg/s, with D in metres and the normal level's ε.
  auto flowOf = [&]() { return kFlowConstantSI * c.ceBeta2Calc * dm * dm * s.epsNor * F * rootRhoDp; };
  const double mu = dynamicViscosity(c);

  double qm = 0;
  bool converged = false;
  for (int step = 1; step <= kFlowMaxSteps; ++step) {
    sol.iterations = step;
    qm = flowOf();
    if (!finitePositive(qm)) break;
    // The normal Reynolds number follows each new flow, so routines that read reynoldsNor see the
    // current estimate.
    c.reynoldsEval = 1.27324 * qm / (mu * 1e-6 * c.pipeDiamFlow);
    c.reynoldsNor = static_cast<float>(c.reynoldsEval);
    evaluateElement(c, s);
    // Converged when re-evaluating at the new Reynolds number moves the flow by at most 1e-6
    // relative.
    if (std::abs(qm - flowOf()) <= kFlowTolerance * qm) {
      converged = true;
      break;
    }
  }
  if (!converged) {
    sol.status = SolveStatus::NotConverged;
    return sol;
  }

  // The full-scale level has its own Reynolds number, C and ε: scaling the
  // normal flow by √(Δp ratio) would carry the normal level's C and ε over.
  // It is iterated on a copy, so the case keeps the normal level's outputs.
  CalcCase fe = c;
  ElementState sFE = s;
  const double rootRhoDpFE = std::sqrt(val(c.flowDensity)) * std::sqrt(static_cast<double>(c.dpFE));
  auto flowOfFE = [&]() { return kFlowConstantSI * fe.ceBeta2Calc * dm * dm * sFE.epsFE * F * rootRhoDpFE; };
  // Square-root-law start: a full-scale Δp four times the design Δp gives twice the normal flow.
  double qmFE = qm * std::sqrt(static_cast<double>(c.dpFE) / c.dpDesign);
  converged = false;
  for (int step = 1; step <= kFlowMaxSteps; ++step) {
    ++sol.iterations;
    if (!finitePositive(qmFE)) break;
    fe.reynoldsEval = 1.27324 * qmFE / (mu * 1e-6 * c.pipeDiamFlow);
    evaluateElement(fe, sFE);
    // ε checked after each evaluation, before it enters the flow.
    if (!finitePositive(sFE.epsFE)) return fullScaleFault(sol, sFE.epsFE);
    const double next = flowOfFE();
    if (std::abs(qmFE - next) <= kFlowTolerance * qmFE) {
      converged = true;
      break;
    }
    qmFE = next;
  }
  if (!converged) {
    sol.status = SolveStatus::NotConverged;
    return sol;
  }

  // kg/s back to the case's kg/h.
  c.massFlowNor = qm * 3600;
  c.massFlowFE = static_cast<float>(qmFE * 3600);
  const bool volumeKind = c.flowKind == VolumeAtReference || c.flowKind == VolumeAtFlowing;
  if (volumeKind) {
    auto volume = [&](double qmh) { return c.fluidState == Liquid ? qmh / c.refDensityLiquid : gasMassToVolume(c, qmh); };
    c.volFlowNor = static_cast<float>(volume(c.massFlowNor));
    c.volFlowFE = static_cast<float>(volume(qmFE * 3600));
  }
  // Reynolds numbers stored rounded to 4 significant figures.
  c.reynoldsNor = static_cast<float>(roundSignificant(c.reynoldsEval, 4));
  c.reynoldsFE = static_cast<float>(roundSignificant(fe.reynoldsEval, 4));
  if (volumeKind) {
    // User values divide by the unit factor; an unset factor gives the internal unit.
    const double f = factorOrOne(c.volFlowUnitFactor);
    c.volFlowNorUser = static_cast<float>(roundSignificant(c.volFlowNor / f, 5));
    c.volFlowFEUser = static_cast<float>(roundSignificant(c.volFlowFE / f, 5));
  } else {
    const double f = factorOrOne(c.massFlowUnitFactor);
    c.massFlowNorUser = static_cast<float>(roundSignificant(c.massFlowNor / f, 5));
    c.massFlowFEUser = static_cast<float>(roundSignificant(c.massFlowFE / f, 5));
  }

  sol.C = s.C;
  sol.tapUp = s.tapUp;
  sol.tapDown = s.tapDown;
  if (c.fluidState != Liquid) {
    sol.epsNor = s.epsNor;
    sol.epsFE = s.epsFE;
  }
  sol.derived = computeDerived(c);
  return sol;
}

Solution solveDifferentialPressure(CalcCase& c) {
  Solution sol;
  ElementState s;
  applyThermalExpansion(c);
  s.epsNor = 1;
  // Placeholders so the first evaluation computes ε at a defined Δp of 1.
  c.dpDesign = 1;
  c.dpFE = 1;
  if (c.fluidState == Liquid) {
    convertLiquidVolumeFlows(c);
  } else if (c.fluidState == Gas) {
    computeGasDensity(c);
    convertGasVolumeFlows(c);
  }
  // Both Reynolds numbers come from the given mass flows and stay fixed: only Δp and ε change in
  // the iteration.
  c.reynoldsNor = static_cast<float>(reynoldsOfMassFlow(c, c.massFlowNor));
  c.reynoldsFE = static_cast<float>(reynoldsOfMassFlow(c, c.massFlowFE));
  c.reynoldsEval = c.reynoldsNor;
  const double qm = c.massFlowNor;
  const bool compressible = c.fluidState != Liquid;
  if (compressible) c.expansibility = 1;

  if (!evaluateElement(c, s)) {
    sol.status = SolveStatus::NoRoutine;
    return sol;
  }
  const double D = c.pipeDiamFlow;
  const double rho = val(c.flowDensity);
  auto dpOf = [&]() {
    const double eps = compressible ? s.epsNor : 1.0;
    // The flow equation solved for Δp: ((qm/(k·CEβ²·D²·ε·F))²)/ρ.
    const double k = qm / (kFlowConstant * c.ceBeta2Calc * D * D * eps * c.drainVentFactor);
    return k * k / rho;
  };
  double dp = dpOf();
  c.dpDesign = static_cast<float>(dp);
  bool converged = false;
  for (int step = 1; step <= kDpMaxSteps; ++step) {
    sol.iterations = step;
    dp = dpOf();
    if (!finitePositive(dp)) break;
    c.dpDesign = static_cast<float>(dp);
    evaluateElement(c, s);
    if (std::abs(dp - dpOf()) <= kDpTolerance * dp) {
      converged = true;
      break;
    }
  }
  if (!converged) {
    sol.status = SolveStatus::NotConverged;
    return sol;
  }
  // The converged design Δp becomes the normal level's result.
  c.dpNor = c.dpDesign;

  // The full-scale level with its own C (at its Reynolds number) and ε (at its
  // own Δp), iterated as the normal level is, on a copy so the case keeps the
  // normal level's outputs. Start from the square law.
  const double ratio = c.massFlowFE / c.massFlowNor;
  CalcCase fe = c;
  ElementState sFE = s;
  fe.reynoldsEval = c.reynoldsFE;
  const double qmFE = c.massFlowFE;
  auto dpOfFE = [&]() {
    const double eps = compressible ? sFE.epsFE : 1.0;
    const double k = qmFE / (kFlowConstant * fe.ceBeta2Calc * D * D * eps * c.drainVentFactor);
    return k * k / rho;
  };
  // Square-law start: a full-scale flow twice the normal gives four times the normal Δp.
  double dpFE = c.dpNor * ratio * ratio;
  fe.dpFE = static_cast<float>(dpFE);
  evaluateElement(fe, sFE);
  converged = false;
  for (int step = 1; step <= kDpMaxSteps; ++step) {
    ++sol.iterations;
    // ε is checked before each step and again after each evaluation.
    if (!finitePositive(sFE.epsFE)) return fullScaleFault(sol, sFE.epsFE);
    dpFE = dpOfFE();
    if (!finitePositive(dpFE)) break;
    fe.dpFE = static_cast<float>(dpFE);
    evaluateElement(fe, sFE);
    if (!finitePositive(sFE.epsFE)) return fullScaleFault(sol, sFE.epsFE);
    if (std::abs(dpFE - dpOfFE()) <= kDpTolerance * dpFE) {
      converged = true;
      break;
    }
  }
  if (!converged) {
    sol.status = SolveStatus::NotConverged;
    return sol;
  }
  c.dpFE = static_cast<float>(dpFE);

  // ε of the full scale from its own differential pressure (the family does not
  // depend on the Reynolds number); the normal level's C, ε and per-element
  // outputs stay as the iteration left them.
  sol.C = s.C;
  if (compressible) {
    // Recomputed on the case at the converged full-scale Δp, with the normal level's family and
    // beta.
    s.epsFE = epsilonAt(c, s.family, c.beta, c.dpFE);
    sol.epsNor = s.epsNor;
    sol.epsFE = s.epsFE;
  }
  sol.tapUp = s.tapUp;
  sol.tapDown = s.tapDown;

  // Displayed Δp rounded to 4 significant figures in the user's unit.
  const double f = factorOrOne(c.dpUnitFactor);
  c.dpNorUser = static_cast<float>(roundSignificant(c.dpNor / f, 4));
  c.dpFEUser = static_cast<float>(roundSignificant(c.dpFE / f, 4));
  sol.derived = computeDerived(c);
  return sol;
}

namespace {

bool positiveFactor(float expansion, float temperature) {
  // The expansion factor must stay positive: α = 0.01 at −80 °C gives exactly 0 and fails.
  return 1 + static_cast<double>(expansion) * (temperature - 20) > 0;
}

bool physical(double x) { return std::isfinite(x) && x > 0; }

// Marks a finished run whose C or ε has no physical meaning.
void checkPhysical(Solution& s) {
  // C is checked first; then ε in the order normal, full scale, min, max, reporting the first bad
  // one; empty ε are skipped.
  if (!physical(s.C)) {
    s.status = SolveStatus::NonPhysical;
    s.fault = SolveFault::DischargeCoefficient;
    return;
  }
  const std::pair<Level, const std::optional<double>*> levels[] = {
      {LevelNor, &s.epsNor}, {LevelFE, &s.epsFE}, {LevelMin, &s.epsMin}, {LevelMax, &s.epsMax}};
  for (const auto& [level, eps] : levels) {
    if (*eps && !physical(**eps)) {
      s.status = SolveStatus::NonPhysical;
      s.fault = SolveFault::Expansibility;
      s.faultLevel = level;
      return;
    }
  }
}

}  // namespace

Solution solve(CalcCase& c) {
  // Snapshot taken before any solver writes, restored when the run does not end Ok.
  const CalcCase before = c;
  Solution s;
  if (!positiveFactor(c.pipeExpansion, c.flowTemperature) || !positiveFactor(c.elementExpansion, c.flowTemperature)) {
    s.status = SolveStatus::NonPhysical;
    // When both factors fail, the pipe is reported.
    s.fault = positiveFactor(c.pipeExpansion, c.flowTemperature) ? SolveFault::ElementExpansion : SolveFault::PipeExpansion;
    return s;
  }
  switch (c.direction) {
    case DirBore:
      s = solveBore(c);
      break;
    case DirFlow:
      s = solveFlow(c);
      break;
    case DirDifferentialPressure:
      s = solveDifferentialPressure(c);
      break;
    default:
      s.status = SolveStatus::NoRoutine;
      break;
  }
  // Only a finished run is checked, so an earlier status is kept.
  if (s.status == SolveStatus::Ok) checkPhysical(s);
  // A run that did not finish leaves the case as it found it.
  if (s.status != SolveStatus::Ok) c = before;
  return s;
}

}  // namespace deprimo
