// Humid gas: dew point at flowing pressure, vapour density at the humidity
// point or at an after-cooler, the hand-off's refresh and the screen defaults.
// Expected values from a double-precision evaluation of the formulas; the dew
// points follow the 0.1 kPa stop of the saturation-temperature search.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "properties/HumidGas.h"

namespace deprimo {
namespace {

using H = HumidOutcome;

TEST(HumidGasDewPoint, WorkedValues) {
  struct Row {
    double rh, pu, tu, flow;
    double saturation, partial, dewPoint;
    float condensation;
  };
  const Row rows[] = {
      // Air at 20 °C and 60 % at the operating pressure.
      {60, 101.325, 20, 101.325, 2.3365884, 1.4019530, 12.1992, 12.2f},
      // The same humidity compressed to 700 kPa: the partial pressure scales by 700 / 101.325.
      {60, 101.325, 20, 700, 2.3365884, 9.6853409, 45.2618, 45.26f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.flow);
    const DewPoint d = updateDewPoint(r.rh, r.pu, r.tu, r.flow);
    ASSERT_TRUE(d.result.ok());
    EXPECT_NEAR(d.saturationPressure, r.saturation, 1e-5);
    EXPECT_NEAR(d.waterPartialPressure, r.partial, 1e-5);
    EXPECT_NEAR(d.saturationTemperature, r.dewPoint, 0.002);
    EXPECT_FLOAT_EQ(static_cast<float>(d.condensationTemperature), r.condensation);
  }
}

TEST(HumidGasDewPoint, RefusedInputsNeverDivide) {
  struct Row {
    double rh, pu;
    H outcome;
  };
  const Row rows[] = {
      {60, 0, H::HumidityPressureNotPositive},
      {60, -10, H::HumidityPressureNotPositive},
      {60, std::nan(""), H::HumidityPressureNotPositive},
      {0, 101.325, H::HumidityNotPositive},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.rh << " % at " << r.pu << " kPa");
    const DewPoint d = updateDewPoint(r.rh, r.pu, 20, 700);
    EXPECT_EQ(d.result.outcome, r.outcome);
    EXPECT_EQ(d.waterPartialPressure, 0);
  }
}

CalcCase humidCase() {
  CalcCase c;
  c.fluidState = Gas;
  c.densityMode = 4;
  c.flowPressure = 700;
  c.flowTemperature = 20;
  c.relativeHumidity = 60;
  c.humidityPressure = 101.325f;
  c.humidityTemperature = 20;
  c.flowDensity = 8.3;
  return c;
}

TEST(HumidGasDewPoint, CaseWrapper) {
  CalcCase c = humidCase();
  c.densityStale = true;
  ASSERT_TRUE(updateDewPoint(c).ok());
  EXPECT_NEAR(c.saturationPressure, 2.33659, 1e-5);
  EXPECT_NEAR(c.waterPartialPressure, 9.68534, 1e-5);
  EXPECT_NEAR(c.saturationTemperature, 45.2618, 0.002);
  EXPECT_FLOAT_EQ(c.condensationTemperature, 45.26f);
  EXPECT_FALSE(c.densityStale);

  CalcCase refused = humidCase();
  refused.humidityPressure = 0;
  refused.saturationPressure = 1;
  refused.waterPartialPressure = 2;
  EXPECT_EQ(updateDewPoint(refused).outcome, H::HumidityPressureNotPositive);
  EXPECT_EQ(refused.saturationPressure, 1);
  EXPECT_EQ(refused.waterPartialPressure, 2);
}

TEST(HumidGasVapourDensity, CoolerOrHumidityPoint) {
  struct Row {
    double condensation, cooler;
    bool condenses;
    double saturation, partial, density;
  };
  const Row rows[] = {
      // Dew point 45.26 °C above a 30 °C cooler: the gas leaves it saturated at 30 °C.
      {45.26, 30, true, 4.2415369, 4.2415369, 0.030338375},
      // No condensation: saturated vapour at the humidity temperature (20 °C); the partial pressure passes through.
      {45.26, 45.26, false, 2.3365884, 9.6853409, 0.017272469},
      {12.2, 30, false, 2.3365884, 9.6853409, 0.017272469},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.condensation << " / " << r.cooler);
    const HumidityVapour v = computeHumidityVapourDensity(r.condensation, r.cooler, 2.3365884, 9.6853409, 20);
    ASSERT_TRUE(v.result.ok());
    EXPECT_EQ(v.condensesAtCooler, r.condenses);
    EXPECT_NEAR(v.saturationPressure, r.saturation, 1e-5);
    EXPECT_NEAR(v.waterPartialPressure, r.partial, 1e-5);
    EXPECT_NEAR(v.density, r.density, r.density * 3e-6);  // steam tables: 0.03040 and 0.01731
  }
}

TEST(HumidGasVapourDensity, SteamRefusalIsReported) {
  // A liquid state sends the vapour point to the liquid branch, which refuses it.
  const HumidityVapour v = computeHumidityVapourDensity(12.2, 30, 2.3365884, 1.4, 20, Liquid);
  EXPECT_EQ(v.result.outcome, H::VapourDensityRefused);
  EXPECT_EQ(v.result.steam, SteamMessage::ItIsSteam);
  EXPECT_EQ(humidMessageText(v.result, 2).text, "It's steam!!:high temperature or low pressure");
}

TEST(HumidGasVapourDensity, ContinueWritesTheCase) {
  CalcCase c = humidCase();
  ASSERT_TRUE(updateDewPoint(c).ok());
  c.coolerTemperature = 30;
  ASSERT_TRUE(computeHumidityVapourDensity(c).ok());
  EXPECT_NEAR(c.saturationPressure, 4.24154, 1e-5);
  EXPECT_EQ(c.waterPartialPressure, c.saturationPressure);
  EXPECT_NEAR(c.humidityVapourDensity, 0.0303384, 1e-6);
  EXPECT_EQ(*c.flowDensity, 8.3);
}

TEST(HumidGasHandOff, RecomputesFromTheStatedHumidity) {
  CalcCase c = humidCase();
  ASSERT_TRUE(updateDewPoint(c).ok());
  c.coolerTemperature = c.condensationTemperature;
  // The flowing pressure changed since the screen: the partial pressure follows it.
  c.flowPressure = 800;
  c.waterPartialPressure = 0;
  c.saturationPressure = 0;
  ASSERT_TRUE(handOffHumidityVapourDensity(c).ok());
  EXPECT_NEAR(c.saturationPressure, 2.33659, 1e-5);
  EXPECT_EQ(c.vapourPressure, c.saturationPressure);
  EXPECT_NEAR(c.waterPartialPressure, 2.3365884 * 0.6 * 800 / 101.325, 1e-5);
  EXPECT_NEAR(c.humidityVapourDensity, 0.0172725, 1e-6);
  EXPECT_EQ(*c.flowDensity, 8.3);
}

TEST(HumidGasHandOff, HumidityPressureDefaultsToTheFlowingPressure) {
  CalcCase c = humidCase();
  c.humidityPressure = 0;
  c.condensationTemperature = 12.2f;
  c.coolerTemperature = 12.2f;
  ASSERT_TRUE(handOffHumidityVapourDensity(c).ok());
  EXPECT_EQ(c.humidityPressure, 700);
  EXPECT_NEAR(c.waterPartialPressure, 2.3365884 * 0.6, 1e-5);

  // With no flowing pressure either, the division is refused and nothing is written.
  CalcCase empty = humidCase();
  empty.humidityPressure = 0;
  empty.flowPressure = 0;
  empty.waterPartialPressure = 5;
  const HumidResult r = handOffHumidityVapourDensity(empty);
  EXPECT_EQ(r.outcome, H::HumidityPressureNotPositive);
  EXPECT_EQ(empty.waterPartialPressure, 5);
  EXPECT_EQ(empty.humidityPressure, 0);
  EXPECT_FALSE(humidMessageText(r, 2).text.empty());

  // Condensing at the cooler needs no humidity pressure at all.
  empty.condensationTemperature = 45.26f;
  empty.coolerTemperature = 30;
  EXPECT_TRUE(handOffHumidityVapourDensity(empty).ok());
  EXPECT_NEAR(empty.waterPartialPressure, 4.24154, 1e-5);
}

TEST(HumidGasRun, ScreenDefaults) {
  struct Row {
    float flowTemperature;
    float expectedTu;
  };
  const Row rows[] = {{90, 70}, {20, 20}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.flowTemperature);
    CalcCase c;
    c.fluidState = Gas;
    c.flowPressure = 101.325f;
    c.flowTemperature = r.flowTemperature;
    c.humidityInput = 60;
    ASSERT_TRUE(runHumidGas(c).ok());
    EXPECT_EQ(c.relativeHumidity, 60);
    EXPECT_EQ(c.humidityPressure, c.flowPressure);
    EXPECT_EQ(c.humidityTemperature, r.expectedTu);
    EXPECT_EQ(c.coolerTemperature, c.condensationTemperature);
    EXPECT_NEAR(c.saturationPressure, waterVapourPressure(r.expectedTu), 1e-4);
    EXPECT_GT(c.humidityVapourDensity, 0);
  }
  CalcCase dry;
  dry.fluidState = Gas;
  dry.flowPressure = 101.325f;
  dry.flowTemperature = 20;
  EXPECT_EQ(runHumidGas(dry).outcome, H::HumidityNotPositive);
  EXPECT_EQ(dry.humidityPressure, 0);
}

TEST(HumidGasScreen, BoxConversions) {
  EXPECT_DOUBLE_EQ(humidityPressureFromBox(2, 100, 1, 101.325), 200);
  EXPECT_DOUBLE_EQ(humidityPressureFromBox(0, 1, 2, 101.325), 101.325);
  EXPECT_DOUBLE_EQ(humidityPressureFromBox(1, 6.894757, 4, 101.325), 6.894757 + 101.325);
  EXPECT_DOUBLE_EQ(humidityTemperatureFromBox(68, Metric), 68);
  EXPECT_DOUBLE_EQ(humidityTemperatureFromBox(68, USCustomary), 20);
  EXPECT_DOUBLE_EQ(humidityTemperatureFromBox(100, USCustomary), 37.8);  // 37.777... to 3 digits
  EXPECT_DOUBLE_EQ(dewPointShown(12.1992, Metric), 12.2);
  EXPECT_DOUBLE_EQ(dewPointShown(12.1992, USCustomary), 53.96);
}

}  // namespace
}  // namespace deprimo
