// Water and steam: saturation line, saturation temperature, IFC-67 subregions
// 1 and 2, the region checks and the three steam choices. Expected values come
// from a double-precision evaluation of the same equations; the steam-table
// rows check the equations themselves against published values.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "properties/WaterSteam.h"

namespace deprimo {
namespace {

using M = SteamMessage;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Single-precision intermediates cost a few parts in 10^7.
constexpr double kRel = 3e-6;

::testing::AssertionResult near(double actual, double expected, double rel) {
  if (std::fabs(actual - expected) <= rel * std::fabs(expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not within " << rel << " (relative) of " << expected;
}

TEST(WaterSteamSaturationLine, ShortAndFullConstants) {
  struct Row {
    double t, water, steam;  // °C, kPa, kPa
  };
  const Row rows[] = {
      {0, 0.61080815, 0.61073849},  {20, 2.3365884, 2.3363236},   {100, 101.32608, 101.31489},
      {200, 1554.8849, 1554.719},   {300, 8592.6378, 8591.7578},  {350, 16534.691, 16533.03},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.t);
    EXPECT_TRUE(near(waterVapourPressure(r.t), r.water, kRel));
    EXPECT_TRUE(near(steamSaturationPressure(r.t), r.steam, kRel));
    // The 0.9999 factor puts the second one just below the line.
    EXPECT_LT(steamSaturationPressure(r.t), waterVapourPressure(r.t));
  }
}

TEST(WaterSteamSaturationLine, CaseWrappersStoreTheirFields) {
  CalcCase c;
  c.densityStale = true;
  EXPECT_NEAR(waterVapourPressure(c, 100), 101.326, 0.001);
  EXPECT_FLOAT_EQ(c.saturationPressure, static_cast<float>(waterVapourPressure(100)));
  EXPECT_TRUE(c.densityStale);  // only the steam-side operations clear it
  EXPECT_NEAR(steamSaturationPressure(c, 20), 2.3363, 0.0001);
  EXPECT_FLOAT_EQ(c.vapourPressure, static_cast<float>(steamSaturationPressure(20)));
  EXPECT_FALSE(c.densityStale);
}

TEST(WaterSteamSaturationTemperature, WorkedValuesAndSteamTables) {
  struct Row {
    double p, t0, expected, tolerance;
  };
  const Row rows[] = {
      {1000, 150, 179.889, 0.002},
      {101.325, 150, 100.01, 0.006},  // the loose stop lands a little above 100.003
      {10000, 150, 310.97, 0.01},     // steam tables: 311.00
      {12000, 150, 324.65, 0.01},     // 324.68; the plain secant from 150 °C crawls here
      {18000, 150, 356.97, 0.01},     // 357.02; and diverges here
      {22000, 150, 373.71, 0.01},     // 373.71, near the critical point
      {1000, 0, 179.889, 0.002},      // a zero start gives T1 = T0
      {1.402, 50, 12.2, 0.01},        // a dew point: the 0.1 kPa stop leaves it above 12.0
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.p);
    const SaturationTemperature s = steamSaturationTemperature(r.p, r.t0);
    ASSERT_EQ(s.outcome, M::Ok);
    EXPECT_NEAR(s.temperature, r.expected, r.tolerance);
    EXPECT_LE(std::fabs(steamSaturationPressure(s.temperature) - r.p), 0.1);
  }
}

TEST(WaterSteamSaturationTemperature, NoRootIsNotConverged) {
  for (double p : {0.0, -50.0, 30000.0, kNaN, std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(steamSaturationTemperature(p, 150).outcome, M::NotConverged);
    EXPECT_EQ(steamSaturationTemperature(p, 150, SaturationSide::Vapour).outcome, M::NotConverged);
  }
  EXPECT_EQ(steamSaturationTemperature(1000, kNaN).outcome, M::Ok);  // a bad start is survivable
}

TEST(WaterSteamSaturationTemperature, CaseKeepsItsValueWhenNotConverged) {
  CalcCase c;
  c.saturationTemperature = 42;
  c.densityStale = true;
  EXPECT_EQ(steamSaturationTemperature(c, 0, 150).outcome, M::NotConverged);
  EXPECT_EQ(c.saturationTemperature, 42);
  EXPECT_TRUE(c.densityStale);
  ASSERT_EQ(steamSaturationTemperature(c, 1000, 150).outcome, M::Ok);
  EXPECT_NEAR(c.saturationTemperature, 179.889, 0.002);
  EXPECT_FALSE(c.densityStale);
}

// The 0.001 bar stop can end on the liquid side between about 525 and 536 kPa
// and 664 and 681 kPa; there the vapour side must keep searching.
TEST(WaterSteamSaturationTemperature, VapourSideIsTakenAsSteam) {
  int liquidSideStops = 0;
  for (double p = 520; p <= 690; p += 0.5) {
    SCOPED_TRACE(p);
    const SaturationTemperature loose = steamSaturationTemperature(p, 150);
    ASSERT_EQ(loose.outcome, M::Ok);
    if (computeSteamProperties(p, loose.temperature, Steam).outcome == M::ItIsWater) ++liquidSideStops;
    const SaturationTemperature vapour = steamSaturationTemperature(p, 150, SaturationSide::Vapour);
    ASSERT_EQ(vapour.outcome, M::Ok);
    EXPECT_EQ(computeSteamProperties(p, vapour.temperature, Steam).outcome, M::Ok);
    EXPECT_NEAR(vapour.temperature, loose.temperature, 0.01);
  }
  EXPECT_GT(liquidSideStops, 0);  // the band is really inside this sweep
}

struct PropertyRow {
  double p, t;
  int state;
  double density, viscosity, exponent;  // exponent 0: not checked (water)
};

TEST(WaterSteamProperties, DensityViscosityExponent) {
  const PropertyRow rows[] = {
      {1000, 200, Steam, 4.8563072, 0.015850742, 1.296536},       // tables: 4.854
      {1000, 250, Steam, 4.2964872, 0.018050445, 1.2948139},      // tables: 4.297
      {100, 150, Steam, 0.51645198, 0.014094749, 1.3145841},
      {10000, 400, Steam, 37.867084, 0.024357876, 1.2785028},     // above 350 °C: no region check, other viscosity
      {120000, 900, Steam, 236.53586, 0.044721873, 1.2576266},    // above 1000 bar: warned, still computed
      {100, 20, Liquid, 998.32289, 1.003439, 0},                  // tables: 998.2
      {5000, 100, Liquid, 960.46972, 0.31022612, 0},              // tables: 960.6
  };
  for (const PropertyRow& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.p << " kPa, " << r.t << " °C");
    const SteamProperties s = computeSteamProperties(r.p, r.t, r.state);
    ASSERT_EQ(s.outcome, M::Ok);
    EXPECT_EQ(s.warning, r.p > 100000 ? M::PressureTooHigh : M::Ok);
    EXPECT_EQ(s.vapour, r.state != Liquid);
    EXPECT_TRUE(near(s.density, r.density, kRel));
    EXPECT_TRUE(near(s.viscosity, r.viscosity, kRel));
    if (r.exponent != 0) {
      EXPECT_TRUE(near(s.isentropicExponent, r.exponent, kRel));
    }
  }
}

TEST(WaterSteamProperties, RegionChecks) {
  struct Row {
    double p, t;
    int state;
    M outcome, warning;
  };
  const Row rows[] = {
      {100, 20, Steam, M::ItIsWater, M::Ok},
      {100, 20, Gas, M::ItIsWater, M::Ok},
      {100, 150, Liquid, M::ItIsSteam, M::Ok},
      {15000, 300, Liquid, M::InvalidRegion, M::Ok},  // above β_L (about 139 bar at 300 °C)
      {1000, 801, Steam, M::TemperatureTooHigh, M::Ok},
      {120000, 300, Steam, M::ItIsWater, M::PressureTooHigh},  // the pressure warning skips only the temperature check
      {50000, 400, Steam, M::InvalidRegion, M::Ok},  // the vapour equation gives a negative density here
      {kNaN, 200, Steam, M::ConditionsMissing, M::Ok},
      {1000, kNaN, Steam, M::ConditionsMissing, M::Ok},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.p << " kPa, " << r.t << " °C, state " << r.state);
    const SteamProperties s = computeSteamProperties(r.p, r.t, r.state);
    EXPECT_EQ(s.outcome, r.outcome);
    EXPECT_EQ(s.warning, r.warning);
    EXPECT_EQ(s.density, 0);
  }
}

// Far outside the range of the vapour equation no density may come out that is
// not positive and finite, whatever the pressure.
TEST(WaterSteamProperties, NoUnusableDensityAbove350) {
  for (double t : {350.0, 400.0, 500.0, 650.0, 800.0})
    for (double p = 100; p <= 200000; p *= 1.25) {
      const SteamProperties s = computeSteamProperties(p, t, Steam);
      if (s.ok()) {
        EXPECT_GT(s.density, 0) << p << " kPa, " << t << " °C";
        EXPECT_TRUE(std::isfinite(s.density) && std::isfinite(s.viscosity)) << p << " kPa, " << t << " °C";
      } else {
        EXPECT_EQ(s.outcome, M::InvalidRegion) << p << " kPa, " << t << " °C";
      }
    }
}

// Sentinels show which fields the case wrapper writes.
CalcCase sentinelCase(int fluidState, int densityMode) {
  CalcCase c;
  c.fluidState = static_cast<std::int16_t>(fluidState);
  c.densityMode = static_cast<std::int16_t>(densityMode);
  c.flowDensity = -1;
  c.flowViscosity = -1;
  c.isentropicExponent = -1;
  return c;
}

TEST(WaterSteamProperties, CaseWrapperWritesByBranchAndMode) {
  struct Row {
    int state, mode;
    double p, t;
    bool density, viscosity, exponent;
  };
  const Row rows[] = {
      {Liquid, 0, 100, 20, true, true, false},
      {Steam, 9, 1000, 200, true, true, true},
      {Steam, 10, 1000, 200, true, true, true},
      {Steam, 11, 1000, 200, true, true, true},
      {Gas, 60, 1, 20, true, false, false},  // water vapour in a gas
      {Steam, 9, 100, 20, false, false, false},  // refused: nothing written
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "state " << r.state << ", mode " << r.mode);
    CalcCase c = sentinelCase(r.state, r.mode);
    const SteamProperties s = computeSteamProperties(c, r.p, r.t);
    EXPECT_EQ(*c.flowDensity != -1, r.density);
    EXPECT_EQ(*c.flowViscosity != -1, r.viscosity);
    EXPECT_EQ(c.isentropicExponent != -1, r.exponent);
    if (r.density) {
      EXPECT_DOUBLE_EQ(*c.flowDensity, s.density);
    }
    if (r.viscosity) {
      EXPECT_DOUBLE_EQ(*c.flowViscosity, s.viscosity);
    }
  }
}

TEST(WaterSteamChoices, SuperheatedSteam) {
  CalcCase c = sentinelCase(Steam, 0);
  c.flowPressure = 1000;
  c.flowTemperature = 200;
  c.densityStale = true;
  const SteamChoiceResult r = selectSuperheatedSteam(c);
  EXPECT_TRUE(r.ok());
  EXPECT_TRUE(r.messages().empty());
  EXPECT_EQ(c.densityMode, 9);
  EXPECT_FALSE(c.densityStale);
  EXPECT_NEAR(*c.flowDensity, 4.856, 0.0005);
  EXPECT_NEAR(*c.flowViscosity, 0.01585, 0.000005);
  EXPECT_NEAR(c.isentropicExponent, 1.297, 0.0005);
}

TEST(WaterSteamChoices, SuperheatedSteamRefusedKeepsTheDensity) {
  CalcCase c = sentinelCase(Steam, 0);
  c.flowPressure = 100;
  c.flowTemperature = 20;
  c.densityStale = true;
  const SteamChoiceResult r = selectSuperheatedSteam(c);
  EXPECT_EQ(r.outcome, M::ItIsWater);
  EXPECT_EQ(r.messages(), std::vector<M>{M::ItIsWater});
  EXPECT_EQ(*c.flowDensity, -1);
  EXPECT_EQ(c.densityMode, 9);
  EXPECT_FALSE(c.densityStale);
}

// A steam choice either leaves its density in the case or, refused (density
// 0 here), leaves the sentinel there.
void expectDensityOrRefused(const SteamChoiceResult& res, const CalcCase& c, double density) {
  if (density == 0) {
    EXPECT_FALSE(res.ok());
    EXPECT_EQ(*c.flowDensity, -1);
  } else {
    EXPECT_TRUE(res.ok());
    EXPECT_TRUE(near(*c.flowDensity, density, kRel));
  }
}

// Superheated steam from 350 °C up is refused beyond the L-function, where the
// vapour equation's densities are far from any steam table's; below it, as before.
TEST(WaterSteamChoices, SuperheatedBeyondTheLFunctionIsRefused) {
  struct Row {
    float p, t;
    double density;  // 0: refused
    std::vector<M> messages;
  };
  const Row rows[] = {
      {20000, 350, 0, {M::InvalidRegion}},     // gave 270 kg/m³ where water weighs 600
      {100000, 400, 0, {M::InvalidRegion}},    // gave 0.18 kg/m³ where water weighs 693
      {70000, 475, 0, {M::InvalidRegion}},     // gave 747 kg/m³ where steam weighs 467
      {120000, 600, 0, {M::PressureTooHigh, M::InvalidRegion}},
      {10000, 400, 37.867084, {}},             // below the line, unchanged
      {120000, 900, 236.53586, {M::PressureTooHigh}},  // far above 590 °C the line is beyond 1000 bar
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.p << " kPa, " << r.t << " °C");
    CalcCase c = sentinelCase(Steam, 0);
    c.flowPressure = r.p;
    c.flowTemperature = r.t;
    const SteamChoiceResult res = selectSuperheatedSteam(c);
    EXPECT_EQ(res.messages(), r.messages);
    expectDensityOrRefused(res, c, r.density);
  }
}

TEST(WaterSteamChoices, SaturatedByPressure) {
  struct Row {
    float p;
    float flowTemperature;  // 5 significant digits
    double density;
    std::vector<M> messages;
  };
  const Row rows[] = {
      {1000, 179.89f, 5.1468, {}},
      {101.325f, 100.01f, 0.59770, {}},
      {3500, 242.55f, 17.536, {M::SaturatedPressureTooHigh}},  // above 30 bar: warned, still computed
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.p);
    CalcCase c = sentinelCase(Steam, 0);
    c.flowPressure = r.p;
    c.densityStale = true;
    const SteamChoiceResult res = selectSaturatedSteamByPressure(c);
    EXPECT_TRUE(res.ok());
    EXPECT_EQ(res.messages(), r.messages);
    EXPECT_EQ(c.densityMode, 10);
    EXPECT_FALSE(c.densityStale);
    EXPECT_FLOAT_EQ(c.flowTemperature, r.flowTemperature);
    EXPECT_NEAR(c.saturationTemperature, r.flowTemperature, 0.006);
    EXPECT_NEAR(*c.flowDensity, r.density, r.density * 5e-4);
    EXPECT_GT(c.isentropicExponent, 1.1);
  }
}

// Saturated steam given its pressure is steam, whatever the pressure.
TEST(WaterSteamChoices, SaturatedByPressureIsNeverWater) {
  CalcCase c;
  c.fluidState = Steam;
  for (int step = 0; step <= 39800; ++step) {
    c.flowPressure = static_cast<float>(100 + 0.5 * step);
    const SteamChoiceResult r = selectSaturatedSteamByPressure(c);
    ASSERT_EQ(r.outcome, M::Ok) << c.flowPressure << " kPa";
    ASSERT_GT(*c.flowDensity, 0) << c.flowPressure << " kPa";
  }
}

TEST(WaterSteamChoices, SaturatedByPressureAboveTheCriticalPointKeepsTheCase) {
  CalcCase c = sentinelCase(Steam, 9);
  c.flowPressure = 25000;
  c.flowTemperature = 400;
  c.saturationTemperature = 7;
  c.densityStale = true;
  const SteamChoiceResult r = selectSaturatedSteamByPressure(c);
  EXPECT_EQ(r.outcome, M::NotConverged);
  EXPECT_EQ(r.messages(), (std::vector<M>{M::SaturatedPressureTooHigh, M::NotConverged}));
  EXPECT_EQ(c.densityMode, 9);
  EXPECT_EQ(c.flowTemperature, 400);
  EXPECT_EQ(c.saturationTemperature, 7);
  EXPECT_EQ(*c.flowDensity, -1);
  EXPECT_TRUE(c.densityStale);
}

TEST(WaterSteamChoices, SaturatedByTemperature) {
  struct Row {
    float t;
    double pressure, density;  // density 0: refused
    std::vector<M> messages;
  };
  const Row rows[] = {
      {100, 101.31489, 0.59766757, {}},
      {310, 9868.9253, 54.532877, {M::SaturatedTemperatureTooHigh}},
      // Far above the critical point the line runs past 1000 bar and the
      // vapour equation gives a negative density.
      {500, 108833.5, 0, {M::SaturatedTemperatureTooHigh, M::PressureTooHigh, M::InvalidRegion}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.t);
    CalcCase c = sentinelCase(Steam, 0);
    c.flowTemperature = r.t;
    c.densityStale = true;
    const SteamChoiceResult res = selectSaturatedSteamByTemperature(c);
    EXPECT_EQ(res.messages(), r.messages);
    EXPECT_EQ(c.densityMode, 11);
    EXPECT_FALSE(c.densityStale);
    EXPECT_TRUE(near(c.flowPressure, r.pressure, kRel));
    EXPECT_EQ(c.vapourPressure, c.flowPressure);
    expectDensityOrRefused(res, c, r.density);
  }
}

// Saturation ends at the critical point (374.15 °C); beyond it the line's
// equation runs to pressures where the vapour equation, unchecked past 1000 bar,
// gave a negative exponent and a density of 1.8e-24 at 1000 °C.
TEST(WaterSteamChoices, SaturatedByTemperatureAboveTheCriticalPointIsRefused) {
  for (const float t : {374.2f, 380.0f, 800.0f, 1000.0f}) {
    SCOPED_TRACE(t);
    CalcCase c = sentinelCase(Steam, 0);
    c.flowTemperature = t;
    const SteamChoiceResult r = selectSaturatedSteamByTemperature(c);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.messages(), std::vector<M>{M::TemperatureTooHigh});
    EXPECT_EQ(*c.flowDensity, -1);
    EXPECT_EQ(c.isentropicExponent, -1);
  }
  CalcCase c = sentinelCase(Steam, 0);
  c.flowTemperature = 374;
  ASSERT_TRUE(selectSaturatedSteamByTemperature(c).ok());
  EXPECT_GT(c.isentropicExponent, 1);
}

TEST(WaterSteamMessages, TextsByLanguage) {
  struct Row {
    M message;
    int language;
    const char* title;
    const char* text;
  };
  const Row rows[] = {
      {M::PressureTooHigh, 2, "", "Too high pressure"},
      {M::SaturatedPressureTooHigh, 2, "", "Too High Pressure"},
      {M::TemperatureTooHigh, 3, "", "température trop élevée"},
      {M::SaturatedTemperatureTooHigh, 3, "", "Temperature Trop Elevée"},
      {M::ItIsWater, 1, "", "É Água!!:Temperatura Baixa e/ou Pressão Elevada"},
      {M::ItIsWater, 2, "", "It's water!!:Low temperature or high pressure"},
      {M::ItIsWater, 4, "", "És Água!!:Temperatura Baja y/o Presión Elevada"},
      {M::ItIsSteam, 3, "", "C'est de la vapeur!!:Haute température  ou basse Pression "},
      {M::InvalidRegion, 4, "", "Región Inválida: cambiar Temperatura y/o Presión"},
      {M::ConditionsMissing, 1, "ERRO", "Pressão e temperatura de fluxo\ndevem ser prenchidas"},
      {M::ConditionsMissing, 2, "ERROR", "Flowing pressure and temperature\nshould be filled in"},
      {M::ConditionsMissing, 3, "ERREUR", "Les pression et température d'opération\ndoivent être remplies"},
      {M::ConditionsMissing, 4, "ERROR", "Presión y temperatura de flujo\ndebem ser rellenadas"},
      {M::Ok, 2, "", ""},
      {M::ItIsWater, 0, "", ""},
      {M::ItIsWater, 5, "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(r.message) << "/" << r.language);
    const MessageText m = steamMessageText(r.message, r.language);
    EXPECT_EQ(m.title, r.title);
    EXPECT_EQ(m.text, r.text);
  }
  for (int language = 1; language <= 4; ++language) {
    EXPECT_FALSE(steamMessageText(M::NotConverged, language).text.empty());
    for (int id = 1; id <= 8; ++id)
      EXPECT_FALSE(steamMessageText(static_cast<M>(id), language).text.empty()) << id << "/" << language;
  }
}

}  // namespace
}  // namespace deprimo
