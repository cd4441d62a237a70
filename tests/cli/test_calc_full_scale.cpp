// The full-scale level of the flow and differential-pressure directions:
// solved with its own C and ε, so that it agrees with a case whose normal
// level is that full scale, and each direction gives back the other's input.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/cli/CalcRun.h"

namespace deprimo::testing {
namespace {

using nlohmann::json;

double relErr(double a, double b) { return std::abs(a - b) / std::abs(b); }

json solved(const json& input) {
  const CalcRun r = runCalc({}, input.dump());
  EXPECT_EQ(r.status, 0) << r.err << "\n" << input.dump();
  return r.status == 0 ? r.json().at("case") : json::object();
}

// Saturated steam at 1000 kPa through a long-radius nozzle, pressure at the
// downstream tap; the square law misses its full-scale Δp by 3.5 %.
json steamDp() {
  return {{"fluidState", 3},     {"densityMode", 10},      {"flowPressure", 1000}, {"flowTemperature", 180},
          {"pressureBasis", 1},  {"elementType", 15},      {"direction", 3},       {"pipeDiam20", 102.26},
          {"boreDiam20", 60.21}, {"massFlowNor", 6000},    {"massFlowFE", 8000}};
}

// 80 % nitrogen and 20 % carbon dioxide through a corner-tap orifice.
json gasFlow() {
  std::vector<double> mix(25, 0.0);
  mix[2] = 80;   // nitrogen
  mix[23] = 20;  // carbon dioxide
  return {{"fluidState", 2},     {"densityMode", 70},    {"flowKind", 2},       {"flowPressure", 300},
          {"flowTemperature", 20}, {"pressureBasis", 1}, {"elementType", 22},   {"direction", 2},
          {"pipeDiam20", 100},   {"boreDiam20", 70},     {"dpDesign", 10000},   {"dpFE", 45000},
          {"industrialGasComposition", mix}};
}

struct Row {
  const char* what;
  json input;
};

TEST(cli_full_scale, FullScaleAgreesWithItsOwnLevelAndFeedsBack) {
  const Row rows[] = {
      {"steam, differential-pressure direction", steamDp()},
      {"nitrogen and carbon dioxide, flow direction", gasFlow()},
      {"liquid, differential-pressure direction",
       {{"fluidState", 1}, {"flowKind", 2}, {"elementType", 22}, {"direction", 3}, {"pipeDiam20", 50},
        {"boreDiam20", 30}, {"flowDensity", 998}, {"flowViscosity", 40}, {"flowTemperature", 20},
        {"massFlowNor", 2000}, {"massFlowFE", 6000}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const json c = solved(row.input);
    ASSERT_FALSE(c.empty());
    if (row.input.at("direction") == 3) {
      // The full-scale Δp is the normal Δp of the full-scale flow alone...
      const json alone = solved(with(row.input, {{"massFlowNor", row.input.at("massFlowFE")}}));
      EXPECT_LT(relErr(c.at("dpFE"), alone.at("dpNor")), 2e-5);
      // ...and fed back into the flow direction gives the full-scale flow.
      const json back = solved(with(row.input, {{"direction", 2}, {"dpDesign", c.at("dpNor")}, {"dpFE", c.at("dpFE")}},
                                    {"massFlowNor", "massFlowFE"}));
      EXPECT_LT(relErr(back.at("massFlowFE"), row.input.at("massFlowFE")), 2e-5);
      EXPECT_LT(relErr(back.at("massFlowNor"), row.input.at("massFlowNor")), 2e-5);
    } else {
      const json alone = solved(with(row.input, {{"dpDesign", row.input.at("dpFE")}}));
      EXPECT_LT(relErr(c.at("massFlowFE"), alone.at("massFlowNor")), 2e-5);
      const json back = solved(with(row.input, {{"direction", 3}, {"massFlowNor", c.at("massFlowNor")},
                                                {"massFlowFE", c.at("massFlowFE")}},
                                    {"dpDesign", "dpFE"}));
      EXPECT_LT(relErr(back.at("dpFE"), row.input.at("dpFE")), 2e-5);
      EXPECT_LT(relErr(back.at("dpNor"), row.input.at("dpDesign")), 2e-5);
    }
  }
}

}  // namespace
}  // namespace deprimo::testing
