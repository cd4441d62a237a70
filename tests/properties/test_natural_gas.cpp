// Natural gas by composition: molar mass, the equation-of-state coefficients,
// the density iteration, the case hand-over and the texts.
//
// Expected values come from a separate transcription of the equations (the
// same single-precision constants, double arithmetic), not from this code.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/CalcCase.h"
#include "engine/Messages.h"
#include "properties/NaturalGas.h"
#include "units/NumberFormat.h"

namespace deprimo {
namespace {

using Entries = std::initializer_list<std::pair<int, double>>;

// Starts from a value-initialised composition, so every slot not named keeps its initial value; a
// repeated index keeps the last value written.
NaturalGasComposition gas(Entries entries) {
  NaturalGasComposition c{};
  for (const auto& [i, v] : entries) c[i] = v;
  return c;
}

// Component indices used below.
constexpr int N2 = 0, CO2 = 1, H2S = 2, H2O = 3, He = 4, CH4 = 5, C2 = 6, C3 = 7, nC4 = 8, iC4 = 9;
// The indices run 0 to 19; later tests use 20 and 25 as slots past the twentieth component.
constexpr int nC5 = 10, iC5 = 11, nC6 = 12, nC7 = 13, nC8 = 14, nC9 = 15, nC10 = 16, O2 = 17, CO = 18, H2 = 19;

const Entries kMethane{{CH4, 100}};
// The parts add up to 100, as do those of kRich, kAll20 and kCarbonDioxideRich.
const Entries kGas5{{CH4, 90}, {C2, 5}, {C3, 2}, {N2, 2}, {CO2, 1}};
const Entries kRich{{N2, 1.5}, {CO2, 2.5}, {CH4, 85},  {C2, 6},    {C3, 2.5},  {nC4, 0.8},
                    {iC4, 0.7}, {nC5, 0.3}, {iC5, 0.3}, {nC6, 0.2}, {nC7, 0.1}, {He, 0.1}};
// Every one of the twenty slots is non-zero here, so each component's parameters enter the mixture
// sums in a single calculation.
const Entries kAll20{{N2, 3},    {CO2, 2},    {H2S, 0.5}, {H2O, 0.1},  {He, 0.2},   {CH4, 84.55}, {C2, 5},
                     {C3, 2},    {nC4, 0.6},  {iC4, 0.5}, {nC5, 0.3},  {iC5, 0.3},  {nC6, 0.2},   {nC7, 0.1},
                     {nC8, 0.05}, {nC9, 0.03}, {nC10, 0.02}, {O2, 0.1}, {CO, 0.2},   {H2, 0.25}};
const Entries kCarbonDioxideRich{{N2, 10}, {CO2, 20}, {CH4, 70}};

// ---------------------------------------------------------------------------
// Molar mass and Z

struct WorkedCase {
  const char* name;
  Entries comp;
  // Temperature in °C and pressure in kPa, as the case names read.
  double t, p;
  // Expected molar mass and compressibility factor z.
  double M, z;
};

// The methane molar mass 16.042999267578125 is 16.043 held in single precision, so the expected
// values keep the constants' float rounding.
const WorkedCase kWorked[] = {
    {"methane, 15 C, atmospheric", kMethane, 15, 101.325, 16.042999267578125, 0.9980283379554749},
    {"methane, 15 C, 6895 kPa", kMethane, 15, 6895, 16.042999267578125, 0.8731305003166199},
    {"methane, 0 C, atmospheric", kMethane, 0, 101.325, 16.042999267578125, 0.9976245164871216},
    {"five components, 15 C, 5000 kPa", kGas5, 15, 5000, 17.82450729370117, 0.8859464526176453},
    {"five components, 15 C, atmospheric", kGas5, 15, 101.325, 17.82450729370117, 0.9976593852043152},
    {"five components, -20 C, 12000 kPa", kGas5, -20, 12000, 17.82450729370117, 0.6040067076683044},
    {"five components, 200 C, 20000 kPa", kGas5, 200, 20000, 17.82450729370117, 1.014449119567871},
    {"five components, 1 kPa", kGas5, 15, 1, 17.82450729370117, 0.9999768733978271},
    {"rich gas, 30 C, 7000 kPa", kRich, 30, 7000, 19.64493093919754, 0.8419913649559021},
    {"all twenty components, 10 C, 3000 kPa", kAll20, 10, 3000, 19.42873779718876, 0.914980411529541},
    {"20 % carbon dioxide, 50 C, 10000 kPa", kCarbonDioxideRich, 50, 10000, 22.833439064025878, 0.8796902298927307},
};

// Molar mass must match to a relative 1e-9 (about 1.6e-8 for methane), while z is allowed an
// absolute 2e-6.
TEST(NaturalGas, MolarMassAndZ) {
  for (const auto& w : kWorked) {
    SCOPED_TRACE(w.name);
    const auto r = computeNaturalGas(gas(w.comp), w.t, w.p);
    // ASSERT leaves the test at the first failed status, so the z comparison is never made against
    // the zero z of a failed run.
    ASSERT_EQ(r.status, NaturalGasStatus::Ok);
    EXPECT_NEAR(r.molarMass, w.M, 1e-9 * w.M);
    EXPECT_NEAR(r.z, w.z, 2e-6);
  }
}

// Values as they appear rounded to significant digits: z = 0.99802834 gives 0.99803 at five
// digits, and 0.8731305 at 6895 kPa gives 0.8731 at four.
TEST(NaturalGas, QuotedExamples) {
  const auto atm = computeNaturalGas(gas(kMethane), 15, 101.325);
  EXPECT_FLOAT_EQ(atm.molarMass, 16.043f);
  EXPECT_DOUBLE_EQ(roundSignificant(atm.z, 5), 0.99803);
  EXPECT_DOUBLE_EQ(roundSignificant(computeNaturalGas(gas(kMethane), 15, 6895).z, 4), 0.8731);
  const auto g5 = computeNaturalGas(gas(kGas5), 15, 5000);
  EXPECT_NEAR(g5.molarMass, 17.8245, 5e-5);
  EXPECT_DOUBLE_EQ(roundSignificant(g5.z, 4), 0.8859);
}

// Known behaviour of real gases, whatever the constants.
TEST(NaturalGas, PhysicalSanity) {
  const double zMethane0C = computeNaturalGas(gas(kMethane), 0, 101.325).z;
  EXPECT_NEAR(zMethane0C, 0.998, 0.001);
  const double zPipeline = computeNaturalGas(gas(kGas5), 15, 5000).z;
  EXPECT_GT(zPipeline, 0.88);
  EXPECT_LT(zPipeline, 0.90);
  // At 0.01 kPa the gas is all but ideal, so z must lie within 1e-6 of 1; the 1 kPa worked case
  // already gives 0.99998.
  EXPECT_NEAR(computeNaturalGas(gas(kGas5), 15, 0.01).z, 1.0, 1e-6);

  // The root solves the equation of state and the density follows in kg/m³.
  for (const auto& w : kWorked) {
    SCOPED_TRACE(w.name);
    const auto r = computeNaturalGas(gas(w.comp), w.t, w.p);
    ASSERT_EQ(r.status, NaturalGasStatus::Ok);
    // Absolute temperature in degrees Rankine: 15 °C gives (15 + 273.15) · 1.8 = 518.67.
    const double T = (w.t + 273.15) * 1.8;
    // Checks p = z · ρ · R · T in field units: 10.73164 is R in psia·ft³/(lbmol·°R) and 0.145038
    // converts kPa to psia, so 5000 kPa gives 725.19 psia; the band is a relative 3e-6.
    EXPECT_NEAR(r.z * r.molarDensity * 10.73164 * T, w.p * 0.145038, 3e-6 * w.p * 0.145038);
    // Ideal-gas density in kg/m³ from p in Pa and M in kg/mol; for methane at 101.325 kPa and 15
    // °C this is 101325 · 0.016043 / (8.314462 · 288.15) ≈ 0.6785, and dividing by z = 0.99803
    // gives about 0.6798.
    const double idealSI = w.p * 1000 * r.molarMass / 1000 / (8.314462 * (w.t + 273.15));
    EXPECT_NEAR(r.density, idealSI / r.z, 2e-4 * idealSI / r.z);
  }
}

// ---------------------------------------------------------------------------
// Coefficients. Pure components check every component parameter and every
// equation constant; 50/50 pairs check every row of the interaction table
// (G moves B; E and U move C).

struct PureCase {
  // Component slot, 0 to 19.
  int index;
  // Expected molar mass and mixture coefficients when the gas is 100 % of that one component.
  double M, B, C, D, E5, F, gamma;
};

const PureCase kPure[] = {
    {0, 28.013399124145508, -0.1062552282602734, 0.24082684566035797, 0.09293889115509063, 0.1095712037915311, 0.09333074350555702, 0.966908725300042},
    {1, 44.0099983215332, -2.179115181848038, -0.029101054274659293, -0.33747304107877524, 0.41688883131037563, 1.6752938111022668, 1.0576949034340506},
    {2, 34.08000183105469, -3.289998003856195, -0.5421084653428038, -0.32001218189792197, 0.6013175639585285, 3.0694739478257187, 1.15208307655519},
    {3, 18.015300750732422, -8.040906982248558, -0.6658591689325246, -0.3364380993182096, 0.09190825232860039, 6.513606112807479, 0.3723839016999348},
    {4, 4.002600193023682, 0.24734168091566336, 0.026964953991317847, 0.04056389898287673, 0.00043498607503320626, 2.497627847097806e-06, 0.3898713754531858},
    {5, 16.042999267578125, -0.7469746527839385, 0.2532764414692438, 0.003493299325828907, 0.26592336884865925, 0.3779179327018431, 1.1756776979097547},
    {6, 30.06999969482422, -3.237426931159791, -0.30220106162628263, -0.8062991178657719, 3.5868969438486142, 3.7622784237009164, 2.6004887448278415},
    {7, 44.09700012207031, -6.951525464384414, -1.7365550139069994, -3.6936367846749727, 22.59838099936657, 13.231918739056415, 4.836423981447241},
    {8, 58.12300109863281, -12.356416127023444, -4.6423137097252685, -10.760762908393707, 90.17567518736753, 33.509039824952104, 7.72199447924281},
    {9, 58.12300109863281, -11.436272754347062, -4.426153886452102, -10.285776302294375, 98.1288223709332, 30.915139822921045, 8.213324005496961},
    {10, 72.1500015258789, -20.29539570849002, -8.126944004293891, -29.92334038832972, 308.42535188988654, 73.05361906493319, 11.722508150762259},
    {11, 72.1500015258789, -18.198258281413686, -8.356681513114996, -23.315537951128594, 255.35843942568744, 63.09274124358878, 11.11858855922679},
    {12, 86.177001953125, -28.90699620406276, -12.929718102888852, -58.08494589084505, 732.5888430559365, 127.43106949140144, 15.73257681653682},
    {13, 100.2040023803711, -40.71645895884808, -16.404282917102666, -118.80166741316543, 1747.5956760952618, 215.8025563335909, 21.195912147918808},
    {14, 114.23100280761719, -54.9329176381648, -20.511325800198275, -218.58221909088772, 3828.3172649506987, 344.17872406656466, 27.827690069959974},
    {15, 128.25799560546875, -70.58742132246621, -25.58049026881397, -358.2341596080789, 7397.152429866622, 510.2709900314812, 34.99327255885845},
    {16, 142.28500366210938, -88.24431796872454, -18.564741501421867, -565.8859880343051, 12320.41225552956, 703.2948076507139, 41.403963943824},
    {17, 31.99880027770996, -0.2899889318256211, 0.1625908578536593, 0.027129418791600534, 0.04706598737742632, 0.1110374186356578, 0.6397382659903348},
    {18, 28.010000228881836, -0.16457989759286676, 0.2568516295940045, 0.08930547031709431, 0.1350992497278445, 0.1159995136349279, 1.0292396286149958},
    {19, 2.015899896621704, 0.3122078830414278, 0.087445306074731, 0.0866034078129918, 0.005233339641327953, 0.0008414594229371437, 0.5016968137999235},
};

// A relative 1e-9 band plus an absolute 1e-13 floor, so expected values at or near zero, such as
// helium's F of 2.5e-6, still get a usable band.
void expectClose(double actual, double expected) { EXPECT_NEAR(actual, expected, 1e-9 * std::fabs(expected) + 1e-13); }

TEST(NaturalGas, PureComponentCoefficients) {
  for (const auto& pc : kPure) {
    // The trace takes the short name from the component table, so pc.index has to be a valid slot
    // there.
    SCOPED_TRACE(naturalGasComponents()[pc.index].shortName);
    const auto r = computeNaturalGas(gas({{pc.index, 100}}), 15, 101.325);
    expectClose(r.molarMass, pc.M);
    const auto& c = r.coefficients;
    expectClose(c.B, pc.B);
    expectClose(c.C, pc.C);
    expectClose(c.D, pc.D);
    expectClose(c.E5, pc.E5);
    expectClose(c.F, pc.F);
    expectClose(c.gamma, pc.gamma);
  }
}

struct PairCase {
  int i, j;
  double B, C;
};

// Thirty-six 50/50 pairs: methane with ethane to n-decane, carbon dioxide and nitrogen each with
// methane to n-decane, and nitrogen with carbon dioxide.
const PairCase kPairCases[] = {
    {5, 6, -1.7835872189570707, 0.06728460607538182},   {5, 7, -3.0411379233966085, -0.28733722714377274},
    {5, 8, -4.711560516660871, -1.1436951275486866},    {5, 9, -4.438466070921191, -1.065644921955673},
    {5, 10, -7.034672401808744, -2.537250128269019},    {5, 11, -6.433884382349962, -2.4792175841987873},
    {5, 12, -9.453076687663476, -5.193635854136303},    {5, 13, -12.684903760810775, -7.4523141065539305},
    {5, 14, -16.52157705736611, -11.375966673266227},   {5, 15, -20.6860631437957, -16.49684412382686},
    {5, 16, -25.311330270527304, -20.495638194778},     {1, 5, -1.291891240059846, 0.1379136078024402},
    {1, 6, -2.444464159900389, 0.001759259220388777},   {1, 7, -3.804163959172763, -0.2842664209991889},
    {1, 8, -5.424551240968775, -1.6702996990420795},    {1, 9, -5.158003106586784, -1.5520518194571549},
    {1, 10, -7.689485229323974, -3.2562650989419075},   {1, 11, -7.077949113311338, -3.0762834713260925},
    {1, 12, -9.89531031606382, -5.504184635191172},     {1, 13, -12.84096856417844, -8.416917148246503},
    {1, 14, -16.367528369157387, -12.598632496960768},  {1, 15, -20.159501286876665, -18.050180634950326},
    {1, 16, -24.344969227656236, -22.2091367068823},    {0, 5, -0.3835919911444708, 0.2848883581723745},
    {0, 6, -1.2485035827109137, 0.20139071616218657},   {0, 7, -2.330188024596173, -0.02292509158932799},
    {0, 8, -3.8466473093665403, -0.6844657451622291},   {0, 9, -3.5952350381452383, -0.6198098073942274},
    {0, 10, -5.988880801635439, -1.863797842616761},    {0, 11, -5.434605841864201, -1.7241555246340174},
    {0, 12, -8.25855232081165, -3.6587750073317857},    {0, 13, -11.315396558216595, -6.166681395799999},
    {0, 14, -14.976527873877181, -9.914705898474345},   {0, 15, -18.979168328344404, -14.91949830965038},
    {0, 16, -23.437898065187774, -18.946535619225724},  {0, 1, -0.9233249197573846, 0.1739405852173046},
};

TEST(NaturalGas, PairCoefficients) {
  for (const auto& pc : kPairCases) {
    SCOPED_TRACE(std::to_string(pc.i) + "-" + std::to_string(pc.j));
    // Only B and C are compared, the two coefficients that the interaction factors change.
    const auto r = computeNaturalGas(gas({{pc.i, 50}, {pc.j, 50}}), 15, 101.325);
    expectClose(r.coefficients.B, pc.B);
    expectClose(r.coefficients.C, pc.C);
  }
}

// The factor lookup has to give the same energy, size and virial factors whichever order the two
// indices come in; like pairs and pairs without a table row fall back to 1.
TEST(NaturalGas, PairFactorsByKeyInEitherOrder) {
  struct Row {
    int i, j;
    float E, U, G;
  } rows[] = {
      {CH4, C2, 1.0414f, 0.9982f, 1.0015f},  // key 105106
      {N2, CO2, 1.0102f, 1.0494f, 1.0096f},  // key 100101
      {CO2, nC10, 1, 1, 0.5786f},
      {N2, nC10, 1, 1, 0.8335f},
      {CH4, CH4, 1, 1, 1},  // like pair
      {H2S, H2O, 1, 1, 1},  // no row
      {C2, C3, 1, 1, 1},    // no row although both are hydrocarbons
  };
  for (const auto& r : rows) {
    // Each row is tried as (i, j) and again as (j, i).
    for (const auto& [a, b] : {std::pair{r.i, r.j}, std::pair{r.j, r.i}}) {
      SCOPED_TRACE(std::to_string(a) + "-" + std::to_string(b));
      const auto f = naturalGasPairFactors(a, b);
      // EXPECT_FLOAT_EQ allows 4 ULPs, so the factors are matched at single precision.
      EXPECT_FLOAT_EQ(f.energy, r.E);
      EXPECT_FLOAT_EQ(f.size, r.U);
      EXPECT_FLOAT_EQ(f.virial, r.G);
    }
  }
}

// The percentages are taken as they stand: half the gas gives a quarter of b,
// so the pair sums are not renormalised behind the caller's back.
TEST(NaturalGas, NoNormalisation) {
  const auto full = computeNaturalGas(gas(kMethane), 15, 101.325);
  // Worked through: 50 % methane halves M from 16.043 to 8.0215 and quarters B from -0.74697 to
  // -0.18674 and gamma from 1.17568 to 0.29392.
  const auto half = computeNaturalGas(gas({{CH4, 50}}), 15, 101.325);
  EXPECT_DOUBLE_EQ(half.molarMass, full.molarMass / 2);
  EXPECT_NEAR(half.coefficients.B, full.coefficients.B / 4, 1e-12);
  EXPECT_NEAR(half.coefficients.gamma, full.coefficients.gamma / 4, 1e-12);
}

// ---------------------------------------------------------------------------
// Density iteration: every way of not finding a density ends in NotConverged.

TEST(NaturalGas, DensityIterationGivesUp) {
  struct Row {
    const char* name;
    Entries comp;
    double t, p;
    // Whether the iteration should have used every allowed step rather than stopping early.
    bool capReached;
  } rows[] = {
      {"1 GPa: the secant wanders until the cap", kMethane, 15, 1e6, true},
      {"the secant returns to a point it left: f1 = f0", {{nC4, 100}}, 100, 1e6, false},
      {"liquid methane: the root is a negative density", kMethane, -180, 3000, false},
      {"no component", {}, 15, 101.325, false},
      {"zero pressure", kGas5, 15, 0, false},
      {"negative pressure", kGas5, 15, -100, false},
      {"below absolute zero", kGas5, -300, 101.325, false},
      {"not a number", {{CH4, NAN}}, 15, 101.325, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const auto res = computeNaturalGas(gas(r.comp), r.t, r.p);
    EXPECT_EQ(res.status, NaturalGasStatus::NotConverged);
    // On failure z is left at zero, so a caller has to read the status, not z, to know whether a
    // density was found.
    EXPECT_EQ(res.z, 0.0f);
    // Only the 1 GPa row runs out of steps; every other row must stop before the cap.
    if (r.capReached)
      EXPECT_EQ(res.steps, kNaturalGasMaxSteps);
    else
      EXPECT_LT(res.steps, kNaturalGasMaxSteps);
  }
}

// ---------------------------------------------------------------------------
// The case hand-over

CalcCase gasCase(Entries comp, int flowKind) {
  CalcCase c;
  c.fluidState = Gas;
  // 60 is the mode that presetDensityMode gives for natural-gas option 0.
  c.densityMode = 60;
  c.flowKind = static_cast<std::int16_t>(flowKind);
  // Flowing state 15 °C, 5000 kPa and reference state 15 °C, 101.325 kPa: the same conditions as
  // the two five-component worked cases.
  c.flowTemperature = 15;
  c.flowPressure = 5000;
  c.refTemperature = 15;
  c.refPressure = 101.325f;
  // The case holds percentages as float, so 33.3 or 49.99999 arrive as their single-precision
  // values.
  for (const auto& [i, v] : comp) c.naturalGasComposition[i] = static_cast<float>(v);
  c.refDensityGas = -1;  // markers: untouched unless written
  c.zFlow = -1;
  c.zRef = -1;
  return c;
}

// The total is rounded to six significant digits: 50 + 49.99999 is 99.99999, which becomes 100,
// while 50 + 49.9999 stays 99.9999.
TEST(NaturalGas, TotalAsTheScreenKeepsIt) {
  struct Row {
    Entries comp;
    double total;
  } rows[] = {
      {kGas5, 100},
      {{{CH4, 33.3}, {C2, 33.3}, {C3, 33.4}}, 100},  // single-precision parts, 6 digits at each step
      {{{CH4, 50}, {C2, 49.99999}}, 100},
      {{{CH4, 50}, {C2, 49.9999}}, 99.9999},
      {{{CH4, 99.9}}, 99.9},
      {{{CH4, 100}, {25, 40}}, 100},  // slots past the twentieth are not part of it
      {{}, 0},
  };
  for (const auto& r : rows) {
    // The flow kind plays no part in the total.
    const CalcCase c = gasCase(r.comp, VolumeAtReference);
    EXPECT_DOUBLE_EQ(naturalGasCompositionTotal(c), r.total);
  }
}

// Results are rounded before they are written: M 17.8245073 becomes 17.825 before the
// multiplication, z at flow 0.8859464 becomes 0.88595, and z at reference 0.9976594 becomes
// 0.99766; with MassFlow zRef keeps its -1 marker.
TEST(NaturalGas, CaseReceivesRoundedResults) {
  struct Row {
    int flowKind;
    bool zRefWritten;
  } rows[] = {{VolumeAtReference, true}, {MassFlow, false}, {VolumeAtFlowing, true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.flowKind);
    CalcCase c = gasCase(kGas5, r.flowKind);
    ASSERT_EQ(applyNaturalGasComposition(c), NaturalGasStatus::Ok);
    EXPECT_FLOAT_EQ(c.refDensityGas, static_cast<float>(17.825 * 0.044644));
    EXPECT_FLOAT_EQ(c.zFlow, 0.88595f);
    EXPECT_FLOAT_EQ(c.zRef, r.zRefWritten ? 0.99766f : -1.0f);
  }
}

// A total off by 0.1 either way stops with TotalNot100, and a reference state at -180 °C and 3000
// kPa stops with NotConverged even though the flowing state converges; in neither case is any of
// the three outputs written.
TEST(NaturalGas, CaseUntouchedWhenTheCalculationStops) {
  struct Row {
    const char* name;
    Entries comp;
    float refTemperature, refPressure;
    NaturalGasStatus status;
  } rows[] = {
      {"total 99.9", {{CH4, 89.9}, {C2, 10}}, 15, 101.325f, NaturalGasStatus::TotalNot100},
      {"total 100.1", {{CH4, 90.1}, {C2, 10}}, 15, 101.325f, NaturalGasStatus::TotalNot100},
      {"reference state has no gas root", kMethane, -180, 3000, NaturalGasStatus::NotConverged},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    CalcCase c = gasCase(r.comp, VolumeAtReference);
    // The reference conditions set by gasCase are overwritten for each row.
    c.refTemperature = r.refTemperature;
    c.refPressure = r.refPressure;
    EXPECT_EQ(applyNaturalGasComposition(c), r.status);
    EXPECT_EQ(c.refDensityGas, -1.0f);
    EXPECT_EQ(c.zFlow, -1.0f);
    EXPECT_EQ(c.zRef, -1.0f);
  }
}

// ---------------------------------------------------------------------------
// Texts and entry limits

TEST(NaturalGas, Messages) {
  // Texts are compared character for character, leading spaces and embedded line breaks included;
  // languages 0 and 5 give an empty title and text.
  struct Row {
    NaturalGasMessage id;
    int language;
    const char* title;
    const char* text;
  } rows[] = {
      {NaturalGasMessage::TotalNot100, 2, "VALIDITY", "The sum of the components shall be 100,00%"},
      {NaturalGasMessage::TotalNot100, 4, "VALIDEZ", " La suma de los componentes debe ser 100,00%"},
      {NaturalGasMessage::ConditionsChanged, 1, "ALTERAÇÃO", "V. mudou a temperatura ou a pressão\nVolte à umidade"},
      {NaturalGasMessage::EraseTable, 2, "CONFIRM", "Warning! All current data of the table \nwill be erased !!!"},
      {NaturalGasMessage::EraseTable, 1, "CONFIRMAR", "Atenção! Todos os dados da tabela\n serão apagados !!!"},
      {NaturalGasMessage::FlowingConditionsMissing, 3, "ERREUR",
       "Les pression et température d'opération\ndoivent être remplies"},
      {NaturalGasMessage::ReferenceConditionsMissing, 4, "ERROR", "Presión y temperatura de referencia\ndebem ser llenadas"},
      {NaturalGasMessage::TotalNot100, 0, "", ""},
      {NaturalGasMessage::EraseTable, 5, "", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    const auto m = naturalGasMessage(r.language, r.id);
    EXPECT_EQ(m.title, r.title);
    EXPECT_EQ(m.text, r.text);
  }
}

// TotalNot100 reuses the table text, NotConverged reuses the shared notConvergedMessage, Ok has no
// text, and language 7 gives none.
TEST(NaturalGas, StatusMessages) {
  EXPECT_EQ(naturalGasStatusMessage(2, NaturalGasStatus::TotalNot100).text, "The sum of the components shall be 100,00%");
  EXPECT_EQ(naturalGasStatusMessage(2, NaturalGasStatus::NotConverged).text, notConvergedMessage(2).text);
  EXPECT_TRUE(naturalGasStatusMessage(2, NaturalGasStatus::Ok).text.empty());
  EXPECT_TRUE(naturalGasStatusMessage(7, NaturalGasStatus::TotalNot100).text.empty());
}

// Labels are looked up by component and language; language 0 and slot 20 both give an empty label.
TEST(NaturalGas, ComponentLabelsAndLimits) {
  EXPECT_EQ(naturalGasComponentLabel(H2O, 3), "Vapeur d'eau");
  EXPECT_EQ(naturalGasComponentLabel(nC10, 4), "n-Decane");
  EXPECT_EQ(naturalGasComponentLabel(CO2, 1), "Dióxido de Carbono");
  EXPECT_EQ(naturalGasComponentLabel(H2, 0), "");
  EXPECT_EQ(naturalGasComponentLabel(20, 2), "");

  // Entry limits come from the component table; methane must lie between 45 and 100 percent.
  const auto& comps = naturalGasComponents();
  // 0.6 % helium is within its limit; 60 % nitrogen is beyond its maximum.
  EXPECT_LE(0.6f, comps[He].maxPercent);
  EXPECT_GT(60.0f, comps[N2].maxPercent);
  EXPECT_EQ(comps[CH4].minPercent, 45.0f);
  EXPECT_EQ(comps[CH4].maxPercent, 100.0f);
}

}  // namespace
}  // namespace deprimo
