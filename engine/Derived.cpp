/*
 * Computes secondary results for an already solved case: pressure losses, roughness limits, drain
 * or vent hole size and its correction factor, the bore lower-limit check, the coefficient-range
 * check, and per-level velocities and Reynolds flags. Tables keyed by bore, beta or Reynolds
 * number feed the free functions. computeDerived picks the differential pressures by calculation
 * direction and gathers everything into one DerivedResults.
 */
#include "engine/Derived.h"

#include <array>
#include <cmath>
#include <charconv>
#include <string_view>

#include "engine/CalcCase.h"
#include "engine/Catalogue.h"
#include "engine/Coefficients.h"
#include "engine/Solver.h"

namespace deprimo {
namespace {

struct HoleRow {
  double from;
  double hole;
};
// Rows must stay in descending order of from, because drainVentHoleFor takes the first row whose
// from is at or below the bore.
constexpr std::array<HoleRow, 14> kHoles{{{336.55, 12.7}, {317.51, 11.91}, {295.29, 11.11}, {276.24, 10.32},
                                          {254.01, 9.53}, {234.96, 8.73}, {212.74, 7.93}, {190.51, 7.14},
                                          {171.46, 6.35}, {152.41, 5.56}, {127.01, 4.76}, {104.79, 3.97},
                                          {88.91, 3.18}, {25.4, 2.38}}};

struct BetaBand {
  double upTo;
  double k;
};
// Upper roughness factor k (limit = k·D) by beta; each band includes its upper bound.
constexpr std::array<BetaBand, 10> kOrificeRoughness{{{0.30, 0.0025}, {0.32, 0.00181}, {0.34, 0.00129},
                                                      {0.36, 0.001}, {0.38, 0.00083}, {0.40, 0.00071},
                                                      {0.45, 0.00055}, {0.50, 0.00049}, {0.60, 0.00042},
                                                      {2.0, 0.0004}}};
constexpr std::array<BetaBand, 12> kNozzleRoughness{{{0.30, 0.0025}, {0.36, 0.00186}, {0.38, 0.00135},
                                                     {0.40, 0.00106}, {0.42, 0.00087}, {0.44, 0.00075},
                                                     {0.46, 0.00067}, {0.48, 0.00061}, {0.50, 0.00056},
                                                     {0.60, 0.00045}, {0.70, 0.0004}, {2.0, 0.00039}}};

template <std::size_t N>
double bandFactor(const std::array<BetaBand, N>& bands, double beta) {
  for (const auto& b : bands)
    if (beta <= b.upTo) return b.k;
  return bands.back().k;
}

// k × 10⁴ of the 1998 orifices, rows by beta band, columns by Re_D of the full-scale level.
constexpr double kRhgRoughness[5][7] = {
    {30, 24, 19, 17, 15, 14, 13},
    {10, 7.2, 5.2, 4.1, 3.5, 3.1, 2.7},
    {4.9, 3.3, 2.2, 1.6, 1.3, 1.1, 0.92},
    {2.5, 1.6, 1.0, 0.73, 0.57, 0.46, 0.36},
    {1.9, 1.2, 0.78, 0.56, 0.43, 0.34, 0.26},
};
constexpr double kRhgReynoldsBounds[7] = {1e5, 3e5, 1e6, 3e6, 1e7, 3e7, 1e8};

std::optional<double> rhgRoughness(double beta, double D, double re) {
  int col = -1;
  for (int i = 0; i < 7; ++i) {
    // The column is the first bound the Reynolds number lies below, so 5e5 picks column 2. A value
    // of 1e8 or more finds no column and yields no limit.
    if (re < kRhgReynoldsBounds[i]) {
      col = i;
      break;
    }
  }
  if (col < 0) return std::nullopt;
  int row;
  if (beta <= 0.3) row = 0;
  else if (beta <= 0.4) row = 1;
  else if (beta <= 0.5) row = 2;
  else if (beta <= 0.6) row = 3;
  else row = 4;
  // Table values are k × 10⁴. For beta 0.45 and Re 5e5, row 2, column 2 gives 2.2e-4·D, which is
  // 0.022 for D = 100.
  return kRhgRoughness[row][col] * 1e-4 * D;
}

// A number as the screen writes it with a fixed count of decimals.
double roundDecimals(double x, int decimals) {
  const double p = std::pow(10.0, decimals);
  // Rounds halves upward: 3.14159 to 2 decimals is floor(314.159 + 0.5)/100 = 3.14.
  return std::floor(x * p + 0.5) / p;
}

}  // namespace

double drainVentHoleFor(double bore) {
  for (const auto& r : kHoles)
    if (r.from <= bore) return r.hole;
  return 0;
}

double drainVentFactorFor(int type, double hole, double bore) {
  double k;
  if (element::isStandardOrifice(type)) k = 0.55;
  else if (element::isNozzle(type)) k = 0.4;
  else return 1;
  // The negated tests also send a NaN hole or bore to 1.
  if (!(hole > 0) || !(bore > 0)) return 1;
  const double r = hole / bore;
  // For an orifice with a 3.18 hole in a 50 bore, r² ≈ 0.00405, so the factor is about 1.0045.
  const double f = 1 + k * r * r;
  return f * f;
}

std::optional<double> pressureLoss(int type, std::optional<double> lossRatio, double dp) {
  // A zero ratio counts as absent. Pipe-tap elements then lose the full differential; other types
  // get no value.
  if (lossRatio && *lossRatio != 0) return dp * *lossRatio;
  if (element::isPipeTap(type)) return dp;
  return std::nullopt;
}

std::optional<double> roughnessUpperLimit(int type, double beta, double D, double re) {
  if ((type >= 1 && type <= 6) || type == 25) return bandFactor(kOrificeRoughness, beta) * D;
  // These two types get a fixed value that does not scale with D.
  if (type == 7 || type == 8) return beta >= 0.6 ? 0.0064 : 0.0076;
  if (type >= 21 && type <= 23) return rhgRoughness(beta, D, re);
  if (type == 14 || type == 16) return bandFactor(kNozzleRoughness, beta) * D;
  if (type == 15) return 0.001 * D;
  return std::nullopt;
}

double roughnessLowerLimit(double beta, double D, double re) {
  // The checks run in this order, so a beta above 0.65 ignores the Reynolds number. For 0.6 < beta
  // ≤ 0.65, Re_D must exceed 3e7; otherwise the limit is 0.
  if (beta > 0.65) return 4e-7 * D;
  if (beta > 0.6 && re > 3e7) return 1.6e-6 * D;
  return 0;
}

namespace {

struct BoreLimit {
  double metric = 0, us = 0;  // 0: the element has none
};

// The catalogue's limit texts as numbers, read once.
const BoreLimit& boreLimit(int type) {
  static const auto limits = [] {
    std::array<BoreLimit, 27> table{};
    auto number = [](std::string_view t) {
      double v = 0;
      // An empty or unparsable text leaves v at 0, which means no limit.
      std::from_chars(t.data(), t.data() + t.size(), v);
      return v;
    };
    for (const auto& e : catalogue()) table[e.code] = {number(e.boreLowerLimitMetric), number(e.boreLowerLimitUS)};
    return table;
  }();
  static const BoreLimit none;
  return type >= 0 && type < static_cast<int>(limits.size()) ? limits[type] : none;
}

}  // namespace

std::optional<bool> boreAtOrBelowLimit(int type, double boreDiam20, int unitSystem) {
  const BoreLimit& l = boreLimit(type);
  const double limit = unitSystem == USCustomary ? l.us : l.metric;
  if (limit == 0) return std::nullopt;
  // Compares the bore as displayed. With the metric limit 12.5, a bore of 12.504 shows as 12.5 and
  // passes, while 12.506 shows as 12.51 and fails.
  const double shown = unitSystem == USCustomary ? roundDecimals(boreDiam20 / 25.4, 3) : roundDecimals(boreDiam20, 2);
  return !(shown > limit);
}

bool elementAdequate(int type, double ceBeta2, double lo, double hi) {
  if (type == element::PipeBuckingham) return true;
  // Strict bounds widened by 5 %: with limits 0.0238 and 0.41, C·E·β² must lie above 0.02261 and
  // below 0.4305.
  return 0.95 * lo < ceBeta2 && ceBeta2 < 1.05 * hi;
}

DerivedResults computeDerived(const CalcCase& c) {
  DerivedResults r;
  const int type = c.elementType;
  const double D = c.pipeDiamFlow;
  const double beta = c.beta;

  // Differential pressures of the normal and full-scale levels.
  double dpNor = 0, dpFull = 0;
  if (c.direction == DirBore) {
    dpFull = c.dpDesign;
    // Normal scales the design dp by (ReNor/ReFE)²: a design dp of 250 with ReNor 2e5 and ReFE 4e5
    // gives 62.5. A zero ReFE makes the normal level 0.
    const double ratio = c.reynoldsFE != 0 ? c.reynoldsNor / c.reynoldsFE : 0;
    dpNor = c.dpDesign * ratio * ratio;
  } else if (c.direction == DirFlow) {
    dpNor = c.dpDesign;
    dpFull = c.dpFE;
  } else {
    dpNor = c.dpNor;
    dpFull = c.dpFE;
  }
  r.pressureLossNor = pressureLoss(type, c.pressureLossRatio, dpNor);
  r.pressureLossFE = pressureLoss(type, c.pressureLossRatio, dpFull);

  r.roughnessLimitMax = roughnessUpperLimit(type, beta, D, c.reynoldsFE);
  r.roughnessLimitMin = roughnessLowerLimit(beta, D, c.reynoldsFE);

  if (type == element::Quadrant) r.edgeRadius = c.quadrantRadiusRatio * c.boreDiam20;
  if (element::isSegmental(type) && c.direction == DirBore && c.segmentHeightRatio > 0) {
    const double hFlow = c.segmentHeightRatio * D;
    r.segmentHeightFlow = hFlow;
    // Divides out the expansion from 20 °C: 30 mm at 120 °C with a coefficient of 1.6e-5 gives
    // about 29.952.
    r.segmentHeight20 = hFlow / (1 + c.elementExpansion * (c.flowTemperature - 20));
  }

  const std::array<double, 4> flows{val(c.massFlowMin), c.massFlowNor, val(c.massFlowMax), c.massFlowFE};
  for (int i = 0; i < 4; ++i) {
    // The minimum and maximum levels get a velocity only when the bore was computed. Each level
    // also needs positive flow and density.
    const bool levelUsed = c.direction == DirBore || i == LevelNor || i == LevelFE;
    if (levelUsed && flows[i] > 0 && val(c.flowDensity) > 0) r.velocity[i] = meanVelocity(c, flows[i]);
  }

  if (c.direction == DirBore) {
    const std::array<double, 4> re{c.reynoldsMin, c.reynoldsNor, c.reynoldsMax, c.reynoldsFE};
    for (int i = 0; i < 4; ++i)
      if (re[i] != 0) r.reynoldsLow[i] = re[i] <= c.reynoldsLowLimit;
    r.reynoldsHigh = c.reynoldsNor > c.reynoldsHighLimit;
    r.reynoldsMarked = !element::isBuckingham(type);
    r.boreBelowLimit = boreAtOrBelowLimit(type, c.boreDiam20, c.unitSystem);
    r.elementAdequate = elementAdequate(type, c.ceBeta2, c.ceBeta2Min, c.ceBeta2Max);
    // Only a stored value of exactly 1 counts as possible.
    if (c.fluidState == Liquid) r.cavitationPossible = c.cavitationPossible == 1;
  }
  return r;
}

}  // namespace deprimo
