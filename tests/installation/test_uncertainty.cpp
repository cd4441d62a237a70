// Flow uncertainty: the terms, their combination, the sweep and the chart rules.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/CalcCase.h"
#include "installation/Uncertainty.h"

namespace deprimo {
namespace {

using namespace uncertainty;

// A solved liquid orifice: β = 0.6, C known to ±0.6 %.
CalcCase liquidCase() {
  CalcCase c;
  c.direction = DirFlow;
  c.fluidState = Liquid;
  c.elementType = element::FlangeStolz;
  c.beta = 0.6f;
  c.boreDiam20 = 50;
  c.dischargeUncertainty = 0.6f;
  c.reynoldsFE = 1e6f;
  c.reynoldsLowLimit = 5000;
  c.dpDesign = 20000;
  c.dpFE = 25000;
  c.flowPressure = 500;
  return c;
}

CalcCase gasCase(int type = element::FlangeStolz) {
  CalcCase c = liquidCase();
  c.fluidState = Gas;
  c.elementType = static_cast<std::int16_t>(type);
  return c;
}

Point at(const CalcCase& c, double q, Input in = {}) {
  in.flowPercent = q;
  return evaluate(c, in);
}

TEST(UncertaintyRounding, Round2AndTrunc2) {
  struct Case {
    double x, rounded, truncated;
  } cases[] = {
      {0.6430358, 0.64, 0.64}, {0.6715616, 0.67, 0.67}, {7.2227, 7.22, 7.22}, {0.98992, 0.99, 0.98},
      {0.125, 0.13, 0.12},     {1.404811, 1.4, 1.4},    {29.999, 30, 29.99},  {-0.001, 0, -0.01},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(round2(c.x), c.rounded) << c.x;
    EXPECT_DOUBLE_EQ(trunc2(c.x), c.truncated) << c.x;
  }
}

// Liquid, β = 0.6, every input at its initial value, one transmitter.
TEST(Uncertainty, LiquidAtInitialValuesOverTheRange) {
  struct Case {
    double q, flowUnc, uncDp;
  } cases[] = {
      {100, 0.64, 0.1}, {50, 0.67, 0.4},  {20, 1.4, 2.5},
      {10, 5.04, 10},   {5, 20.01, 40},   // trunc2, not round2: 20.0103
      {1, 30, 1000},    {0, 30, 1000},    // capped; below 1 % evaluated as 1 %
      {0.5, 30, 1000},
  };
  const CalcCase c = liquidCase();
  for (const auto& k : cases) {
    const Point p = at(c, k.q);
    SCOPED_TRACE(k.q);
    EXPECT_DOUBLE_EQ(p.flowPercent, k.q);
    EXPECT_DOUBLE_EQ(p.flowUnc, k.flowUnc);
    EXPECT_FLOAT_EQ(p.uncDp, k.uncDp);
    EXPECT_FLOAT_EQ(p.uncC, 0.6f);
    EXPECT_EQ(p.uncEpsilon, 0);
    EXPECT_FLOAT_EQ(p.uncDensity, 0.25f);
    EXPECT_EQ(p.transmitter, "HP");
    EXPECT_EQ(p.drainVentUnc, 0);
  }
}

TEST(Uncertainty, GasOrificeEpsilonTermScalesWithFlowPercent) {
  const Point full = at(gasCase(), 100);
  EXPECT_FLOAT_EQ(full.uncEpsilon, 0.2f);
  EXPECT_DOUBLE_EQ(full.flowUnc, 0.67);
  const Point half = at(gasCase(), 50);
  EXPECT_FLOAT_EQ(half.uncEpsilon, 0.1f);
  EXPECT_DOUBLE_EQ(half.flowUnc, 0.67);
}

TEST(Uncertainty, BoreDirectionTakesFullScaleDpFromDpDesign) {
  CalcCase c = gasCase();
  c.direction = DirBore;
  c.dpDesign = 25000;
  c.dpFE = 0;
  EXPECT_FLOAT_EQ(at(c, 50).uncEpsilon, 0.1f);
}

// Δp = 25 000 Pa, p = 500 kPa, β = 0.6, q = 100 %.
TEST(Uncertainty, EpsilonTermByElementFamily) {
  struct Case {
    int type;
    double uncEpsilon, flowUnc;
  } cases[] = {
      {1, 0.2, 0.67},  {2, 0.2, 0.67},  {3, 0.2, 0.67},  {21, 0.2, 0.67}, {22, 0.2, 0.67},
      {23, 0.2, 0.67}, {7, 0.2, 0.55},  {8, 0.2, 0.55},  // AGA 3: C term 0.46 at this Reynolds number
      {14, 0.1, 0.65}, {15, 0.1, 0.65}, {16, 0.1, 0.65},
      {17, 0.28, 0.7}, {18, 0.28, 0.7}, {19, 0.28, 0.7},  // (4 + 100·β⁸)
      // No rule: the term stays at 0, not at the field's initial 0.1.
      {4, 0, 0.64}, {5, 0, 0.64}, {6, 0, 0.64}, {9, 0, 0.64}, {10, 0, 0.64},
      {11, 0, 0.64}, {12, 0, 0.64}, {13, 0, 0.64}, {25, 0, 0.64}, {26, 0, 0.64},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.type);
    const Point p = at(gasCase(k.type), 100);
    EXPECT_FLOAT_EQ(p.uncEpsilon, k.uncEpsilon);
    EXPECT_DOUBLE_EQ(p.flowUnc, k.flowUnc);
    EXPECT_EQ(epsilonUncertainty(k.type, 0.6, 25000, 500, 100).has_value(), k.uncEpsilon != 0);
  }
}

TEST(Uncertainty, DensityTermLiquidTypedGasAndSteamFromTheirFourInputs) {
  Input in;
  in.uncDensity = 0.4;
  in.uncMolarMass = 0.2;
  in.uncPressure = 0.3;
  in.uncTemperature = 0.1;
  in.uncZ = 0.05;

  const Point liquid = at(liquidCase(), 100, in);
  EXPECT_FLOAT_EQ(liquid.uncDensity, 0.4f);
  EXPECT_DOUBLE_EQ(liquid.flowUnc, 0.66);

  CalcCase steam = gasCase();
  steam.fluidState = Steam;
  const Point s = at(steam, 100, in);
  EXPECT_FLOAT_EQ(s.uncDensity, 0.37f);  // trunc2(√0.1425 = 0.3775)
  EXPECT_FLOAT_EQ(s.uncEpsilon, 0.2f);
  EXPECT_DOUBLE_EQ(s.flowUnc, 0.68);

  // The initial four give the field's initial 0.25 (√0.065 = 0.255, truncated).
  EXPECT_FLOAT_EQ(gasDensityUncertainty(0.1, 0.15, 0.15, 0.1), 0.25f);
}

TEST(Uncertainty, AgaDischargeUncertaintyFollowsTheFlowPercent) {
  struct Case {
    double beta, reynoldsFE, q, value;
  } cases[] = {
      {0.5, 1e5, 50, 0.5026675},   // base 0.455
      {0.5, 1e5, 100, 0.4823993},
      {0.15, 1e5, 50, 0.5984461},  // β ≤ 0.175: 0.7 − 1.055·β
      {0.6, 2e6, 100, 0.4599466},
      {0.5, 1e5, 0, 43.8116},      // finite at 0 %
  };
  for (const auto& k : cases)
    EXPECT_NEAR(agaDischargeUncertainty(k.beta, k.reynoldsFE, k.q), k.value, 5e-7 * k.value) << k.beta << " " << k.q;

  CalcCase c = liquidCase();
  c.elementType = element::FlangeAGA;
  c.beta = 0.5f;
  c.reynoldsFE = 1e5f;
  c.dischargeUncertainty = 3;  // replaced at every percentage
  EXPECT_FLOAT_EQ(at(c, 50).uncC, 0.5f);
  EXPECT_DOUBLE_EQ(at(c, 50).flowUnc, 0.56);
  EXPECT_FLOAT_EQ(at(c, 100).uncC, 0.48f);
  // C is taken at the bar's own percentage, before the 1 % floor of the other terms.
  EXPECT_FLOAT_EQ(at(c, 0).uncC, 43.81f);
  EXPECT_DOUBLE_EQ(at(c, 0).flowUnc, 30);

  // The full-scale Reynolds number is read as shown, to 4 digits (123 500).
  c.elementType = element::PipeAGA;
  c.reynoldsFE = 123456;
  const Point p = at(c, 30);
  EXPECT_FLOAT_EQ(p.uncC, 0.52f);
  EXPECT_DOUBLE_EQ(p.flowUnc, 0.78);
}

TEST(Uncertainty, DrainVentTermByElement) {
  struct Case {
    int type;
    double hole, bore, idr;
  } cases[] = {
      {1, 12.7, 50, 7.22},  {22, 12.7, 50, 7.22},  // k = 0.55
      {14, 11.11, 100, 0.99}, {15, 11.11, 100, 0.99},  // k = 0.4
      {4, 12.7, 50, 0},     {16, 11.11, 100, 0},  {10, 12.7, 50, 0},
      {1, 0, 50, 0},
  };
  for (const auto& k : cases)
    EXPECT_FLOAT_EQ(drainVentUncertainty(k.type, k.hole, k.bore), k.idr) << k.type << " " << k.hole;
}

TEST(Uncertainty, DrainVentAndShortRunAddToTheCTerm) {
  CalcCase c = liquidCase();
  c.drainVentDiam = 12.7f;
  Input shortRun;
  shortRun.shortRun = true;

  const Point hole = at(c, 100);
  EXPECT_FLOAT_EQ(hole.drainVentUnc, 7.22f);
  EXPECT_FLOAT_EQ(hole.uncC, 7.82f);
  EXPECT_DOUBLE_EQ(hole.flowUnc, 7.82);

  const Point both = at(c, 100, shortRun);
  EXPECT_FLOAT_EQ(both.uncC, 8.32f);
  EXPECT_DOUBLE_EQ(both.flowUnc, 8.32);

  const Point runOnly = at(liquidCase(), 100, shortRun);
  EXPECT_FLOAT_EQ(runOnly.uncC, 1.1f);
  EXPECT_DOUBLE_EQ(runOnly.flowUnc, 1.12);
}

// Accuracy 0.1 % of span on the liquid case; each row is just inside or just
// outside a transmitter's zone.
TEST(Uncertainty, TransmitterAndSpanBySplitModeAndRangeability) {
  struct Case {
    int split, rangeability;
    double q;
    const char* name;
    double spanTop, uncDp, flowUnc;
    int grey;
  } cases[] = {
      {1, 2, 30, "HP", 100, 1.11, 0.84, 200},
      {2, 1, 46, "HP", 100, 0.47, 0.68, 200}, {2, 1, 45, "LP", 44.72, 0.1, 0.64, 150},
      {2, 1, 20, "LP", 44.72, 0.5, 0.68, 150},
      {2, 2, 32, "HP", 100, 0.98, 0.8, 200},  {2, 2, 31, "LP", 31.62, 0.1, 0.64, 150},
      {2, 3, 26, "HP", 100, 1.48, 0.97, 200}, {2, 3, 25, "LP", 25, 0.1, 0.64, 150},
      {3, 1, 46, "HP", 100, 0.47, 0.68, 200}, {3, 1, 45, "MP", 44.72, 0.1, 0.64, 150},
      {3, 1, 21, "MP", 44.72, 0.45, 0.67, 150}, {3, 1, 20, "LP", 20, 0.1, 0.64, 100},
      {3, 2, 32, "HP", 100, 0.98, 0.8, 200},  {3, 2, 31, "MP", 31.62, 0.1, 0.64, 150},
      {3, 2, 11, "MP", 31.62, 0.83, 0.76, 150}, {3, 2, 10, "LP", 10, 0.1, 0.64, 100},
      {3, 3, 26, "HP", 100, 1.48, 0.97, 200}, {3, 3, 25, "MP", 25, 0.1, 0.64, 150},
      {3, 3, 6, "MP", 25, 1.74, 1.08, 150},   {3, 3, 5, "LP", 6.25, 0.16, 0.64, 100},
      {3, 3, 1, "LP", 6.25, 3.91, 2.05, 100},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.split) + "/" + std::to_string(k.rangeability) + " at " + std::to_string(k.q));
    const Transmitter t = transmitterAt(k.split, k.rangeability, k.q);
    EXPECT_EQ(t.name, k.name);
    EXPECT_DOUBLE_EQ(t.spanTop, k.spanTop);
    EXPECT_EQ(t.grey, k.grey);
    Input in;
    in.splitMode = k.split;
    in.rangeability = k.rangeability;
    const Point p = at(liquidCase(), k.q, in);
    EXPECT_EQ(p.transmitter, k.name);
    EXPECT_FLOAT_EQ(p.uncDp, k.uncDp);
    EXPECT_DOUBLE_EQ(p.flowUnc, k.flowUnc);
  }
}

TEST(Uncertainty, SplitModeAndRangeabilityOutsideOneToThreeAreRefused) {
  for (auto [split, rangeability] : {std::pair{0, 2}, {4, 2}, {1, 0}, {2, 4}}) {
    Input in;
    in.splitMode = split;
    in.rangeability = rangeability;
    EXPECT_THROW(at(liquidCase(), 50, in), std::invalid_argument) << split << " " << rangeability;
  }
}

TEST(Uncertainty, CaseThatCannotBeEvaluatedIsRefused) {
  CalcCase gas = gasCase();
  gas.flowPressure = 0;
  EXPECT_THROW(at(gas, 50), std::invalid_argument);
  CalcCase aga = liquidCase();
  aga.elementType = element::FlangeAGA;
  aga.reynoldsFE = 0;
  EXPECT_THROW(at(aga, 50), std::invalid_argument);
}

// One term at a time shows each sensitivity coefficient (β = 0.8, β⁴ = 0.4096).
TEST(Uncertainty, CombinationWeightsEachTermAndCapsAt30) {
  struct Case {
    Terms terms;
    double beta, flowUnc;
  } cases[] = {
      {{0, 1, 0, 0, 0, 0}, 0.8, 1.38},  // 2β⁴/(1 − β⁴) = 1.3875
      {{0, 0, 1, 0, 0, 0}, 0.8, 3.38},  // 2/(1 − β⁴) = 3.3875
      {{0, 0, 0, 1.5, 0, 0}, 0.8, 1.5},
      {{0, 0, 0, 0, 2, 0}, 0.8, 1},     // ¼ of the squares
      {{0, 0, 0, 0, 0, 2}, 0.8, 1},
      {{29.999, 0, 0, 0, 0, 0}, 0.5, 29.99},
      {{30.019, 0, 0, 0, 0, 0}, 0.5, 30},
      {{0, 0, 0, 0, 1000, 0}, 0.5, 30},
  };
  for (const auto& k : cases) EXPECT_DOUBLE_EQ(combinedFlowUncertainty(k.terms, k.beta), k.flowUnc) << k.flowUnc;
}

TEST(Uncertainty, SweepRunsFromTheScrollMinimumTo100) {
  CalcCase c = liquidCase();
  c.reynoldsLowLimit = 5000;
  c.reynoldsFE = 100049;  // shown as 100 000: minimum Int(5 %) = 5
  EXPECT_EQ(flowPercentMinimum(c), 5);
  const auto points = sweep(c, {});
  ASSERT_EQ(points.size(), 96u);
  EXPECT_DOUBLE_EQ(points.front().flowPercent, 5);
  EXPECT_DOUBLE_EQ(points.front().flowUnc, 20.01);
  EXPECT_DOUBLE_EQ(points[45].flowPercent, 50);
  EXPECT_DOUBLE_EQ(points[45].flowUnc, 0.67);
  EXPECT_DOUBLE_EQ(points.back().flowPercent, 100);
  EXPECT_DOUBLE_EQ(points.back().flowUnc, 0.64);

  c.reynoldsLowLimit = 4999;
  c.reynoldsFE = 99990;  // 4.9995 %
  EXPECT_EQ(flowPercentMinimum(c), 4);

  c.reynoldsLowLimit = 0;
  EXPECT_EQ(sweep(c, {}).size(), 101u);

  c.reynoldsLowLimit = 2e5f;  // the limit lies above full scale
  EXPECT_GT(flowPercentMinimum(c), 100);
  EXPECT_TRUE(sweep(c, {}).empty());
}

TEST(UncertaintyChart, BarIsSymmetricAboutZeroAndClippedAt7) {
  struct Case {
    double flowUnc, top, height;
  } cases[] = {{0.64, 3680, 320}, {6.99, 2092.5, 3495}, {7, 2090, 3500}, {30, 2090, 3500}, {0, 3840, 0}};
  for (const auto& k : cases) {
    const Bar b = barFor(k.flowUnc);
    EXPECT_DOUBLE_EQ(b.top, k.top) << k.flowUnc;
    EXPECT_DOUBLE_EQ(b.height, k.height) << k.flowUnc;
  }
}

TEST(UncertaintyChart, ZoneColoursBySplitAndRangeability) {
  // {split, rangeability, bar, grey (0: unchanged)}: the edges of every zone.
  struct Case {
    int split, rangeability, bar, grey;
  } cases[] = {
      {1, 1, 0, 0},     {1, 3, 1, 200},   {1, 2, 99, 200},  {1, 2, 100, 0},
      {2, 1, 0, 0},     {2, 1, 1, 150},   {2, 1, 44, 150},  {2, 1, 45, 200},
      {2, 2, 31, 150},  {2, 2, 32, 200},  {2, 3, 25, 150},  {2, 3, 26, 200},  {2, 3, 100, 0},
      {3, 1, 0, 100},   {3, 1, 19, 100},  {3, 1, 20, 150},  {3, 1, 44, 150},  {3, 1, 45, 200},
      {3, 2, 9, 100},   {3, 2, 10, 150},  {3, 2, 30, 150},  {3, 2, 31, 200},
      {3, 3, 5, 100},   {3, 3, 6, 150},   {3, 3, 25, 150},  {3, 3, 26, 200},  {3, 3, 99, 200},
  };
  for (const auto& k : cases)
    EXPECT_EQ(zoneGrey(k.split, k.rangeability, k.bar).value_or(0), k.grey)
        << k.split << "/" << k.rangeability << " bar " << k.bar;
}

TEST(UncertaintyChart, ActivationShadesTheLowBarsWhenTheRangeIsShort) {
  // reynoldsFE / reynoldsLowLimit in [4, 20): bars 1 to 25 at 150.
  struct Case {
    double ratio;
    int bar, grey;
  } cases[] = {
      {10, 0, 200}, {10, 1, 150}, {10, 25, 150}, {10, 26, 200}, {10, 99, 200}, {10, 100, 0},
      {4, 1, 150},  {3.99, 1, 200}, {19.99, 25, 150}, {20, 1, 200},
  };
  for (const auto& k : cases)
    EXPECT_EQ(activationGrey(k.ratio * 5000, 5000, k.bar).value_or(0), k.grey) << k.ratio << " bar " << k.bar;
}

}  // namespace
}  // namespace deprimo
