#pragma once
// Natural gas by composition: molar mass and compressibility factor from the
// mole percentages of up to 20 components, with the BWR-type equation of state
// labelled "AGA8" (molar density in lbmol/ft³, temperature in °R, psia inside).

#include <array>
#include <string>

#include "engine/CalcCase.h"
#include "engine/Messages.h"

namespace deprimo {

constexpr int kNaturalGasComponents = 20;

// Secant steps allowed for the density before giving up.
constexpr int kNaturalGasMaxSteps = 200;

// Mole percent by component index (the order of naturalGasComponents()).
using NaturalGasComposition = std::array<double, kNaturalGasComponents>;

struct NaturalGasComponent {
  const char* shortName;
  std::array<const char*, 4> labels;  // Portuguese, English, French, Spanish
  float molarMass;   // g/mol
  float energy;      // ε, °R
  float size;        // K, (ft³/lbmol)^(1/3)
  float orientation; // ω
  float minPercent;  // entry limits, mole %
  float maxPercent;
};

// The 20 components in index order; presets and the case use the same order.
const std::array<NaturalGasComponent, kNaturalGasComponents>& naturalGasComponents();

// Component caption in a language 1-4; "" for any other language or index.
std::string naturalGasComponentLabel(int index, int language);

// Pair interaction factors; 1 for like pairs and pairs without a row.
struct NaturalGasPairFactors {
  double energy = 1;  // E
  double size = 1;    // U
  double virial = 1;  // G, second-virial energy
};
NaturalGasPairFactors naturalGasPairFactors(int i, int j);

enum class NaturalGasStatus {
  Ok,
  TotalNot100,   // the percentages of the case do not add up to 100
  NotConverged,  // no positive density found within the step cap
};

// Coefficients of Z = 1 + Bρ + Cρ² + Dρ³ + E5ρ⁵ + Fρ²(1 + γρ²)exp(−γρ²).
struct NaturalGasCoefficients {
  double B = 0, C = 0, D = 0, E5 = 0, F = 0, gamma = 0;
};

struct NaturalGasResult {
  NaturalGasStatus status = NaturalGasStatus::NotConverged;
  double molarMass = 0;     // g/mol
  float z = 0;              // compressibility factor, kept in single precision
  double molarDensity = 0;  // lbmol/ft³
  double density = 0;       // kg/m³
  NaturalGasCoefficients coefficients;
  int steps = 0;            // secant steps taken
};

// Molar mass and Z at t (°C) and p (kPa absolute). The percentages are used as
// given (no normalisation); zero entries are absent. NotConverged also covers
// an empty composition, non-positive absolute conditions and an iteration that
// ends at a density that is not positive.
NaturalGasResult computeNaturalGas(const NaturalGasComposition& molePercent, double t, double p);

// The total the composition screen shows for the case's composition (slots
// 0-19, each addition kept to 6 significant digits).
double naturalGasCompositionTotal(const CalcCase& c);

// What the composition screen's Continue puts into the case: refDensityGas
// from the molar mass, zFlow, and zRef unless flowKind is mass flow, each
// through its 5-significant-digit text. Nothing is written unless Ok.
NaturalGasStatus applyNaturalGasComposition(CalcCase& c);

// Messages of the composition screen and its menu item.
enum class NaturalGasMessage {
  TotalNot100,               // N1
  ConditionsChanged,         // N2
  EraseTable,                // N3
  FlowingConditionsMissing,  // N4
  ReferenceConditionsMissing // N5
};
MessageText naturalGasMessage(int language, NaturalGasMessage id);

// The text for a status other than Ok; empty for Ok or a language outside 1-4.
MessageText naturalGasStatusMessage(int language, NaturalGasStatus status);

}  // namespace deprimo
