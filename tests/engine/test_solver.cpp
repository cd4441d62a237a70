#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/CalcCase.h"
#include "engine/Catalogue.h"
#include "engine/Messages.h"
#include "engine/Solver.h"
#include "units/NumberFormat.h"

namespace deprimo {
namespace {

CalcCase baseCase(int fluid, double pipeDiam) {
  CalcCase c;
  c.direction = DirBore;
  c.fluidState = static_cast<std::int16_t>(fluid);
  c.flowKind = MassFlow;
  c.pipeDiam20 = static_cast<float>(pipeDiam);
  c.pipeExpansion = 11.5e-6f;
  c.elementExpansion = 16.5e-6f;
  c.drainVentMode = NoDrainVent;
  switch (fluid) {
    case Liquid:
      c.flowTemperature = 40;
      c.flowPressure = 500;
      c.pressureBasis = 5;
      c.flowDensity = 992.2;
      c.flowViscosity = 0.653;
      break;
    case Gas:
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
      break;
    default:  // steam
      c.flowTemperature = 250;
      c.flowPressure = 1000;
      c.pressureBasis = 3;
      c.flowDensity = 4.297;
      c.isentropicExponent = 1.3f;
      c.flowViscosity = 0.0174;
      break;
  }
  return c;
}

// Flows chosen so that the required C·E·β² sits inside the element's range.
CalcCase sizedCase(int type, int fluid) {
  const double D = type == element::SmallBore ? 40 : 200;
  CalcCase c = baseCase(fluid, D);
  c.elementType = static_cast<std::int16_t>(type);
  c.dpDesign = fluid == Liquid ? 25000 : 20000;
  CalcCase probe = c;
  applyThermalExpansion(probe);
  if (fluid == Gas) computeGasDensity(probe);
  const auto* e = catalogueEntry(type);
  const double target = (*e->ceBeta2Min + *e->ceBeta2Max) / 2;
  const double Df = probe.pipeDiamFlow;
  c.massFlowFE = static_cast<float>(target * kFlowConstant * Df * Df * std::sqrt(c.dpDesign * val(probe.flowDensity)));
  c.massFlowNor = 0.8 * c.massFlowFE;
  c.massFlowMin = 0.3 * c.massFlowFE;
  c.massFlowMax = 0.9 * c.massFlowFE;
  return c;
}

double relErr(double a, double b) { return std::abs(a - b) / std::abs(b); }

struct RoundTrip {
  int type;
  int fluid;
};

std::string name(const testing::TestParamInfo<RoundTrip>& p) {
  static const char* fluids[] = {"", "Liquid", "Gas", "Steam"};
  return "Element" + std::to_string(p.param.type) + fluids[p.param.fluid];
}

std::vector<RoundTrip> roundTripCases() {
  std::vector<RoundTrip> v;
  for (const auto& e : catalogue()) {
    if (e.routinePart == 0 || element::isSegmental(e.code)) continue;
    for (int fluid : {Liquid, Gas, Steam}) v.push_back({e.code, fluid});
  }
  return v;
}

class SolverRoundTrip : public testing::TestWithParam<RoundTrip> {};

// A bore sized for the flows, fed back with the normal differential pressure,
// gives back the normal flow; fed back with the flows, the differential pressure.
TEST_P(SolverRoundTrip, BoreThenFlowThenDifferentialPressure) {
  const auto [type, fluid] = GetParam();
  CalcCase bore = sizedCase(type, fluid);
  const double qNor = bore.massFlowNor, qFE = bore.massFlowFE;
  ASSERT_EQ(computePreliminary(bore).feasibility, Feasibility::Feasible);
  const Solution s1 = solveBore(bore);
  ASSERT_EQ(s1.status, SolveStatus::Ok);
  ASSERT_GT(bore.beta, 0.05);
  ASSERT_LT(bore.beta, 0.95);
  EXPECT_NEAR(bore.boreDiam20 / bore.pipeDiam20, bore.beta, 0.001);
  const double dpNormal = bore.dpDesign * std::pow(bore.reynoldsNor / bore.reynoldsFE, 2);

  CalcCase flow = bore;
  flow.direction = DirFlow;
  flow.dpFE = bore.dpDesign;
  flow.dpDesign = static_cast<float>(dpNormal);
  flow.massFlowNor = 0;
  flow.massFlowFE = 0;
  const Solution s2 = solveFlow(flow);
  ASSERT_EQ(s2.status, SolveStatus::Ok);
  EXPECT_LT(relErr(flow.massFlowNor, qNor), 2e-5);
  EXPECT_EQ(roundSignificant(flow.massFlowNorUser, 5), roundSignificant(flow.massFlowNor, 5));

  CalcCase dp = bore;
  dp.direction = DirDifferentialPressure;
  dp.massFlowNor = qNor;
  dp.massFlowFE = static_cast<float>(qFE);
  const Solution s3 = solveDifferentialPressure(dp);
  ASSERT_EQ(s3.status, SolveStatus::Ok);
  EXPECT_LT(relErr(dp.dpNor, dpNormal), 4e-5);
  EXPECT_NEAR(s3.C, s1.C, 1e-5);
  if (fluid != Liquid) {
    EXPECT_NEAR(*s3.epsNor, *s1.epsNor, 2e-5);
    EXPECT_NEAR(*s2.epsNor, *s1.epsNor, 2e-5);
  }
}

// The full-scale level of the flow and differential-pressure directions is
// solved with its own C and ε: it equals the normal level of a case whose
// normal level is that full scale, and each direction gives back the other's
// full-scale input.
TEST_P(SolverRoundTrip, FullScaleLevelIsSolvedNotScaled) {
  const auto [type, fluid] = GetParam();
  CalcCase bore = sizedCase(type, fluid);
  ASSERT_EQ(computePreliminary(bore).feasibility, Feasibility::Feasible);
  ASSERT_EQ(solveBore(bore).status, SolveStatus::Ok);

  CalcCase flow = bore;
  flow.direction = DirFlow;
  flow.dpFE = 2.5f * bore.dpDesign;
  flow.dpDesign = 0.5f * bore.dpDesign;
  ASSERT_EQ(solveFlow(flow).status, SolveStatus::Ok);
  CalcCase alone = flow;
  alone.dpDesign = flow.dpFE;
  ASSERT_EQ(solveFlow(alone).status, SolveStatus::Ok);
  EXPECT_LT(relErr(flow.massFlowFE, alone.massFlowNor), 5e-6);

  CalcCase dp = bore;
  dp.direction = DirDifferentialPressure;
  dp.massFlowNor = flow.massFlowNor;
  dp.massFlowFE = flow.massFlowFE;
  ASSERT_EQ(solveDifferentialPressure(dp).status, SolveStatus::Ok);
  EXPECT_LT(relErr(dp.dpFE, flow.dpFE), 2e-5);
  EXPECT_LT(relErr(dp.dpNor, flow.dpDesign), 2e-5);
  CalcCase dpAlone = dp;
  dpAlone.massFlowNor = dp.massFlowFE;
  ASSERT_EQ(solveDifferentialPressure(dpAlone).status, SolveStatus::Ok);
  EXPECT_LT(relErr(dp.dpFE, dpAlone.dpNor), 2e-5);

  // The case keeps the normal level's outputs: C and the Reynolds number.
  CalcCase normalOnly = flow;
  normalOnly.dpFE = flow.dpDesign;
  const Solution s = solveFlow(normalOnly);
  EXPECT_EQ(normalOnly.ceBeta2Calc, flow.ceBeta2Calc);
  EXPECT_EQ(normalOnly.reynoldsNor, flow.reynoldsNor);
  EXPECT_EQ(normalOnly.dischargeUncertainty, flow.dischargeUncertainty);
  EXPECT_GT(s.C, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryElement, SolverRoundTrip, testing::ValuesIn(roundTripCases()), name);

TEST(SolveBore, SegmentalOrificeFindsTheOpeningHeight) {
  for (int type : {element::Segmental100, element::Segmental98}) {
    CalcCase c = sizedCase(type, Liquid);
    computePreliminary(c);
    const Solution s = solveBore(c);
    ASSERT_EQ(s.status, SolveStatus::Ok) << type;
    ASSERT_TRUE(s.derived.segmentHeightFlow.has_value());
    EXPECT_NEAR(*s.derived.segmentHeightFlow, c.segmentHeightRatio * c.pipeDiamFlow, 1e-4);
    EXPECT_LT(*s.derived.segmentHeight20, *s.derived.segmentHeightFlow);  // the plate shrinks back to 20 °C
  }
}

TEST(SolveBore, LiquidHasNoExpansibilityAndMissingLevelsHaveNoDeviation) {
  CalcCase c = sizedCase(element::FlangeRHG, Liquid);
  c.massFlowMin.reset();
  c.massFlowMax.reset();
  computePreliminary(c);
  const Solution s = solveBore(c);
  ASSERT_EQ(s.status, SolveStatus::Ok);
  EXPECT_FALSE(s.epsMin || s.epsNor || s.epsMax || s.epsFE);
  EXPECT_FALSE(s.deviationMin.has_value());
  EXPECT_FALSE(s.deviationMax.has_value());
  ASSERT_TRUE(s.deviationFE.has_value());
  EXPECT_FALSE(s.derived.reynoldsLow[LevelMin].has_value());
  EXPECT_TRUE(s.derived.reynoldsLow[LevelNor].has_value());
}

TEST(SolveBore, NormalLevelOutputsSurviveTheOtherLevels) {
  // Element 7's uncertainty and every element's loss ratio depend on the level
  // evaluated last; the normal level's must be what remains.
  CalcCase c = sizedCase(element::FlangeAGA, Gas);
  computePreliminary(c);
  const Solution s = solveBore(c);
  ASSERT_EQ(s.status, SolveStatus::Ok);
  CalcCase again = c;
  again.reynoldsEval = c.reynoldsNor;
  ElementState st;
  ASSERT_TRUE(evaluateElement(again, st));
  // Only the single-precision beta of the case differs from the solver's.
  EXPECT_NEAR(st.C, s.C, 1e-8);
  EXPECT_NEAR(again.dischargeUncertainty, c.dischargeUncertainty, 1e-6);
  EXPECT_NEAR(val(again.pressureLossRatio), val(c.pressureLossRatio), 1e-7);
  EXPECT_NEAR(again.expansibility, *s.epsNor, 1e-7);
}

TEST(SolveBore, DeviationsFollowTheDisplayedNormalCoefficient) {
  CalcCase c = sizedCase(element::FlangeStolz, Liquid);
  computePreliminary(c);
  const Solution s = solveBore(c);
  ASSERT_EQ(s.status, SolveStatus::Ok);
  CalcCase fe = c;
  fe.reynoldsEval = c.reynoldsFE;
  ElementState st;
  evaluateElement(fe, st);
  const double cShown = std::floor(s.C * 1e5 + 0.5) / 1e5;
  EXPECT_DOUBLE_EQ(*s.deviationFE, std::floor((st.C / cShown - 1) * 10000 + 0.5) / 100);
  // Larger Reynolds number, smaller Stolz coefficient.
  EXPECT_LE(*s.deviationFE, 0);
  EXPECT_GE(*s.deviationMin, 0);
}

TEST(SolveBore, CalculatedHoleIsTheOneTheBoreWasCorrectedFor) {
  CalcCase c = sizedCase(element::FlangeRHG, Gas);
  c.drainVentMode = DrainCalculated;
  computePreliminary(c);
  const Solution s = solveBore(c);
  ASSERT_EQ(s.status, SolveStatus::Ok);
  const double finalBore = c.beta * c.pipeDiam20;
  EXPECT_FLOAT_EQ(c.drainVentDiam, static_cast<float>(drainVentHoleFor(finalBore)));
  EXPECT_GT(c.drainVentFactor, 1.0f);
  // The hole enlarges the flow, so the bore comes out smaller than without it.
  CalcCase plain = sizedCase(element::FlangeRHG, Gas);
  computePreliminary(plain);
  solveBore(plain);
  EXPECT_LT(c.beta, plain.beta);
}

TEST(SolveBore, HoleChangedByTheFinalBoreIsSolvedAgain) {
  // The start value picks a hole one row away from the one the final bore needs.
  CalcCase c = baseCase(Liquid, 150);
  c.elementType = element::FlangeRHG;
  c.drainVentMode = VentCalculated;
  c.dpDesign = 25000;
  c.flowTemperature = 20;
  // Search a flow whose start bore and final bore fall in different hole rows.
  bool found = false;
  for (double fe = 20000; fe < 200000 && !found; fe *= 1.01) {
    CalcCase t = c;
    t.massFlowFE = static_cast<float>(fe);
    t.massFlowNor = 0.8 * fe;
    computePreliminary(t);
    const double x = t.ceBeta2 / 0.61;
    const double startBore = std::pow(x * x / (1 + x * x), 0.25) * t.pipeDiam20;
    const Solution s = solveBore(t);
    ASSERT_EQ(s.status, SolveStatus::Ok);
    if (drainVentHoleFor(startBore) != drainVentHoleFor(t.beta * t.pipeDiam20)) {
      found = true;
      EXPECT_GE(s.drainVentPasses, 2);
      EXPECT_FLOAT_EQ(t.drainVentDiam, static_cast<float>(drainVentHoleFor(t.beta * t.pipeDiam20)));
    }
  }
  EXPECT_TRUE(found);
}

TEST(SolveBore, ExpansibilityThatCannotMeetTheTargetEndsWithoutConverging) {
  CalcCase c = sizedCase(element::FlangeStolz, Gas);
  c.isentropicExponent = 0.001f;  // drives ε negative at any bore
  computePreliminary(c);
  const Solution s = solveBore(c);
  EXPECT_EQ(s.status, SolveStatus::NotConverged);
}

TEST(Solve, ARunThatDoesNotFinishLeavesTheCaseAsItWas) {
  CalcCase c = sizedCase(element::FlangeStolz, Gas);
  c.isentropicExponent = 0.001f;
  computePreliminary(c);
  const CalcCase before = c;
  EXPECT_EQ(solve(c).status, SolveStatus::NotConverged);
  EXPECT_EQ(c.beta, before.beta);
  EXPECT_EQ(c.drainVentFactor, before.drainVentFactor);
  EXPECT_EQ(c.reynoldsEval, before.reynoldsEval);
  EXPECT_EQ(c.ceBeta2Calc, before.ceBeta2Calc);
}

TEST(SolveFlow, ExpansibilityThatCannotGiveAFlowEndsWithoutConverging) {
  CalcCase c = sizedCase(element::FlangeStolz, Gas);
  computePreliminary(c);
  ASSERT_EQ(solveBore(c).status, SolveStatus::Ok);
  c.direction = DirFlow;
  c.dpFE = c.dpDesign;
  c.isentropicExponent = 0.001f;
  EXPECT_EQ(solveFlow(c).status, SolveStatus::NotConverged);
}

TEST(SolveFlow, EqualDifferentialPressuresGiveEqualFlows) {
  CalcCase c = sizedCase(element::CornerRHG, Liquid);
  computePreliminary(c);
  solveBore(c);
  c.direction = DirFlow;
  c.dpFE = c.dpDesign;
  ASSERT_EQ(solveFlow(c).status, SolveStatus::Ok);
  EXPECT_FLOAT_EQ(c.massFlowFE, static_cast<float>(c.massFlowNor));
  EXPECT_FLOAT_EQ(c.reynoldsFE, c.reynoldsNor);
}

TEST(SolveFlow, VolumeFlowsOfLiquidAndGas) {
  for (int fluid : {Liquid, Gas}) {
    CalcCase c = sizedCase(element::FlangeRHG, fluid);
    computePreliminary(c);
    solveBore(c);
    c.direction = DirFlow;
    c.dpFE = c.dpDesign;
    c.dpDesign = 0.64f * c.dpFE;
    c.flowKind = VolumeAtReference;
    c.refDensityLiquid = 998.2f;
    c.volFlowUnitFactor = 1;
    ASSERT_EQ(solveFlow(c).status, SolveStatus::Ok);
    const double expected = fluid == Liquid ? c.massFlowNor / 998.2 : gasMassToVolume(c, c.massFlowNor);
    EXPECT_LT(relErr(c.volFlowNor, expected), 1e-6) << fluid;
    const double expectedFE = fluid == Liquid ? c.massFlowFE / 998.2 : gasMassToVolume(c, c.massFlowFE);
    EXPECT_LT(relErr(c.volFlowFE, expectedFE), 1e-6) << fluid;
    EXPECT_FLOAT_EQ(c.volFlowNorUser, static_cast<float>(roundSignificant(c.volFlowNor, 5)));
  }
}

TEST(SolveDifferentialPressure, DoublingTheFlowRoughlyQuadruplesTheDifferentialPressure) {
  CalcCase c = sizedCase(element::FlangeRHG, Liquid);
  computePreliminary(c);
  solveBore(c);
  c.direction = DirDifferentialPressure;
  CalcCase twice = c;
  twice.massFlowNor *= 2;
  twice.massFlowFE *= 2;
  ASSERT_EQ(solveDifferentialPressure(c).status, SolveStatus::Ok);
  ASSERT_EQ(solveDifferentialPressure(twice).status, SolveStatus::Ok);
  const double ratio = twice.dpNor / c.dpNor;
  EXPECT_NEAR(ratio, 4, 0.03);
  EXPECT_NE(ratio, 4.0);  // C changes with the Reynolds number
}

TEST(SolveDifferentialPressure, LiquidVolumeFlowsAreConverted) {
  CalcCase c = sizedCase(element::FlangeRHG, Liquid);
  computePreliminary(c);
  solveBore(c);
  CalcCase byMass = c;
  byMass.direction = DirDifferentialPressure;
  CalcCase byVolume = byMass;
  byVolume.flowKind = VolumeAtReference;
  byVolume.refDensityLiquid = 1000;
  byVolume.volFlowNor = static_cast<float>(c.massFlowNor / 1000);
  byVolume.volFlowFE = c.massFlowFE / 1000;
  byVolume.massFlowNor = 0;
  byVolume.massFlowFE = 0;
  solveDifferentialPressure(byMass);
  solveDifferentialPressure(byVolume);
  EXPECT_LT(relErr(byVolume.dpNor, byMass.dpNor), 1e-6);
}

TEST(Preliminary, ThermalExpansionOnlyAwayFrom20Degrees) {
  CalcCase c = baseCase(Liquid, 100);
  c.pipeExpansion = 1e-3f;
  c.flowTemperature = 20;
  applyThermalExpansion(c);
  EXPECT_EQ(c.pipeDiamFlow, c.pipeDiam20);
  c.flowTemperature = 120;
  applyThermalExpansion(c);
  EXPECT_FLOAT_EQ(c.pipeDiamFlow, 110);
}

TEST(Preliminary, GasDensityAndVolumeToMass) {
  CalcCase c = baseCase(Gas, 100);
  c.flowKind = VolumeAtReference;
  c.volFlowNor = 1000;
  c.volFlowFE = 1200;
  c.volFlowMax = 1100;
  computeGasDensity(c);
  const double tf = 298.15;
  const double rho = 3.483381 * (0.78 / 1.293) * 2500 / tf / 0.95;
  EXPECT_NEAR(val(c.flowDensity), rho, 1e-4);
  convertGasVolumeFlows(c);
  const double qm = rho * 1000 * 101.325 * tf * 0.95 / (2500 * 293.15 * 0.998);
  EXPECT_NEAR(c.massFlowNor, qm, 1e-3);
  EXPECT_FALSE(c.massFlowMin.has_value());
  EXPECT_NEAR(val(c.massFlowMax), 1.1 * qm, 1e-3);
}

TEST(Preliminary, HumidGasAddsItsVapour) {
  CalcCase c = baseCase(Gas, 100);
  c.humidityInput = 50;
  c.relativeHumidity = 50;
  c.humidityPressure = 2500;
  c.humidityTemperature = 25;
  c.humidityVapourDensity = 0.023f;
  c.waterPartialPressure = 1.58f;
  computeGasDensity(c);
  EXPECT_NEAR(c.flowVapourDensity, 0.023 * 0.5, 1e-7);
  const double dry = 3.483381 * (0.78 / 1.293) * (2500 - 1.58) / 298.15 / 0.95;
  EXPECT_NEAR(val(c.flowDensity), dry + 0.0115, 1e-4);
}

TEST(Preliminary, KinematicViscosityIsConvertedEachTimeWithoutChangingTheEntry) {
  CalcCase c = baseCase(Liquid, 100);
  c.viscosityIsKinematic = 1;
  c.flowViscosity = 2.0;  // cSt
  c.flowDensity = 800;
  EXPECT_DOUBLE_EQ(dynamicViscosity(c), 1.6);
  EXPECT_DOUBLE_EQ(val(c.flowViscosity), 2.0);
}

struct FeasibilityCase {
  float ceBeta2;
  Feasibility expected;
};

TEST(Preliminary, FeasibilityBounds) {
  const FeasibilityCase cases[] = {{0.835f, Feasibility::Feasible},   {0.8351f, Feasibility::TooLarge},
                                   {0.00023f, Feasibility::Feasible}, {0.000229f, Feasibility::TooSmall},
                                   {0.2f, Feasibility::Feasible},     {0.9f, Feasibility::TooLarge}};
  for (const auto& fc : cases) EXPECT_EQ(ceBeta2Feasibility(fc.ceBeta2), fc.expected) << fc.ceBeta2;
}

TEST(Preliminary, ReynoldsVelocityAndCeBeta2) {
  CalcCase c = baseCase(Liquid, 100);
  c.flowTemperature = 20;
  c.massFlowNor = 36000;
  c.massFlowFE = 40000;
  c.dpDesign = 25000;
  const Preliminary p = computePreliminary(c);
  EXPECT_NEAR(c.reynoldsNor, 1.27324 * 36000 / (0.0036 * 100 * 0.653), 0.5);
  EXPECT_EQ(c.reynoldsMin, 0);
  EXPECT_FALSE(p.velocityMin.has_value());
  EXPECT_NEAR(*p.velocityNor, 4 * 36000 / (992.2 * 3.141593 * 0.01 * 3600), 1e-9);
  EXPECT_NEAR(c.ceBeta2, 40000 / (0.00399852 * 10000 * std::sqrt(25000 * 992.2)), 1e-7);
}

TEST(SecantStep, FlatResidualGivesNoStep) {
  EXPECT_FALSE(secantStep(0.5, 0.1, 0.51, 0.1).has_value());
  EXPECT_DOUBLE_EQ(*secantStep(0.0, -1.0, 1.0, 1.0), 0.5);
}

TEST(Solve, ElementWithoutRoutineSolvesNothing) {
  for (int type : {0, static_cast<int>(element::VenturiRectangular), 24}) {
    CalcCase c = sizedCase(element::FlangeRHG, Liquid);
    c.elementType = static_cast<std::int16_t>(type);
    computePreliminary(c);
    EXPECT_EQ(solve(c).status, SolveStatus::NoRoutine) << type;
  }
}

// A gas sized in direction 1, then run in another direction with the given changes.
CalcCase sizedThen(int type, int direction) {
  CalcCase c = sizedCase(type, Gas);
  computePreliminary(c);
  EXPECT_EQ(solveBore(c).status, SolveStatus::Ok);
  c.direction = static_cast<std::int16_t>(direction);
  c.dpFE = c.dpDesign;
  c.dpDesign = 0.64f * c.dpFE;
  return c;
}

// Runs that finish with a result of no physical meaning are refused, and the
// case keeps what it had, as after a run that does not finish.
TEST(Solve, ResultsOfNoPhysicalMeaningAreRefused) {
  struct Row {
    const char* what;
    CalcCase c;
    SolveFault fault;
    Level level;
  };
  std::vector<Row> rows;
  // Full-scale differential pressures above the 2500 kPa line pressure.
  for (int type : {element::FlangeStolz, element::PipeBuckingham, element::PipeAGA, element::Eccentric}) {
    CalcCase dp = sizedThen(type, DirDifferentialPressure);
    dp.massFlowFE *= 12;
    rows.push_back({"differential pressure direction", dp, SolveFault::Expansibility, LevelFE});
    CalcCase flow = sizedThen(type, DirFlow);
    flow.dpFE = 3e6f;
    rows.push_back({"flow direction", flow, SolveFault::Expansibility, LevelFE});
  }
  {
    // An ISA 1932 nozzle at Re_D 88: the equation gives C = -9.76.
    CalcCase c;
    c.direction = DirDifferentialPressure;
    c.fluidState = Liquid;
    c.flowKind = MassFlow;
    c.elementType = element::ISANozzle;
    c.drainVentMode = NoDrainVent;
    c.pipeDiam20 = 100;
    c.boreDiam20 = 60;
    c.flowTemperature = 20;
    c.flowDensity = 900;
    c.flowViscosity = 200;
    c.massFlowNor = 5000;
    c.massFlowFE = 6000;
    rows.push_back({"nozzle far below its Reynolds range", c, SolveFault::DischargeCoefficient, LevelNor});
  }
  {
    CalcCase c = sizedCase(element::FlangeRHG, Liquid);
    computePreliminary(c);
    c.elementExpansion = -0.1f;  // 1 - 0.1·(40 - 20) < 0: the bore at 20 °C would come out negative
    rows.push_back({"element expansion", c, SolveFault::ElementExpansion, LevelNor});
    c = sizedCase(element::FlangeRHG, Liquid);
    c.pipeExpansion = -0.05f;
    rows.push_back({"pipe expansion", c, SolveFault::PipeExpansion, LevelNor});
  }
  for (Row& r : rows) {
    SCOPED_TRACE(r.what);
    SCOPED_TRACE(r.c.elementType);
    const CalcCase before = r.c;
    const Solution s = solve(r.c);
    EXPECT_EQ(s.status, SolveStatus::NonPhysical);
    EXPECT_EQ(s.fault, r.fault);
    if (r.fault == SolveFault::Expansibility) {
      EXPECT_EQ(s.faultLevel, r.level);
    }
    EXPECT_EQ(r.c.boreDiam20, before.boreDiam20);
    EXPECT_EQ(r.c.dpNor, before.dpNor);
    EXPECT_EQ(r.c.massFlowNor, before.massFlowNor);
  }
}

TEST(Messages, NonPhysicalTexts) {
  for (SolveFault f : {SolveFault::PipeExpansion, SolveFault::ElementExpansion, SolveFault::DischargeCoefficient,
                       SolveFault::Expansibility})
    for (int language = 1; language <= 4; ++language) EXPECT_FALSE(nonPhysicalMessage(language, f).text.empty());
  EXPECT_EQ(nonPhysicalMessage(2, SolveFault::DischargeCoefficient).title, "ERROR");
  EXPECT_TRUE(nonPhysicalMessage(2, SolveFault::None).text.empty());
  EXPECT_TRUE(nonPhysicalMessage(5, SolveFault::Expansibility).text.empty());
}

TEST(Messages, InfeasibleCeBeta2Texts) {
  EXPECT_EQ(infeasibleCeBeta2Message(2, Feasibility::TooLarge, Gas, 0.9).text,
            "CEBeta2 value is too high:  .9 Change flow data");
  EXPECT_EQ(infeasibleCeBeta2Message(2, Feasibility::TooLarge, Liquid, 0.912345).text,
            "CEBeta2 value is too high:  .91235 Change flow data ");
  const auto pt = infeasibleCeBeta2Message(1, Feasibility::TooLarge, Gas, 1.2);
  EXPECT_EQ(pt.title, " IMPOSSÍVEL");
  EXPECT_EQ(pt.text, "Valor de CEBeta2 muito grande :  1.2 Altere os dados de entrada");
  EXPECT_EQ(infeasibleCeBeta2Message(1, Feasibility::TooSmall, Gas, 0.0002).title, " IMPOSSIVEL");
  EXPECT_EQ(infeasibleCeBeta2Message(4, Feasibility::TooSmall, Steam, 0.0002).title, " IMPOSIBLE");
  EXPECT_TRUE(infeasibleCeBeta2Message(5, Feasibility::TooSmall, Steam, 0.0002).text.empty());
}

}  // namespace
}  // namespace deprimo
