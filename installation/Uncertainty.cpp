#include "installation/Uncertainty.h"

#include <cmath>
#include <stdexcept>

#include "units/NumberFormat.h"

namespace deprimo::uncertainty {

namespace {

// A term as the screen reads it back from its text field.
double single(double x) { return static_cast<float>(x); }

void requireCode(int value, const char* member) {
  if (value < 1 || value > 3) throw std::invalid_argument(member);
}

struct SplitRow {
  double above;  // the transmitter serves q above this percentage
  std::string_view name;
  double spanTop;
  int grey;
};

// Split 2 and split 3 by rangeability 1 to 3; the last row takes the rest.
constexpr SplitRow kSplit2[3][2] = {
    {{45, "HP", 100, 200}, {-1, "LP", 44.72, 150}},
    {{31, "HP", 100, 200}, {-1, "LP", 31.62, 150}},
    {{25, "HP", 100, 200}, {-1, "LP", 25, 150}},
};
constexpr SplitRow kSplit3[3][3] = {
    {{45, "HP", 100, 200}, {20, "MP", 44.72, 150}, {-1, "LP", 20, 100}},
    {{31, "HP", 100, 200}, {10, "MP", 31.62, 150}, {-1, "LP", 10, 100}},
    {{25, "HP", 100, 200}, {5, "MP", 25, 150}, {-1, "LP", 6.25, 100}},
};

// Zone bounds after a split choice: first and last bar of grey 100, 150, 200
// (first > last: no such zone).
struct Zones {
  int dark0, dark1, mid0, mid1, light0, light1;
};
constexpr Zones kZonesFull{1, 0, 1, 0, 1, 99};
constexpr Zones kZones2[3] = {{1, 0, 1, 44, 45, 99}, {1, 0, 1, 31, 32, 99}, {1, 0, 1, 25, 26, 99}};
constexpr Zones kZones3[3] = {{0, 19, 20, 44, 45, 99}, {0, 9, 10, 30, 31, 99}, {0, 5, 6, 25, 26, 99}};

bool hasEpsilonRule(int t) {
  return (t >= 1 && t <= 3) || t == 7 || t == 8 || (t >= 21 && t <= 23) || (t >= 14 && t <= 19);
}

}  // namespace

double round2(double x) { return std::floor(x * 100 + 0.5) / 100; }
double trunc2(double x) { return std::floor(x * 100) / 100; }

double agaDischargeUncertainty(double beta, double reynoldsFE, double q) {
  // The small offset keeps q = 0 finite.
  const double re = reynoldsFE * (q / 100 + 0.0001);
  const double base = beta > 0.175 ? 0.56 - 0.225 * beta + 1.9316 * std::pow(beta, 8) : 0.7 - 1.055 * beta;
  return single(base * (1 + 0.7895 * std::pow(4000 / re, 0.8)));
}

double drainVentUncertainty(int elementType, double drainVentDiam, double boreDiam20) {
  if (drainVentDiam == 0 || boreDiam20 <= 0) return 0;
  double k;
  if ((elementType >= 1 && elementType <= 3) || (elementType >= 21 && elementType <= 23))
    k = 0.55;
  else if (element::isNozzle(elementType))
    k = 0.4;
  else
    return 0;
  const double r = drainVentDiam / boreDiam20;
  const double f = 1 + k * r * r;
  return single(round2((f * f - 1) * 100));
}

std::optional<double> epsilonUncertainty(int elementType, double beta, double dpFE, double flowPressure, double q) {
  if (!hasEpsilonRule(elementType)) return std::nullopt;
  double factor = 4;
  if (elementType >= 14 && elementType <= 16)
    factor = 2;
  else if (elementType >= 17 && elementType <= 19)
    factor = 4 + 100 * std::pow(beta, 8);
  // 4·(Δp/p)·(q/100) % with Δp in Pa and p in kPa.
  return single(round2(factor * dpFE * q / flowPressure / 100000));
}

double gasDensityUncertainty(double molarMass, double pressure, double temperature, double z) {
  const double mm = single(molarMass), p = single(pressure), t = single(temperature), zz = single(z);
  return single(trunc2(std::sqrt(mm * mm + p * p + t * t + zz * zz)));
}

Transmitter transmitterAt(int splitMode, int rangeability, double q) {
  requireCode(splitMode, "splitMode");
  requireCode(rangeability, "rangeability");
  if (splitMode == 1) return {"HP", 100, 200};
  const SplitRow* rows = splitMode == 2 ? kSplit2[rangeability - 1] : kSplit3[rangeability - 1];
  const int n = splitMode == 2 ? 2 : 3;
  for (int i = 0; i < n - 1; ++i)
    if (q > rows[i].above) return {rows[i].name, rows[i].spanTop, rows[i].grey};
  return {rows[n - 1].name, rows[n - 1].spanTop, rows[n - 1].grey};
}

double dpUncertainty(double accuracy, const Transmitter& t, double q) {
  const double r = q / t.spanTop;
  return single(round2(single(accuracy) / (r * r)));
}

double combinedFlowUncertainty(const Terms& t, double beta) {
  const double b = std::pow(beta, 4);
  const double sD = 2 * b / (1 - b);
  const double sd = 2 / (1 - b);
  const double sum = t.uncC * t.uncC + sD * sD * t.uncPipeDiam * t.uncPipeDiam + sd * sd * t.uncBoreDiam * t.uncBoreDiam +
                     t.uncEpsilon * t.uncEpsilon + 0.25 * t.uncDp * t.uncDp + 0.25 * t.uncDensity * t.uncDensity;
  const double r = trunc2(std::sqrt(sum));
  return r > kFlowUncCap ? kFlowUncCap : r;
}

double shownReynoldsFE(const CalcCase& c) { return single(roundSignificant(c.reynoldsFE, 4)); }

double fullScaleDp(const CalcCase& c) { return c.direction == DirBore ? c.dpDesign : c.dpFE; }

int flowPercentMinimum(const CalcCase& c) {
  const double re = shownReynoldsFE(c);
  if (!(re > 0)) return 0;
  // Above 100 only says that no percentage qualifies; keep it in int range.
  const double m = std::floor(c.reynoldsLowLimit / re * 100);
  return m > 101 ? 101 : static_cast<int>(m);
}

Point evaluate(const CalcCase& c, const Input& in) {
  const double q = in.flowPercent;
  const double qe = q < 1 ? 1 : q;
  const int type = c.elementType;
  const double beta = c.beta;
  const bool compressible = c.fluidState > Liquid;

  Point p;
  p.flowPercent = q;

  const Transmitter tr = transmitterAt(in.splitMode, in.rangeability, qe);
  p.transmitter = tr.name;

  double dischargeUnc = single(round2(c.dischargeUncertainty));
  if (type == element::FlangeAGA || type == element::PipeAGA) {
    const double re = shownReynoldsFE(c);
    if (!(re > 0)) throw std::invalid_argument("reynoldsFE");
    dischargeUnc = agaDischargeUncertainty(beta, re, q);
  }
  p.drainVentUnc = drainVentUncertainty(type, c.drainVentDiam, c.boreDiam20);
  p.uncC = single(round2(dischargeUnc + p.drainVentUnc + (in.shortRun ? kShortRunUnc : 0)));

  // A liquid has no ε term; a gas element without a rule never computed one.
  if (compressible && hasEpsilonRule(type)) {
    if (!(c.flowPressure > 0)) throw std::invalid_argument("flowPressure");
    p.uncEpsilon = *epsilonUncertainty(type, beta, fullScaleDp(c), c.flowPressure, qe);
  }

  p.uncDp = dpUncertainty(in.transmitterAccuracy, tr, qe);
  p.uncDensity = compressible ? gasDensityUncertainty(in.uncMolarMass, in.uncPressure, in.uncTemperature, in.uncZ)
                              : single(in.uncDensity);

  const Terms terms{p.uncC, single(in.uncPipeDiam), single(in.uncBoreDiam), p.uncEpsilon, p.uncDp, p.uncDensity};
  p.flowUnc = combinedFlowUncertainty(terms, beta);
  return p;
}

std::vector<Point> sweep(const CalcCase& c, const Input& in) {
  std::vector<Point> points;
  const int first = flowPercentMinimum(c);
  if (first > 100) return points;
  points.reserve(static_cast<std::size_t>(101 - first));
  Input at = in;
  for (int q = first; q <= 100; ++q) {
    at.flowPercent = q;
    points.push_back(evaluate(c, at));
  }
  return points;
}

Bar barFor(double flowUnc) {
  if (flowUnc < 7) return {3840 - flowUnc * 250, flowUnc * 500};
  return {2090, 3500};
}

std::optional<int> zoneGrey(int splitMode, int rangeability, int bar) {
  requireCode(splitMode, "splitMode");
  requireCode(rangeability, "rangeability");
  const Zones& z = splitMode == 1 ? kZonesFull : splitMode == 2 ? kZones2[rangeability - 1] : kZones3[rangeability - 1];
  if (bar >= z.dark0 && bar <= z.dark1) return 100;
  if (bar >= z.mid0 && bar <= z.mid1) return 150;
  if (bar >= z.light0 && bar <= z.light1) return 200;
  return std::nullopt;
}

std::optional<int> activationGrey(double reynoldsFE, double reynoldsLowLimit, int bar) {
  if (bar < 0 || bar > 99) return std::nullopt;
  const double ratio = reynoldsFE / reynoldsLowLimit;
  if (bar >= 1 && bar <= 25 && ratio >= 4 && ratio < 20) return 150;
  return 200;
}

}  // namespace deprimo::uncertainty
