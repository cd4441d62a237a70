/*
 * Checks the derived-result helpers against hand-picked inputs: drain/vent hole size and its
 * correction factor, roughness limits, pressure loss, the smallest-bore and adequacy checks, and
 * then computeDerived on one whole CalcCase. Table-driven tests stream the inputs of a failing row
 * so a mismatch names its case. The last test reruns the same case in flow direction to show which
 * results are produced only when the bore is being sized.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/CalcCase.h"
#include "engine/Derived.h"

namespace deprimo {
namespace {

struct HoleCase {
  double bore;
  double hole;
};

TEST(DrainVent, HoleByBore) {
  // Pairs straddle each step: 25.39 gets no hole while 25.4 gets 2.38, and 88.9 still gets 2.38
  // while 88.91 moves to 3.18; the largest bores stay at 12.7.
  const HoleCase cases[] = {{25.4, 2.38}, {25.39, 0}, {88.91, 3.18}, {88.9, 2.38},
                            {336.55, 12.7}, {1000, 12.7}, {152.41, 5.56}, {0, 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(drainVentHoleFor(c.bore), c.hole) << c.bore;
}

TEST(DrainVent, FactorByElementFamily) {
  EXPECT_DOUBLE_EQ(drainVentFactorFor(element::FlangeRHG, 0, 50), 1);
  // With a hole of 5 in a bore of 50, the 0.01 term matches (5/50)²; a zero hole leaves the factor
  // at 1.
  EXPECT_DOUBLE_EQ(drainVentFactorFor(element::FlangeRHG, 5, 50), std::pow(1 + 0.55 * 0.01, 2));
  EXPECT_DOUBLE_EQ(drainVentFactorFor(element::RadiusBuckingham, 5, 50), std::pow(1 + 0.55 * 0.01, 2));
  EXPECT_DOUBLE_EQ(drainVentFactorFor(element::LongRadiusNozzle, 5, 50), std::pow(1 + 0.4 * 0.01, 2));
  for (int other : {9, 10, 11, 12, 13, 16, 17, 26}) EXPECT_DOUBLE_EQ(drainVentFactorFor(other, 5, 50), 1) << other;
}

struct RoughnessCase {
  int type;
  double beta;
  double D;
  double re;
  std::optional<double> limit;
};

TEST(Roughness, UpperLimitByElement) {
  // Type 1 changes between beta 0.30 and 0.31, and type 21 has a limit at Reynolds 99999 but none
  // at 1e8.
  const RoughnessCase cases[] = {
      {1, 0.30, 100, 1e5, 0.25},         {1, 0.31, 100, 1e5, 0.181},      {6, 0.61, 100, 1e5, 0.04},
      {25, 0.45, 200, 1e5, 0.11},        {7, 0.6, 100, 1e5, 0.0064},      {8, 0.59, 500, 1e5, 0.0076},
      {21, 0.3, 100, 99999, 0.3},        {22, 0.35, 100, 2e6, 0.041},     {23, 0.7, 100, 5e7, 0.0026},
      {21, 0.5, 100, 1e8, std::nullopt}, {14, 0.75, 100, 1e6, 0.039},     {16, 0.41, 100, 1e6, 0.087},
      {15, 0.5, 250, 1e6, 0.25},         {9, 0.5, 40, 1e6, std::nullopt}, {17, 0.5, 200, 1e6, std::nullopt},
      {10, 0.5, 100, 1e6, std::nullopt}, {26, 0.5, 100, 1e6, std::nullopt}};
  for (const auto& c : cases) {
    const auto got = roughnessUpperLimit(c.type, c.beta, c.D, c.re);
    // ASSERT ends the row before a missing value would be dereferenced.
    ASSERT_EQ(got.has_value(), c.limit.has_value()) << c.type << " " << c.beta;
    if (c.limit) {
      EXPECT_NEAR(*got, *c.limit, 1e-12) << c.type << " " << c.beta;
    }
  }
}

TEST(Roughness, LowerLimit) {
  EXPECT_DOUBLE_EQ(roughnessLowerLimit(0.66, 100, 1e5), 4e-5);
  EXPECT_DOUBLE_EQ(roughnessLowerLimit(0.65, 100, 3.1e7), 1.6e-4);
  // Beta 0.65 gets a lower limit at Reynolds 3.1e7 but 0 at 3e7, and beta 0.6 gets 0 even at 5e7.
  EXPECT_DOUBLE_EQ(roughnessLowerLimit(0.65, 100, 3e7), 0);
  EXPECT_DOUBLE_EQ(roughnessLowerLimit(0.6, 100, 5e7), 0);
}

TEST(PressureLoss, RatioPipeTapsAndNone) {
  // The ratio scales the differential pressure, 0.6 × 10000 = 6000; pipe-tap elements without a
  // ratio lose the whole differential, while a conical element without one gets no value.
  EXPECT_DOUBLE_EQ(*pressureLoss(element::FlangeRHG, 0.6, 10000), 6000);
  EXPECT_DOUBLE_EQ(*pressureLoss(element::PipeAGA, std::nullopt, 10000), 10000);
  EXPECT_DOUBLE_EQ(*pressureLoss(element::PipeBuckingham, std::nullopt, 10000), 10000);
  EXPECT_FALSE(pressureLoss(element::Conical, std::nullopt, 10000).has_value());
}

struct BoreLimitCase {
  int type;
  double bore;
  int units;
  std::optional<bool> atOrBelow;
};

TEST(SmallestBore, ComparedAsShown) {
  // Bores are compared at the shown precision, so 12.504 passes like 12.5 while 12.51 fails; in US
  // units 12.446 mm is exactly 0.49 in and passes, but 12.5 mm (about 0.492 in) fails. Types 20
  // and 0 have no limit.
  const BoreLimitCase cases[] = {
      {1, 12.5, Metric, true},         {1, 12.51, Metric, false},      {1, 12.504, Metric, true},
      {1, 12.446, USCustomary, true},  {1, 12.5, USCustomary, false},  {19, 80, Metric, true},
      {6, 1.01, Metric, false},        {20, 5, Metric, std::nullopt},  {0, 5, Metric, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(boreAtOrBelowLimit(c.type, c.bore, c.units), c.atOrBelow) << c.type << " " << c.bore;
}

TEST(Adequacy, FivePercentMarginAndTheRestrictionOrifice) {
  // The range is widened by 5%: 0.0057 is 0.95 × 0.006 and fails, 0.43 is below 1.05 × 0.41 =
  // 0.4305 and passes; PipeBuckingham passes even at 5.
  EXPECT_TRUE(elementAdequate(21, 0.0058, 0.006, 0.41));
  EXPECT_FALSE(elementAdequate(21, 0.0057, 0.006, 0.41));
  EXPECT_TRUE(elementAdequate(21, 0.43, 0.006, 0.41));
  EXPECT_FALSE(elementAdequate(21, 1.1 * 0.41, 0.006, 0.41));
  EXPECT_TRUE(elementAdequate(element::PipeBuckingham, 5.0, 0.0238, 0.41));
}

TEST(Derived, ChecksOfTheBoreDirection) {
  CalcCase c;
  c.direction = DirBore;
  c.fluidState = Liquid;
  c.elementType = element::FlangeBuckingham;
  c.pipeDiamFlow = 100;
  c.beta = 0.5f;
  c.boreDiam20 = 50;
  c.dpDesign = 40000;
  c.reynoldsNor = 5000;
  c.reynoldsFE = 10000;
  c.reynoldsMax = 9000;
  c.reynoldsLowLimit = 6000;
  c.reynoldsHighLimit = 1e8f;
  c.massFlowNor = 1000;
  c.massFlowFE = 2000;
  c.flowDensity = 1000;
  c.pressureLossRatio = 0.5;
  c.cavitationPossible = 1;
  c.ceBeta2 = 0.2f;
  c.ceBeta2Min = 0.006f;
  c.ceBeta2Max = 0.41f;
  const DerivedResults r = computeDerived(c);
  // Normal Reynolds 5000 is under the 6000 low limit and FE 10000 is not; no minimum Reynolds was
  // set, so that level has no result.
  EXPECT_EQ(r.reynoldsLow[LevelNor], true);
  EXPECT_EQ(r.reynoldsLow[LevelFE], false);
  EXPECT_FALSE(r.reynoldsLow[LevelMin].has_value());
  EXPECT_EQ(r.reynoldsHigh, false);
  EXPECT_FALSE(r.reynoldsMarked);  // Buckingham values are shown unmarked
  // The FE loss is dpDesign × ratio = 40000 × 0.5, and the normal loss also scales by the squared
  // flow ratio (1000/2000)² = 0.25.
  EXPECT_DOUBLE_EQ(*r.pressureLossFE, 20000);
  EXPECT_DOUBLE_EQ(*r.pressureLossNor, 40000 * 0.25 * 0.5);
  EXPECT_EQ(r.cavitationPossible, true);
  EXPECT_EQ(r.elementAdequate, true);
  EXPECT_EQ(r.boreBelowLimit, false);
  EXPECT_FALSE(r.velocity[LevelMin].has_value());
  // Velocity is 4·m/(ρ·π·D²·3600), with the 100 mm pipe taken as 0.1 m so that D² = 0.01.
  EXPECT_NEAR(*r.velocity[LevelNor], 4 * 1000 / (1000 * 3.141593 * 0.01 * 3600), 1e-12);

  c.direction = DirFlow;
  const DerivedResults flow = computeDerived(c);
  EXPECT_FALSE(flow.reynoldsHigh.has_value());
  EXPECT_FALSE(flow.cavitationPossible.has_value());
  EXPECT_FALSE(flow.elementAdequate.has_value());
}

}  // namespace
}  // namespace deprimo
