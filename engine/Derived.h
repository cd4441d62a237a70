#pragma once
// Results derived from a solved case: pressure loss, roughness limits, the
// drain or vent hole, the smallest bore, Reynolds checks, adequacy, cavitation.

#include <array>
#include <optional>

namespace deprimo {

struct CalcCase;

// Calculated drain/vent hole (mm) for a bore d (mm); 0 below 25.4 mm.
double drainVentHoleFor(double bore);
// (1 + k·(dh/d)²)², k = 0.55 for standard orifices and 0.4 for nozzles 14 and 15; else 1.
double drainVentFactorFor(int elementType, double hole, double bore);

// Permanent pressure loss (Pa) at a differential pressure; empty for " N/A".
std::optional<double> pressureLoss(int elementType, std::optional<double> lossRatio, double dp);

// Upper pipe-roughness limit (mm); empty where the element sets none.
std::optional<double> roughnessUpperLimit(int elementType, double beta, double pipeDiam, double reynoldsFE);
// Lower pipe-roughness limit (mm), 0 when none.
double roughnessLowerLimit(double beta, double pipeDiam, double reynoldsFE);

// The bore at 20 °C as shown (2 decimals mm, 3 decimals in) is at or below the
// element's lower limit. Empty when the element has no limit.
std::optional<bool> boreAtOrBelowLimit(int elementType, double boreDiam20, int unitSystem);

bool elementAdequate(int elementType, double ceBeta2, double ceBeta2Min, double ceBeta2Max);

enum Level { LevelMin = 0, LevelNor = 1, LevelMax = 2, LevelFE = 3 };

struct DerivedResults {
  std::optional<double> pressureLossNor, pressureLossFE;  // Pa
  std::optional<double> roughnessLimitMax;                // mm, empty: no limit
  double roughnessLimitMin = 0;                           // mm
  std::optional<double> segmentHeightFlow, segmentHeight20;  // mm
  std::optional<double> edgeRadius;                          // mm
  std::array<std::optional<double>, 4> velocity;             // m/s by Level
  // Direction 1 checks; empty where not evaluated.
  std::array<std::optional<bool>, 4> reynoldsLow;  // by Level
  std::optional<bool> reynoldsHigh;
  bool reynoldsMarked = false;  // the screen marks the checks (not the Buckingham family)
  std::optional<bool> boreBelowLimit;
  std::optional<bool> elementAdequate;
  std::optional<bool> cavitationPossible;
};

// Fills the derived results of a case the solver has just solved.
DerivedResults computeDerived(const CalcCase& c);

}  // namespace deprimo
