#pragma once
// Relative uncertainty of the mass flow of a calculated element at a
// percentage of the full-scale flow: the reduced ISO 5167 root-sum-square of
// the C, D, d, ε, Δp and ρ terms. Terms pass through text fields on the
// screen, so each is held in single precision after its own rounding.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/CalcCase.h"

namespace deprimo::uncertainty {

// Int(x·100 + 0.5)/100 and Int(x·100)/100, Int being the floor.
double round2(double x);
double trunc2(double x);

inline constexpr double kFlowUncCap = 30;     // %
inline constexpr double kShortRunUnc = 0.5;   // %, straight run up to ½ of the recommended one

// The user's choices; each default is the screen's initial value.
struct Input {
  double flowPercent = 100;
  double transmitterAccuracy = 0.1;  // % of calibrated span
  int splitMode = 1;                 // 1 one transmitter, 2 two, 3 three
  int rangeability = 2;              // 1 5:1, 2 10:1, 3 16:1
  bool shortRun = false;
  double uncPipeDiam = 0.5;
  double uncBoreDiam = 0.05;
  double uncDensity = 0.25;  // liquid; gas and steam derive it from the four below
  double uncMolarMass = 0.1;
  double uncPressure = 0.15;
  double uncTemperature = 0.15;
  double uncZ = 0.1;
};

// The result at one flow percentage, with the terms that went into it (%).
struct Point {
  double flowPercent = 0;  // as asked; below 1 it is evaluated as 1
  double flowUnc = 0;      // at most kFlowUncCap
  double uncC = 0;         // C, with the drain/vent and short-run additions
  double uncDp = 0;
  double uncEpsilon = 0;
  double uncDensity = 0;
  std::string_view transmitter;  // "HP", "MP" or "LP"
  double drainVentUnc = 0;
};

// --- the terms ---

// AGA 3 (elements 7 and 8): uncertainty of C at q % of the full-scale
// Reynolds number, single precision. q is taken as is (0 allowed).
double agaDischargeUncertainty(double beta, double reynoldsFE, double q);

// Additional C uncertainty for a drain or vent hole (ISO/TR 15377), rounded
// to 2 decimals; 0 without a hole or for elements the rule does not cover.
double drainVentUncertainty(int elementType, double drainVentDiam, double boreDiam20);

// ε uncertainty of a gas or steam at q %, with the full-scale Δp in Pa and the
// flowing pressure in kPa, rounded to 2 decimals; empty for element types
// that have no rule.
std::optional<double> epsilonUncertainty(int elementType, double beta, double dpFE, double flowPressure, double q);

// Density uncertainty of a gas or steam from its four inputs, truncated to 2 decimals.
double gasDensityUncertainty(double molarMass, double pressure, double temperature, double z);

// The transmitter in use at q % and the top of its span as a flow percentage;
// grey is the level its name is shown on. Throws std::invalid_argument for a
// split mode or rangeability outside 1-3.
struct Transmitter {
  std::string_view name;
  double spanTop = 100;
  int grey = 200;
};
Transmitter transmitterAt(int splitMode, int rangeability, double q);

// Δp uncertainty at q % for an accuracy in % of the calibrated span, rounded to 2 decimals.
double dpUncertainty(double accuracy, const Transmitter& t, double q);

struct Terms {
  double uncC = 0, uncPipeDiam = 0, uncBoreDiam = 0, uncEpsilon = 0, uncDp = 0, uncDensity = 0;
};
// The root-sum-square with the sensitivity coefficients of β, truncated to 2
// decimals and capped at kFlowUncCap.
double combinedFlowUncertainty(const Terms& t, double beta);

// --- from a solved case ---

// Full-scale Reynolds number as the results show it (4 significant digits).
double shownReynoldsFE(const CalcCase& c);
// Full-scale Δp: dpDesign holds it in the bore direction.
double fullScaleDp(const CalcCase& c);
// The lowest flow percentage the sweep starts from: where the pipe Reynolds
// number reaches the element's lower limit (0 when no full-scale Reynolds
// number is known; above 100, at most 101, when even full scale stays below
// the limit).
int flowPercentMinimum(const CalcCase& c);

// The result at in.flowPercent. Throws std::invalid_argument naming the
// member when the input or the case cannot be evaluated.
Point evaluate(const CalcCase& c, const Input& in);
// Every whole percentage from flowPercentMinimum to 100 (empty when the
// minimum lies above 100); in.flowPercent is not used.
std::vector<Point> sweep(const CalcCase& c, const Input& in);

// --- the chart ---

// Bar of a result, in twips: symmetric about the zero line at 3840, 250 twips
// per percentage point each way, clipped at ±7 %.
struct Bar {
  double top = 0;
  double height = 0;
};
Bar barFor(double flowUnc);

// Grey level of a bar by transmitter zone after a split choice; empty where
// the bar keeps its colour.
std::optional<int> zoneGrey(int splitMode, int rangeability, int bar);

// Grey level of a bar at activation: 200, with 1 to 25 at 150 when the
// full-scale Reynolds number is 4 to 20 times the lower limit; empty for bar 100.
std::optional<int> activationGrey(double reynoldsFE, double reynoldsLowLimit, int bar);

}  // namespace deprimo::uncertainty
