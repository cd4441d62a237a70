// The calculator as a user runs it: exit status, stdout and stderr.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "deprimo/Version.h"
#include "engine/Derived.h"
#include "tests/cli/CalcRun.h"

namespace deprimo::testing {
namespace {

using nlohmann::json;

json gasBore() { return sample("gas-orifice.json"); }
json liquidBore() { return sample("liquid-orifice.json"); }
json gasFlow() {
  return with(gasBore(), {{"direction", 2}, {"boreDiam20", 90}, {"dpDesign", 16000}, {"dpFE", 25000}},
              {"volFlowMin", "volFlowNor", "volFlowMax", "volFlowFE"});
}
json liquidDp() { return with(liquidBore(), {{"direction", 3}, {"boreDiam20", 60}}, {"volFlowMin", "volFlowMax", "dpDesign"}); }
// A 1991 orifice in 200 kPa of gas whose full scale needs some 300 kPa of differential pressure.
json thinGasDp() {
  return with(gasBore(), {{"direction", 3}, {"elementType", 1}, {"boreDiam20", 100}, {"flowPressure", 200},
                          {"volFlowNor", 12000}, {"volFlowFE", 19200}, {"drainVentMode", 1}},
              {"volFlowMin", "volFlowMax", "dpDesign"});
}

// stderr holds exactly one line.
void expectOneLine(const std::string& err) {
  ASSERT_FALSE(err.empty());
  EXPECT_EQ(err.back(), '\n') << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(cli, SamplesSolve) {
  for (const auto& entry : std::filesystem::directory_iterator(DEPRIMO_SAMPLES_DIR)) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().string());
    const CalcRun r = runCalc({entry.path().string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    const json out = r.json();
    const json& c = out.at("case");
    EXPECT_GT(c.at("beta").get<double>(), 0.1);
    EXPECT_LT(c.at("beta").get<double>(), 0.8);
    EXPECT_LT(c.at("boreDiam20").get<double>(), c.at("pipeDiam20").get<double>());
    EXPECT_TRUE(out.at("results").at("dischargeCoefficient").is_number());
    EXPECT_EQ(out.at("results").at("elementAdequate"), true);
  }
}

TEST(cli, StandardInputAndDashReadTheSameCase) {
  const std::string text = gasBore().dump();
  const CalcRun plain = runCalc({}, text);
  const CalcRun dash = runCalc({"-"}, text);
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out, dash.out);
}

TEST(cli, HelpVersionAndBadArguments) {
  const CalcRun help = runCalc({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--batch"), std::string::npos);

  const CalcRun version = runCalc({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "deprimo-calc " + std::string(deprimo::kVersion) + "\nCopyright (c) 2026 DEPRIMO developers\nLicense: MIT\n");

  for (const std::vector<std::string>& args : {std::vector<std::string>{"--frobnicate"},
                                               {"a.json", "b.json"},
                                               {"/nonexistent/case.json"},
                                               {DEPRIMO_SAMPLES_DIR}}) {
    const CalcRun r = runCalc(args);
    EXPECT_EQ(r.status, 2) << args[0];
    expectOneLine(r.err);
    EXPECT_TRUE(r.out.empty());
  }
}

TEST(cli, MembersLeftOutTakeTheNewCaseValues) {
  const CalcRun r = runCalc({}, R"({"fluidState": 1})");
  ASSERT_EQ(r.status, 0) << r.err;
  const json out = r.json();
  const json& c = out.at("case");
  EXPECT_EQ(c.at("drainVentFactor"), 1);
  EXPECT_EQ(c.at("reynoldsHighLimit"), 1e8);
  EXPECT_EQ(c.at("pipeDiam20"), 0);
  EXPECT_EQ(c.at("elementType"), 0);
  EXPECT_TRUE(c.at("volFlowMin").is_null());
  EXPECT_EQ(c.at("tagText"), "");
  EXPECT_EQ(c.at("naturalGasComposition"), json(std::vector<int>(32, 0)));
  // Nothing is solved without an element; no message was raised.
  for (const auto& [name, value] : out.at("results").items()) {
    if (name == "warnings") EXPECT_EQ(value, json::array());
    else EXPECT_TRUE(value.is_null()) << name;
  }
}

struct BadInput {
  const char* what;
  json input;
  const char* member;  // "" when the input has no member to name
};

TEST(cli, InvalidInputExitsTwoNamingTheMember) {
  std::vector<json> tooMany(33, 1.0);
  const std::vector<BadInput> table = {
      {"empty object", json::object(), "fluidState"},
      {"unknown member", with(liquidBore(), {{"pipeDiameter", 100}}), "pipeDiameter"},
      {"string for a number", with(liquidBore(), {{"pipeDiam20", "102.26"}}), "pipeDiam20"},
      {"fraction for a code", with(liquidBore(), {{"elementType", 21.5}}), "elementType"},
      {"beyond 16 bits", with(liquidBore(), {{"drainVentMode", 40000}}), "drainVentMode"},
      {"beyond single precision", with(liquidBore(), {{"pipeDiam20", 1e308}}), "pipeDiam20"},
      {"huge double flow", with(liquidBore(), {{"flowKind", 2}, {"massFlowNor", 1e300}, {"massFlowFE", 1e6}}),
       "massFlowNor"},
      {"huge pipe", with(liquidBore(), {{"pipeDiam20", 1e30}}), "pipeDiam20"},
      {"negative pipe", with(liquidBore(), {{"pipeDiam20", -102.26}}), "pipeDiam20"},
      {"no pipe", with(liquidBore(), {}, {"pipeDiam20"}), "pipeDiam20"},
      {"no normal flow", with(liquidBore(), {}, {"volFlowNor"}), "volFlowNor"},
      {"normal above full scale", with(liquidBore(), {{"volFlowNor", 60}}), "volFlowNor"},
      {"minimum above normal", with(liquidBore(), {{"volFlowMin", 41}}), "volFlowMin"},
      {"null for a plain number", with(liquidBore(), {{"volFlowNor", nullptr}}), "volFlowNor"},
      {"no differential pressure", with(liquidBore(), {}, {"dpDesign"}), "dpDesign"},
      {"no liquid density", with(liquidBore(), {}, {"flowDensity"}), "flowDensity"},
      {"negative density", with(liquidBore(), {{"flowDensity", -992.2}}), "flowDensity"},
      {"no reference density", with(liquidBore(), {}, {"refDensityLiquid"}), "refDensityLiquid"},
      {"no viscosity", with(liquidBore(), {{"flowViscosity", nullptr}}), "flowViscosity"},
      {"no direction", with(liquidBore(), {}, {"direction"}), "direction"},
      {"unknown state", with(liquidBore(), {{"fluidState", 4}}), "fluidState"},
      {"element without routine", with(liquidBore(), {{"elementType", 20}}), "elementType"},
      {"unassigned element", with(liquidBore(), {{"elementType", 24}}), "elementType"},
      {"specified hole without diameter", with(liquidBore(), {{"drainVentMode", 5}}), "drainVentDiam"},
      {"tag too long", with(liquidBore(), {{"tagText", "FE-201-ABCDEF"}}), "tagText"},
      {"object for a number", with(liquidBore(), {{"pipeDiam20", {{"value", 100}}}}), "pipeDiam20"},
      {"too many components", with(liquidBore(), {{"naturalGasComposition", tooMany}}), "naturalGasComposition"},
      {"text for components", with(liquidBore(), {{"naturalGasComposition", "methane"}}), "naturalGasComposition"},
      {"flag out of range", with(liquidBore(), {{"densityStale", 2}}), "densityStale"},
      {"gas without density", with(gasBore(), {}, {"refDensityGas"}), "refDensityGas"},
      {"gas without Z", with(gasBore(), {}, {"zFlow"}), "zFlow"},
      {"gas volume without reference Z", with(gasBore(), {}, {"zRef"}), "zRef"},
      {"gas without pressure", with(gasBore(), {}, {"flowPressure"}), "flowPressure"},
      {"gas without exponent", with(gasBore(), {}, {"isentropicExponent"}), "isentropicExponent"},
      {"negative exponent", with(gasBore(), {{"isentropicExponent", -1.3}}), "isentropicExponent"},
      {"mass kind without mass flows", with(gasBore(), {{"flowKind", 2}}), "massFlowNor"},
      {"vapour above line pressure", with(gasBore(), {{"waterPartialPressure", 5000}}), "waterPartialPressure"},
      {"below absolute zero", with(gasBore(), {{"flowTemperature", -300}}), "flowTemperature"},
      {"steam by volume", with(gasBore(), {{"fluidState", 3}, {"flowDensity", 20}}), "flowKind"},
      {"steam without pressure",
       with(gasBore(), {{"fluidState", 3}, {"flowKind", 2}, {"massFlowNor", 2e4}, {"massFlowFE", 2.5e4}, {"flowDensity", 7}},
            {"flowPressure"}),
       "flowPressure"},
      {"bore as large as pipe", with(gasFlow(), {{"boreDiam20", 202.74}}), "boreDiam20"},
      {"no bore", with(gasFlow(), {}, {"boreDiam20"}), "boreDiam20"},
      {"normal dp above full scale", with(gasFlow(), {{"dpDesign", 30000}}), "dpDesign"},
      {"no full-scale dp", with(gasFlow(), {}, {"dpFE"}), "dpFE"},
      {"segmental 100 % by flow", with(gasFlow(), {{"elementType", 13}}), "elementType"},
      {"segmental 98 % by flow", with(gasFlow(), {{"elementType", 26}}), "elementType"},
      {"negative bore", with(liquidDp(), {{"boreDiam20", -60}}), "boreDiam20"},
      {"bore above pipe", with(liquidDp(), {{"boreDiam20", 250}}), "boreDiam20"},
      {"bore above 0.95 D", with(liquidDp(), {{"boreDiam20", 0.951 * 102.26}}), "boreDiam20"},
      {"bore below 0.01 D", with(liquidDp(), {{"boreDiam20", 0.0099 * 102.26}}), "boreDiam20"},
      {"no full-scale flow", with(liquidDp(), {}, {"volFlowFE"}), "volFlowFE"},
      // Inputs that lead to a result of no physical meaning.
      {"1991 orifice, full scale above the line pressure", thinGasDp(), "epsFE"},
      {"pipe taps, full scale above the line pressure", with(thinGasDp(), {{"elementType", 6}}), "epsFE"},
      {"eccentric orifice, full scale above the line pressure", with(thinGasDp(), {{"elementType", 12}}), "epsFE"},
      {"flow direction, full scale above the line pressure", with(gasFlow(), {{"elementType", 1}, {"dpFE", 5e6}}),
       "epsFE"},
      {"ISA nozzle at Re_D 88",
       {{"direction", 3}, {"fluidState", 1}, {"flowKind", 2}, {"elementType", 14}, {"drainVentMode", 1},
        {"pipeDiam20", 100}, {"boreDiam20", 60}, {"flowTemperature", 20}, {"flowDensity", 900},
        {"flowViscosity", 200}, {"massFlowNor", 5000}, {"massFlowFE", 6000}},
       "dischargeCoefficient"},
      {"negative bore from the element expansion", with(liquidBore(), {{"elementExpansion", -0.1}}), "elementExpansion"},
      {"saturated steam above the critical temperature",
       {{"fluidState", 3}, {"densityMode", 11}, {"flowTemperature", 1000}}, "flowTemperature"},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.what);
    const CalcRun r = runCase(t.input);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_TRUE(r.out.empty());
    expectOneLine(r.err);
    EXPECT_NE(r.err.find(std::string(t.member) + ":"), std::string::npos) << r.err;
  }
}

// Levels typed equal, and bores typed exactly at 0.95·D or 0.01·D, are accepted
// whichever precision the case keeps each in (each value lies on the side of its
// single that made the plain comparison refuse it).
TEST(cli, EqualTypedLevelsAndBoreLimitsAreAccepted) {
  const json massBore = with(liquidBore(), {{"flowKind", 2}, {"massFlowMin", 15000}, {"massFlowNor", 39928},
                                            {"massFlowMax", 44919}, {"massFlowFE", 49910}},
                             {"volFlowMin", "volFlowNor", "volFlowMax", "volFlowFE"});
  const struct {
    const char* what;
    json input;
  } table[] = {
      {"volume minimum = normal", with(liquidBore(), {{"volFlowMin", 40.1}, {"volFlowNor", 40.1}})},
      {"volume normal = maximum", with(liquidBore(), {{"volFlowNor", 40.2}, {"volFlowMax", 40.2}})},
      {"volume maximum = full scale", with(liquidBore(), {{"volFlowMax", 45.1}, {"volFlowFE", 45.1}})},
      {"mass normal = full scale", with(massBore, {{"massFlowNor", 39928.7}, {"massFlowFE", 39928.7}}, {"massFlowMax"})},
      {"mass maximum = full scale", with(massBore, {{"massFlowMax", 49910.7}, {"massFlowFE", 49910.7}})},
      {"mass normal = full scale by differential pressure",
       with(liquidDp(), {{"flowKind", 2}, {"massFlowNor", 4015.4245962135583}, {"massFlowFE", 4015.4245962135583}},
            {"volFlowNor", "volFlowFE"})},
      {"bore 0.95 D", with(liquidDp(), {{"pipeDiam20", 85.27}, {"boreDiam20", 81.0065}})},
      {"bore 0.01 D", with(liquidDp(), {{"pipeDiam20", 233.42}, {"boreDiam20", 2.3342}, {"volFlowNor", 0.001},
                                        {"volFlowFE", 0.002}})},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.what);
    const CalcRun r = runCase(t.input);
    EXPECT_EQ(r.status, 0) << r.err;
  }
}

TEST(cli, MalformedTextNeverCrashes) {
  struct Raw {
    const char* what;
    std::string text;
    const char* member;
  };
  const std::vector<Raw> table = {
      {"empty", "", ""},
      {"array", "[1, 2]", ""},
      {"number", "42", ""},
      {"string", "\"case\"", ""},
      {"unterminated", "{\"pipeDiam20\": 100", ""},
      {"trailing comma", "{\"pipeDiam20\": 100,}", ""},
      {"two objects", "{} {}", ""},
      {"NaN", "{\"pipeDiam20\": NaN}", "pipeDiam20"},
      {"Infinity", "{\"pipeDiam20\": Infinity}", "pipeDiam20"},
      {"NaN as text", "{\"pipeDiam20\": \"NaN\"}", "pipeDiam20"},
      {"overflowing literal", "{\"pipeDiam20\": 1e400}", "pipeDiam20"},
      {"leading zeros", "{\"pipeDiam20\": 0100}", ""},
      {"repeated member", "{\"pipeDiam20\": 100, \"pipeDiam20\": 100}", "pipeDiam20"},
      {"invalid UTF-8", "{\"tagText\": \"\xff\xfe\"}", "tagText"},
      {"invalid UTF-8 name", "{\"pipe\xc3\x28\": 1}", ""},
      {"deep arrays", std::string(200000, '['), ""},
      {"deep objects", [] {
         std::string s;
         for (int i = 0; i < 100000; ++i) s += "{\"a\":";
         return s;
       }(), ""},
      {"deep value", "{\"naturalGasComposition\": " + std::string(100000, '[') + "}", "naturalGasComposition"},
      // A NUL byte is no end of the input: what follows it is not JSON either.
      {"NUL after a valid case", liquidBore().dump() + std::string("\0{\"junk\"", 8), ""},
      {"NUL alone after a valid case", liquidBore().dump() + std::string(1, '\0'), ""},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.what);
    const CalcRun r = runCalc({}, t.text);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    expectOneLine(r.err);
    EXPECT_NE(r.err.find(std::string(t.member) + (*t.member ? ":" : "")), std::string::npos) << r.err;
  }
}

TEST(cli, InfeasibleCeBeta2ExitsThreeWithTheSelectionMessage) {
  const struct {
    const char* what;
    json input;
    const char* reason;
    const char* advice;  // the liquid's advice ends with a blank
  } table[] = {
      {"gas, too high",
       with(gasBore(), {{"volFlowMin", 5e5}, {"volFlowNor", 2e6}, {"volFlowMax", 2.3e6}, {"volFlowFE", 2.5e6}}),
       "CEBeta2 value is too high: ", " Change flow data\n"},
      {"liquid, too small", with(liquidBore(), {{"volFlowNor", 0.01}, {"volFlowFE", 0.012}}, {"volFlowMin", "volFlowMax"}),
       "CEBeta2 value is too small: ", " Change flow data \n"},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.what);
    const CalcRun r = runCase(t.input);
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.out.empty());
    expectOneLine(r.err);
    const auto at = r.err.find(t.reason);
    ASSERT_NE(at, std::string::npos) << r.err;
    // The reason, a blank and the value, then the advice.
    EXPECT_EQ(r.err.substr(at + std::string(t.reason).size(), 1), " ") << r.err;
    EXPECT_TRUE(r.err.ends_with(t.advice)) << r.err;
  }
}

TEST(cli, NonConvergenceExitsFour) {
  // A 20 mm bore would need a differential pressure above the line pressure.
  const json input = with(gasBore(), {{"direction", 3}, {"boreDiam20", 20}}, {"dpDesign"});
  const CalcRun r = runCase(input);
  EXPECT_EQ(r.status, 4);
  EXPECT_TRUE(r.out.empty());
  expectOneLine(r.err);
  EXPECT_NE(r.err.find("did not converge"), std::string::npos) << r.err;
}

TEST(cli, BatchAnswersEveryLineInOrderAndGoesOnAfterFailures) {
  const json infeasible = with(gasBore(), {{"volFlowNor", 2e6}, {"volFlowFE", 2.5e6}}, {"volFlowMin", "volFlowMax"});
  const std::string input = gasBore().dump() + "\n" + "{\"bogus\": 1}\n" + "\n" + liquidBore().dump() + "\r\n" +
                            infeasible.dump() + "\n" + "[]";
  const CalcRun r = runCalc({"--batch"}, input);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.empty()) << r.err;
  const auto lines = r.lines();
  ASSERT_EQ(lines.size(), 6u) << r.out;

  EXPECT_EQ(json::parse(lines[0]).at("case").at("tagText"), "FE-101");
  const json bad = json::parse(lines[1]);
  EXPECT_EQ(bad.at("error").at("code"), 2);
  EXPECT_NE(bad.at("error").at("message").get<std::string>().find("bogus"), std::string::npos);
  EXPECT_EQ(lines[2], "");  // a blank line keeps its place
  EXPECT_EQ(json::parse(lines[3]).at("case").at("tagText"), "FE-201");
  const json infeasibleLine = json::parse(lines[4]);
  EXPECT_EQ(infeasibleLine.at("error").at("code"), 3);
  EXPECT_TRUE(infeasibleLine.at("error").at("message").get<std::string>().starts_with("CEBeta2 value is too high: "));
  EXPECT_EQ(json::parse(lines[5]).at("error").at("code"), 2);
}

std::string lineTag(int i) {
  std::string tag = "L";
  tag += std::to_string(i);
  return tag;
}

TEST(cli, LargeBatchKeepsInputOrder) {
  // More lines than one worker's share, with failures spread through them.
  std::string input;
  const int n = 3000;
  for (int i = 0; i < n; ++i) {
    if (i % 7 == 3) input += "{\"pipeDiam20\": \"x\"}\n";
    else input += with(gasBore(), {{"tagText", lineTag(i)}, {"volFlowNor", 15000 + i}}).dump() + "\n";
  }
  const std::string path = tempPath();
  {
    std::ofstream f(path);
    f << input;
  }
  const CalcRun r = runCalc({"--batch", path});
  std::remove(path.c_str());
  EXPECT_EQ(r.status, 1);
  const auto lines = r.lines();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const json line = json::parse(lines[i]);
    if (i % 7 == 3) {
      EXPECT_EQ(line.at("error").at("code"), 2) << i;
    } else {
      EXPECT_EQ(line.at("case").at("tagText"), lineTag(i));
      EXPECT_GT(line.at("case").at("boreDiam20").get<double>(), 0) << i;
    }
  }
}

TEST(cli, BatchOfGoodLinesExitsZero) {
  const std::string input = gasBore().dump() + "\n" + liquidBore().dump();  // no final line feed
  const CalcRun r = runCalc({"--batch", "-"}, input);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.lines().size(), 2u);
}

// Direction 1, then the resulting bore in directions 2 and 3, gives back the
// normal flow and differential pressure that went in. (The bore direction
// takes the full-scale level's Δp by the square law, the other two solve it
// with its own C and ε: their full-scale round trip is in test_calc_full_scale.)
TEST(cli, BoreThenFlowAndDifferentialPressureRoundTrip) {
  for (const json& base : {gasBore(), liquidBore()}) {
    const json input = with(base, {{"drainVentMode", 1}});
    SCOPED_TRACE(input.at("tagText").get<std::string>());
    const CalcRun bore = runCase(input);
    ASSERT_EQ(bore.status, 0) << bore.err;
    const json c = bore.json().at("case");
    const double ratio = c.at("reynoldsNor").get<double>() / c.at("reynoldsFE").get<double>();
    const double dpNormal = input.at("dpDesign").get<double>() * ratio * ratio;

    const CalcRun flow = runCase(with(input,
                                      {{"direction", 2},
                                       {"boreDiam20", c.at("boreDiam20")},
                                       {"dpDesign", dpNormal},
                                       {"dpFE", input.at("dpDesign")}},
                                      {"volFlowMin", "volFlowNor", "volFlowMax", "volFlowFE"}));
    ASSERT_EQ(flow.status, 0) << flow.err;
    const json f = flow.json().at("case");
    EXPECT_NEAR(f.at("volFlowNor").get<double>(), input.at("volFlowNor").get<double>(),
                1e-5 * input.at("volFlowNor").get<double>());

    const CalcRun dp = runCase(with(input, {{"direction", 3}, {"boreDiam20", c.at("boreDiam20")}}, {"dpDesign"}));
    ASSERT_EQ(dp.status, 0) << dp.err;
    const json d = dp.json().at("case");
    EXPECT_NEAR(d.at("dpNor").get<double>(), dpNormal, 1e-4 * dpNormal);
  }
}

TEST(cli, ResultsAreNullWhereNotApplicable) {
  const CalcRun r = runCase(with(liquidBore(), {}, {"volFlowMin"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const json out = r.json();
  const json& res = out.at("results");
  EXPECT_TRUE(out.at("case").at("massFlowMin").is_null());
  EXPECT_TRUE(res.at("deviationMin").is_null());
  EXPECT_TRUE(res.at("velocityMin").is_null());
  EXPECT_TRUE(res.at("reynoldsLow").at("min").is_null());
  EXPECT_TRUE(res.at("reynoldsLow").at("nor").is_boolean());
  EXPECT_TRUE(res.at("deviationMax").is_number());
  for (const char* eps : {"epsMin", "epsNor", "epsMax", "epsFE"}) EXPECT_TRUE(res.at(eps).is_null()) << eps;
  EXPECT_TRUE(res.at("segmentHeightFlow").is_null());
  EXPECT_TRUE(res.at("edgeRadius").is_null());
  EXPECT_EQ(res.at("cavitationPossible"), false);

  // Direction 2 evaluates none of the direction 1 checks.
  const CalcRun flow = runCase(gasFlow());
  ASSERT_EQ(flow.status, 0) << flow.err;
  const json fr = flow.json().at("results");
  EXPECT_TRUE(fr.at("deviationFE").is_null());
  EXPECT_TRUE(fr.at("elementAdequate").is_null());
  EXPECT_TRUE(fr.at("epsNor").is_number());
  EXPECT_TRUE(fr.at("tapDistUp").is_string());
}

TEST(cli, WithoutElementOnlyThePropertyStepsRun) {
  const json full = runCase(gasBore()).json().at("case");
  const CalcRun r = runCase(with(gasBore(), {{"elementType", 0}}));
  ASSERT_EQ(r.status, 0) << r.err;
  const json out = r.json();
  EXPECT_EQ(out.at("case").at("flowDensity"), full.at("flowDensity"));
  EXPECT_EQ(out.at("case").at("massFlowNor"), full.at("massFlowNor"));
  EXPECT_EQ(out.at("case").at("boreDiam20"), 0);
  EXPECT_TRUE(out.at("results").at("dischargeCoefficient").is_null());
}

TEST(cli, DrainOrVentHoleInFlowDirection) {
  const json none = runCase(with(gasFlow(), {{"drainVentMode", 1}})).json().at("case");

  // Calculated: the hole of the bore, and the flow grows with the factor.
  const CalcRun calculated = runCase(with(gasFlow(), {{"drainVentMode", 2}}));
  ASSERT_EQ(calculated.status, 0) << calculated.err;
  const json c = calculated.json().at("case");
  const double bore = c.at("beta").get<double>() * c.at("pipeDiam20").get<double>();
  EXPECT_EQ(c.at("drainVentDiam").get<float>(), static_cast<float>(drainVentHoleFor(bore)));
  const double factor = c.at("drainVentFactor").get<double>();
  EXPECT_FLOAT_EQ(factor, drainVentFactorFor(21, drainVentHoleFor(bore), bore));
  EXPECT_GT(factor, 1);
  EXPECT_NEAR(c.at("massFlowNor").get<double>() / none.at("massFlowNor").get<double>(), factor, 1e-3);

  // Specified: the given diameter against the bore at flowing temperature.
  const json s = runCase(with(gasFlow(), {{"drainVentMode", 3}, {"drainVentDiam", 6}})).json().at("case");
  EXPECT_EQ(s.at("drainVentDiam"), 6);
  EXPECT_FLOAT_EQ(s.at("drainVentFactor").get<double>(),
                  drainVentFactorFor(21, 6, s.at("boreDiamFlow").get<double>()));

  // An element that takes no hole gets none, whatever was asked.
  const json eccentric = runCase(with(gasFlow(), {{"elementType", 12}, {"drainVentMode", 2}})).json().at("case");
  EXPECT_EQ(eccentric.at("drainVentMode"), 1);
  EXPECT_EQ(eccentric.at("drainVentDiam"), 0);
  EXPECT_EQ(eccentric.at("drainVentFactor"), 1);
}

}  // namespace
}  // namespace deprimo::testing

namespace deprimo::testing {
namespace {

// The guide's natural-gas case: 0.03 mm of roughness above the 0.026 mm the
// orifice allows at its β is a warning; a smooth pipe has none.
TEST(cli, PipeRoughnessOutsideItsLimitsIsAWarning) {
  const nlohmann::json guide = {
      {"tagText", "FE-101"}, {"direction", 1}, {"elementType", 21}, {"drainVentMode", 2}, {"fluidState", 2},
      {"flowKind", 1}, {"pressureBasis", 1}, {"pipeDiam20", 202.7}, {"pipeExpansion", 12e-6},
      {"elementExpansion", 17.5e-6}, {"pipeRoughness", 0.03}, {"atmosphericPressure", 101.325},
      {"volFlowMin", 5000}, {"volFlowNor", 20000}, {"volFlowMax", 23000}, {"volFlowFE", 25000},
      {"dpDesign", 25000}, {"flowTemperature", 15}, {"flowPressure", 4000}, {"refTemperature", 0},
      {"refPressure", 101.325}, {"densityMode", 60}, {"naturalGasComposition", {2, 1, 0, 0, 0, 90, 5, 2}},
      {"isentropicExponent", 1.3}, {"flowViscosity", 0.0108}};
  const struct {
    double roughness;
    const char* warning;
  } rows[] = {{0.03, "Pipe roughness 0.03 mm above the upper limit 0.026 mm"}, {0.02, nullptr}, {0, nullptr}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.roughness);
    const CalcRun r = runCase(with(guide, {{"pipeRoughness", row.roughness}}));
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json warnings = r.json().at("results").at("warnings");
    if (row.warning) EXPECT_EQ(warnings, nlohmann::json::array({row.warning}));
    else EXPECT_TRUE(warnings.empty()) << warnings.dump();
  }
}

}  // namespace
}  // namespace deprimo::testing
