// Square-edged concentric orifice plates: ISO 5167 (Stolz), ISO 5167 (1998,
// Reader-Harris/Gallagher), the Buckingham/AGA 3 (1985) K-equations and
// AGA 3 (1991). The K-equation constants are the published inch formulas
// rewritten for D in mm.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/CalcCase.h"
#include "engine/Coefficients.h"
#include "engine/Powers.h"

namespace deprimo {
namespace {

double pos(double x) { return x > 0 ? x : 0; }

void fromK(ElementCoefficients& r, double beta, double K) {
  const double b2 = beta * beta;
  r.ceBeta2Calc = K * b2;
  r.C = K * std::sqrt(1 - b2 * b2);
}

// Uncertainty "beta, but not below 0.6" shared by the older equations.
double betaUncertainty(double beta) { return std::max(beta, 0.6); }

TapDistance flangeTap() { return TapDistance::length(25.4, 1.0); }
TapDistance cornerTap() { return TapDistance::length(0, 0); }
TapDistance wholeMm(double mm, double inches) { return TapDistance::length(std::floor(mm + 0.5), inches); }

// x^0.75 and x^2.5 through square roots, cheaper than pow and as exact.
double pow075(double x) {
  const double r = std::sqrt(x);
  return r * std::sqrt(r);
}
double pow25(double x) { return x * x * std::sqrt(x); }

double stolzC(int type, double beta, double D, double Re) {
  const double b4 = ipow<4>(beta);
  const double base = 0.5959 + 0.0312 * beta * beta * std::exp(0.1 * std::log(beta)) - 0.184 * b4 * b4;
  switch (type) {
    case 1: {
      const double t1 = D > 58.4 ? 2.286 * b4 / (D * (1 - b4)) : 0.039 * b4 / (1 - b4);
      return base - 0.856 * ipow<3>(beta) / D + 91.71 * pow25(beta) / pow075(Re) + t1;
    }
    case 2:
      return base + 0.0029 * pow25(beta) * pow075(1e6 / Re);
    default:  // 3
      return base + 0.039 * b4 / (1 - b4) - 0.01584 * ipow<3>(beta) + 91.71 * pow25(beta) / pow075(Re);
  }
}

// Powers of 10⁶/Re_D for the last Reynolds number seen: the bore iteration
// evaluates many betas at one Reynolds number.
struct ReynoldsPowers {
  double re = -1;
  double p03 = 0, p035 = 0, p07 = 0, p08 = 0;
};

const ReynoldsPowers& reynoldsPowers(double Re) {
  thread_local ReynoldsPowers cache;
  if (cache.re != Re) {
    // Every exponent is a multiple of 0.05: one exponential gives them all.
    const double q = std::exp(0.1 * std::log(1e6 / Re));  // (10⁶/Re_D)^0.1
    const double q3 = q * q * q;
    const double q4 = q * q3;
    cache = {Re, q3, q3 * std::sqrt(q), q3 * q4, q4 * q4};
  }
  return cache;
}

// A = (19000β/Re_D)^0.8 = 0.019^0.8 · β^0.8 · (10⁶/Re_D)^0.8
const double kA = std::pow(0.019, 0.8);

// The terms of the equation that depend on the element, beta and the pipe
// alone, kept for the last (type, β, D): the levels after a bore solve and the
// flow and differential-pressure iterations evaluate one beta at many Reynolds
// numbers. Each is a leading part of its term, so the sums keep their order
// and bits.
struct RhgBetaTerms {
  int type = 0;
  double beta = -1, D = 0;
  double L1 = 0, L2 = 0;  // tap distances over D; corner taps 0
  double head = 0;        // 0.5961 + 0.0261β² − 0.216β⁸ + S
  double aFactor = 0;     // A / (10⁶/Re_D)^0.8
  double slope = 0;       // 0.000521·β/β^0.3
  double b3 = 0, sb = 0, b4 = 0;
  double tapK = 0;    // 0.043 + 0.080e^(-10 L1) − 0.123e^(-7 L1)
  double outlet = 0;  // the whole downstream-tap term
};

const RhgBetaTerms& rhgBetaTerms(int type, double beta, double D) {
  thread_local RhgBetaTerms t;
  if (t.type == type && t.beta == beta && t.D == D) return t;
  double L1 = 0, L2 = 0;
  if (type == element::FlangeRHG) L1 = L2 = 25.4 / D;
  if (type == element::RadiusRHG) L1 = 1, L2 = 0.47;
  if (L1 != t.L1) {  // the pipe alone: kept while only beta changes
    const double q = std::exp(-L1);  // e^(-10 L1) and e^(-7 L1) from one exponential
    t.tapK = L1 != 0 ? 0.043 + 0.080 * ipow<10>(q) - 0.123 * ipow<7>(q) : 0;
  }
  // β^0.1 and M2^0.1 do not depend on each other: both logarithms before
  // either exponential lets the processor overlap them.
  const double M2 = L2 != 0 ? 2 * L2 / (1 - beta) : 0;
  const double logBeta = std::log(beta);
  const double logM2 = L2 != 0 ? std::log(M2) : 0;
  const double b01 = std::exp(0.1 * logBeta);
  const double m01 = L2 != 0 ? std::exp(0.1 * logM2) : 0;
  const double b03 = b01 * b01 * b01;
  const double sb = std::sqrt(beta);
  const double b4 = ipow<4>(beta);
  const double S = D < 71.12 ? 0.011 * (0.75 - beta) * (2.8 - D / 25.4) : 0.0;
  t.type = type, t.beta = beta, t.D = D, t.L1 = L1, t.L2 = L2;
  t.head = 0.5961 + 0.0261 * beta * beta - 0.216 * b4 * b4 + S;
  t.aFactor = kA * sb * b03;
  t.slope = 0.000521 * (beta / b03);
  t.b3 = ipow<3>(beta), t.sb = sb, t.b4 = b4;
  t.outlet = L2 != 0 ? 0.031 * (M2 - 0.8 * M2 * m01) * beta * b03 : 0;
  return t;
}

}  // namespace

double aga91C(double beta, double D, double Re) {
  const ReynoldsPowers& rp = reynoldsPowers(Re);
  // β^0.1 kept for the last beta, M2^1.3 for the last M2: the levels after a
  // bore solve and the other directions evaluate one beta at many Reynolds numbers.
  thread_local double lastBeta = std::numeric_limits<double>::quiet_NaN(), lastB01 = 0;
  if (beta != lastBeta) lastBeta = beta, lastB01 = std::exp(0.1 * std::log(beta));
  const double b01 = lastB01;
  const double b03 = b01 * b01 * b01;
  const double A = kA * std::sqrt(beta) * b03 * rp.p08;
  const double L = 25.4 / D;
  const double M2 = 2 * L / (1 - beta);
  const double M1 = pos(2.8 - D / 25.4);
  const double b4 = ipow<4>(beta);
  // e^(-8.5 L) = q^17 and e^(-6 L) = q^12, kept for the last pipe.
  thread_local double lastL = -1, lastQ = 0;
  if (L != lastL) lastL = L, lastQ = std::exp(-0.5 * L);
  const double q = lastQ;
  thread_local LastPow m2Pow13(1.3);
  return 0.5961 + 0.0291 * beta * beta - 0.229 * b4 * b4 + 0.003 * (1 - beta) * M1 +
         (0.0433 + 0.0712 * ipow<17>(q) - 0.1145 * ipow<12>(q)) * (1 - 0.23 * A) * b4 / (1 - b4) -
         0.0116 * (M2 - 0.52 * m2Pow13(M2)) * beta * b01 * (1 - 0.14 * A) + 0.000511 * (beta / b03) * rp.p07 +
         (0.021 + 0.0049 * A) * b4 * rp.p035;
}

namespace {

double buckinghamFlangeK(double beta, double D, double Re) {
  const double d = beta * D;
  const double Ke = 0.5993 + 0.1778 / D + (0.364 + 0.383 / std::sqrt(D)) * ipow<4>(beta) +
                    0.4 * ipow<5>(1.6 - 25.4 / D) * pow25(pos(0.07 + 12.7 / D - beta)) -
                    (0.009 + 0.8636 / D) * pos(0.5 - beta) * std::sqrt(pos(0.5 - beta)) +
                    (41935 / (D * D) + 3) * pow25(pos(beta - 0.7));
  const double E = 0.03937 * d * (830 - 5000 * beta + 9000 * beta * beta - 4200 * ipow<3>(beta) + 2671 / std::sqrt(D));
  return Ke * (1e6 * d / (1e6 * d + 381 * E)) * (1 + beta * E / Re);
}

double venaContractaK(double beta, double D, double Re) {
  const double K0 = 0.5922 + 0.4252 * (0.3871 / (D * D * beta * beta + 0.254 * D) + ipow<4>(beta) + 1.25 * ipow<16>(beta));
  const double b = 0.00025 + 0.002325 * (beta + 1.75 * ipow<4>(beta) + 10 * ipow<12>(beta) + 0.0787402 * D * ipow<16>(beta));
  return K0 + b * std::sqrt(1e6 / Re);
}

double spinkRadiusK(double beta, double D, double Re) {
  const double D4 = std::pow(D, 0.25);
  const double K0 = 0.6014 - 0.030352 / D4 +
                    (0.376 + 0.16292 / D4) * (0.16129 / (D * D * beta * beta + 0.0635 * D) + ipow<4>(beta) + 1.5 * ipow<16>(beta));
  const double b = 0.0002 + 0.02794 / D + (0.0038 + 0.01016 / D) * (beta * beta + (16.5 + 0.19685 * D) * ipow<16>(beta));
  return K0 + b * std::sqrt(1e6 / Re);
}

double pipeTapK(double beta, double D, double Re) {
  const double d = beta * D;
  const double Ke = 0.5925 + 0.4623 / D + (0.44 - 1.524 / D) * beta * beta + (0.935 + 5.715 / D) * ipow<5>(beta) +
                    1.35 * ipow<14>(beta) + 7.207 * pow25(pos(0.25 - beta)) / std::sqrt(D);
  const double G = 905 - 5000 * beta + 9000 * beta * beta - 4200 * ipow<3>(beta) + 22225 / D;
  return (Ke / (1 + 0.000015 * G)) * (1 + 0.03937 * d * G * beta / Re);
}

double pipeTapAgaLowLimit(double beta, double D) {
  const double u = 720 * D - 17000;
  if (beta >= 0.6) return u * (1 + 10 * (beta - 0.6));
  if (beta > 0.5) return u * (1 + 5 * (beta - 0.6));
  if (beta > 0.4) return 280 * D * (1 + 2 * (beta - 0.4));
  return 280 * D;
}

double aga91Uncertainty(double beta, double reynoldsNor) {
  const double ua = beta > 0.175 ? 0.56 - 0.225 * beta + 1.9316 * ipow<8>(beta) : 0.7 - 1.055 * beta;
  // A normal Reynolds number of 0 means the level is not known yet: keep the base value.
  if (!(reynoldsNor > 0)) return ua;
  thread_local LastPow reynoldsPow08(0.8);  // the normal level's: one per solve
  return ua * (1 + 0.7895 * reynoldsPow08(4000 / reynoldsNor));
}

double rhgUncertainty(double beta, double D) {
  double u;
  if (beta < 0.2) u = 0.7 - beta;
  else if (beta <= 0.6) u = 0.5;
  else u = 1.667 * beta - 0.5;
  if (D < 71.12) u += 0.9 * (0.75 - beta) * (2.8 - D / 25.4);
  return u;
}

}  // namespace

double readerHarrisGallagherC(int type, const CoefficientInput& in) {
  const ReynoldsPowers& rp = reynoldsPowers(in.reynolds);
  const RhgBetaTerms& t = rhgBetaTerms(type, in.beta, in.pipeDiam);
  const double A = t.aFactor * rp.p08;
  double c = t.head + t.slope * rp.p07 + (0.0188 + 0.0063 * A) * t.b3 * t.sb * rp.p03;
  // Corner taps (L1 = L2 = 0): both tap terms vanish.
  if (t.L1 != 0) c += t.tapK * (1 - 0.11 * A) * t.b4 / (1 - t.b4);
  if (t.L2 != 0) c -= t.outlet;
  return c;
}

ElementCoefficients standardOrificeCoefficients(int type, const CoefficientInput& in) {
  ElementCoefficients r;
  const double beta = in.beta, D = in.pipeDiam, Re = in.reynolds;
  const double b2 = beta * beta;
  r.available = true;
  r.family = ExpansibilityFamily::O91;
  r.ceBeta2Min = 0.0238;
  r.ceBeta2Max = 0.41;
  switch (type) {
    case 1:
    case 2:
    case 3:
      setFromC(r, beta, stolzC(type, beta, D, Re));
      r.dischargeUncertainty = betaUncertainty(beta);
      if (type == 2) {
        r.reynoldsLowLimit = beta <= 0.45 ? 5000 : 10000;
        setBothTaps(r, cornerTap());
      } else {
        r.reynoldsLowLimit = 1260 * b2 * D;
        if (type == 1) {
          setBothTaps(r, flangeTap());
        } else {
          r.tapUp = wholeMm(D, D / 25.4);
          r.tapDown = wholeMm(D / 2, D / 50.8);
        }
      }
      break;
    case 21:
    case 22:
    case 23: {
      setFromC(r, beta, readerHarrisGallagherC(type, in));
      r.family = ExpansibilityFamily::O98;
      r.reynoldsLowLimit = beta < 0.5 ? 4000 : std::max(4000.0, 16000 * b2);
      r.dischargeUncertainty = rhgUncertainty(beta, D);
      r.ceBeta2Min = 0.006;
      if (type == 21) {
        setBothTaps(r, flangeTap());
      } else if (type == 22) {
        setBothTaps(r, cornerTap());
      } else {
        r.tapUp = wholeMm(D, D / 25.4);
        r.tapDown = wholeMm(D / 2, D / 50.8);
      }
      break;
    }
    case 4:
      fromK(r, beta, buckinghamFlangeK(beta, D, Re));
      r.reynoldsLowLimit = 1260 * b2 * D;
      r.dischargeUncertainty = betaUncertainty(beta);
      setBothTaps(r, flangeTap());
      r.ceBeta2Min = 0.006;
      break;
    case 5: {
      fromK(r, beta, venaContractaK(beta, D, Re));
      r.reynoldsLowLimit = 64000 * b2;
      r.dischargeUncertainty = betaUncertainty(beta);
      const double L = 0.82 - 0.46 * (beta - 0.15) - 0.5 * (beta - 0.2) * (beta - 0.2);
      r.tapUp = wholeMm(D, D / 25.4);
      r.tapDown = wholeMm(L * D, L * D / 25.4);
      r.ceBeta2Min = 0.006;
      r.ceBeta2Max = 0.5;
      break;
    }
    case 25:
      fromK(r, beta, spinkRadiusK(beta, D, Re));
      r.reynoldsLowLimit = 64000 * b2;
      r.dischargeUncertainty = betaUncertainty(beta);
      r.tapUp = wholeMm(D, D / 25.4);
      r.tapDown = wholeMm(D / 2, D / 50.8);
      r.ceBeta2Min = 0.0133;
      break;
    case 6:
      fromK(r, beta, pipeTapK(beta, D, Re));
      r.family = ExpansibilityFamily::PT;
      r.reynoldsLowLimit = 1000 * D;
      r.dischargeUncertainty = 1.5;
      break;
    case 8:
      fromK(r, beta, pipeTapK(beta, D, Re));
      r.family = ExpansibilityFamily::PT;
      r.reynoldsLowLimit = pipeTapAgaLowLimit(beta, D);
      r.dischargeUncertainty = 0.75;
      r.tapUp = wholeMm(2.5 * D, 2.5 * D / 25.4);
      r.tapDown = wholeMm(8 * D, 8 * D / 25.4);
      break;
    case 7:
      setFromC(r, beta, aga91C(beta, D, Re));
      r.reynoldsLowLimit = 4000;
      r.dischargeUncertainty = aga91Uncertainty(beta, in.reynoldsNor);
      setBothTaps(r, flangeTap());
      r.ceBeta2Min = 0.00024;
      break;
    default:
      r = ElementCoefficients{};  // not a code of this family
      return r;
  }
  if (!element::isPipeTap(type)) r.pressureLossRatio = lossRatioFromCeBeta2(r.ceBeta2Calc);
  return r;
}

}  // namespace deprimo
