// Discharge coefficients, validity data and tap-distance texts of every element
// type. Expected values were worked out by hand from the equations of each standard,
// not from this code.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Coefficients.h"

namespace deprimo {
namespace {

using F = ExpansibilityFamily;

// Builds a CoefficientInput from beta, pipe diameter and Re_D, with the normal Reynolds number
// defaulting to 0, and runs computeCoefficients, so every test reaches a routine through the same
// dispatch on the element code.
ElementCoefficients evaluate(int code, double beta, double D, double Re, double reNor = 0) {
  CoefficientInput in;
  in.beta = beta;
  in.pipeDiam = D;
  in.reynolds = Re;
  in.reynoldsNor = reNor;
  return computeCoefficients(code, in);
}

// The 24 codes that have a routine; 20 and 24 are left out, and a test below expects both to be
// unavailable.
constexpr int kCodesWithRoutine[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 25, 26};

// ---------------------------------------------------------------------------
// C and C·E·β² at given beta, D and Re_D.

struct CoefficientCase {
  int code;
  double beta, D, Re;
  // Expected discharge coefficient and expected C·E·β² for the given code, beta, D in mm and Re_D.
  double C, ceBeta2;
};

// Lets gtest name a failing parameter row by its inputs instead of printing its raw bytes.
std::ostream& operator<<(std::ostream& os, const CoefficientCase& c) {
  return os << "code " << c.code << " beta " << c.beta << " D " << c.D << " Re " << c.Re;
}

class DischargeCoefficient : public ::testing::TestWithParam<CoefficientCase> {};

// Both values must match the hand-worked figures to 1e-10 absolute; available is asserted first,
// since the C of an unavailable result means nothing.
TEST_P(DischargeCoefficient, MatchesHandComputedValue) {
  const auto& p = GetParam();
  const auto r = evaluate(p.code, p.beta, p.D, p.Re);
  ASSERT_TRUE(r.available);
  EXPECT_NEAR(r.C, p.C, 1e-10);
  EXPECT_NEAR(r.ceBeta2Calc, p.ceBeta2, 1e-10);
}

// Rows include the switch points: code 1 at D = 58.4 / 58.5 (form of the β⁴
// term), code 21 at D = 71 / 71.12 (small-pipe term), code 7 at D = 71.12 and
// below (M1), code 12 at D = 100 / 100.1 (small-pipe equations), code 4 on both
// sides of the clipped terms (β = 0.2 and 0.75).
const CoefficientCase kCoefficientCases[] = {
    {1, 0.5, 100, 100000, 0.60579588783, 0.156415825651},
    {1, 0.7, 58.4, 100000, 0.614026029085, 0.345147426406},
    {1, 0.7, 58.5, 100000, 0.614058927978, 0.345165919056},
    {1, 0.3, 58.4, 50000, 0.599652186063, 0.0541886068267},
    {1, 0.3, 58.5, 50000, 0.59965349073, 0.0541887247251},
    {1, 0.65, 250, 2e+06, 0.6042971531, 0.281692399837},
    {2, 0.45, 80, 20000, 0.608830967481, 0.125896562833},
    {2, 0.7, 300, 1e+06, 0.60123398528, 0.337956947845},
    {3, 0.2, 50, 10000, 0.598538339537, 0.0239607098229},
    {3, 0.6, 200, 500000, 0.607227789648, 0.234312090264},
    {21, 0.5, 71, 100000, 0.606115035551, 0.156498229238},
    {21, 0.5, 71.12, 100000, 0.606102814249, 0.156495073712},
    {21, 0.7, 150, 3e+06, 0.602682482969, 0.338771156406},
    {22, 0.4, 100, 50000, 0.604376091115, 0.0979622204598},
    {22, 0.15, 60, 20000, 0.601796624929, 0.0135438527826},
    {23, 0.55, 200, 200000, 0.607264736377, 0.192726959339},
    {23, 0.3, 50, 30000, 0.604836462777, 0.0546570929576},
    {4, 0.5, 100, 100000, 0.605334186209, 0.156296614805},
    {4, 0.75, 60, 500000, 0.607524478709, 0.413320804984},
    {4, 0.2, 30, 10000, 0.599793684996, 0.0240109638606},
    {5, 0.4, 100, 100000, 0.59942556456, 0.097159798622},
    {5, 0.65, 200, 1e+06, 0.608447950505, 0.283627289115},
    {25, 0.5, 80, 50000, 0.605216112424, 0.156266128285},
    {25, 0.7, 250, 2e+06, 0.608555454527, 0.342072386196},
    {6, 0.2, 50, 20000, 0.613958237934, 0.0245779997884},
    {6, 0.6, 150, 300000, 0.7692556011, 0.296834056204},
    {8, 0.45, 100, 100000, 0.685407785126, 0.141731431046},
    {7, 0.5, 71.12, 100000, 0.606053688592, 0.156482389522},
    {7, 0.5, 50, 100000, 0.607004612368, 0.156727916985},
    {7, 0.3, 300, 5e+06, 0.598453745598, 0.0540803076815},
    {9, 0.3, 25, 5000, 0.610536354477, 0.0551721735283},
    {9, 0.7, 40, 100000, 0.606450473954, 0.340889164976},
    {10, 0.4, 80, 20000, 0.7812876, 0.126637484902},
    {11, 0.3, 50, 1000, 0.734, 0.066329179373},
    {12, 0.5, 100, 100000, 0.632660736419, 0.16335229973},
    {12, 0.5, 100.1, 100000, 0.628234651604, 0.162209489545},
    {12, 0.35, 300, 1e+06, 0.61764120682, 0.076235212319},
    {14, 0.5, 100, 200000, 0.975207640241, 0.251797529983},
    {14, 0.75, 200, 1e+06, 0.920474210682, 0.626231789926},
    {15, 0.4, 100, 50000, 0.978030370875, 0.158527162501},
    {15, 0.7, 300, 1e+06, 0.991036610027, 0.557067158756},
    {16, 0.5, 100, 200000, 0.97713794193, 0.252295931736},
    {16, 0.7, 100, 200000, 0.946427113815, 0.531991914253},
};

// One test instance per row of kCoefficientCases.
INSTANTIATE_TEST_SUITE_P(AllRoutines, DischargeCoefficient, ::testing::ValuesIn(kCoefficientCases));

// K-equations report K·β² and derive C = K·√(1 − β⁴); all others report
// C·β²/√(1 − β⁴). Both mean the same identity between C and ceBeta2Calc, and
// the loss ratio follows ceBeta2Calc wherever an element has the formula.
TEST(DischargeCoefficient, CeBeta2AndLossRatioAgreeWithCForEveryRoutine) {
  for (int code : kCodesWithRoutine) {
    for (double beta : {0.2, 0.45, 0.7}) {
      SCOPED_TRACE(::testing::Message() << "code " << code << " beta " << beta);
      // D = 150, and Re_D = 3e5 is passed as both the flow and the normal Reynolds number, so
      // routines that read reynoldsNor get a nonzero value.
      const auto r = evaluate(code, beta, 150, 3e5, 3e5);
      ASSERT_TRUE(r.available);
      const double b2 = beta * beta;
      // Worked at β = 0.2: β² = 0.04 and β⁴ = 0.0016, so ceBeta2Calc must equal C·0.04/√0.9984,
      // about C·0.04003.
      EXPECT_NEAR(r.ceBeta2Calc, r.C * b2 / std::sqrt(1 - b2 * b2), 1e-12);
      // The check applies only where a loss ratio is reported and the code is below 16, which
      // leaves out 16 to 19, whose validity rows expect a fixed 0.2, and also 21 to 26.
      if (r.pressureLossRatio && code < 16) {
        EXPECT_NEAR(*r.pressureLossRatio, (1 - r.ceBeta2Calc) / (1 + r.ceBeta2Calc), 1e-12);
      }
    }
  }
}

// The K-equations hold K = C·E directly: at a fixed Re_D, K·β² must be the
// K of the equation times β², not C·β².
TEST(DischargeCoefficient, KEquationsReportKTimesBetaSquared) {
  // Small-bore orifice, worked by hand: D = 40, β = 0.5, Re_D = 1e6.
  const double b4 = 0.0625, b16 = std::pow(0.5, 16);
  // The hand-worked K at D = 40, with β⁴ = 0.0625 and β¹⁶ = 0.5¹⁶; ceBeta2Calc must then be K·β² =
  // K·0.25 and C must be K·√0.9375.
  const double K = 0.5991 + 0.118 / 40 + (0.3155 + 0.4445 / 40) * (b4 + 2 * b16) +
                   (0.0132 / 40 - 0.000192 + (0.01648 - 0.02946 / 40) * (b4 + 4 * b16));
  const auto r = evaluate(9, 0.5, 40, 1e6);
  EXPECT_NEAR(r.ceBeta2Calc, K * 0.25, 1e-12);
  EXPECT_NEAR(r.C, K * std::sqrt(1 - b4), 1e-12);
}

TEST(DischargeCoefficient, CodesWithoutRoutineAreUnavailable) {
  for (int code : {0, 20, 24, 27, -1}) {
    SCOPED_TRACE(code);
    // Codes with no routine, the rectangular Venturi (20) among them, come back with available
    // false from the dispatcher.
    EXPECT_FALSE(evaluate(code, 0.5, 100, 1e5).available);
  }
  CoefficientInput in{0.5, 100, 1e5, 1e5};
  // Each family routine owns only its own codes.
  EXPECT_FALSE(standardOrificeCoefficients(9, in).available);
  EXPECT_FALSE(standardOrificeCoefficients(14, in).available);
  EXPECT_FALSE(specialOrificeCoefficients(1, in).available);
  EXPECT_FALSE(specialOrificeCoefficients(14, in).available);
  EXPECT_FALSE(nozzleVenturiCoefficients(13, in).available);
  EXPECT_FALSE(nozzleVenturiCoefficients(20, in).available);
  EXPECT_TRUE(specialOrificeCoefficients(26, in).available);
  EXPECT_TRUE(standardOrificeCoefficients(25, in).available);
}

// Routines keep the terms of the last beta, pipe or Reynolds number they saw:
// a value must be the one a first evaluation gives, whatever came before it,
// and C alone must equal the C of the whole routine.
TEST(DischargeCoefficient, DoesNotDependOnTheEvaluationsBeforeIt) {
  // One evaluation point; the same point is checked after different predecessors.
  struct Point {
    int code;
    double beta, D, Re;
  };
  // Two values each of beta, D and Re give 8 points per code, 192 in each ordering.
  const double betas[] = {0.3, 0.6}, diams[] = {50, 200}, reynolds[] = {2e4, 1e6};
  // Code outermost: neighbours share beta and pipe or Reynolds number. Code
  // innermost: neighbours share everything but the element.
  std::vector<Point> byCode, byPoint;
  // Code-major order: consecutive points mostly differ in a single input, so a term kept from the
  // previous point would be reused where it no longer fits.
  for (int code : kCodesWithRoutine)
    for (double beta : betas)
      for (double D : diams)
        for (double Re : reynolds) byCode.push_back({code, beta, D, Re});
  // Point-major order: consecutive points share beta, D and Re and differ only in the element
  // code.
  for (double Re : reynolds)
    for (double D : diams)
      for (double beta : betas)
        for (int code : kCodesWithRoutine) byPoint.push_back({code, beta, D, Re});

  // The reference of each point comes from a thread of its own, where nothing
  // was evaluated before.
  auto first = [](const Point& p) {
    ElementCoefficients r;
    // The lambda captures r by reference and join waits for the thread, so r is filled before it
    // is returned; Re is passed as the normal Reynolds number as well.
    std::thread([&] { r = evaluate(p.code, p.beta, p.D, p.Re, p.Re); }).join();
    return r;
  };
  auto check = [&](const Point& p) {
    SCOPED_TRACE(::testing::Message() << "code " << p.code << " beta " << p.beta << " D " << p.D << " Re " << p.Re);
    // Results must be bit-identical (EXPECT_EQ rather than NEAR), since a term carried over from
    // an earlier point could shift a value by less than any tolerance would show.
    const ElementCoefficients want = first(p);
    const ElementCoefficients got = evaluate(p.code, p.beta, p.D, p.Re, p.Re);
    EXPECT_EQ(got.C, want.C);
    EXPECT_EQ(got.ceBeta2Calc, want.ceBeta2Calc);
    EXPECT_EQ(got.dischargeUncertainty, want.dischargeUncertainty);  // 1991 orifice: kept per normal Re_D
    // dischargeCoefficient takes the same four inputs and must return exactly the C of the full
    // routine.
    EXPECT_EQ(dischargeCoefficient(p.code, {p.beta, p.D, p.Re, p.Re}), want.C);
  };
  // Forward, then reverse, then point-major order, so each point is checked after different
  // neighbours in each pass.
  for (const Point& p : byCode) check(p);
  for (auto it = byCode.rbegin(); it != byCode.rend(); ++it) check(*it);
  for (const Point& p : byPoint) check(p);
}

// ---------------------------------------------------------------------------
// Validity and installation data.

enum class Loss { FromCeBeta2, Fixed02, None };
// NaN marks rows with no upper Reynolds limit; the test detects it with std::isnan, since NaN
// compares unequal to everything.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Short builders that keep each table row on one line: a length in mm and inches, a fixed label,
// or no tap distance at all.
TapDistance len(double mm, double in) { return TapDistance::length(mm, in); }
TapDistance text(const char* s) { return TapDistance::text(s); }
TapDistance none() { return TapDistance::empty(); }

// lowLimit and highLimit are the expected Re_D limits, uncertainty the expected
// dischargeUncertainty, up and down the expected taps, loss how pressureLossRatio is checked, and
// ceMin and ceMax the C·E·β² range.
struct ValidityCase {
  int code;
  double beta, D, Re, reNor;
  double lowLimit, highLimit, uncertainty;
  TapDistance up, down;
  Loss loss;
  F family;
  double ceMin, ceMax;
};

std::ostream& operator<<(std::ostream& os, const ValidityCase& c) {
  return os << "code " << c.code << " beta " << c.beta << " D " << c.D;
}

// Kinds must match first, and ASSERT returns only from this helper, so the rest of the test still
// runs; millimetres compare as doubles, inches to 1e-9, labels as text, and an empty tap compares
// nothing further.
void expectTap(const TapDistance& got, const TapDistance& want, const char* which) {
  SCOPED_TRACE(which);
  ASSERT_EQ(static_cast<int>(got.kind), static_cast<int>(want.kind));
  if (want.kind == TapDistance::Kind::Length) {
    EXPECT_DOUBLE_EQ(got.mm, want.mm);
    EXPECT_NEAR(got.inches, want.inches, 1e-9);
  }
  if (want.kind == TapDistance::Kind::Label) {
    EXPECT_EQ(got.label, want.label);
  }
}

class ElementValidity : public ::testing::TestWithParam<ValidityCase> {};

// The low limit is checked relative to its size, e.g. ±0.01134 for 11340, while the high limit is
// checked to 1e-6 absolute.
TEST_P(ElementValidity, LimitsUncertaintyTapsLossAndRange) {
  const auto& p = GetParam();
  const auto r = evaluate(p.code, p.beta, p.D, p.Re, p.reNor);
  ASSERT_TRUE(r.available);
  EXPECT_NEAR(r.reynoldsLowLimit, p.lowLimit, 1e-6 * p.lowLimit);
  if (std::isnan(p.highLimit)) {
    EXPECT_FALSE(r.reynoldsHighLimit.has_value());
  } else {
    ASSERT_TRUE(r.reynoldsHighLimit.has_value());
    EXPECT_NEAR(*r.reynoldsHighLimit, p.highLimit, 1e-6);
  }
  EXPECT_NEAR(r.dischargeUncertainty, p.uncertainty, 1e-9);
  expectTap(r.tapUp, p.up, "upstream tap");
  expectTap(r.tapDown, p.down, "downstream tap");
  // FromCeBeta2 wants (1 − C·E·β²)/(1 + C·E·β²) from this same result, Fixed02 exactly 0.2, and
  // None no value at all.
  switch (p.loss) {
    case Loss::None:
      EXPECT_FALSE(r.pressureLossRatio.has_value());
      break;
    case Loss::Fixed02:
      ASSERT_TRUE(r.pressureLossRatio.has_value());
      EXPECT_DOUBLE_EQ(*r.pressureLossRatio, 0.2);
      break;
    case Loss::FromCeBeta2:
      ASSERT_TRUE(r.pressureLossRatio.has_value());
      EXPECT_NEAR(*r.pressureLossRatio, (1 - r.ceBeta2Calc) / (1 + r.ceBeta2Calc), 1e-12);
      break;
  }
  EXPECT_EQ(r.family, p.family);
  EXPECT_DOUBLE_EQ(r.ceBeta2Min, p.ceMin);
  EXPECT_DOUBLE_EQ(r.ceBeta2Max, p.ceMax);
}

// Boundary rows: code 2 at β = 0.45 / 0.46, code 7 at β = 0.175 (which U_A form),
// code 8 on every branch of its lower limit, codes 21 to 23 at β = 0.5 (limit
// 16000β² = 4000), at 0.2 and 0.6 (uncertainty bands) and at D = 71 / 71.12
// (added uncertainty), code 10 at β = 0.24 (limit 240) and 0.316, code 14 at
// β = 0.4399 / 0.44 and 0.6, tap rounding at D = 150.3, 77.7 and 100.3.
const ValidityCase kValidityCases[] = {
    {1, 0.3, 100, 100000, 0, 11340, kNone, 0.6, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::O91, 0.0238, 0.41},
    {1, 0.7, 100, 100000, 0, 61740, kNone, 0.7, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::O91, 0.0238, 0.41},
    {2, 0.45, 150, 100000, 0, 5000, kNone, 0.6, len(0, 0), len(0, 0), Loss::FromCeBeta2, F::O91, 0.0238, 0.41},
    {2, 0.46, 150, 100000, 0, 10000, kNone, 0.6, len(0, 0), len(0, 0), Loss::FromCeBeta2, F::O91, 0.0238, 0.41},
    {3, 0.35, 150.3, 100000, 0, 23198.805, kNone, 0.6, len(150, 5.91732283465), len(75, 2.95866141732), Loss::FromCeBeta2, F::O91, 0.0238, 0.41},
    {3, 0.65, 150.3, 100000, 0, 80012.205, kNone, 0.65, len(150, 5.91732283465), len(75, 2.95866141732), Loss::FromCeBeta2, F::O91, 0.0238, 0.41},
    {4, 0.3, 77.7, 100000, 0, 8811.18, kNone, 0.6, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::O91, 0.006, 0.41},
    {4, 0.65, 77.7, 100000, 0, 41363.595, kNone, 0.65, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::O91, 0.006, 0.41},
    {5, 0.4, 150.3, 100000, 0, 10240, kNone, 0.6, len(150, 5.91732283465), len(103, 4.05336614173), Loss::FromCeBeta2, F::O91, 0.006, 0.5},
    {5, 0.6, 150.3, 100000, 0, 23040, kNone, 0.6, len(150, 5.91732283465), len(80, 3.15393307087), Loss::FromCeBeta2, F::O91, 0.006, 0.5},
    {6, 0.3, 77.7, 100000, 0, 77700, kNone, 1.5, none(), none(), Loss::None, F::PT, 0.0238, 0.41},
    {6, 0.6, 77.7, 100000, 0, 77700, kNone, 1.5, none(), none(), Loss::None, F::PT, 0.0238, 0.41},
    {7, 0.15, 100, 100000, 20000, 4000, kNone, 0.659775283113, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::O91, 0.00024, 0.41},
    {7, 0.175, 100, 100000, 100000, 4000, kNone, 0.546358000585, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::O91, 0.00024, 0.41},
    {7, 0.5, 100, 100000, 100000, 4000, kNone, 0.482401449649, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::O91, 0.00024, 0.41},
    {7, 0.7, 100, 100000, 300000, 4000, kNone, 0.526680393425, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::O91, 0.00024, 0.41},
    {8, 0.3, 100.3, 100000, 0, 28084, kNone, 0.75, len(251, 9.87204724409), len(802, 31.5905511811), Loss::None, F::PT, 0.0238, 0.41},
    {8, 0.4, 100.3, 100000, 0, 28084, kNone, 0.75, len(251, 9.87204724409), len(802, 31.5905511811), Loss::None, F::PT, 0.0238, 0.41},
    {8, 0.45, 100.3, 100000, 0, 30892.4, kNone, 0.75, len(251, 9.87204724409), len(802, 31.5905511811), Loss::None, F::PT, 0.0238, 0.41},
    {8, 0.5, 100.3, 100000, 0, 33700.8, kNone, 0.75, len(251, 9.87204724409), len(802, 31.5905511811), Loss::None, F::PT, 0.0238, 0.41},
    {8, 0.55, 100.3, 100000, 0, 41412, kNone, 0.75, len(251, 9.87204724409), len(802, 31.5905511811), Loss::None, F::PT, 0.0238, 0.41},
    {8, 0.6, 100.3, 100000, 0, 55216, kNone, 0.75, len(251, 9.87204724409), len(802, 31.5905511811), Loss::None, F::PT, 0.0238, 0.41},
    {8, 0.65, 100.3, 100000, 0, 82824, kNone, 0.75, len(251, 9.87204724409), len(802, 31.5905511811), Loss::None, F::PT, 0.0238, 0.41},
    {21, 0.1, 100, 100000, 0, 4000, kNone, 0.6, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::O98, 0.006, 0.41},
    {21, 0.2, 100, 100000, 0, 4000, kNone, 0.5, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::O98, 0.006, 0.41},
    {21, 0.5, 71.12, 100000, 0, 4000, kNone, 0.5, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::O98, 0.006, 0.41},
    {21, 0.5, 71, 100000, 0, 4000, kNone, 0.501062992126, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::O98, 0.006, 0.41},
    {21, 0.6, 200, 100000, 0, 5760, kNone, 0.5, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::O98, 0.006, 0.41},
    {21, 0.7, 200, 100000, 0, 7840, kNone, 0.6669, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::O98, 0.006, 0.41},
    {21, 0.75, 300, 100000, 0, 9000, kNone, 0.75025, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::O98, 0.006, 0.41},
    {22, 0.4, 50, 100000, 0, 4000, kNone, 0.761921259843, len(0, 0), len(0, 0), Loss::FromCeBeta2, F::O98, 0.006, 0.41},
    {22, 0.55, 100, 100000, 0, 4840, kNone, 0.5, len(0, 0), len(0, 0), Loss::FromCeBeta2, F::O98, 0.006, 0.41},
    {23, 0.3, 150.3, 100000, 0, 4000, kNone, 0.5, len(150, 5.91732283465), len(75, 2.95866141732), Loss::FromCeBeta2, F::O98, 0.006, 0.41},
    {23, 0.65, 150.3, 100000, 0, 6760, kNone, 0.58355, len(150, 5.91732283465), len(75, 2.95866141732), Loss::FromCeBeta2, F::O98, 0.006, 0.41},
    {25, 0.4, 77.7, 100000, 0, 10240, kNone, 0.6, len(78, 3.05905511811), len(39, 1.52952755906), Loss::FromCeBeta2, F::O91, 0.0133, 0.41},
    {25, 0.7, 77.7, 100000, 0, 31360, kNone, 0.7, len(78, 3.05905511811), len(39, 1.52952755906), Loss::FromCeBeta2, F::O91, 0.0133, 0.41},
    {9, 0.3, 40, 100000, 0, 1000, kNone, 1.5, len(0, 0), len(0, 0), Loss::FromCeBeta2, F::O91, 0.006, 0.48},
    {9, 0.7, 40, 100000, 0, 1000, kNone, 1.5, len(0, 0), len(0, 0), Loss::FromCeBeta2, F::O91, 0.006, 0.48},
    {10, 0.24, 100, 10000, 0, 240, 24000, 2.5, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::O91, 0.046, 0.326},
    {10, 0.3, 100, 10000, 0, 300.001578839, 30000, 2.5, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::O91, 0.046, 0.326},
    {10, 0.316, 100, 10000, 0, 316.010462527, 31600, 2, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::O91, 0.046, 0.326},
    {10, 0.5, 100, 10000, 0, 696.297440701, 50000, 2, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::O91, 0.046, 0.326},
    {11, 0.2, 100, 10000, 0, 80, 40000, 2, len(0, 0), len(0, 0), Loss::None, F::CE, 0.007, 0.074},
    {11, 0.3, 100, 10000, 0, 80, 60000, 2, len(0, 0), len(0, 0), Loss::None, F::CE, 0.007, 0.074},
    {12, 0.4, 100, 100000, 0, 10000, kNone, 1, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::O91, 0.136, 0.423},
    {12, 0.6, 200, 100000, 0, 16000, kNone, 1, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::O91, 0.136, 0.423},
    {13, 0.4, 100, 100000, 0, 10000, kNone, 2, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::SG, 0.056, 0.52},
    {13, 0.6, 200, 100000, 0, 16000, kNone, 2, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::SG, 0.056, 0.52},
    {26, 0.4, 100, 100000, 0, 10000, kNone, 2, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::SG, 0.056, 0.52},
    {26, 0.6, 200, 100000, 0, 16000, kNone, 2, len(25.4, 1), len(25.4, 1), Loss::FromCeBeta2, F::SG, 0.056, 0.52},
    {14, 0.4399, 100, 200000, 0, 70000, kNone, 0.8, len(0, 0), len(0, 0), Loss::FromCeBeta2, F::IS, 0.088, 0.75},
    {14, 0.44, 100, 200000, 0, 20000, kNone, 0.8, len(0, 0), len(0, 0), Loss::FromCeBeta2, F::IS, 0.088, 0.75},
    {14, 0.6, 100, 200000, 0, 20000, kNone, 0.8, len(0, 0), len(0, 0), Loss::FromCeBeta2, F::IS, 0.088, 0.75},
    {14, 0.7, 100, 200000, 0, 20000, kNone, 1, len(0, 0), len(0, 0), Loss::FromCeBeta2, F::IS, 0.088, 0.75},
    {15, 0.4, 150.3, 200000, 0, 10000, kNone, 2, len(150, 5.91732283465), len(75, 2.95866141732), Loss::FromCeBeta2, F::IS, 0.04, 0.83},
    {15, 0.7, 150.3, 200000, 0, 10000, kNone, 2, len(150, 5.91732283465), len(75, 2.95866141732), Loss::FromCeBeta2, F::IS, 0.04, 0.83},
    {16, 0.4, 100, 200000, 0, 150000, kNone, 1.2384, text("0"), text("0"), Loss::Fixed02, F::IS, 0.3, 0.7},
    {16, 0.7, 100, 200000, 0, 150000, kNone, 1.56015, text("0"), text("0"), Loss::Fixed02, F::IS, 0.3, 0.7},
    {17, 0.5, 200, 120000, 0, 40000, kNone, 1.5, text("D/2"), text("d/2"), Loss::Fixed02, F::IS, 0.0864, 0.669},
    {18, 0.5, 200, 120000, 0, 40000, kNone, 2.5, text("D/2"), text("d/2"), Loss::Fixed02, F::IS, 0.157, 0.677},
    {19, 0.5, 200, 120000, 0, 40000, kNone, 2.5, text("D/2"), text("d/2"), Loss::Fixed02, F::IS, 0.156, 0.555},
};

// A worked row: code 8 at D = 100.3 has taps 2.5·D = 250.75 → 251 mm and 8·D = 802.4 → 802 mm,
// while the inches stay unrounded at 250.75/25.4 ≈ 9.872 and 802.4/25.4 ≈ 31.59; code 25 at D =
// 77.7 likewise rounds D/2 = 38.85 to 39 mm.
INSTANTIATE_TEST_SUITE_P(AllRoutines, ElementValidity, ::testing::ValuesIn(kValidityCases));

TEST(ElementValidity, AgaUncertaintyGrowsAsTheNormalReynoldsNumberFalls) {
  // Re_D stays at 1e5 in both calls; only the normal Reynolds number, the fifth argument, changes
  // from 1e6 to 1e4.
  const double high = evaluate(7, 0.5, 100, 1e5, 1e6).dischargeUncertainty;
  const double low = evaluate(7, 0.5, 100, 1e5, 1e4).dischargeUncertainty;
  EXPECT_GT(low, high);
  // U_A·(1 + 0.7895·0.4^0.8) with U_A = 0.56 − 0.1125 + 1.9316/256.
  EXPECT_NEAR(low, 0.45504531 * (1 + 0.7895 * std::pow(0.4, 0.8)), 1e-7);
}

// The ratio is compared to 1e-11, and every other routine must leave it unset at β = 0.5, D = 100
// and Re_D = 1e5.
TEST(ElementValidity, QuadrantEdgeRadiusRatioOnlyForElement10) {
  // r/d = 3.17e-6·e^(16.8β) + 0.0554·e^(1.016β) + 0.029
  const struct {
    double beta, ratio;
  } cases[] = {{0.3, 0.104631665212}, {0.5, 0.135170003917}};
  for (const auto& c : cases) {
    const auto r = evaluate(10, c.beta, 100, 1e4);
    ASSERT_TRUE(r.quadrantRadiusRatio.has_value());
    EXPECT_NEAR(*r.quadrantRadiusRatio, c.ratio, 1e-11);
  }
  for (int code : kCodesWithRoutine) {
    if (code == 10) continue;
    EXPECT_FALSE(evaluate(code, 0.5, 100, 1e5).quadrantRadiusRatio.has_value()) << code;
  }
}

// ---------------------------------------------------------------------------
// Segmental orifices: C interpolated in β from one of two tables.

struct SegmentalCase {
  // Expected C for a segmental code at the given beta and D; Re_D is fixed at 1e5 in the test.
  int code;
  double beta, D, C;
};

TEST(SegmentalCoefficient, TableLookupAndInterpolation) {
  const SegmentalCase cases[] = {
      {13, 0.30, 80, 0.635},      // first point
      {13, 0.325, 80, 0.6355},    // halfway between 0.635 and 0.636
      {13, 0.20, 80, 0.635},      // constant below 0.30
      {13, 0.90, 80, 0.6105},     // constant above 0.80
      {13, 0.50, 80, 0.640},      // on a tabulated point
      {13, 0.775, 80, 0.6165},    // last interval
      {13, 0.41, 80, 0.63744},    // 0.6373 + 0.0007·0.2
      {26, 0.55, 100, 0.6408},    // D = 100 still the small-pipe row
      {26, 0.55, 100.1, 0.625},   // just above: the large-pipe row
      {26, 0.625, 150, 0.61985},  // halfway between 0.622 and 0.6177
      {26, 0.80, 150, 0.603},
      {13, 0.25, 500, 0.6305},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "code " << c.code << " beta " << c.beta << " D " << c.D);
    const auto r = evaluate(c.code, c.beta, c.D, 1e5);
    EXPECT_NEAR(r.C, c.C, 1e-9);
    // ceBeta2Calc is checked against C·β²/√(1 − β⁴) computed from the expected C, e.g. β = 0.5
    // gives C·0.25/√0.9375.
    EXPECT_NEAR(r.ceBeta2Calc, c.C * c.beta * c.beta / std::sqrt(1 - std::pow(c.beta, 4)), 1e-9);
  }
}

// Stepping β by 0.0001 from 0.28 to 0.85 crosses every table point on both pipe rows; adjacent C
// values within 5e-5 would show any jump at a point, and the last check shows Re_D has no effect.
TEST(SegmentalCoefficient, IsContinuousAcrossTablePointsAndIndependentOfReynolds) {
  for (double D : {80.0, 200.0}) {
    double prev = evaluate(13, 0.28, D, 1e5).C;
    for (double beta = 0.2801; beta < 0.85; beta += 0.0001) {
      const double c = evaluate(13, beta, D, 1e5).C;
      ASSERT_NEAR(c, prev, 5e-5) << "D " << D << " beta " << beta;
      prev = c;
    }
  }
  EXPECT_DOUBLE_EQ(evaluate(26, 0.42, 150, 2e4).C, evaluate(26, 0.42, 150, 2e6).C);
}

// ---------------------------------------------------------------------------
// Classical Venturi tubes: C and uncertainty against the Reynolds number.

struct VenturiCase {
  // Expected C and exact uncertainty band for a classical Venturi code at the given beta and Re_D;
  // D is fixed at 200.
  int code;
  double beta, Re, C, uncertainty;
};

std::ostream& operator<<(std::ostream& os, const VenturiCase& c) {
  return os << "code " << c.code << " beta " << c.beta << " Re " << c.Re;
}

class VenturiCoefficient : public ::testing::TestWithParam<VenturiCase> {};

TEST_P(VenturiCoefficient, CAndUncertainty) {
  const auto& p = GetParam();
  const auto r = evaluate(p.code, p.beta, 200, p.Re);
  EXPECT_NEAR(r.C, p.C, 1e-9);
  // Uncertainty is compared as an exact band value, so a band edge such as Re_D = 150000 for code
  // 17 must fall in the new band (1) while 149999 stays in the old one (1.5).
  EXPECT_DOUBLE_EQ(r.dischargeUncertainty, p.uncertainty);
}

const VenturiCase kVenturiCases[] = {
    // As-cast convergent: points, band edges, constant outside.
    {17, 0.5, 30000, 0.957, 3},
    {17, 0.5, 40000, 0.957, 3},
    {17, 0.5, 50000, 0.9615, 3},
    {17, 0.5, 60000, 0.966, 2},
    {17, 0.5, 80000, 0.971, 2},
    {17, 0.5, 100000, 0.976, 1.5},
    {17, 0.5, 125000, 0.979, 1.5},
    {17, 0.5, 149999, 0.98199988, 1.5},
    {17, 0.5, 150000, 0.982, 1},
    {17, 0.5, 175000, 0.983, 1},
    {17, 0.5, 200000, 0.984, 0.7},
    {17, 0.5, 250000, 0.984, 0.7},
    // Rough-welded convergent.
    {19, 0.5, 30000, 0.96, 3},
    {19, 0.5, 50000, 0.965, 3},
    {19, 0.5, 60000, 0.97, 2.5},
    {19, 0.5, 80000, 0.975, 2.5},
    {19, 0.5, 150000, 0.9825, 2.5},
    {19, 0.5, 200000, 0.985, 1.5},
    {19, 0.5, 300000, 0.985, 1.5},
    // Machined convergent, against Re_d = Re_D/β: points 0.970 at 50 000,
    // 0.977 at 100 000, 0.992 at 200 000, 0.995 at 500 000.
    {18, 0.5, 20000, 0.970, 3},
    {18, 0.5, 25000, 0.970, 3},
    {18, 0.5, 37500, 0.9735, 3},
    {18, 0.5, 50000, 0.977, 2.5},
    {18, 0.5, 75000, 0.9845, 2.5},
    {18, 0.5, 100000, 0.992, 2.5},
    {18, 0.5, 150000, 0.993, 1.5},
    {18, 0.3, 90000, 0.993, 1.5},
    {18, 0.5, 200000, 0.995, 1},
    // Re_D ≥ 200 000 alone gives 0.995 (here Re_d = 333 333).
    {18, 0.6, 199999, 0.993333316667, 1.5},
    {18, 0.6, 200000, 0.995, 1},
    // Re_d ≥ 500 000 alone gives 0.995.
    {18, 0.3, 149999, 0.994999966667, 1.5},
    {18, 0.3, 150000, 0.995, 1},
};

// Worked machined rows at β = 0.5: Re_D 37500 gives Re_d 75000, halfway from 50 000 to 100 000, so
// C = (0.970 + 0.977)/2 = 0.9735; Re_D 150000 gives Re_d 300000, a third of the way from 200 000
// to 500 000, so C = 0.992 + 0.003/3 = 0.993.
INSTANTIATE_TEST_SUITE_P(ClassicalVenturi, VenturiCoefficient, ::testing::ValuesIn(kVenturiCases));

// Where the Re_D and Re_d switches coincide (β ≤ 0.4) the machined-convergent
// curve has no step anywhere and never falls as the flow grows.
TEST(VenturiCoefficient, MachinedConvergentIsContinuousAndMonotone) {
  // β of 0.3 and 0.4 keeps both switches together; Re_D steps of 50 from 5000 to 260 000 take Re_d
  // across every table point of the curve.
  for (double beta : {0.3, 0.4}) {
    double prev = evaluate(18, beta, 200, 5000).C;
    for (double Re = 5050; Re <= 260000; Re += 50) {
      const double c = evaluate(18, beta, 200, Re).C;
      // Steepest piece: 0.015 per 100 000 of Re_d, i.e. at most 2.5e-5 per step here.
      ASSERT_LE(std::abs(c - prev), 3e-5) << "beta " << beta << " Re " << Re;
      // C must never drop from one step to the next.
      ASSERT_GE(c, prev) << "beta " << beta << " Re " << Re;
      prev = c;
    }
  }
}

// Only continuity is checked for the cast and welded convergents, from Re_D 30 000 upward at β =
// 0.5, with the same 3e-5 step bound as the machined curve.
TEST(VenturiCoefficient, CastAndWeldedAreContinuous) {
  for (int code : {17, 19}) {
    double prev = evaluate(code, 0.5, 200, 30000).C;
    for (double Re = 30050; Re <= 260000; Re += 50) {
      const double c = evaluate(code, 0.5, 200, Re).C;
      ASSERT_LE(std::abs(c - prev), 3e-5) << "code " << code << " Re " << Re;
      prev = c;
    }
  }
}

// ---------------------------------------------------------------------------
// Tap distances as text.

TEST(TapDistanceText, LengthsLabelsAndEmpty) {
  // Unit system 1 prints the millimetre figure and 2 the inch figure; the rows show inches to
  // three significant figures (3.937 → "3.94", 99.96 → "100", 0.12345 → "0.123") with no trailing
  // zeros, a label printing the same in both and an empty tap printing "".
  const struct {
    TapDistance tap;
    const char* metric;
    const char* us;
  } cases[] = {
      {TapDistance::length(25.4, 1), "25.4", "1"},
      {TapDistance::length(0, 0), "0", "0"},  // corner taps: a real zero, not an empty box
      {TapDistance::length(100, 100 / 25.4), "100", "3.94"},
      {TapDistance::length(150, 150.3 / 25.4), "150", "5.92"},
      {TapDistance::length(75, 150.3 / 50.8), "75", "2.96"},
      {TapDistance::length(802, 8 * 100.3 / 25.4), "802", "31.6"},
      {TapDistance::length(251, 2.5 * 100.3 / 25.4), "251", "9.87"},
      {TapDistance::length(2539, 99.96), "2539", "100"},
      {TapDistance::length(3, 0.12345), "3", "0.123"},
      {TapDistance::text("D/2"), "D/2", "D/2"},
      {TapDistance::text("0"), "0", "0"},
      {TapDistance::empty(), "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.metric);
    EXPECT_EQ(tapDistanceText(c.tap, 1), c.metric);
    EXPECT_EQ(tapDistanceText(c.tap, 2), c.us);
  }
}

TEST(TapDistanceText, AsTheRoutinesProduceThem) {
  // Venturi nozzle: the text "0"; ISA nozzle: the number 0. Both read "0".
  const auto vn = evaluate(16, 0.5, 100, 2e5);
  const auto isa = evaluate(14, 0.5, 100, 2e5);
  // The kinds differ, yet tapDistanceText renders both as "0" in either unit system.
  EXPECT_EQ(vn.tapUp.kind, TapDistance::Kind::Label);
  EXPECT_EQ(isa.tapUp.kind, TapDistance::Kind::Length);
  for (int us : {1, 2}) {
    EXPECT_EQ(tapDistanceText(vn.tapUp, us), "0");
    EXPECT_EQ(tapDistanceText(isa.tapDown, us), "0");
  }
  // Pipe taps (B) have none.
  const auto pt = evaluate(6, 0.5, 100, 2e5);
  EXPECT_EQ(tapDistanceText(pt.tapUp, 1), "");
  EXPECT_EQ(tapDistanceText(pt.tapDown, 2), "");
  // Long-radius nozzle at D = 203.2 mm: Int(D + 0.5) = 203, Int(D/2 + 0.5) = 102; 8 in and 4 in.
  const auto lr = evaluate(15, 0.5, 203.2, 2e5);
  EXPECT_EQ(tapDistanceText(lr.tapUp, 1), "203");
  EXPECT_EQ(tapDistanceText(lr.tapDown, 1), "102");
  EXPECT_EQ(tapDistanceText(lr.tapUp, 2), "8");
  EXPECT_EQ(tapDistanceText(lr.tapDown, 2), "4");
  // Classical Venturi: the same labels in both unit systems.
  const auto v = evaluate(18, 0.5, 200, 2e5);
  EXPECT_EQ(tapDistanceText(v.tapUp, 2), "D/2");
  EXPECT_EQ(tapDistanceText(v.tapDown, 1), "d/2");
}

}  // namespace
}  // namespace deprimo
