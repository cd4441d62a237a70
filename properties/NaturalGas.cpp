#include "units/Texts.h"
#include "properties/NaturalGas.h"

#include <cmath>
#include <string_view>

#include "units/NumberFormat.h"

namespace deprimo {
namespace {

constexpr std::array<NaturalGasComponent, kNaturalGasComponents> kComponents{{
    {"N2", {"Nitrogênio", "Nitrogen", "Azote", "Nitrógeno"}, 28.0134f, 180.386f, 0.77248f, 0.0404f, 0, 55},
    {"CO2", {"Dióxido de Carbono", "Carbon dioxide", "Anhydrique carbon.", "Dióxido de Carbono"}, 44.01f, 434.82f, 0.784121f, 0.1923f, 0, 55},
    {"H2S", {"Gás sulfuroso", "Hydrogen sulfide", "Gaz sulphydrique", "Gaz sulfuroso"}, 34.08f, 533.439f, 0.795372f, 0.1f, 0, 1},
    {"H2O", {"Água", "Water", "Vapeur d'eau", "Vapor de agua"}, 18.0153f, 925.228f, 0.658903f, 0.344f, 0, 1},
    {"Helio", {"Hélio", "Helium", "Helium", "Helio"}, 4.0026f, 7.418f, 0.663962f, 0, 0, 1},
    {"CH4", {"Metano", "Methane", "Méthane", "Metano"}, 16.043f, 272.373f, 0.798064f, 0.0115f, 45, 100},
    {"Etano", {"Etano", "Ethane", "Ethane", "Etano"}, 30.07f, 436.514f, 0.910959f, 0.0915f, 0, 20},
    {"Prpan", {"Propano", "Propane", "Propane", "Propano"}, 44.097f, 528.651f, 1.010207f, 0.152f, 0, 5},
    {"nButn", {"n-Butano", "n-Butane", "n-Butane", "n-Butano"}, 58.123f, 607.766f, 1.092139f, 0.1957f, 0, 3},
    {"iButn", {"i-Butano", "i-Butane", "i-Butane", "i-Butano"}, 58.123f, 583.324f, 1.103425f, 0.176f, 0, 3},
    {"nPntn", {"n-Pentano", "n-Pentane", "n-Pentane", "n-Pentano"}, 72.15f, 671.381f, 1.170828f, 0.2637f, 0, 2},
    {"iPntn", {"i-Pentano", "i-Pentane", "i-Pentane", "i-Pentano"}, 72.15f, 658.08f, 1.160552f, 0.227f, 0, 2},
    {"nHexn", {"n-Hexano", "n-Hexane", "n-Hexane", "n-Hexano"}, 86.177f, 725.117f, 1.229673f, 0.2988f, 0, 1},
    {"nHptn", {"n-Heptano", "n-Heptane", "n-Heptane", "n-Heptano"}, 100.204f, 769.57f, 1.292305f, 0.3577f, 0, 1},
    {"nOctn", {"n-Octano", "n-Octane", "n-Octane", "n-Octano"}, 114.231f, 811.165f, 1.352288f, 0.4026f, 0, 1},
    {"nNonn", {"n-Nonano", "n-Nonane", "n-Nonane", "n-Nonano"}, 128.258f, 849.815f, 1.404927f, 0.4342f, 0, 1},
    {"nDecn", {"n-Decano", "n-Decane", "n-Decane", "n-Decane"}, 142.285f, 879.774f, 1.444874f, 0.498f, 0, 1},
    {"O2", {"Oxigênio", "Oxygen", "Oxygène", "Oxígeno"}, 31.9988f, 220.98f, 0.721091f, 0.021f, 0, 1},
    {"CO", {"Monóxido de Carbono", "Carbon monoxide", "Oxyde de carbone", "Monóxido de carbono"}, 28.01f, 189.963f, 0.780565f, 0.0402f, 0, 1},
    {"H2", {"Hidrogênio", "Hydrogen", "Hydrogène", "Hydrógeno"}, 2.0159f, 47.455f, 0.692463f, 0, 0, 1},
}};

constexpr std::array<float, 27> a{
    0.25837f,  7.04794f,   -19.536f,  14.43903f,  -7.36355f,  -0.18877f,  0.03392f,
    -0.28112f, 2.62998f,   1.88315f,  -7.15823f,  0.05833f,   18.02809f,  -40.20412f,
    21.35631f, 14.15528f,  2.03047f,  9.96509f,   4.55053f,   6.51706f,   -12.33577f,
    -4.82222f, 12.22885f,  -16.83781f, 0.55906f,  18.25211f,  11.79425f,
};

struct PairRow {
  int key;  // (i + 100)·1000 + (j + 100)
  float energy, size, virial;
};

constexpr std::array<PairRow, 36> kPairs{{
    {105106, 1.0414f, 0.9982f, 1.0015f},  // methane–ethane
    {105107, 1.0014f, 1.0041f, 0.9904f},  // methane–propane
    {105108, 1, 1, 0.9779f},              // methane–n-butane
    {105109, 1, 1, 0.9795f},              // methane–i-butane
    {105110, 1, 1, 0.9691f},              // methane–n-pentane
    {105111, 1.0116f, 0.9738f, 0.9695f},  // methane–i-pentane
    {105112, 1.1028f, 0.9681f, 0.9561f},  // methane–n-hexane
    {105113, 0.9913f, 0.9793f, 0.9432f},  // methane–n-heptane
    {105114, 0.9673f, 0.979f, 0.9321f},   // methane–n-octane
    {105115, 0.9433f, 0.979f, 0.9205f},   // methane–n-nonane
    {105116, 0.9193f, 0.9789f, 0.9084f},  // methane–n-decane
    {101105, 0.9642f, 1.0253f, 0.9559f},  // carbon dioxide–methane
    {101106, 0.8614f, 1.0159f, 0.9159f},  // carbon dioxide–ethane
    {101107, 0.7957f, 1.0126f, 0.8935f},  // carbon dioxide–propane
    {101108, 1, 1, 0.8454f},              // carbon dioxide–n-butane
    {101109, 1, 1, 0.8517f},              // carbon dioxide–i-butane
    {101110, 1, 1, 0.8115f},              // carbon dioxide–n-pentane
    {101111, 1, 1, 0.8131f},              // carbon dioxide–i-pentane
    {101112, 1, 1, 0.762f},               // carbon dioxide–n-hexane
    {101113, 1, 1, 0.7124f},              // carbon dioxide–n-heptane
    {101114, 1, 1, 0.6698f},              // carbon dioxide–n-octane
    {101115, 1, 1, 0.6252f},              // carbon dioxide–n-nonane
    {101116, 1, 1, 0.5786f},              // carbon dioxide–n-decane
    {100105, 0.9555f, 1.0166f, 0.9757f},  // nitrogen–methane
    {100106, 1.0751f, 1.0118f, 0.9707f},  // nitrogen–ethane
    {100107, 1, 1, 0.9416f},              // nitrogen–propane
    {100108, 1, 1, 0.9274f},              // nitrogen–n-butane
    {100109, 1, 1, 0.9297f},              // nitrogen–i-butane
    {100110, 1, 1, 0.9155f},              // nitrogen–n-pentane
    {100111, 1, 1, 0.9161f},              // nitrogen–i-pentane
    {100112, 1, 1, 0.8981f},              // nitrogen–n-hexane
    {100113, 1, 1, 0.8806f},              // nitrogen–n-heptane
    {100114, 1, 1, 0.8656f},              // nitrogen–n-octane
    {100115, 1, 1, 0.8499f},              // nitrogen–n-nonane
    {100116, 1, 1, 0.8335f},              // nitrogen–n-decane
    {100101, 1.0102f, 1.0494f, 1.0096f},  // nitrogen–carbon dioxide
}};

constexpr double kGasConstant = 10.73164;  // psia·ft³/(lbmol·°R)
constexpr double kPsiaPerKPa = 0.145038;
constexpr double kKgM3PerLbFt3 = 16.018463;
constexpr double kRefDensityPerMolarMass = 0.044644;  // kg/m³ at 0 °C, 101.325 kPa per g/mol
constexpr double kTolerance = 1e-6;

constexpr int pairKey(int i, int j) { return (i + 100) * 1000 + (j + 100); }

// A listed factor of 0 stands for 1.
constexpr double factor(float f) { return f == 0 ? 1.0 : static_cast<double>(f); }

// The keyed table resolved once into a matrix: the key of (i, j) first, then
// that of (j, i), whose row wins when both exist.
struct PairMatrix {
  std::array<std::array<NaturalGasPairFactors, kNaturalGasComponents>, kNaturalGasComponents> m{};
};

constexpr PairMatrix buildPairMatrix() {
  PairMatrix pm;
  for (int i = 0; i < kNaturalGasComponents; ++i)
    for (int j = 0; j < kNaturalGasComponents; ++j)
      for (const int key : {pairKey(i, j), pairKey(j, i)})
        for (const PairRow& r : kPairs)
          if (r.key == key) pm.m[i][j] = {factor(r.energy), factor(r.size), factor(r.virial)};
  return pm;
}

constexpr PairMatrix kPairMatrix = buildPairMatrix();


struct Texts {
  std::array<std::string_view, 4> text, title;
};

constexpr std::array<std::string_view, 4> kErrorTitle{"ERRO", "ERROR", "ERREUR", "ERROR"};

const std::array<Texts, 5> kMessages{{
    {{"Soma dos componentes deve ser 100,00%", "The sum of the components shall be 100,00%",
      "La somme des composants doit être 100,00%", " La suma de los componentes debe ser 100,00%"},
     {"VALIDADE", "VALIDITY", "VALIDITÉ", "VALIDEZ"}},
    {{"V. mudou a temperatura ou a pressão\nVolte à umidade", "You changed the temperature or the pressure\nGo back to the moisture",
      "Vous avez changé la température ou la pression\nRevenez sur l'humidité",
      "Ud. cambió la temperatura o la presión\nRemóntese a la humedad"},
     {"ALTERAÇÃO", "CHANGE", "ALTÉRATION", "ALTERACIÓN"}},
    {{"Atenção! Todos os dados da tabela\n serão apagados !!!", "Warning! All current data of the table \nwill be erased !!!",
      "Attention! toutes les données du tablean\nseront effacées !!!",
      "Atención! Todos los datos de la tabela \nen curso serón anulados !!!"},
     {"CONFIRMAR", "CONFIRM", "CONFIRMER", "CONFIRMAR"}},
    {{"Pressão e temperatura de fluxo\ndevem ser prenchidas", "Flowing pressure and temperature\nshould be filled in",
      "Les pression et température d'opération\ndoivent être remplies", "Presión y temperatura de flujo\ndebem ser llenadas"},
     kErrorTitle},
    {{"Pressão e temperatura de referência\ndevem ser prenchidas", "Reference pressure and temperature\nshould be filled in",
      "Les pression et température de référence\ndoivent être remplies",
      "Presión y temperatura de referencia\ndebem ser llenadas"},
     kErrorTitle},
}};

}  // namespace

const std::array<NaturalGasComponent, kNaturalGasComponents>& naturalGasComponents() { return kComponents; }

std::string naturalGasComponentLabel(int index, int language) {
  if (!isKnownLanguage(language) || index < 0 || index >= kNaturalGasComponents) return {};
  return kComponents[index].labels[language - 1];
}

NaturalGasPairFactors naturalGasPairFactors(int i, int j) {
  if (i < 0 || j < 0 || i >= kNaturalGasComponents || j >= kNaturalGasComponents) return {};
  return kPairMatrix.m[i][j];
}

NaturalGasResult computeNaturalGas(const NaturalGasComposition& molePercent, double t, double p) {
  NaturalGasResult res;
  const double T = (t / 5 * 9 + 32) + 459.67;  // °R
  const double P = p * kPsiaPerKPa;            // psia

  std::array<int, kNaturalGasComponents> idx{};
  std::array<double, kNaturalGasComponents> x{};
  int n = 0;
  for (int i = 0; i < kNaturalGasComponents; ++i) {
    if (molePercent[i] == 0) continue;
    idx[n] = i;
    x[n] = molePercent[i] / 100;
    res.molarMass += x[n] * kComponents[i].molarMass;
    ++n;
  }
  if (n == 0 || !(T > 0) || !(P > 0)) return res;

  double b = 0, sumEnergy = 0, sumOrientation = 0, B = 0;
  for (int k = 0; k < n; ++k) {
    const NaturalGasComponent& ci = kComponents[idx[k]];
    for (int l = 0; l < n; ++l) {
      const NaturalGasComponent& cj = kComponents[idx[l]];
      const NaturalGasPairFactors& f = kPairMatrix.m[idx[k]][idx[l]];
      const double rootEnergy = std::sqrt(static_cast<double>(ci.energy) * cj.energy);
      const double Kij = std::sqrt(static_cast<double>(ci.size) * cj.size);
      const double eij = f.energy * rootEnergy;
      const double sij = f.size * Kij;
      const double wij = (static_cast<double>(ci.orientation) + cj.orientation) / 2;
      const double xx = x[k] * x[l];
      const double s3 = sij * sij * sij;
      const double s6 = s3 * s3;
      b += xx * s6;
      sumEnergy += xx * s6 * eij;
      sumOrientation += xx * eij * eij * eij * wij;

      const double u = f.virial * rootEnergy / T;  // τ^−1
      const double r = std::sqrt(u);               // τ^−0.5
      const double u2 = u * u;
      const double Bs = a[0] + a[1] * r + a[2] * u + a[3] * u * r + a[4] * u2 + a[5] * u2 * r +
                        a[6] * u2 * u * r + a[7] * u2 * u2 + wij * (a[19] * r + a[20] * u2);
      B += xx * Bs * Kij * Kij * Kij;
    }
  }
  const double em = sumEnergy / b;
  const double wm = sumOrientation / (em * em * em);
  const double u = em / T;  // τm^−1
  const double r = std::sqrt(u);
  const double u2 = u * u, u3 = u2 * u;
  const double b15 = b * std::sqrt(b);
  NaturalGasCoefficients& cf = res.coefficients;
  cf.B = B;
  cf.C = b * (a[8] * r + a[9] * u2 + a[10] * u2 * r + a[11] * u3 * u2 + wm * (a[21] + a[22] * u2));
  cf.D = b15 * (a[12] * r + a[13] * u + a[14] * u * r + wm * (a[23] * u2 + a[24] * u2 * r));
  cf.E5 = b15 * b * (a[15] * u + a[16] * u3 + wm * a[25] * u);
  cf.F = b * (a[17] * u3 + wm * a[26] * u3);
  cf.gamma = b * a[18];

  const double RT = kGasConstant * T;
  auto pressure = [&](double rho) {
    const double r2 = rho * rho;
    const double g = cf.gamma * r2;
    return RT * (rho + cf.B * r2 + cf.C * r2 * rho + cf.D * r2 * r2 + cf.E5 * r2 * r2 * r2 +
                 cf.F * r2 * rho * (1 + g) * std::exp(-g));
  };

  double rho0 = 0.1, rho1 = 1.02 * rho0;
  double f0 = pressure(rho0) - P, f1 = pressure(rho1) - P;
  bool converged = false;
  for (int step = 1; step <= kNaturalGasMaxSteps; ++step) {
    // Far from a root the secant can land where P(ρ) overflows or stop moving.
    if (!std::isfinite(f0) || !std::isfinite(f1) || f1 == f0) break;
    const double rho2 = (f1 * rho0 - f0 * rho1) / (f1 - f0);
    rho0 = rho1;
    f0 = f1;
    rho1 = rho2;
    const double pk = pressure(rho1);
    f1 = pk - P;
    res.steps = step;
    if (std::fabs(f1) <= kTolerance * pk) {
      converged = true;
      break;
    }
  }
  // A root at zero or negative density (reached from some liquid-like states) has no meaning.
  if (!converged || !(rho1 > 0)) return res;

  const double rho = rho1;
  const double r2 = rho * rho;
  const double g = cf.gamma * r2;
  const double z = 1 + cf.B * rho + cf.C * r2 + cf.D * r2 * rho + cf.E5 * r2 * r2 * rho +
                   cf.F * r2 * (1 + g) * std::exp(-g);
  res.status = NaturalGasStatus::Ok;
  res.z = static_cast<float>(z);
  res.molarDensity = rho;
  res.density = rho * res.molarMass * kKgM3PerLbFt3;
  return res;
}

namespace {

// A box shows a stored single with at most 7 significant digits and is read back from that text.
double boxValue(float v) { return roundSignificant(v, 7); }

}  // namespace

double naturalGasCompositionTotal(const CalcCase& c) {
  double total = 0;
  for (int i = 0; i < kNaturalGasComponents; ++i) {
    const double v = boxValue(c.naturalGasComposition[i]);
    if (v != 0) total = roundSignificant(total + v, 6);
  }
  return total;
}

NaturalGasStatus applyNaturalGasComposition(CalcCase& c) {
  if (naturalGasCompositionTotal(c) != 100) return NaturalGasStatus::TotalNot100;
  NaturalGasComposition comp{};
  for (int i = 0; i < kNaturalGasComponents; ++i) comp[i] = boxValue(c.naturalGasComposition[i]);

  const NaturalGasResult flowing = computeNaturalGas(comp, c.flowTemperature, c.flowPressure);
  if (flowing.status != NaturalGasStatus::Ok) return flowing.status;
  NaturalGasResult reference;
  const bool withReference = c.flowKind != MassFlow;
  if (withReference) {
    reference = computeNaturalGas(comp, c.refTemperature, c.refPressure);
    if (reference.status != NaturalGasStatus::Ok) return reference.status;
  }

  // The screen hands its 5-digit texts over, so the case gets the rounded values.
  c.refDensityGas = static_cast<float>(roundSignificant(flowing.molarMass, 5) * kRefDensityPerMolarMass);
  c.zFlow = static_cast<float>(roundSignificant(flowing.z, 5));
  if (withReference) c.zRef = static_cast<float>(roundSignificant(reference.z, 5));
  return NaturalGasStatus::Ok;
}

MessageText naturalGasMessage(int language, NaturalGasMessage id) {
  const auto k = static_cast<std::size_t>(id);
  if (!isKnownLanguage(language) || k >= kMessages.size()) return {};
  return {std::string(kMessages[k].title[language - 1]), std::string(kMessages[k].text[language - 1])};
}

MessageText naturalGasStatusMessage(int language, NaturalGasStatus status) {
  switch (status) {
    case NaturalGasStatus::TotalNot100:
      return naturalGasMessage(language, NaturalGasMessage::TotalNot100);
    case NaturalGasStatus::NotConverged:
      return notConvergedMessage(language);
    case NaturalGasStatus::Ok:
      break;
  }
  return {};
}

}  // namespace deprimo
