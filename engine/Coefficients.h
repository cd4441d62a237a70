#pragma once
// Discharge-coefficient routines of every element type that has one. Each is a
// pure function of beta, the pipe diameter and the Reynolds number; the
// dispatcher in Solver.h copies the outputs into the case.

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace deprimo {

enum class ExpansibilityFamily {
  None,  // no routine
  O91,   // orifice 1991
  O98,   // orifice 1998
  PT,    // orifice with pipe taps
  SG,    // segmental orifice
  IS,    // isentropic: nozzles and Venturi tubes
  CE,    // conical entrance: mean of IS and O91
};

// A tap distance as the element defines it. Lengths carry both the metric value
// (mm, already rounded where the element rounds it) and the US value (inches,
// before display rounding).
struct TapDistance {
  enum class Kind { Empty, Length, Label };
  Kind kind = Kind::Empty;
  double mm = 0;
  double inches = 0;
  std::string_view label;  // Kind::Label, e.g. "D/2"; always a literal

  static TapDistance empty() { return {}; }
  static TapDistance length(double mm, double inches) { return {Kind::Length, mm, inches, {}}; }
  static TapDistance text(std::string_view s) { return {Kind::Label, 0, 0, s}; }
};

// Text of a tap distance in a unit system: metric lengths with the plain number
// conversion, US lengths to 3 significant digits, labels as they are, "" when empty.
std::string tapDistanceText(const TapDistance& t, int unitSystem);

struct CoefficientInput {
  double beta = 0;
  double pipeDiam = 0;     // D at flowing temperature, mm
  double reynolds = 0;     // Re_D at which C is evaluated
  double reynoldsNor = 0;  // normal-level Re_D (AGA 3 uncertainty)
};

struct ElementCoefficients {
  bool available = false;  // false: the element has no routine
  double C = 0;
  double ceBeta2Calc = 0;
  double reynoldsLowLimit = 0;
  std::optional<double> reynoldsHighLimit;  // elements 10 and 11 only
  double dischargeUncertainty = 0;          // %
  std::optional<double> pressureLossRatio;  // empty where the element has no formula
  TapDistance tapUp;
  TapDistance tapDown;
  double ceBeta2Min = 0;
  double ceBeta2Max = 0;
  std::optional<double> quadrantRadiusRatio;  // element 10
  ExpansibilityFamily family = ExpansibilityFamily::None;
};

ElementCoefficients computeCoefficients(int elementType, const CoefficientInput& in);

// C alone, the value computeCoefficients gives, for callers that need no other
// output; the orifices of 1991 and 1998, the eccentric orifice and the ISA 1932
// nozzle then skip the rest of their routine.
double dischargeCoefficient(int elementType, const CoefficientInput& in);

// Per family of routines; each returns available = false for a code it does not own.
ElementCoefficients standardOrificeCoefficients(int elementType, const CoefficientInput& in);
ElementCoefficients specialOrificeCoefficients(int elementType, const CoefficientInput& in);
ElementCoefficients nozzleVenturiCoefficients(int elementType, const CoefficientInput& in);
// C alone of the routines whose other outputs cost as much again.
double readerHarrisGallagherC(int elementType, const CoefficientInput& in);  // elements 21 to 23
double aga91C(double beta, double D, double Re);                             // element 7
double eccentricC(double beta, double D, double Re);                         // element 12
double isaNozzleC(double beta, double Re);                                   // element 14

// Sets C and C·E·β² = C·β²/√(1 − β⁴) of an equation that gives C.
inline void setFromC(ElementCoefficients& r, double beta, double C) {
  const double b2 = beta * beta;
  r.C = C;
  r.ceBeta2Calc = C * b2 / std::sqrt(1 - b2 * b2);
}

// Both taps at one distance, assigned one by one: a chained assignment copies
// the record just written, and reading it back before the stores land stalls.
inline void setBothTaps(ElementCoefficients& r, const TapDistance& t) {
  r.tapUp = t;
  r.tapDown = t;
}

// (1 - K)/(1 + K) with K = C·E·β²: the permanent pressure-loss ratio most routines set.
inline double lossRatioFromCeBeta2(double ceBeta2Calc) { return (1 - ceBeta2Calc) / (1 + ceBeta2Calc); }

// Segment height of the segmental orifices: solves A(c)/π = β² for c; H/D = c/2.
struct SegmentHeightResult {
  bool converged = false;
  double heightRatio = 0;  // H/D
  int steps = 0;
};
SegmentHeightResult solveSegmentHeight(int elementType, double beta);

}  // namespace deprimo
