// Expected values come from an independent Python transcription of the
// component table and formulas, with the table held as 32-bit floats.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "properties/IndustrialGas.h"

namespace deprimo {
namespace {

using Composition = std::array<float, 32>;

Composition compositionOf(std::initializer_list<std::pair<int, float>> parts) {
  Composition c{};
  for (const auto& [index, percent] : parts) c[static_cast<std::size_t>(index)] = percent;
  return c;
}

void expectRelative(double expected, double actual, double tolerance, const char* what) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance) << what;
}

// One pure component at 150 °C and 101.325 kPa per row: reduced values expose
// Tc and Pc, Z and viscosity expose μ0 and C, k and cp(20 °C) the heat formulas.
struct PureCase {
  int index;
  double molarMass, tr, pr, z, viscosity, k, cp20;
};

constexpr PureCase kPure[] = {
    {0, 28.9624996185, 3.19599712618, 0.0268695312808, 1.0002984883, 0.0242334472245, 1.38837548983, 0.239822485719},
    {1, 31.9988002777, 2.74078633119, 0.0201321272231, 1.00014635309, 0.0268949240873, 1.37432911169, 0.216464375414},
    {2, 28.0133991241, 3.35673495316, 0.029871758688, 1.00035061113, 0.0229209464143, 1.40302495916, 0.252144776752},
    {3, 2.01589989662, 12.7148442164, 0.0781828701402, 1.00066607449, 0.0119823336661, 1.40211173436, 3.46782683184},
    {4, 39.9480018616, 2.79935161252, 0.0208316203272, 1.00016710439, 0.0282651837384, 1.65892501659, 0.125},
    {5, 34.0798988342, 1.13262846115, 0.0112520817952, 0.997535449274, 0.0180869991297, 1.13760153654, 0.240438618717},
    {6, 18.0153007507, 0.653715445666, 0.00458069626573, 0.995121297604, 0.0141714036148, 1.32615810926, 0.449123099873},
    {7, 4.00260019302, 81.5317910086, 0.446365642517, 1.00066243498, 0.0240161291078, 1.67004048583, 1.2375},
    {8, 16.0429992676, 2.21893029246, 0.0218325792573, 0.999790166387, 0.0143585278945, 1.23397538492, 0.534543648125},
    {9, 30.0701007843, 1.38555994911, 0.0207463144315, 0.997573783846, 0.0129159172776, 1.13448850506, 0.452951531561},
    {10, 44.0971984863, 1.14364864865, 0.0238019733912, 0.99471925159, 0.0114221197468, 1.13092578089, 0.389},
    {11, 72.1500015259, 0.90223880597, 0.0300667648979, 0.986326770763, 0.00921338425752, 1.07723419149, 0.384722222222},
    {12, 86.1770019531, 0.834615384615, 0.0334737358664, 0.980905454632, 0.00956255658198, 1.06342211152, 0.378409090909},
    {13, 42.0810012817, 1.1596327955, 0.022027173913, 0.995336411423, 0.0117697110275, 1.1537865882, 0.354761904762},
    {14, 26.0382003784, 1.36720516963, 0.0162379803722, 0.998053731306, 0.013224995004, 1.19492668314, 0.409373360844},
    {15, 17.0305995941, 1.0417281814, 0.00886870897155, 0.997511777535, 0.0134313087004, 1.2585877461, 0.509422977856},
    {16, 78.1100006104, 0.753472254977, 0.0209652381877, 0.984216374338, 0.0108086720344, 1.07486919661, 0.278841833333},
    {17, 28.0541992188, 1.49470148667, 0.0198016422954, 0.998250591173, 0.0124360622166, 1.19172269415, 0.371267539286},
    {18, 58.1242980957, 0.995178710846, 0.0266855403588, 0.990921802547, 0.0106765744543, 1.09496031367, 0.394827586207},
    {19, 58.1242980957, 1.03687820062, 0.0277754937696, 0.991631024479, 0.0106765744543, 1.09681193331, 0.387931034483},
    {20, 114.230003357, 0.7434117901, 0.0406601122351, 0.967595907365, 0.00828784272562, 1.04842248988, 0.377192982456},
    {21, 46.0699996948, 0.81958165796, 0.0158493664189, 0.99066286079, 0.0123328296445, 1.10685900858, 0.339866021739},
    {22, 28.0105495453, 3.15078176012, 0.0288182595107, 1.00029275462, 0.022851514249, 1.39728560088, 0.252426483786},
    {23, 44.0099487305, 1.39056857369, 0.0136962686405, 0.998486316906, 0.0207189438496, 1.24606079086, 0.202019281306},
    {24, 64.0699996948, 0.983383713698, 0.0128699346729, 0.995586376436, 0.0166505586706, 1.23130571855, 0.152038459638},
};

TEST(IndustrialGas, EveryPureComponentMatchesItsTableRow) {
  for (const PureCase& row : kPure) {
    SCOPED_TRACE("component " + std::to_string(row.index));
    const IndustrialGasResult r = computeIndustrialGas(compositionOf({{row.index, 100}}), 150, 101.325);
    ASSERT_EQ(r.outcome, IndustrialGasOutcome::Ok);
    expectRelative(row.molarMass, r.molarMass, 1e-9, "molar mass");
    expectRelative(row.tr, r.tr, 1e-9, "Tr");
    expectRelative(row.pr, r.pr, 1e-9, "Pr");
    expectRelative(row.z, r.z, 1e-9, "Z");
    expectRelative(row.viscosity, r.viscosity, 1e-9, "viscosity");
    expectRelative(row.k, r.isentropicExponent, 1e-9, "k");
    expectRelative(row.cp20, industrialCp(row.index, 20), 1e-9, "cp at 20 C");
  }
}

struct MixtureCase {
  const char* name;
  std::initializer_list<std::pair<int, float>> parts;
  double t, p;
  double molarMass, z, viscosity, k, tr;
};

TEST(IndustrialGas, MixturesMatchIndependentValues) {
  const MixtureCase cases[] = {
      {"air at 20 C and 1 atm", {{0, 100}}, 20, 101.325, 28.9624996185, 0.999679513561, 0.0183151446667, 1.40046305572, 2.21412396914},
      {"methane at 15 C and 5000 kPa", {{8, 100}}, 15, 5000, 16.0429992676, 0.903567325028, 0.0104758136235, 1.30587730913, 1.51101208501},
      {"propane at 20 C and 1000 kPa", {{10, 100}}, 20, 1000, 44.0971984863, 0.819951573064, 0.00805301602763, 1.13092578089, 0.792297297297},
      {"carbon dioxide and hydrogen", {{23, 50}, {3, 50}}, 30, 2000, 23.0129243135, 0.977925179033, 0.0148687080796, 1.33321510612, 1.79601879293},
      {"oxygen and nitrogen", {{1, 21}, {2, 79}}, 20, 101.325, 28.8503333664, 0.999683294894, 0.0181987278707, 1.39357170473, 2.22067691115},
      {"eight components", {{0, 10}, {6, 5}, {9, 20}, {14, 15}, {15, 10}, {21, 10}, {22, 10}, {24, 20}}, 150, 800,
       35.6418800354, 0.979138920429, 0.0153508155683, 1.19585181521, 1.2270552577},
  };
  for (const MixtureCase& m : cases) {
    SCOPED_TRACE(m.name);
    const IndustrialGasResult r = computeIndustrialGas(compositionOf(m.parts), m.t, m.p);
    ASSERT_EQ(r.outcome, IndustrialGasOutcome::Ok);
    expectRelative(m.molarMass, r.molarMass, 1e-9, "molar mass");
    expectRelative(m.tr, r.tr, 1e-9, "Tr");
    expectRelative(m.z, r.z, 1e-9, "Z");
    expectRelative(m.viscosity, r.viscosity, 1e-9, "viscosity");
    expectRelative(m.k, r.isentropicExponent, 1e-9, "k");
  }

  Composition all{};
  for (int i = 0; i < kIndustrialComponentCount; ++i) all[static_cast<std::size_t>(i)] = 4;
  const IndustrialGasResult r = computeIndustrialGas(all, 100, 3000);
  ASSERT_EQ(r.outcome, IndustrialGasOutcome::Ok);
  expectRelative(41.5810720348, r.molarMass, 1e-9, "molar mass");
  expectRelative(0.865110084175, r.z, 1e-9, "Z");
  expectRelative(0.0122798770476, r.viscosity, 1e-9, "viscosity");
  expectRelative(1.15419018215, r.isentropicExponent, 1e-9, "k");
}

TEST(IndustrialGas, WorkedExamplesAndPhysics) {
  // Air at 20 °C and one atmosphere is nearly ideal, 28.96 g/mol, about 0.018 cP.
  const IndustrialGasResult air = computeIndustrialGas(compositionOf({{0, 100}}), 20, 101.325);
  ASSERT_EQ(air.outcome, IndustrialGasOutcome::Ok);
  EXPECT_NEAR(air.molarMass, 28.96, 0.01);
  EXPECT_NEAR(air.tr, 2.214, 0.001);
  EXPECT_NEAR(air.pr, 0.0269, 0.0001);
  EXPECT_NEAR(air.z, 0.99968, 0.000005);
  EXPECT_NEAR(air.z, 1.0, 0.001);
  EXPECT_NEAR(air.viscosity, 0.0183, 0.00005);
  EXPECT_NEAR(air.isentropicExponent, 1.40, 0.005);

  const IndustrialGasResult methane = computeIndustrialGas(compositionOf({{8, 100}}), 15, 5000);
  ASSERT_EQ(methane.outcome, IndustrialGasOutcome::Ok);
  EXPECT_NEAR(methane.tr, 1.511, 0.0005);
  EXPECT_NEAR(methane.pr, 1.077, 0.0005);
  EXPECT_NEAR(methane.z, 0.9036, 0.00005);
  EXPECT_NEAR(methane.isentropicExponent, 1.306, 0.0005);

  const IndustrialGasResult mix = computeIndustrialGas(compositionOf({{23, 50}, {3, 50}}), 30, 2000);
  ASSERT_EQ(mix.outcome, IndustrialGasOutcome::Ok);
  EXPECT_NEAR(mix.molarMass, 23.013, 0.0005);
  EXPECT_NEAR(mix.z, 0.978, 0.0005);
  EXPECT_NEAR(mix.isentropicExponent, 1.333, 0.0005);

  // Propane at 20 °C: refused at 500 kPa, computed at 1000 kPa.
  const IndustrialGasResult low = computeIndustrialGas(compositionOf({{10, 100}}), 20, 500);
  EXPECT_EQ(low.outcome, IndustrialGasOutcome::OutsideValidity);
  EXPECT_NEAR(low.pr, 0.117, 0.0005);
  const IndustrialGasResult high = computeIndustrialGas(compositionOf({{10, 100}}), 20, 1000);
  ASSERT_EQ(high.outcome, IndustrialGasOutcome::Ok);
  EXPECT_NEAR(high.pr, 0.235, 0.0005);
  EXPECT_NEAR(high.z, 0.820, 0.0005);
}

TEST(IndustrialGas, ValidityRuleBoundaries) {
  const double tr = 0.8;
  const double bound = std::exp(8.156 * std::log(tr) - 0.02);
  const struct {
    double pr, tr;
    bool refused;
  } cases[] = {
      {bound, tr, true},                  // on the saturation estimate: refused
      {bound * (1 + 1e-9), tr, false},    // just above it
      {0.06, 0.999, false},               // Pr must exceed 0.06
      {0.0600001, 0.999, true},
      {0.9, 1.0, false},                  // Tr must stay below 1
      {0.9, 0.9999, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(outsideIndustrialValidity(c.pr, c.tr), c.refused) << "Pr " << c.pr << " Tr " << c.tr;
}

TEST(IndustrialGas, RedlichKwongLimitsAndFailures) {
  // With no pressure the root is exactly 1, so only the 1.0002 factor remains.
  const RedlichKwongResult ideal = redlichKwongZ(0, 1.5);
  ASSERT_TRUE(ideal.converged);
  EXPECT_DOUBLE_EQ(ideal.z, 1.0002);

  // Liquid water at 225 °C and 100 bar is not refused by the validity rule,
  // and the secant wanders until its step cap.
  const IndustrialGasResult water = computeIndustrialGas(compositionOf({{6, 100}}), 225, 10000);
  EXPECT_EQ(water.outcome, IndustrialGasOutcome::NotConverged);
  EXPECT_EQ(water.zSteps, kRedlichKwongStepCap);

  // Far beyond any pipe pressure the secant settles on a negative root.
  EXPECT_FALSE(redlichKwongZ(178, 2).converged);
  EXPECT_FALSE(redlichKwongZ(std::nan(""), 1.5).converged);

  // An empty composition has no pseudo-critical point to reduce by.
  EXPECT_EQ(computeIndustrialGas(Composition{}, 20, 101.325).outcome, IndustrialGasOutcome::NotConverged);
}

TEST(IndustrialGas, TotalAndExponentRule) {
  const struct {
    std::initializer_list<std::pair<int, float>> parts;
    double total;
  } totals[] = {
      {{{0, 33.3333f}, {1, 33.3333f}, {2, 33.3334f}}, 100},  // float sum is not exactly 100
      {{{0, 99.9f}}, 99.9},
      {{{0, 99.999f}}, 99.999},
      {{{0, 100}, {25, 5}, {31, 7}}, 100},  // slots beyond the 25 components do not count
  };
  for (const auto& t : totals) EXPECT_DOUBLE_EQ(industrialGasTotal(compositionOf(t.parts)), t.total);

  EXPECT_TRUE(industrialExponentApplies(compositionOf({{0, 40}, {1, 20}, {2, 20}, {8, 20}})));
  EXPECT_FALSE(industrialExponentApplies(compositionOf({{0, 40}, {1, 20}, {2, 20.5f}, {8, 19.5f}})));
  EXPECT_TRUE(industrialExponentApplies(compositionOf({{3, 100}})));
}

CalcCase gasCase(std::initializer_list<std::pair<int, float>> parts, float t, float p, std::int16_t flowKind) {
  CalcCase c;
  c.fluidState = Gas;
  c.densityMode = 70;
  c.flowKind = flowKind;
  c.flowTemperature = t;
  c.flowPressure = p;
  c.refTemperature = 0;
  c.refPressure = 101.325f;
  c.industrialGasComposition = compositionOf(parts);
  // Marks: what the calculation must not write stays recognisable.
  c.refDensityGas = -1;
  c.zFlow = -2;
  c.zRef = -3;
  c.flowViscosity = -4;
  c.isentropicExponent = -5;
  return c;
}

TEST(IndustrialGas, CaseReceivesTheHandedOnDigits) {
  // Air: exponent kept (air above 80 %), Z at the reference point written.
  CalcCase air = gasCase({{0, 100}}, 20, 101.325f, VolumeAtReference);
  ASSERT_EQ(applyIndustrialGas(air), IndustrialGasOutcome::Ok);
  EXPECT_FLOAT_EQ(air.refDensityGas, static_cast<float>(28.962f * 0.044644));
  EXPECT_FLOAT_EQ(air.zFlow, 0.99968f);
  EXPECT_FLOAT_EQ(air.zRef, 0.99945f);  // 0.999452665976 at 0 °C
  EXPECT_DOUBLE_EQ(air.flowViscosity.value(), static_cast<double>(0.0183f));
  EXPECT_FLOAT_EQ(air.isentropicExponent, -5);

  // Methane by mass: the reference Z is not touched, the exponent is written.
  CalcCase methane = gasCase({{8, 100}}, 15, 5000, MassFlow);
  ASSERT_EQ(applyIndustrialGas(methane), IndustrialGasOutcome::Ok);
  EXPECT_FLOAT_EQ(methane.refDensityGas, static_cast<float>(16.043f * 0.044644));
  EXPECT_FLOAT_EQ(methane.zFlow, 0.90357f);
  EXPECT_FLOAT_EQ(methane.zRef, -3);
  EXPECT_DOUBLE_EQ(methane.flowViscosity.value(), static_cast<double>(0.0105f));
  EXPECT_FLOAT_EQ(methane.isentropicExponent, 1.306f);
}

TEST(IndustrialGas, FailuresLeaveTheCaseAsItWas) {
  const struct {
    const char* name;
    CalcCase c;
    IndustrialGasOutcome outcome;
  } cases[] = {
      {"total 99.9", gasCase({{0, 99.9f}}, 20, 101.325f, VolumeAtReference), IndustrialGasOutcome::TotalNot100},
      {"propane at 500 kPa", gasCase({{10, 100}}, 20, 500, VolumeAtReference), IndustrialGasOutcome::OutsideValidity},
      {"liquid water flowing", gasCase({{6, 100}}, 225, 10000, MassFlow), IndustrialGasOutcome::NotConverged},
      {"liquid water at the reference point",
       [] {
         CalcCase c = gasCase({{6, 100}}, 300, 500, VolumeAtReference);
         c.refTemperature = 225;
         c.refPressure = 10000;
         return c;
       }(),
       IndustrialGasOutcome::NotConverged},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    CalcCase c = k.c;
    EXPECT_EQ(applyIndustrialGas(c), k.outcome);
    EXPECT_EQ(c.refDensityGas, -1);
    EXPECT_EQ(c.zFlow, -2);
    EXPECT_EQ(c.zRef, -3);
    EXPECT_EQ(c.flowViscosity.value(), -4);
    EXPECT_EQ(c.isentropicExponent, -5);
  }
}

TEST(IndustrialGas, MessagesInFourLanguages) {
  const struct {
    IndustrialGasMessage id;
    int language;
    const char* title;
    const char* text;
  } cases[] = {
      {IndustrialGasMessage::I1, 1, "VALIDADE", "Valores de P e T não permitem o cálculo"},
      {IndustrialGasMessage::I1, 2, "VALIDITY", "Values of P and T don't allow calculation"},
      {IndustrialGasMessage::I1, 3, "VALIDITÉ", "Les valeurs de P e T ne permettent pas le calcul"},
      {IndustrialGasMessage::I1, 4, "VALIDEZ", "Los valores de P e T no permitem el cálcul"},
      {IndustrialGasMessage::N1, 1, "VALIDADE", "Soma dos componentes deve ser 100,00%"},
      {IndustrialGasMessage::N1, 2, "VALIDITY", "The sum of the components shall be 100,00%"},
      {IndustrialGasMessage::N1, 3, "VALIDITÉ", "La somme des composants doit être 100,00%"},
      {IndustrialGasMessage::N1, 4, "VALIDEZ", "La suma de los componentes debe ser 100,00%"},
      {IndustrialGasMessage::N2, 2, "CHANGE", "You changed the temperature or the pressure\nGo back to the moisture"},
      {IndustrialGasMessage::N2, 4, "ALTERACIÓN", "Ud. cambió la temperatura o la presión\nRemóntese a la humedad"},
      {IndustrialGasMessage::N3, 1, "CONFIRMAR", "Atenção! Todos os dados da tabela\n serão apagados !!!"},
      {IndustrialGasMessage::N3, 2, "CONFIRM", "Warning! All current data of the table \nwill be erased !!!"},
      {IndustrialGasMessage::N3, 4, "CONFIRMAR", "Atención! Todos los datos de la tabela \nen curso serón anulados !!!"},
  };
  for (const auto& c : cases) {
    const MessageText m = industrialGasMessage(c.language, c.id);
    EXPECT_EQ(m.title, c.title);
    EXPECT_EQ(m.text, c.text);
  }
  for (int language : {0, 5}) {
    EXPECT_TRUE(industrialGasMessage(language, IndustrialGasMessage::I1).text.empty());
    EXPECT_TRUE(industrialGasOutcomeMessage(language, IndustrialGasOutcome::TotalNot100).title.empty());
  }
  EXPECT_EQ(industrialGasOutcomeMessage(2, IndustrialGasOutcome::TotalNot100).text,
            "The sum of the components shall be 100,00%");
  EXPECT_EQ(industrialGasOutcomeMessage(3, IndustrialGasOutcome::OutsideValidity).title, "VALIDITÉ");
  EXPECT_FALSE(industrialGasOutcomeMessage(1, IndustrialGasOutcome::NotConverged).text.empty());
  EXPECT_TRUE(industrialGasOutcomeMessage(1, IndustrialGasOutcome::Ok).text.empty());
}

TEST(IndustrialGas, ComponentLabels) {
  EXPECT_EQ(industrialComponentLabel(0, 1), "Ar (Atmosférico)");
  EXPECT_EQ(industrialComponentLabel(5, 4), "Gas sulfurosoo");
  EXPECT_EQ(industrialComponentLabel(24, 3), "Gaz sulphydrique");
  EXPECT_EQ(industrialComponentLabel(23, 3), "Anhydrique carbon.");
  EXPECT_EQ(industrialComponentLabel(0, 5), "");
  EXPECT_EQ(industrialComponentLabel(25, 2), "");
  EXPECT_EQ(industrialComponents()[industrial::HydrogenSulphide].shortName, "H2S");
}

}  // namespace
}  // namespace deprimo
