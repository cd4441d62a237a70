// ISA 1932, long-radius and Venturi nozzles; classical Venturi tubes.

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/CalcCase.h"
#include "engine/Coefficients.h"
#include "engine/Powers.h"

namespace deprimo {
namespace {

// Linear interpolation through (x, y) points, constant outside them.
template <std::size_t N>
double interpolate(const std::array<std::pair<double, double>, N>& pts, double x) {
  // An x at or below the first point, or a NaN x, takes the first y.
  if (!(x > pts.front().first)) return pts.front().second;
  for (std::size_t i = 1; i < N; ++i) {
    // Interpolates between the first point above x and the point before it: kCastVenturi at Re =
    // 80000 gives 0.966 + 0.010·20000/40000 = 0.971.
    if (x < pts[i].first) {
      const auto [x0, y0] = pts[i - 1];
      const auto [x1, y1] = pts[i];
      return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
    }
  }
  // An x at or beyond the last point takes the last y.
  return pts.back().second;
}

constexpr std::array<std::pair<double, double>, 5> kCastVenturi{
    {{40000, 0.957}, {60000, 0.966}, {100000, 0.976}, {150000, 0.982}, {200000, 0.984}}};
constexpr std::array<std::pair<double, double>, 4> kWeldedVenturi{
    {{40000, 0.96}, {60000, 0.97}, {100000, 0.98}, {200000, 0.985}}};
// Machined convergent, against the throat Reynolds number: one continuous
// curve through the band values (0.970, 0.977, 0.992, 0.995).
constexpr std::array<std::pair<double, double>, 4> kMachinedVenturi{
    {{50000, 0.970}, {100000, 0.977}, {200000, 0.992}, {500000, 0.995}}};

// Steps down as Re rises: 120000 falls in the ≥100000 band, giving 1.5.
double castUncertainty(double Re) {
  if (Re >= 200000) return 0.7;
  if (Re >= 150000) return 1;
  if (Re >= 100000) return 1.5;
  if (Re >= 60000) return 2;
  return 3;
}

double weldedUncertainty(double Re) {
  if (Re >= 200000) return 1.5;
  if (Re >= 60000) return 2.5;
  return 3;
}

void machinedVenturi(ElementCoefficients& r, double beta, double Re) {
  // The curve is keyed on Re/β: Re = 150000 at β = 0.5 gives 300000, which interpolates to 0.993
  // and gives an uncertainty of 1.5.
  const double red = Re / beta;
  // Past either threshold, C is fixed at 0.995 with an uncertainty of 1.
  if (Re >= 200000 || red >= 500000) {
    setFromC(r, beta, 0.995);
    r.dischargeUncertainty = 1;
    return;
  }
  setFromC(r, beta, interpolate(kMachinedVenturi, red));
  if (red >= 300000) r.dischargeUncertainty = 1.5;
  else if (red >= 100000) r.dischargeUncertainty = 2.5;
  else r.dischargeUncertainty = 3;
}

}  // namespace

// ISA 1932 nozzle.
double isaNozzleC(double beta, double Re) {
  // Each thread keeps its own cached powers, so callers on different threads never share a
  // LastPow.
  thread_local LastPow beta41(4.1), beta415(4.15), reynolds115(1.15);
  // reynolds115 is applied to 10⁶/Re, so it yields (10⁶/Re)^1.15.
  return 0.9900 - 0.2262 * beta41(beta) - (0.00175 * beta * beta - 0.0033 * beta415(beta)) * reynolds115(1e6 / Re);
}

ElementCoefficients nozzleVenturiCoefficients(int type, const CoefficientInput& in) {
  ElementCoefficients r;
  const double beta = in.beta, D = in.pipeDiam, Re = in.reynolds;
  r.available = true;
  r.family = ExpansibilityFamily::IS;
  switch (type) {
    case 14:
      setFromC(r, beta, isaNozzleC(beta, Re));
      r.reynoldsLowLimit = beta < 0.44 ? 70000 : 20000;
      // Above β = 0.6 the uncertainty grows linearly: β = 0.7 gives 1.0.
      r.dischargeUncertainty = beta < 0.6 ? 0.8 : 2 * beta - 0.4;
      setBothTaps(r, TapDistance::length(0, 0));
      r.pressureLossRatio = lossRatioFromCeBeta2(r.ceBeta2Calc);
      r.ceBeta2Min = 0.088;
      r.ceBeta2Max = 0.75;
      break;
    case 15:
      setFromC(r, beta, 0.9965 - 0.00653 * std::sqrt(beta) * std::sqrt(1e6 / Re));
      r.reynoldsLowLimit = 10000;
      r.dischargeUncertainty = 2;
      // The tap distances are D rounded to whole mm and D expressed in inches; the downstream tap
      // is at half of each.
      r.tapUp = TapDistance::length(std::floor(D + 0.5), D / 25.4);
      r.tapDown = TapDistance::length(std::floor(D / 2 + 0.5), D / 50.8);
      r.pressureLossRatio = lossRatioFromCeBeta2(r.ceBeta2Calc);
      r.ceBeta2Min = 0.04;
      r.ceBeta2Max = 0.83;
      break;
    case 16:
      setFromC(r, beta, 0.9858 - 0.196 * std::pow(beta, 4.5));
      r.reynoldsLowLimit = 150000;
      r.dischargeUncertainty = 1.2 + 1.5 * ipow<4>(beta);
      setBothTaps(r, TapDistance::text("0"));
      r.pressureLossRatio = 0.2;
      r.ceBeta2Min = 0.3;
      r.ceBeta2Max = 0.7;
      break;
    case 17:
    case 18:
    case 19:
      // The three Venturi tubes differ only in C, uncertainty and CEBeta2 range; the limits and
      // taps after this branch are shared.
      if (type == 17) {
        setFromC(r, beta, interpolate(kCastVenturi, Re));
        r.dischargeUncertainty = castUncertainty(Re);
        r.ceBeta2Min = 0.0864;
        r.ceBeta2Max = 0.669;
      } else if (type == 18) {
        machinedVenturi(r, beta, Re);
        r.ceBeta2Min = 0.157;
        r.ceBeta2Max = 0.677;
      } else {
        setFromC(r, beta, interpolate(kWeldedVenturi, Re));
        r.dischargeUncertainty = weldedUncertainty(Re);
        r.ceBeta2Min = 0.156;
        r.ceBeta2Max = 0.555;
      }
      r.reynoldsLowLimit = 40000;
      r.tapUp = TapDistance::text("D/2");
      r.tapDown = TapDistance::text("d/2");
      r.pressureLossRatio = 0.2;
      break;
    default:
      r = ElementCoefficients{};  // not a code of this family
      return r;
  }
  return r;
}

// Dispatches on the code range; any code that no routine accepts returns a default set of
// coefficients.
ElementCoefficients computeCoefficients(int type, const CoefficientInput& in) {
  if (element::isStandardOrifice(type)) return standardOrificeCoefficients(type, in);
  if ((type >= 9 && type <= 13) || type == 26) return specialOrificeCoefficients(type, in);
  if (type >= 14 && type <= 19) return nozzleVenturiCoefficients(type, in);
  return {};  // 20 and unassigned codes have no routine
}

// Types with their own C routine are answered directly, skipping the full coefficient set; every
// other type builds that set and returns its C.
double dischargeCoefficient(int type, const CoefficientInput& in) {
  switch (type) {
    case element::FlangeRHG:
    case element::CornerRHG:
    case element::RadiusRHG:
      return readerHarrisGallagherC(type, in);
    case element::FlangeAGA:
      return aga91C(in.beta, in.pipeDiam, in.reynolds);
    case element::Eccentric:
      return eccentricC(in.beta, in.pipeDiam, in.reynolds);
    case element::ISANozzle:
      return isaNozzleC(in.beta, in.reynolds);
    default:
      return computeCoefficients(type, in).C;
  }
}

}  // namespace deprimo
