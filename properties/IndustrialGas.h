#pragma once
// Industrial gas mixtures: molar mass, pseudo-critical point, Redlich–Kwong
// compressibility, Sutherland viscosity and isentropic exponent from the mole
// percentages of up to 25 components.

#include <array>
#include <span>
#include <string_view>

#include "engine/CalcCase.h"
#include "engine/Messages.h"

namespace deprimo {

constexpr int kIndustrialComponentCount = 25;

// Component indexes the composition screen and the presets rely on.
namespace industrial {
constexpr int Air = 0, Oxygen = 1, Nitrogen = 2, Hydrogen = 3, Argon = 4, HydrogenSulphide = 5, Water = 6,
              Helium = 7, Methane = 8, Ethane = 9, Propane = 10, Pentane = 11, Hexane = 12, Propylene = 13,
              Acetylene = 14, Ammonia = 15, Benzene = 16, Ethylene = 17, NButane = 18, IButane = 19,
              NOctane = 20, EthylAlcohol = 21, CarbonMonoxide = 22, CarbonDioxide = 23, SulphurDioxide = 24;
}

struct IndustrialComponent {
  std::string_view shortName;
  std::array<std::string_view, 4> labels;  // Portuguese, English, French, Spanish
  float molarMass;     // g/mol
  float tc;            // K
  float pc;            // bar
  float mu0;           // micropoise at 0 °C
  float sutherland;    // K
  float gasConstantDivisor;  // m in cv = cp - 1.986 / m; unused for argon
};

const std::array<IndustrialComponent, kIndustrialComponentCount>& industrialComponents();

// The component's label in a language 1-4; "" otherwise.
std::string_view industrialComponentLabel(int index, int language);

// Specific heats in kcal/(kg·K) at t °C.
double industrialCp(int index, double t);
double industrialCv(int index, double t);

enum class IndustrialGasOutcome {
  Ok,
  TotalNot100,         // N1
  OutsideValidity,     // I1: flowing P and T refused by the subcritical validity rule
  NotConverged,        // Redlich–Kwong found no positive root within its step cap
};

struct RedlichKwongResult {
  bool converged = false;
  double z = 0;   // already multiplied by 1.0002
  int steps = 0;
};

inline constexpr int kRedlichKwongStepCap = 100;

RedlichKwongResult redlichKwongZ(double reducedPressure, double reducedTemperature);

// The I1 rule at flowing conditions.
bool outsideIndustrialValidity(double reducedPressure, double reducedTemperature);

struct IndustrialGasResult {
  IndustrialGasOutcome outcome = IndustrialGasOutcome::Ok;
  double molarMass = 0;   // g/mol
  double tpc = 0;         // K
  double ppc = 0;         // bar
  double tr = 0;
  double pr = 0;
  // The following are valid only with outcome Ok.
  double z = 0;
  double viscosity = 0;   // cP, not yet rounded
  double isentropicExponent = 0;
  int zSteps = 0;
};

// composition: mole percent by component index; slots beyond 25 are ignored.
// t in °C, p in kPa absolute. Never yields TotalNot100: the total is the
// caller's check.
IndustrialGasResult computeIndustrialGas(std::span<const float> composition, double t, double p);

// Z at another point of the same mixture (only mixing and Redlich–Kwong).
RedlichKwongResult industrialGasZ(std::span<const float> composition, double t, double p);

// The composition total as the screen shows it: each box value (as its text
// holds it) added in turn, the sum kept to 6 significant digits.
double industrialGasTotal(std::span<const float> composition);

// Air, oxygen and nitrogen together at most 80 %: only then is the computed
// exponent trusted over the one already on the fluid screen.
bool industrialExponentApplies(std::span<const float> composition);

// Runs the composition screen's Continue on the case: total check, Z at
// flowing and (unless mass flow) reference conditions, viscosity and exponent.
// Writes refDensityGas, zFlow, zRef, flowViscosity and isentropicExponent as
// the fluid screen hands them on (molar mass and Z to 5 significant digits,
// viscosity to 3, exponent to 4). Nothing is written unless the outcome is Ok.
IndustrialGasOutcome applyIndustrialGas(CalcCase& c);

enum class IndustrialGasMessage { I1, N1, N2, N3 };

// Title and text in a language 1-4; empty outside.
MessageText industrialGasMessage(int language, IndustrialGasMessage id);

// The message that reports an outcome; empty for Ok.
MessageText industrialGasOutcomeMessage(int language, IndustrialGasOutcome outcome);

}  // namespace deprimo
