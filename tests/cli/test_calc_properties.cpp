// The property steps and the uncertainty member of the calculator.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installation/Uncertainty.h"
#include "properties/IndustrialGas.h"
#include "properties/NaturalGas.h"
#include "properties/WaterSteam.h"
#include "tests/cli/CalcRun.h"

namespace deprimo::testing {
namespace {

using nlohmann::json;

// Builds a minimal case of fluidState 3 from a density mode, a flow pressure and a flow
// temperature. The first test compares its answer with computeSteamProperties(…, Steam).
json steam(int mode, double pressure, double temperature) {
  return {{"fluidState", 3}, {"densityMode", mode}, {"flowPressure", pressure}, {"flowTemperature", temperature}};
}

// Returns 20 zeros with the listed index/value pairs written in, so indices must lie in 0..19. For
// example, {{5, 90}, {6, 5}} puts 90 at index 5 and 5 at index 6, for a total of 95.
std::vector<double> composition(std::initializer_list<std::pair<int, double>> parts) {
  std::vector<double> v(20, 0.0);
  for (const auto& [i, x] : parts) v[static_cast<std::size_t>(i)] = x;
  return v;
}

// Only the composition varies; the flow and reference conditions are fixed. The test at 66 calls
// computeNaturalGas with the same 15 and 5000, so those numbers must change together.
json naturalGas(const std::vector<double>& comp) {
  return {{"fluidState", 2},      {"densityMode", 60},   {"flowKind", 1},          {"flowPressure", 5000},
          {"flowTemperature", 15}, {"refPressure", 101.325}, {"refTemperature", 20}, {"naturalGasComposition", comp}};
}

TEST(cli_properties, SteamChoicesFillDensityViscosityAndExponent) {
  const CalcRun r = runCalc({}, steam(9, 1000, 250).dump());
  ASSERT_EQ(r.status, 0) << r.err;
  const json c = r.json().at("case");
  const SteamProperties expected = computeSteamProperties(1000, 250, Steam);
  EXPECT_NEAR(c.at("flowDensity").get<double>(), expected.density, 1e-9);
  // The match to computeSteamProperties alone would pass even if that function and the calculator
  // drifted together, so an absolute density near 4.297 is pinned as well.
  EXPECT_NEAR(c.at("flowDensity").get<double>(), 4.297, 0.01);
  EXPECT_NEAR(c.at("flowViscosity").get<double>(), expected.viscosity, 1e-9);
  EXPECT_NEAR(c.at("isentropicExponent").get<double>(), expected.isentropicExponent, 1e-6);

  // The flow temperature is given as 0 and must come back filled from the pressure: 101.325 gives
  // about 100 (within 0.1).
  const CalcRun byPressure = runCalc({}, steam(10, 101.325, 0).dump());
  ASSERT_EQ(byPressure.status, 0) << byPressure.err;
  EXPECT_NEAR(byPressure.json().at("case").at("flowTemperature").get<double>(), 100, 0.1);
}

TEST(cli_properties, SteamWarningsGoOnAndRegionErrorsStop) {
  // Saturated by temperature above 300 °C warns and still computes.
  const CalcRun warned = runCalc({}, steam(11, 0, 310).dump());
  // A warning does not change the exit status; it only appears in results.warnings.
  ASSERT_EQ(warned.status, 0) << warned.err;
  const json w = warned.json().at("results").at("warnings");
  // Exactly one warning is expected, so any extra warning this case raised would fail here.
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0], steamMessageText(SteamMessage::SaturatedTemperatureTooHigh, English).text);

  // Far outside the vapour equation's range the density is refused.
  const CalcRun refused = runCalc({}, steam(9, 50000, 400).dump());
  // Status 2 marks the refusal as an input error, and the error text carries the InvalidRegion
  // message.
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find(steamMessageText(SteamMessage::InvalidRegion, English).text), std::string::npos)
      << refused.err;
  // A refused case prints nothing on standard output, so no partial answer can be read from it.
  EXPECT_TRUE(refused.out.empty());
}

TEST(cli_properties, NaturalGasCompositionGivesMolarMassAndZ) {
  const auto comp = composition({{5, 90}, {6, 5}, {7, 2}, {0, 2}, {1, 1}});
  const CalcRun r = runCalc({}, naturalGas(comp).dump());
  ASSERT_EQ(r.status, 0) << r.err;
  const json c = r.json().at("case");
  NaturalGasComposition nc{};
  // The copy assumes NaturalGasComposition holds at least the 20 entries of comp.
  std::copy(comp.begin(), comp.end(), nc.begin());
  const NaturalGasResult flowing = computeNaturalGas(nc, 15, 5000);
  // zFlow is checked against the library result at the same flowing conditions (15 and 5000). zRef
  // is only required to exceed 0.99.
  EXPECT_NEAR(c.at("zFlow").get<double>(), flowing.z, 1e-4);
  EXPECT_GT(c.at("zRef").get<double>(), 0.99);
  // refDensityGas must equal the molar mass times 0.044644 within 1e-3. For example, a molar mass
  // of 17 gives about 0.759.
  EXPECT_NEAR(c.at("refDensityGas").get<double>(), flowing.molarMass * 0.044644, 1e-3);
}

TEST(cli_properties, PropertyStopsAreInputErrorsWithTheEnglishText) {
  // The parts add to 90 + 5 = 95, not 100. The error must name naturalGasComposition and carry the
  // TotalNot100 text.
  const CalcRun total = runCalc({}, naturalGas(composition({{5, 90}, {6, 5}})).dump());
  EXPECT_EQ(total.status, 2);
  EXPECT_NE(total.err.find("naturalGasComposition"), std::string::npos) << total.err;
  EXPECT_NE(total.err.find(naturalGasStatusMessage(English, NaturalGasStatus::TotalNot100).text), std::string::npos)
      << total.err;

  // Propane at 20 °C and 500 kPa is refused by the validity rule of the mixture.
  std::vector<double> propane(25, 0.0);
  propane[industrial::Propane] = 100;
  const json ig = {{"fluidState", 2},       {"densityMode", 70},          {"flowKind", 2},
                   {"flowPressure", 500},   {"flowTemperature", 20},      {"industrialGasComposition", propane}};
  const CalcRun i1 = runCalc({}, ig.dump());
  EXPECT_EQ(i1.status, 2);
  EXPECT_NE(i1.err.find(industrialGasOutcomeMessage(English, IndustrialGasOutcome::OutsideValidity).text),
            std::string::npos)
      << i1.err;
}

TEST(cli_properties, AnIterationThatCannotConvergeIsStatusFour) {
  // Natural-gas density secant: 1 GPa has no gas root.
  json g = naturalGas(composition({{5, 100}}));
  g["flowPressure"] = 1e6;
  // Status 4 separates a failed iteration from input errors (2).
  EXPECT_EQ(runCalc({}, g.dump()).status, 4);
  // Saturation temperature: no saturation above the critical pressure.
  EXPECT_EQ(runCalc({}, steam(10, 25000, 0).dump()).status, 4);
  // Redlich-Kwong secant: liquid water passes the validity rule but has no gas root.
  std::vector<double> water(25, 0.0);
  water[industrial::Water] = 100;
  const json ig = {{"fluidState", 2},       {"densityMode", 70},     {"flowKind", 2},
                   {"flowPressure", 10000}, {"flowTemperature", 225}, {"industrialGasComposition", water}};
  const CalcRun rk = runCalc({}, ig.dump());
  EXPECT_EQ(rk.status, 4) << rk.err;
  // The error text must also say "did not converge", not just carry the status.
  EXPECT_NE(rk.err.find("did not converge"), std::string::npos) << rk.err;
}

TEST(cli_properties, IndustrialGasSetsViscosityAndExponentUnderTheAirRule) {
  std::vector<double> air(25, 0.0);
  air[industrial::Air] = 100;
  const json ig = {{"fluidState", 2},     {"densityMode", 70},     {"flowKind", 2},
                   {"flowPressure", 101.325}, {"flowTemperature", 20}, {"industrialGasComposition", air}};
  const CalcRun r = runCalc({}, ig.dump());
  ASSERT_EQ(r.status, 0) << r.err;
  const json c = r.json().at("case");
  // Dividing by the same 0.044644 factor recovers the molar mass, which must be about 28.96
  // (within 0.01) for the Air entry alone at 101.325 and 20.
  EXPECT_NEAR(c.at("refDensityGas").get<double>() / 0.044644, 28.96, 0.01);
  EXPECT_NEAR(c.at("flowViscosity").get<double>(), 0.018, 0.001);
  // zFlow near 1 (within 0.002) at these conditions shows the mixture's compressibility was
  // computed and stored.
  EXPECT_NEAR(c.at("zFlow").get<double>(), 1.0, 0.002);
}

TEST(cli_properties, HumidGasAddsVapourToTheFlowingDensity) {
  json dry = sample("gas-orifice.json");
  json humid = dry;
  humid["humidityInput"] = 80;
  humid["flowTemperature"] = 30;
  // Both cases share flowTemperature 30, so humidityInput 80 is the only difference between them.
  dry["flowTemperature"] = 30;
  const CalcRun d = runCalc({}, dry.dump());
  const CalcRun h = runCalc({}, humid.dump());
  ASSERT_EQ(d.status, 0) << d.err;
  ASSERT_EQ(h.status, 0) << h.err;
  const json hc = h.json().at("case");
  EXPECT_GT(hc.at("flowVapourDensity").get<double>(), 0);
  EXPECT_GT(hc.at("waterPartialPressure").get<double>(), 0);
  EXPECT_GT(hc.at("condensationTemperature").get<double>(), 0);
  // A different bore shows the vapour terms reach the sizing, not just the reported properties.
  EXPECT_NE(hc.at("boreDiam20"), d.json().at("case").at("boreDiam20"));
}

TEST(cli_properties, UncertaintyAtTheAskedFlowPercentages) {
  json in = sample("liquid-orifice.json");
  in["uncertainty"] = {{"flowPercent", {100, 50, 20}}, {"transmitterAccuracy", 0.1}};
  const CalcRun r = runCalc({}, in.dump());
  ASSERT_EQ(r.status, 0) << r.err;
  const json u = r.json().at("results").at("uncertainty");
  // There is one entry per asked percentage, in the order given, so u[1] belongs to 50.
  ASSERT_EQ(u.size(), 3u);
  for (const char* member : {"flowPercent", "flowUnc", "uncC", "uncDp", "uncEpsilon", "uncDensity", "transmitter",
                             "drainVentUnc"})
    EXPECT_TRUE(u[0].contains(member)) << member;
  EXPECT_EQ(u[1].at("flowPercent"), 50);
  // Less flow, less differential pressure, a larger share of the transmitter's error.
  EXPECT_LT(u[0].at("flowUnc").get<double>(), u[2].at("flowUnc").get<double>());
  // Even the largest point stays at or below uncertainty::kFlowUncCap.
  EXPECT_LE(u[2].at("flowUnc").get<double>(), uncertainty::kFlowUncCap);

  // The same case without the member carries no uncertainty.
  const CalcRun plain = runCalc({}, sample("liquid-orifice.json").dump());
  // The member is present but null rather than absent; .at would throw if it were missing.
  EXPECT_TRUE(plain.json().at("results").at("uncertainty").is_null());
}

TEST(cli_properties, UncertaintyMemberIsCheckedStrictly) {
  struct Bad {
    json member;
    const char* named;
  };
  // Each row holds one bad uncertainty member and the path the error must start with. The faults
  // are a misspelled key, a string "50", 150, an empty list, splitMode 4, rangeability 1.5,
  // shortRun 1 and uncZ -1. The last row replaces the whole member with an array.
  const Bad table[] = {
      {{{"flowPercnt", 50}}, "uncertainty.flowPercnt"},
      {{{"flowPercent", "50"}}, "uncertainty.flowPercent"},
      {{{"flowPercent", 150}}, "uncertainty.flowPercent"},
      {{{"flowPercent", json::array()}}, "uncertainty.flowPercent"},
      {{{"splitMode", 4}}, "uncertainty.splitMode"},
      {{{"rangeability", 1.5}}, "uncertainty.rangeability"},
      {{{"shortRun", 1}}, "uncertainty.shortRun"},
      {{{"uncZ", -1}}, "uncertainty.uncZ"},
      {json::array(), "uncertainty"},
  };
  for (const auto& b : table) {
    json in = sample("liquid-orifice.json");
    in["uncertainty"] = b.member;
    const CalcRun r = runCalc({}, in.dump());
    EXPECT_EQ(r.status, 2) << b.named;
    // rfind with position 0 can only match at index 0, so this checks the error begins with
    // "deprimo-calc: <path>:".
    EXPECT_EQ(r.err.rfind(std::string("deprimo-calc: ") + b.named + ":", 0), 0u) << r.err;
  }
  // A duplicate case member is still refused when the uncertainty member is present.
  const std::string dup = R"({"fluidState":1,"fluidState":1,"uncertainty":{}})";
  // fluidState appears twice in the raw text, which nlohmann's parser would silently reduce to one
  // key.
  EXPECT_EQ(runCalc({}, dup).status, 2);
  // Nothing to evaluate without an element.
  EXPECT_EQ(runCalc({}, R"({"fluidState":1,"uncertainty":{}})").status, 2);
}

// A document with the uncertainty member is read like any other: a fault is
// named by the member at fault (it used to be "uncertainty: unknown member"
// for any fault, and the last of two equal keys inside it won).
TEST(cli_properties, FaultsBesideTheUncertaintyMemberNameTheirMember) {
  json base = sample("liquid-orifice.json");
  base.erase("pipeExpansion");
  // dump() output begins with '{', so substr(1) leaves the members and the closing brace, ready to
  // follow the uncertainty member in first.
  const std::string rest = base.dump().substr(1);  // the members and the closing brace
  const std::string first = R"({"uncertainty": {"flowPercent": 50}, )";
  // With the closing brace dropped too, a faulty pipeExpansion can be appended last. Erasing it
  // from base first keeps the appended one from being a duplicate.
  const std::string noBrace = rest.substr(0, rest.size() - 1);
  const struct {
    const char* what;
    std::string text;
    const char* named;
  } table[] = {
      {"overflowing number", first + noBrace + R"(, "pipeExpansion": 1e400})", "pipeExpansion"},
      {"missing colon", first + noBrace + R"(, "pipeExpansion" 1e-5})", "pipeExpansion"},
      {"bad literal", first + noBrace + R"(, "pipeExpansion": tru})", "pipeExpansion"},
      {"overflow inside uncertainty", R"({"uncertainty": {"uncZ": 1e999}, )" + rest, "uncertainty.uncZ"},
      {"repeated inside uncertainty", R"({"uncertainty": {"flowPercent": 50, "flowPercent": 80}, )" + rest,
       "uncertainty.flowPercent"},
      {"repeated uncertainty", first + R"("uncertainty": {}, )" + rest, "uncertainty"},
      {"repeated case member", first + R"("tagText": "A", )" + rest, "tagText"},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.what);
    const CalcRun r = runCalc({}, t.text);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind(std::string("deprimo-calc: ") + t.named + ":", 0), 0u) << r.err;
  }
  // A NUL byte ends nothing, here either.
  const CalcRun nul = runCalc({}, first + rest + std::string("\0{\"junk\"", 8));
  EXPECT_EQ(nul.status, 2);
  EXPECT_EQ(nul.err.rfind("deprimo-calc: invalid JSON: a NUL byte", 0), 0u) << nul.err;
  // The same document without its faults is read whole.
  EXPECT_EQ(runCalc({}, first + rest).status, 0);
}

TEST(cli_properties, BatchLinesCarryTheirOwnUncertainty) {
  json with = sample("liquid-orifice.json");
  with["uncertainty"] = {{"flowPercent", 80}};
  const json without = sample("liquid-orifice.json");
  // There are two JSON lines with one newline each, so lines() yields one answer per case in
  // order.
  const CalcRun r = runCalc({"--batch"}, with.dump() + "\n" + without.dump() + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = r.lines();
  ASSERT_EQ(lines.size(), 2u);
  // The scalar 80 gives a single point, and the next line's null shows the member does not carry
  // over between batch lines.
  EXPECT_EQ(json::parse(lines[0]).at("results").at("uncertainty").size(), 1u);
  EXPECT_TRUE(json::parse(lines[1]).at("results").at("uncertainty").is_null());
}

}  // namespace
}  // namespace deprimo::testing
