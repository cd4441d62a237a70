// The element drawing: dimensions from the solved case in the case's units
// and separator, the features each element has and only those, and an SVG
// document that stays well formed and inside its sheet whatever the case.
// With DEPRIMO_DRAWING_DIR set, sample drawings are written there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/ElementDrawing.h"
#include "engine/CalcCase.h"
#include "engine/Catalogue.h"
#include "engine/Coefficients.h"
#include "engine/Solver.h"
#include "tests/drawing/SvgCheck.h"
#include "units/NumberFormat.h"

namespace deprimo::drawing::testing {
namespace {

bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// A 200 mm pipe (40 mm for the small-bore orifice) with flows that put the
// required C·E·β² in the middle of the element's range.
CalcCase sizedCase(int type, int fluid, double pipeDiam = 0) {
  CalcCase c;
  c.direction = DirBore;
  c.fluidState = static_cast<std::int16_t>(fluid);
  c.flowKind = MassFlow;
  c.pipeDiam20 = static_cast<float>(pipeDiam > 0 ? pipeDiam : type == element::SmallBore ? 40 : 200);
  c.pipeExpansion = 11.5e-6f;
  c.elementExpansion = 16.5e-6f;
  c.drainVentMode = NoDrainVent;
  c.elementType = static_cast<std::int16_t>(type);
  if (fluid == Liquid) {
    c.flowTemperature = 40;
    c.flowPressure = 500;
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
  CalcCase probe = c;
  applyThermalExpansion(probe);
  if (fluid == Gas) computeGasDensity(probe);
  const CatalogueEntry* e = catalogueEntry(type);
  const double target = (*e->ceBeta2Min + *e->ceBeta2Max) / 2;
  const double Df = probe.pipeDiamFlow;
  c.massFlowFE = static_cast<float>(target * kFlowConstant * Df * Df * std::sqrt(c.dpDesign * val(probe.flowDensity)));
  c.massFlowNor = 0.8 * c.massFlowFE;
  c.tagText = "FE-101";
  c.elementMaterialName = "AISI 316";
  return c;
}

Solution solved(CalcCase& c) {
  computePreliminary(c);
  const Solution s = solve(c);
  EXPECT_EQ(s.status, SolveStatus::Ok) << "element " << c.elementType;
  return s;
}

std::string lengthText(double mm, int unitSystem, char sep) {
  return unitSystem == 2 ? formatPattern(mm / 25.4, "0.000", sep) : formatPattern(mm, "0.00", sep);
}

TEST(ElementDrawing, PipeAndBoreInTheUnitsAndSeparatorOfTheCase) {
  const struct {
    int unitSystem;
    char sep;
    const char* pipe;
  } cases[] = {{1, '.', "D = 200.00"}, {1, ',', "D = 200,00"}, {2, '.', "D = 7.874"}, {2, ',', "D = 7,874"}};
  for (const auto& k : cases) {
    CalcCase c = sizedCase(element::FlangeRHG, Gas);
    c.unitSystem = static_cast<std::int16_t>(k.unitSystem);
    c.language = English;
    const Solution s = solved(c);
    const std::string svg = elementDrawingSvg(c, s, k.sep);
    EXPECT_TRUE(contains(svg, k.pipe)) << k.pipe;
    const std::string bore = "d = " + lengthText(c.boreDiam20, k.unitSystem, k.sep);
    EXPECT_TRUE(contains(svg, bore)) << bore;
    // Flange taps, 25.4 mm or 1 inch from the faces.
    EXPECT_TRUE(contains(svg, k.unitSystem == 2 ? ">1<" : (k.sep == ',' ? ">25,4<" : ">25.4<")));
    const std::string units = k.unitSystem == 2 ? "in. @ 20 C" : "mm @ 20 C";
    EXPECT_TRUE(contains(svg, units)) << units;
  }
}

TEST(ElementDrawing, DrainOrVentHoleOnlyWhenTheCaseHasOne) {
  const struct {
    int fluid;
    int mode;
    float specified;  // mm, for modes 3 and 5
    const char* caption;
  } cases[] = {
      {Gas, NoDrainVent, 0, nullptr},
      {Gas, DrainCalculated, 0, "Drain diam. = "},
      {Gas, DrainSpecified, 6, "Drain diam. = 6<"},
      {Liquid, VentCalculated, 0, "Vent diam. = "},
      {Liquid, VentSpecified, 2.5f, "Vent diam. = 2.5<"},
  };
  for (const auto& k : cases) {
    CalcCase c = sizedCase(element::FlangeRHG, k.fluid);
    c.language = English;
    c.drainVentMode = static_cast<std::int16_t>(k.mode);
    c.drainVentDiam = k.specified;
    const Solution s = solved(c);
    const std::string svg = elementDrawingSvg(c, s, '.');
    EXPECT_EQ(contains(svg, "Drain diam."), k.caption && contains(k.caption, "Drain")) << k.mode;
    EXPECT_EQ(contains(svg, "Vent diam."), k.caption && contains(k.caption, "Vent")) << k.mode;
    if (!k.caption) continue;
    EXPECT_TRUE(contains(svg, k.caption)) << k.caption;
    if (k.specified == 0) {  // the hole the solver chose, 3 significant digits
      ASSERT_GT(c.drainVentDiam, 0);
      EXPECT_TRUE(contains(svg, k.caption + roundSignificantText(c.drainVentDiam, 3) + "<")) << c.drainVentDiam;
    }
  }
  // A mode with a hole but no diameter draws none.
  CalcCase c = sizedCase(element::FlangeRHG, Gas);
  const Solution s = solved(c);
  c.drainVentMode = DrainSpecified;
  c.drainVentDiam = 0;
  EXPECT_FALSE(contains(elementDrawingSvg(c, s, '.'), "Diâm. dreno"));
}

TEST(ElementDrawing, QuadrantRadiusAndSegmentHeightFromTheSolution) {
  const struct {
    int type;
    int unitSystem;
  } cases[] = {{element::Quadrant, 1}, {element::Quadrant, 2}, {element::Segmental100, 1}, {element::Segmental98, 2}};
  for (const auto& k : cases) {
    CalcCase c = sizedCase(k.type, Liquid);
    c.language = French;
    c.unitSystem = static_cast<std::int16_t>(k.unitSystem);
    const Solution s = solved(c);
    const std::string svg = elementDrawingSvg(c, s, ',');
    const double in = k.unitSystem == 2 ? 25.4 : 1;
    if (k.type == element::Quadrant) {
      ASSERT_TRUE(s.derived.edgeRadius.has_value());
      const std::string r = "rayon r = " + roundSignificantText(*s.derived.edgeRadius / in, 3, ',') + "<";
      EXPECT_TRUE(contains(svg, r)) << r;
      EXPECT_FALSE(contains(svg, "H = "));
    } else {
      ASSERT_TRUE(s.derived.segmentHeight20.has_value());
      const std::string h = "H = " + roundSignificantText(*s.derived.segmentHeight20 / in, 5, ',') + "<";
      EXPECT_TRUE(contains(svg, h)) << h;
      EXPECT_FALSE(contains(svg, "rayon r")) << k.type;
      EXPECT_FALSE(contains(svg, "d = ")) << "a segmental opening has no bore circle";
    }
  }
  // A standard plate has neither.
  CalcCase c = sizedCase(element::FlangeRHG, Liquid);
  c.language = French;
  const std::string svg = elementDrawingSvg(c, solved(c), '.');
  EXPECT_FALSE(contains(svg, "rayon r"));
  EXPECT_FALSE(contains(svg, "H = "));
}

TEST(ElementDrawing, TapDistancesOfEachFamily) {
  const struct {
    int type;
    std::vector<std::string> texts;
  } cases[] = {
      {element::RadiusRHG, {">200<", ">100<"}},          // D and D/2, whole mm
      {element::PipeAGA, {">500<", ">1600<"}},           // 2.5 D and 8 D
      {element::CornerRHG, {">0<"}},                     // at the faces
      {element::VenturiMachined, {"D/2 = 100.00", "d/2 = "}},
      {element::LongRadiusNozzle, {">200<", ">100<"}},
  };
  for (const auto& k : cases) {
    CalcCase c = sizedCase(k.type, Liquid);
    const std::string svg = elementDrawingSvg(c, solved(c), '.');
    for (const std::string& t : k.texts) EXPECT_TRUE(contains(svg, t)) << k.type << " " << t;
    EXPECT_TRUE(contains(svg, ">a montante<")) << k.type;
    EXPECT_TRUE(contains(svg, ">a jusante<")) << k.type;
  }
  // The Buckingham pipe-tap orifice gives no distances: no taps are drawn.
  CalcCase c = sizedCase(element::PipeBuckingham, Liquid);
  const std::string svg = elementDrawingSvg(c, solved(c), '.');
  EXPECT_FALSE(contains(svg, "a montante"));
  EXPECT_TRUE(contains(svg, "d = "));
}

TEST(ElementDrawing, TitleBlockNamesTheCaseInItsLanguage) {
  CalcCase c = sizedCase(element::VenturiCast, Gas);
  c.language = Spanish;
  c.tagText = "FT<7>&\"x\"";
  c.elementMaterialName = "Inox 316L";
  const std::string svg = elementDrawingSvg(c, solved(c), ',');
  for (const char* t : {">FT&lt;7&gt;&amp;&quot;x&quot;<", ">Inox 316L<", ">Venturi(Cast)<", ">D/2 &amp; d/2<",
                        ">Dibujo del elemento<", ">Material<", "sin escala", ">anterior<", ">posterior<"})
    EXPECT_TRUE(contains(svg, t)) << t;
  const std::string beta = formatPattern(static_cast<double>(c.boreDiam20) / c.pipeDiam20, "0.#####", ',');
  EXPECT_TRUE(contains(svg, ">" + beta + "<")) << beta;
}

TEST(ElementDrawing, NothingToDrawWithoutACalculatedElement) {
  CalcCase solvedCase = sizedCase(element::FlangeRHG, Gas);
  const Solution ok = solved(solvedCase);
  struct Case {
    const char* what;
    CalcCase c;
    Solution s;
  };
  std::vector<Case> cases;
  CalcCase none = solvedCase;
  none.elementType = 0;
  cases.push_back({"no element", none, ok});
  CalcCase rectangular = solvedCase;
  rectangular.elementType = element::VenturiRectangular;
  cases.push_back({"no routine", rectangular, ok});
  Solution failed = ok;
  failed.status = SolveStatus::NotConverged;
  cases.push_back({"not converged", solvedCase, failed});
  CalcCase noBore = solvedCase;
  noBore.boreDiam20 = 0;
  cases.push_back({"no bore", noBore, ok});
  CalcCase nanPipe = solvedCase;
  nanPipe.pipeDiam20 = std::nanf("");
  cases.push_back({"pipe not a number", nanPipe, ok});
  for (Case& k : cases) {
    k.c.language = English;
    const std::string svg = elementDrawingSvg(k.c, k.s, '.');
    EXPECT_TRUE(contains(svg, "No calculated element to draw")) << k.what;
    EXPECT_FALSE(contains(svg, "d = ")) << k.what;
    EXPECT_FALSE(contains(svg, "<polygon")) << k.what;
    std::string error;
    parseSvg(svg, error);
    EXPECT_EQ(error, "") << k.what;
  }
}

// Every element at the ends of the ranges, with the taps its routine gives,
// a hole of the largest calculated size, and the derived sizes it has.
struct Extreme {
  int type;
  double D, beta;
  int drainVentMode;
  int unitSystem;
};

std::vector<Extreme> extremes() {
  std::vector<Extreme> v;
  for (const CatalogueEntry& e : catalogue()) {
    if (e.routinePart == 0) continue;
    for (double D : {10.0, 50.0, 2000.0})
      for (double beta : {0.1, 0.8}) {
        const int mode = beta < 0.5 ? DrainSpecified : VentSpecified;
        v.push_back({e.code, D, beta, mode, D > 100 ? 2 : 1});
      }
  }
  return v;
}

std::pair<CalcCase, Solution> extremeCase(const Extreme& k) {
  CalcCase c;
  c.language = static_cast<std::int16_t>(1 + k.type % 4);
  c.unitSystem = static_cast<std::int16_t>(k.unitSystem);
  c.elementType = static_cast<std::int16_t>(k.type);
  c.pipeDiam20 = static_cast<float>(k.D);
  c.boreDiam20 = static_cast<float>(k.beta * k.D);
  c.beta = static_cast<float>(k.beta);
  c.drainVentMode = static_cast<std::int16_t>(k.drainVentMode);
  c.drainVentDiam = 25;
  c.tagText = "FE-2024-0001";
  c.elementMaterialName = "Hastelloy C276 extra long name";
  const ElementCoefficients r = computeCoefficients(k.type, {k.beta, k.D, 1e6, 1e6});
  Solution s;
  s.tapUp = r.tapUp;
  s.tapDown = r.tapDown;
  if (r.quadrantRadiusRatio) s.derived.edgeRadius = *r.quadrantRadiusRatio * k.beta * k.D;
  if (element::isSegmental(k.type)) s.derived.segmentHeight20 = s.derived.segmentHeightFlow = 0.9 * k.beta * k.D;
  return {c, s};
}

TEST(ElementDrawing, WellFormedFiniteAndInsideTheSheetAtTheExtremes) {
  for (const Extreme& k : extremes()) {
    const auto [c, s] = extremeCase(k);
    const std::string svg = elementDrawingSvg(c, s, ',');
    const std::string where = "element " + std::to_string(k.type) + " D " + std::to_string(k.D) + " beta " +
                              std::to_string(k.beta);
    std::string lower = svg;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
    EXPECT_FALSE(contains(lower, "nan")) << where;
    EXPECT_FALSE(contains(lower, "inf")) << where;
    EXPECT_FALSE(contains(svg, "<?xml")) << "embedded inline in HTML";
    std::string error;
    const std::vector<SvgElement> elements = parseSvg(svg, error);
    ASSERT_EQ(error, "") << where;
    ASSERT_FALSE(elements.empty());
    const SvgElement& root = elements.front();
    ASSERT_EQ(root.name, "svg");
    EXPECT_EQ(root.attributes.at("viewBox"), "0 0 200 130");
    EXPECT_EQ(root.attributes.at("width"), "200mm");
    EXPECT_EQ(root.attributes.at("height"), "130mm");
    EXPECT_EQ(outsideOf(elements, 200, 130), "") << where;
    for (const SvgElement& e : elements) {
      EXPECT_FALSE(contains(e.attributes.count("href") ? "href" : "", "href")) << where;
      if (e.name == "text") {
        EXPECT_EQ(e.attributes.at("font-family"), "sans-serif");
      }
    }
    EXPECT_TRUE(contains(svg, "d = ") || element::isSegmental(k.type)) << where;
  }
}

// The classical Venturi's bore: the convergent, then the throat, then a
// divergent of 7 to 15 degrees (total), always gentler than the convergent.
TEST(ElementDrawing, VenturiDivergentAtItsAngle) {
  for (int type : {element::VenturiCast, element::VenturiMachined, element::VenturiWelded})
    for (double beta : {0.3, 0.4, 0.5, 0.6, 0.75}) {
      SCOPED_TRACE("element " + std::to_string(type) + " beta " + std::to_string(beta));
      const auto [c, s] = extremeCase({type, 200, beta, 0, 1});
      std::string error;
      const std::vector<SvgElement> elements = parseSvg(elementDrawingSvg(c, s, '.'), error);
      ASSERT_EQ(error, "");
      // The element's outline above the axis is its first filled polygon.
      const auto body = std::find_if(elements.begin(), elements.end(), [](const SvgElement& e) {
        return e.name == "polygon" && e.attributes.at("fill") == "#aab0bc";
      });
      ASSERT_NE(body, elements.end());
      std::vector<std::pair<double, double>> p;
      std::istringstream points(body->attributes.at("points"));
      for (std::string xy; points >> xy;) p.emplace_back(std::stod(xy), std::stod(xy.substr(xy.find(',') + 1)));
      // inlet face, inlet bore, convergent start, throat start, throat end, divergent end.
      ASSERT_GE(p.size(), 6u);
      const auto totalAngle = [](std::pair<double, double> a, std::pair<double, double> b) {
        return 2 * std::atan(std::abs(b.second - a.second) / std::abs(b.first - a.first)) * 180 / std::numbers::pi;
      };
      EXPECT_DOUBLE_EQ(p[3].second, p[4].second) << "a cylindrical throat";
      const double convergent = totalAngle(p[2], p[3]), divergent = totalAngle(p[4], p[5]);
      EXPECT_GE(divergent, 7 - 0.2);
      EXPECT_LE(divergent, 15 + 0.2);
      EXPECT_GT(convergent, divergent + 3);
      // The divergent widens towards the pipe and never past it.
      EXPECT_LT(p[5].second, p[4].second);
      EXPECT_GE(p[5].second, p[2].second - 1e-9);
    }
}

TEST(ElementDrawing, TextThatIsNotXmlIsReplaced) {
  CalcCase c = sizedCase(element::FlangeRHG, Gas);
  const Solution s = solved(c);
  c.tagText = std::string("FE\x01") + "\xC3" + "1\xFF";  // a control character, a cut sequence, a stray byte
  c.elementMaterialName = "A\xE2\x82\xAC";                 // a euro sign, kept
  const std::string svg = elementDrawingSvg(c, s, '.');
  EXPECT_TRUE(contains(svg, ">FE??1?<"));
  EXPECT_TRUE(contains(svg, ">A\xE2\x82\xAC<"));
  std::string error;
  parseSvg(svg, error);
  EXPECT_EQ(error, "");
}

// Not a check: drawings to look at, written when DEPRIMO_DRAWING_DIR is set.
TEST(ElementDrawing, SamplesForLooking) {
  const char* dir = std::getenv("DEPRIMO_DRAWING_DIR");
  if (!dir || !*dir) GTEST_SKIP() << "DEPRIMO_DRAWING_DIR not set";
  std::filesystem::create_directories(dir);
  const auto write = [&](const std::string& name, const std::string& svg) {
    std::ofstream(std::filesystem::path(dir) / (name + ".svg")) << svg;
  };
  for (const CatalogueEntry& e : catalogue()) {
    if (e.routinePart == 0) continue;
    for (int units : {1, 2}) {
      CalcCase c = sizedCase(e.code, element::isSegmental(e.code) || e.code == 12 ? Liquid : Gas);
      c.unitSystem = static_cast<std::int16_t>(units);
      c.language = static_cast<std::int16_t>(units == 1 ? 1 : 2);
      if (drainVentOffered(e.code, c.fluidState))
        c.drainVentMode = c.fluidState == Liquid ? VentCalculated : DrainCalculated;
      const Solution s = solved(c);
      write("e" + std::to_string(e.code) + (units == 1 ? "_metric" : "_us"), elementDrawingSvg(c, s, units == 1 ? ',' : '.'));
    }
  }
  for (const Extreme& k : extremes()) {
    const auto [c, s] = extremeCase(k);
    write("x" + std::to_string(k.type) + "_" + std::to_string(int(k.D)) + "_" + std::to_string(int(k.beta * 10)),
          elementDrawingSvg(c, s, '.'));
  }
  CalcCase none;
  write("none", elementDrawingSvg(none, Solution{}, '.'));
}

}  // namespace
}  // namespace deprimo::drawing::testing
