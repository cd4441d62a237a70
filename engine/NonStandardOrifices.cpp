// Small-bore, quadrant-edge, conical-entrance, eccentric and segmental orifices.

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/CalcCase.h"
#include "engine/Coefficients.h"
#include "engine/Powers.h"

namespace deprimo {
namespace {

// C at β = 0.30, 0.35, …, 0.80 (11 points) for pipes of D ≤ 100 mm.
constexpr std::array<double, 11> kSegmentalSmall{0.635, 0.636, 0.6373, 0.638, 0.640, 0.6408,
                                                 0.6405, 0.638, 0.632, 0.6225, 0.6105};
// The same β grid for D above 100 mm.
constexpr std::array<double, 11> kSegmentalLarge{0.6305, 0.6301, 0.6298, 0.629, 0.6277, 0.625,
                                                 0.622, 0.6177, 0.6145, 0.6098, 0.603};

// Interpolates linearly between table points: β = 0.42 gives i = 2, bi = 0.40, and C = 0.6373 +
// 0.0007·0.02/0.05 ≈ 0.6376.
double segmentalC(double beta, double D) {
  const auto& table = D <= 100 ? kSegmentalSmall : kSegmentalLarge;
  // A β at or below 0.30, or a NaN β, takes the first entry.
  if (!(beta > 0.30)) return table.front();
  if (beta >= 0.80) return table.back();
  // The clamp keeps i + 1 within the table when floating-point division lands just past a grid
  // step.
  const int i = std::clamp(static_cast<int>((beta - 0.30) / 0.05), 0, 9);
  const double bi = 0.30 + 0.05 * i;
  return table[i] + (table[i + 1] - table[i]) * (beta - bi) / 0.05;
}

}  // namespace

// C is C∞ + b/Re^0.75, using one pair of β fits for D ≤ 100 and another above that.
double eccentricC(double beta, double D, double Re) {
  const double b4 = ipow<4>(beta);
  double cInf, b;
  if (D <= 100) {
    cInf = 0.5875 + 0.3813 * beta * beta + 0.6898 * ipow<8>(beta) - 0.1963 * b4 / (1 - b4) - 0.3366 * ipow<3>(beta);
    b = 7.3 - 15.7 * beta + 170.8 * beta * beta - 399.7 * ipow<3>(beta) + 332.2 * b4;
  } else {
    thread_local LastPow beta21(2.1);
    cInf = 0.5949 + 0.4078 * beta21(beta) + 0.0547 * ipow<8>(beta) + 0.0955 * b4 / (1 - b4) - 0.5608 * ipow<3>(beta);
    b = -139.7 + 1328.8 * beta - 4228.2 * beta * beta + 5691.9 * ipow<3>(beta) - 2710.4 * b4;
  }
  thread_local LastPow reynolds075(0.75);
  return cInf + b / reynolds075(Re);
}

ElementCoefficients specialOrificeCoefficients(int type, const CoefficientInput& in) {
  ElementCoefficients r;
  const double beta = in.beta, D = in.pipeDiam, Re = in.reynolds;
  r.available = true;
  // O91 is the default family; cases 11 and 13/26 override it below.
  r.family = ExpansibilityFamily::O91;
  switch (type) {
    case 9: {
      const double b4 = ipow<4>(beta), b16 = ipow<16>(beta);
      // The flow coefficient K is computed directly here, so ceBeta2Calc is K·β² and C is K·√(1 −
      // β⁴) instead of being set through setFromC.
      const double K = 0.5991 + 0.118 / D + (0.3155 + 0.4445 / D) * (b4 + 2 * b16) +
                       (0.0132 / D - 0.000192 + (0.01648 - 0.02946 / D) * (b4 + 4 * b16)) * std::sqrt(1e6 / Re);
      r.ceBeta2Calc = K * beta * beta;
      r.C = K * std::sqrt(1 - b4);
      r.reynoldsLowLimit = 1000;
      r.dischargeUncertainty = 1.5;
      setBothTaps(r, TapDistance::length(0, 0));
      r.ceBeta2Min = 0.006;
      r.ceBeta2Max = 0.48;
      break;
    }
    case 10:
      setFromC(r, beta, 0.73823 + 0.3309 * beta - 1.1615 * beta * beta + 1.5084 * ipow<3>(beta));
      r.quadrantRadiusRatio = 3.17e-6 * std::exp(16.8 * beta) + 0.0554 * std::exp(1.016 * beta) + 0.029;
      // The lower Reynolds limit rises steeply with β through the (β − 0.24)⁸ term.
      r.reynoldsLowLimit = 1000 * beta + 9.4e6 * ipow<8>(beta - 0.24);
      r.reynoldsHighLimit = 1e5 * beta;
      // The uncertainty is 2.5 below β = 0.316 and 2 from there on.
      r.dischargeUncertainty = beta < 0.316 ? 2.5 : 2;
      setBothTaps(r, TapDistance::length(25.4, 1));
      r.ceBeta2Min = 0.046;
      r.ceBeta2Max = 0.326;
      break;
    case 11:
      setFromC(r, beta, 0.734);
      r.family = ExpansibilityFamily::CE;
      r.reynoldsLowLimit = 80;
      r.reynoldsHighLimit = 2e5 * beta;
      r.dischargeUncertainty = 2;
      setBothTaps(r, TapDistance::length(0, 0));
      r.ceBeta2Min = 0.007;
      r.ceBeta2Max = 0.074;
      break;
    case 12:
      setFromC(r, beta, eccentricC(beta, D, Re));
      // Once D exceeds 125, the 80·D term is larger than 10000 and becomes the limit.
      r.reynoldsLowLimit = std::max(80 * D, 10000.0);
      r.dischargeUncertainty = 1;
      setBothTaps(r, TapDistance::length(25.4, 1));
      r.ceBeta2Min = 0.136;
      r.ceBeta2Max = 0.423;
      break;
    case 13:
    case 26:
      setFromC(r, beta, segmentalC(beta, D));
      r.family = ExpansibilityFamily::SG;
      r.reynoldsLowLimit = std::max(80 * D, 10000.0);
      r.dischargeUncertainty = 2;
      setBothTaps(r, TapDistance::length(25.4, 1));
      r.ceBeta2Min = 0.056;
      r.ceBeta2Max = 0.52;
      break;
    default:
      // Default construction drops available = true and everything else set above.
      r = ElementCoefficients{};  // not a code of this family
      return r;
  }
  if (type != element::Conical) r.pressureLossRatio = lossRatioFromCeBeta2(r.ceBeta2Calc);  // 11 has no formula
  return r;
}

namespace {

// Open area of the segment, relative to the pipe bore, times pi (pi taken as
// the single-precision constant the element's drawings were made with).
double segmentArea(double c, double ds) {
  // Because of the nudge, c = 0 never makes √(1 − x²) zero in the division below.
  double x = (ds - c) / ds;
  if (x == 1) x = 0.9999999;
  // atan(−x/√(1 − x²)) + π/2 equals arccos(x); the result is converted to degrees.
  const double thetaDeg = (std::atan(-x / std::sqrt(1 - x * x)) + 1.5708) * 180 / 3.141593;
  return 3.141593 * ds * ds / 360 * 2 * thetaDeg - (ds - c) * std::sqrt(ds * ds - (ds - c) * (ds - c));
}

}  // namespace

// Runs a secant search on c until the segment's area over π matches β², so β = 0.5 searches for an
// area ratio of 0.25.
SegmentHeightResult solveSegmentHeight(int elementType, double beta) {
  constexpr int kMaxSteps = 100;
  const double ds = elementType == element::Segmental98 ? 0.98 : 1.0;
  const double target = beta * beta;
  // The area formula is defined for 0 < c < 2·Ds; keep trial values inside.
  const double lo = 1e-9, hi = 2 * ds - 1e-9;
  auto f = [&](double c) { return segmentArea(c, ds) / 3.141593 - target; };

  SegmentHeightResult res;
  // Both starting points sit near the target area ratio, 1% apart.
  double c0 = target, c1 = 1.01 * target;
  double f0 = f(c0), f1 = f(c1);
  for (int step = 1; step <= kMaxSteps; ++step) {
    res.steps = step;
    // Gives up unconverged when the secant line is flat or a value is non-finite.
    if (f1 == f0 || !std::isfinite(f0) || !std::isfinite(f1)) return res;
    const double c2 = std::clamp((f1 * c0 - f0 * c1) / (f1 - f0), lo, hi);
    const double f2 = f(c2);
    c0 = c1, f0 = f1, c1 = c2, f1 = f2;
    // The tolerance is 0.0001 on the area ratio; half of the c found is returned as heightRatio.
    if (std::abs(f2) <= 0.0001) {
      res.converged = true;
      res.heightRatio = c2 / 2;
      return res;
    }
  }
  return res;
}

}  // namespace deprimo
