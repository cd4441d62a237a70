#include "units/Texts.h"
#include "properties/IndustrialGas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "units/NumberFormat.h"

namespace deprimo {
namespace {

// Values are the 32-bit table entries, written digit for digit as tabulated.
constexpr std::array<IndustrialComponent, kIndustrialComponentCount> kComponents{{
    {"Air", {"Ar (Atmosférico)", "Air", "Air", "Aire"}, 28.9625, 132.4, 37.71, 173, 125, 28.96},
    {"O2", {"Oxigênio", "Oxygen", "Oxygène", "Oxígeno"}, 31.9988, 154.39, 50.33, 192, 125, 32},
    {"N2", {"Nitrogênio", "Nitrogen", "Azote", "Nitrógeno"}, 28.0134, 126.06, 33.92, 166, 105, 28},
    {"H2", {"Hidrogênio", "Hydrogen", "Hydrogène", "Hydrógeno"}, 2.0159, 33.28, 12.96, 84.8, 138, 2},
    {"Argon", {"Argônio", "Argon", "Argon", "Argón"}, 39.948, 151.16, 48.64, 209, 79, 0},
    // The divisor 64.1 for hydrogen sulphide is not its molar mass; kept as tabulated.
    {"H2S", {"Gás sulfídrico", "Hydrogen sulphide", "Gaz sulphydrique", "Gas sulfurosoo"}, 34.0799, 373.6, 90.05, 116, 360, 64.1},
    {"H2O", {"Água", "Water", "Vapeur d'eau", "Vapor de agua"}, 18.0153, 647.3, 221.2, 90, 394, 18},
    {"Helio", {"Hélio", "Helium", "Helium", "Helio"}, 4.0026, 5.19, 2.27, 175, 97, 4},
    {"CH4", {"Metano", "Methane", "Methane", "Methano"}, 16.043, 190.7, 46.41, 100, 164, 16},
    {"Ethan", {"Etano", "Ethane", "Ethane", "Ethano"}, 30.0701, 305.4, 48.84, 86.1, 252, 30.1},
    {"Propn", {"Propano", "Propane", "Propane", "Propano"}, 44.0972, 370, 42.57, 75, 290, 44.1},
    {"Pentn", {"Pentano", "Pentane", "Pentane", "Pentano"}, 72.15, 469, 33.7, 54, 877.1, 72},
    {"Hexan", {"Hexano", "Hexane", "Hexane", "Hexano"}, 86.177, 507, 30.27, 65, 209.3, 88},
    {"Propln", {"Propileno", "Propylene", "Propylène", "Propileno"}, 42.081, 364.9, 46, 78, 266.2, 42},
    {"Acetln", {"Acetileno", "Acetylene", "Acetylène", "Acetileno"}, 26.0382, 309.5, 62.4, 93, 148, 26},
    {"NH3", {"Amônia", "Ammonia", "Ammoniaque", "Amoníaco"}, 17.0306, 406.2, 114.25, 83.1, 503, 17},
    {"Benzn", {"Benzeno", "Benzene", "Benzène", "Benzeno"}, 78.11, 561.6, 48.33, 67.7, 448, 78},
    {"Etln", {"Etileno", "Ethylene", "Ethylène", "Etileno"}, 28.0542, 283.1, 51.17, 83.9, 225, 28},
    {"nButn", {"n-Butano", "n-Butane", "n-Butane", "n-Butano"}, 58.1243, 425.2, 37.97, 65, 588, 58},
    {"iButn", {"i-Butano", "i-Butane", "i-Butane", "i-Butano"}, 58.1243, 408.1, 36.48, 65, 588, 58},
    {"nOctn", {"n-Octano", "n-Octane", "n-Octane", "n-Octano"}, 114.23, 569.2, 24.92, 50, 644, 114},
    {"EtAlc", {"Etil Alcool", "Ethyl alcool", "Alcool éthylique", "Alcool etílico"}, 46.07, 516.3, 63.93, 87, 143, 46},
    {"CO", {"Monóxido de Carbono", "Carbon monoxide", "Oxyde de carbone", "Monóxido de carbono"}, 28.01055, 134.3, 35.16, 166, 101, 28},
    {"CO2", {"Dióxido de Carbono", "Carbon dioxide", "Anhydrique carbon.", "Dióxido de carbono"}, 44.00995, 304.3, 73.98, 138, 254, 44},
    {"SO2", {"Dióxido de Enxôfre", "Sulphur dioxide", "Gaz sulphydrique", "Dióxido de azufre"}, 64.07, 430.3, 78.73, 114, 195, 64},
}};


// Interpolation in the exponential of cp, used by the tabulated gases.
double logInterpolated(double low, double high, double t, double span) {
  return std::log((std::exp(high) - std::exp(low)) * t / span + std::exp(low));
}

struct Mixture {
  double molarMass = 0, tpc = 0, ppc = 0;
};

std::size_t usedSlots(std::span<const float> composition) {
  return std::min<std::size_t>(composition.size(), kIndustrialComponentCount);
}

// Components with a zero (or empty) box take no part in any sum.
template <class Fn>
void forEachPresent(std::span<const float> composition, Fn fn) {
  for (std::size_t i = 0; i < usedSlots(composition); ++i)
    if (composition[i] != 0) fn(static_cast<int>(i), static_cast<double>(composition[i]) / 100.0);
}

Mixture mix(std::span<const float> composition) {
  Mixture m;
  forEachPresent(composition, [&](int i, double x) {
    const auto& c = kComponents[i];
    m.molarMass += x * c.molarMass;
    m.tpc += x * c.tc;
    m.ppc += x * c.pc;
  });
  return m;
}

double reducedPressure(const Mixture& m, double p) { return (p / 100.0) / m.ppc; }
double reducedTemperature(const Mixture& m, double t) { return (t + 273.15) / m.tpc; }

double viscosity(std::span<const float> composition, double t) {
  double weighted = 0, weights = 0;
  forEachPresent(composition, [&](int i, double x) {
    const auto& c = kComponents[i];
    // 273 (not 273.15) belongs to the viscosity fit.
    const double mu = c.mu0 * std::pow((273.0 + t) / 273.0, 1.5) * (273.0 + c.sutherland) /
                      (273.0 + c.sutherland + t);
    const double w = x * std::sqrt(static_cast<double>(c.molarMass) * c.tc);
    weighted += mu * w;
    weights += w;
  });
  return weighted / weights / 10000.0;
}

double isentropicExponent(std::span<const float> composition, double molarMass, double t) {
  double cp = 0, cv = 0;
  forEachPresent(composition, [&](int i, double x) {
    const double y = kComponents[i].molarMass * x / molarMass;
    cp += y * industrialCp(i, t);
    cv += y * industrialCv(i, t);
  });
  return cp / cv;
}

}  // namespace

const std::array<IndustrialComponent, kIndustrialComponentCount>& industrialComponents() { return kComponents; }

std::string_view industrialComponentLabel(int index, int language) {
  if (index < 0 || index >= kIndustrialComponentCount || !isKnownLanguage(language)) return {};
  return kComponents[index].labels[language - 1];
}

double industrialCp(int index, double t) {
  const double tr = t / 5.0 * 9.0 + 491.67;  // °R
  const double sq = std::sqrt(tr);
  switch (index) {
    case 0: return logInterpolated(0.239, 0.295, t, 1400);
    case 1: return (11.515 - 172 / sq + 1530 / tr) / 32;
    case 2: return (9.47 - 3470 / tr + 1160000 / (tr * tr)) / 28;
    case 3: return (5.76 + 0.578 * tr / 1000 + 20 / sq) / 2;
    case 4: return 0.125;
    case 5: return logInterpolated(0.238, 0.32, t, 700);
    case 6: return (19.86 - 597 / sq + 7500 / tr) / 18;
    case 7: return 1.2375;
    case 8: return (4.22 + 8.211 * tr / 1000) / 16;
    case 9: return (6.6 + 13.33 * tr / 1000) / 30.1;
    case 10: return 0.389;
    case 11: return 27.7 / 72;
    case 12: return 33.3 / 88;
    case 13: return 14.9 / 42;
    case 14: return logInterpolated(0.4, 0.49, t, 200);
    case 15: return logInterpolated(0.5, 0.75, t, 600);
    case 16: return (6.5 + 28.9 * tr * 0.001) / 78;
    case 17: return (6 + 8.33 * tr * 0.001) / 28;
    case 18: return 22.9 / 58;
    case 19: return 22.5 / 58;
    case 20: return 43.0 / 114;
    case 21: return (4.5 + 0.0211 * tr) / 46;
    case 22: return (9.46 - 3290 / tr + 1070000 / (tr * tr)) / 28;
    case 23: return (16.2 - 6530 / tr + 1410000 / (tr * tr)) / 44;
    case 24: return logInterpolated(0.15, 0.19, t, 400);
    default: return 0;
  }
}

double industrialCv(int index, double t) {
  if (index == industrial::Argon) return 0.07535;
  if (index < 0 || index >= kIndustrialComponentCount) return 0;
  return industrialCp(index, t) - 1.986 / kComponents[index].gasConstantDivisor;
}

RedlichKwongResult redlichKwongZ(double reducedPressure, double reducedTemperature) {
  const double a = 0.42748 * reducedPressure / std::pow(reducedTemperature, 2.5);
  const double b = 0.086647 * reducedPressure / reducedTemperature;
  const double c1 = b * b + b - a;
  const double c0 = a * b;
  const auto f = [&](double z) { return z * z * z - z * z - c1 * z - c0; };

  double z0 = 1.0, z1 = 1.01;
  double f0 = f(z0), f1 = f(z1);
  for (int step = 1; step <= kRedlichKwongStepCap; ++step) {
    if (f1 == f0) return {false, 0, step};
    const double z2 = (f1 * z0 - f0 * z1) / (f1 - f0);
    const double f2 = f(z2);
    if (!std::isfinite(f2)) return {false, 0, step};
    if (std::fabs(f2) <= 1e-5) {
      // At very high reduced pressures the secant can settle on a negative
      // root, which no density could be made of.
      if (!(z2 > 0)) return {false, 0, step};
      return {true, z2 * 1.0002, step};
    }
    z0 = z1;
    f0 = f1;
    z1 = z2;
    f1 = f2;
  }
  return {false, 0, kRedlichKwongStepCap};
}

bool outsideIndustrialValidity(double reducedPressure, double reducedTemperature) {
  return reducedTemperature > 0.65 && reducedTemperature < 1 && reducedPressure > 0.06 &&
         reducedPressure <= std::exp(8.156 * std::log(reducedTemperature) - 0.02);
}

IndustrialGasResult computeIndustrialGas(std::span<const float> composition, double t, double p) {
  IndustrialGasResult r;
  const Mixture m = mix(composition);
  r.molarMass = m.molarMass;
  r.tpc = m.tpc;
  r.ppc = m.ppc;
  if (!(m.tpc > 0 && m.ppc > 0)) {
    r.outcome = IndustrialGasOutcome::NotConverged;
    return r;
  }
  r.pr = reducedPressure(m, p);
  r.tr = reducedTemperature(m, t);
  if (outsideIndustrialValidity(r.pr, r.tr)) {
    r.outcome = IndustrialGasOutcome::OutsideValidity;
    return r;
  }
  const RedlichKwongResult z = redlichKwongZ(r.pr, r.tr);
  r.zSteps = z.steps;
  if (!z.converged) {
    r.outcome = IndustrialGasOutcome::NotConverged;
    return r;
  }
  r.z = z.z;
  r.viscosity = viscosity(composition, t);
  r.isentropicExponent = isentropicExponent(composition, m.molarMass, t);
  return r;
}

RedlichKwongResult industrialGasZ(std::span<const float> composition, double t, double p) {
  const Mixture m = mix(composition);
  if (!(m.tpc > 0 && m.ppc > 0)) return {};
  return redlichKwongZ(reducedPressure(m, p), reducedTemperature(m, t));
}

double industrialGasTotal(std::span<const float> composition) {
  // The screen keeps its running total to 6 significant digits after every
  // box, so rounding happens at each addition, not once at the end.
  double total = 0;
  for (std::size_t i = 0; i < usedSlots(composition); ++i)
    if (composition[i] != 0) total = roundSignificant(total + roundSignificant(composition[i], 7), 6);
  return total;
}

bool industrialExponentApplies(std::span<const float> composition) {
  double sum = 0;
  for (int i : {industrial::Air, industrial::Oxygen, industrial::Nitrogen})
    if (static_cast<std::size_t>(i) < composition.size()) sum += composition[i];
  return sum <= 80;
}

IndustrialGasOutcome applyIndustrialGas(CalcCase& c) {
  const std::span<const float> composition(c.industrialGasComposition);
  if (industrialGasTotal(composition) != 100) return IndustrialGasOutcome::TotalNot100;

  const IndustrialGasResult flow = computeIndustrialGas(composition, c.flowTemperature, c.flowPressure);
  if (flow.outcome != IndustrialGasOutcome::Ok) return flow.outcome;

  std::optional<double> zRef;
  if (c.flowKind != MassFlow) {
    const RedlichKwongResult ref = industrialGasZ(composition, c.refTemperature, c.refPressure);
    if (!ref.converged) return IndustrialGasOutcome::NotConverged;
    zRef = ref.z;
  }

  // The fluid screen's boxes carry these digits, and its hand-off reads them
  // back as single-precision numbers.
  const auto viaBox = [](double v, int digits) { return static_cast<float>(roundSignificant(v, digits)); };
  c.refDensityGas = static_cast<float>(static_cast<double>(viaBox(flow.molarMass, 5)) * 0.044644);
  c.zFlow = viaBox(flow.z, 5);
  if (zRef) c.zRef = viaBox(*zRef, 5);
  c.flowViscosity = static_cast<double>(viaBox(flow.viscosity, 3));
  if (industrialExponentApplies(composition)) c.isentropicExponent = viaBox(flow.isentropicExponent, 4);
  return IndustrialGasOutcome::Ok;
}

namespace {

struct MessageTexts {
  Texts title;
  Texts text;
};

constexpr MessageTexts kI1{
    {"VALIDADE", "VALIDITY", "VALIDITÉ", "VALIDEZ"},
    {"Valores de P e T não permitem o cálculo", "Values of P and T don't allow calculation",
     "Les valeurs de P e T ne permettent pas le calcul", "Los valores de P e T no permitem el cálcul"}};

// Unlike the natural-gas screen, the Spanish text has no leading blank.
constexpr MessageTexts kN1{
    {"VALIDADE", "VALIDITY", "VALIDITÉ", "VALIDEZ"},
    {"Soma dos componentes deve ser 100,00%", "The sum of the components shall be 100,00%",
     "La somme des composants doit être 100,00%", "La suma de los componentes debe ser 100,00%"}};

constexpr MessageTexts kN2{
    {"ALTERAÇÃO", "CHANGE", "ALTÉRATION", "ALTERACIÓN"},
    {"V. mudou a temperatura ou a pressão\nVolte à umidade",
     "You changed the temperature or the pressure\nGo back to the moisture",
     "Vous avez changé la température ou la pression\nRevenez sur l'humidité",
     "Ud. cambió la temperatura o la presión\nRemóntese a la humedad"}};

constexpr MessageTexts kN3{
    {"CONFIRMAR", "CONFIRM", "CONFIRMER", "CONFIRMAR"},
    {"Atenção! Todos os dados da tabela\n serão apagados !!!", "Warning! All current data of the table \nwill be erased !!!",
     "Attention! toutes les données du tablean\nseront effacées !!!",
     "Atención! Todos los datos de la tabela \nen curso serón anulados !!!"}};

}  // namespace

MessageText industrialGasMessage(int language, IndustrialGasMessage id) {
  if (!isKnownLanguage(language)) return {};
  const MessageTexts* t = nullptr;
  switch (id) {
    case IndustrialGasMessage::I1: t = &kI1; break;
    case IndustrialGasMessage::N1: t = &kN1; break;
    case IndustrialGasMessage::N2: t = &kN2; break;
    case IndustrialGasMessage::N3: t = &kN3; break;
  }
  if (t == nullptr) return {};
  return {std::string(t->title.text(language)), std::string(t->text.text(language))};
}

MessageText industrialGasOutcomeMessage(int language, IndustrialGasOutcome outcome) {
  switch (outcome) {
    case IndustrialGasOutcome::Ok: return {};
    case IndustrialGasOutcome::TotalNot100: return industrialGasMessage(language, IndustrialGasMessage::N1);
    case IndustrialGasOutcome::OutsideValidity: return industrialGasMessage(language, IndustrialGasMessage::I1);
    case IndustrialGasOutcome::NotConverged: return notConvergedMessage(language);
  }
  return {};
}

}  // namespace deprimo
