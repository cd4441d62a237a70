#include "properties/WaterSteam.h"

#include <array>
#include <cmath>
#include <string_view>

#include "units/NumberFormat.h"

namespace deprimo {
namespace {

// θ, 1 − θ, β and the partial sums are kept in single precision, as the
// record stores them; sp() rounds a value to what a single holds.
inline double sp(double x) { return static_cast<float>(x); }

constexpr double kCriticalTemperatureK = 647.3;
constexpr double kCriticalPressureBar = 221.2;
constexpr double kCriticalVolume = 0.00317;  // m³/kg

using LineConstants = std::array<double, 7>;  // k1..k7; k8 = 1e6 and k9 = 6 are shared
constexpr LineConstants kFull{-7.691234564, -26.08023696, -168.1706546, 64.23285504,
                              -118.9646225, 4.16711732,   20.9750676};
constexpr LineConstants kShort{-7.69123, -26.08, -168.171, 64.233, -118.965, 4.16712, 20.9751};

double reducedTemperature(double t) { return sp((t + 273.15) / kCriticalTemperatureK); }

// β_K, the reduced saturation pressure.
double saturationLine(double theta, const LineConstants& k) {
  const double tau = sp(1 - theta);
  const double num = tau * (k[0] + tau * (k[1] + tau * (k[2] + tau * (k[3] + tau * k[4]))));
  const double den = theta * (1 + k[5] * tau + k[6] * tau * tau);
  const double lnBeta = sp(num / den - tau / (1e6 * tau * tau + 6));
  return sp(std::exp(lnBeta));
}

double lFunction(double theta) { return sp(15.74373327 - 34.17061978 * theta + 19.31380707 * theta * theta); }

double ipow(double x, int n) {
  double r = 1;
  for (double b = x; n > 0; n >>= 1, b *= b)
    if (n & 1) r *= b;
  return r;
}

// The region check of the property routine, for t below 350 °C; none above.
SteamMessage regionCheck(double beta, double theta, double t, int fluidState) {
  if (!(t < 350)) return SteamMessage::Ok;
  const double betaK = saturationLine(theta, kFull);
  if (fluidState > Liquid && beta >= betaK) return SteamMessage::ItIsWater;
  if (fluidState == Liquid && beta <= betaK) return SteamMessage::ItIsSteam;
  if (beta > lFunction(theta)) return SteamMessage::InvalidRegion;
  return SteamMessage::Ok;
}

double reducedPressure(double p) { return sp(sp(p / 100) / kCriticalPressureBar); }

// Running sum held in single precision after every term.
struct SingleSum {
  double value = 0;
  void operator+=(double term) { value = sp(value + term); }
};

double compressedWaterVolume(double theta, double beta) {
  const double y = sp(1 - 0.8438375405 * theta * theta - 0.0005362162162 / ipow(theta, 6));
  const double z = sp(y + std::sqrt(1.72 * y * y - 2 * (0.07342278489 * theta - 0.0497585887 * beta)));
  SingleSum chi;
  chi += 0.397207524 * std::pow(z, -0.294118);
  chi += -0.02616571843 + 0.00152241179 * theta + 0.02284279054 * theta * theta;
  chi += 242.165 * ipow(std::fabs(0.65371543 - theta), 10);
  chi += 1.269716088e-10 / (ipow(theta, 19) + 1.15e-6);
  chi += -(2.074838328e-7 + 4.3480407e-8 * beta + 3.317131494e-9 * beta * beta) / (ipow(theta, 11) + 1.5108e-5);
  chi += -12.93441934 * ipow(theta, 18) * (theta * theta + 0.14188) *
         (0.0002995284926 - 3 / ipow(beta + 7.002753165, 4));
  chi += 3.924357216e-5 * (0.204 - theta) * beta * beta;
  chi += 2.419050535e-13 * beta * beta * beta / ipow(theta, 20);
  return chi.value;
}

double vapourVolume(double theta, double beta) {
  const double x = sp(std::exp((2.29 / 3) * sp(1 - theta)));
  const double betaL = lFunction(theta);
  double xp[55];  // powers of X up to 54
  xp[0] = 1;
  for (int i = 1; i < 55; ++i) xp[i] = xp[i - 1] * x;
  const double b2 = beta * beta, b3 = b2 * beta, b4 = b3 * beta;
  const double bm4 = 1 / b4, bm5 = bm4 / beta, bm6 = bm5 / beta, bm7 = bm6 / beta;
  const auto sq = [](double v) { return v * v; };
  SingleSum chi;
  chi += 4.260321148 * theta / beta;
  chi += -(0.06670375918 * xp[13] + 1.388983801 * xp[3]);
  chi += -beta * (0.1678020866 * xp[18] + 0.05229341786 * xp[2] - 0.06746878906 * xp[1]);
  chi += -b2 * (1.356275671 * xp[18] + 0.3207109842 * xp[10]);
  chi += b3 * (2.390134683 * xp[25] + 0.3539014322 * xp[14]);
  chi += -b4 * (2.979025805 * xp[32] - 2.579651687 * xp[28] + 1.037510561 * xp[24]);
  chi += -bm5 * (0.4762441084 * xp[12] - 0.3946869653 * xp[11]) / sq(bm4 + 0.4006073948 * xp[14]);
  chi += -bm6 * (0.8419994015 * xp[24] - 0.2904719001 * xp[18]) / sq(bm5 + 0.08636081627 * xp[19]);
  chi += -bm7 * (0.03931434076 * xp[24] + 0.003426131189 * xp[14]) /
         sq(bm6 - 0.8532322921 * xp[54] + 0.3460208861 * xp[27]);
  chi += ipow(beta / betaL, 10) * (2130.246314 - 15273.74668 * xp[1] + 45392.67941 * xp[2] - 71590.32845 * xp[3] +
                                   63205.82459 * xp[4] - 29623.97202 * xp[5] + 5759.290485 * xp[6]);
  return chi.value;
}

bool onVapourSide(double p, double t) {
  return regionCheck(reducedPressure(p), reducedTemperature(t), t, Steam) == SteamMessage::Ok;
}

// The search stays on the saturation line, from well below freezing to the critical point.
constexpr double kLowestTemperature = -150;
constexpr double kCriticalTemperature = kCriticalTemperatureK - 273.15;
constexpr int kSecantSteps = 50;
constexpr int kBracketSteps = 100;

struct MessageRow {
  std::string_view title, text;
};
using MessageLanguages = std::array<MessageRow, 4>;

// Indexed by message id - 1.
constexpr std::array<MessageLanguages, 8> kMessages{{
    {{{"", "Pressão Muito Elevada"},
      {"", "Too high pressure"},
      {"", "Pression trop élevée"},
      {"", "Presión demasiado Elevada"}}},
    {{{"", "Temperatura Muito Elevada"},
      {"", "Too high temperature"},
      {"", "température trop élevée"},
      {"", "Temperatura demasiado Elevada"}}},
    {{{"", "É Água!!:Temperatura Baixa e/ou Pressão Elevada"},
      {"", "It's water!!:Low temperature or high pressure"},
      {"", "C'est de l'eau!!:Température basse ou Pression élevée"},
      {"", "És Água!!:Temperatura Baja y/o Presión Elevada"}}},
    {{{"", "É vapor!!:Temperatura alta e/ou Pressão baixa"},
      {"", "It's steam!!:high temperature or low pressure"},
      {"", "C'est de la vapeur!!:Haute température  ou basse Pression "},
      {"", "És vapor!!:Temperatura alta y/o Presión baja"}}},
    {{{"", "Região Inválida: Alterar Temperatura e/ou Pressão"},
      {"", "Invalid region:Change temperature and/or pressure"},
      {"", "Région Invalide: Alterar Température et/ou Pression"},
      {"", "Región Inválida: cambiar Temperatura y/o Presión"}}},
    {{{"ERRO", "Pressão e temperatura de fluxo\ndevem ser prenchidas"},
      {"ERROR", "Flowing pressure and temperature\nshould be filled in"},
      {"ERREUR", "Les pression et température d'opération\ndoivent être remplies"},
      {"ERROR", "Presión y temperatura de flujo\ndebem ser rellenadas"}}},
    {{{"", "Pressão Muito Elevada"},
      {"", "Too High Pressure"},
      {"", "Pression Trop Elevée"},
      {"", "Presión Demasiado Elevada"}}},
    {{{"", "Temperatura Muito Elevada"},
      {"", "Too High Temperature"},
      {"", "Temperature Trop Elevée"},
      {"", "Temperatura Demasiado Elevada"}}},
}};

}  // namespace

MessageText steamMessageText(SteamMessage message, int language) {
  if (language < 1 || language > 4) return {};
  if (message == SteamMessage::NotConverged) return notConvergedMessage(language);
  const int id = static_cast<int>(message);
  if (id < 1 || id > 8) return {};
  const MessageRow& row = kMessages[id - 1][language - 1];
  return {std::string(row.title), std::string(row.text)};
}

double waterVapourPressure(double t) {
  return sp(saturationLine(reducedTemperature(t), kShort) * kCriticalPressureBar * 100);
}

double steamSaturationPressure(double t) {
  return sp(saturationLine(reducedTemperature(t), kFull) * kCriticalPressureBar * 99.99);
}

SaturationTemperature steamSaturationTemperature(double p, double t0, SaturationSide side) {
  const SaturationTemperature failed{SteamMessage::NotConverged, t0};
  if (!(p > 0) || !std::isfinite(p)) return failed;
  const double bar = p / 100;
  const auto f = [bar](double t) { return steamSaturationPressure(t) / 100 - bar; };
  // Stopping within 0.001 bar is coarse at dew-point pressures, but that is the
  // dew point the humidity screen shows and compares with the cooler. Near
  // 5-7 bar it can stop just on the liquid side; the vapour side goes on from
  // there, so that saturated steam is never taken for water.
  const auto accept = [&](double t, double d) {
    if (!(t >= kLowestTemperature && t <= kCriticalTemperature)) return false;
    if (!(std::fabs(static_cast<float>(d)) <= 0.001f)) return false;
    return side == SaturationSide::WithinTolerance || onVapourSide(p, t);
  };

  // The secant from the caller's start.
  if (std::isfinite(t0)) {
    double t0n = t0, f0 = f(t0n), t1 = 1.005 * t0n;
    for (int step = 0; step < kSecantSteps && std::isfinite(f0); ++step) {
      const double f1 = f(t1);
      if (f1 == f0 || !std::isfinite(f1)) break;
      const double t2 = (f1 * t0n - f0 * t1) / (f1 - f0);
      if (!std::isfinite(t2)) break;
      const double d = f(t2);
      const double stored = sp(t2);
      if (accept(stored, d)) return {SteamMessage::Ok, stored};
      f0 = f1;
      t0n = t1;
      t1 = t2;
    }
  }

  // Far from its root the secant crawls or diverges (high pressures, a zero
  // start); then regula falsi (Illinois) on ln p over the whole line, where
  // ln p is nearly linear in t.
  const double lnP = std::log(p);
  const auto g = [lnP](double t) { return std::log(steamSaturationPressure(t)) - lnP; };
  double a = kLowestTemperature, b = kCriticalTemperature;
  double ga = g(a), gb = g(b);
  if (!(ga < 0 && gb >= 0)) return failed;
  int retained = 0;
  for (int step = 0; step < kBracketSteps && b > a; ++step) {
    const double c = sp((a * gb - b * ga) / (gb - ga));
    const double gc = g(c);
    if (accept(c, f(c))) return {SteamMessage::Ok, c};
    if (!std::isfinite(gc) || c <= a || c >= b) break;
    if (gc < 0) {
      a = c;
      ga = gc;
      if (retained == -1) gb /= 2;
      retained = -1;
    } else {
      b = c;
      gb = gc;
      if (retained == 1) ga /= 2;
      retained = 1;
    }
  }
  return failed;
}

SteamProperties computeSteamProperties(double p, double t, int fluidState) {
  SteamProperties r;
  if (std::isnan(p) || std::isnan(t)) {
    r.outcome = SteamMessage::ConditionsMissing;
    return r;
  }
  const double theta = reducedTemperature(t);
  const double bar = sp(p / 100);
  const double beta = reducedPressure(p);
  if (bar > 1000) {
    r.warning = SteamMessage::PressureTooHigh;  // and the temperature limit is not looked at
  } else if (t > 800) {
    r.outcome = SteamMessage::TemperatureTooHigh;
    return r;
  }
  r.outcome = regionCheck(beta, theta, t, fluidState);
  if (!r.ok()) return r;

  if (fluidState == Liquid) {
    r.density = 1 / (kCriticalVolume * compressedWaterVolume(theta, beta));
    const double betaK = saturationLine(theta, kFull);
    r.viscosity = 0.02414 * std::pow(10.0, 0.3828209486 / (theta - 0.2162830218)) *
                  (1 + (beta - betaK) * (theta - 0.07072054541260404));
  } else {
    r.vapour = true;
    r.density = 1 / (kCriticalVolume * vapourVolume(theta, beta));
    const double mu0 = 80.4 + 0.407 * t;  // micropoise
    const double mu = t > 350 ? mu0 + 0.353 + r.density * (0.0006765001 + 1.021e-7 * r.density)
                              : mu0 - r.density * (1.858 - 0.0059 * t);
    r.viscosity = mu * 1e-4;
    r.isentropicExponent = 1.3655 - 0.0753 * theta +
                           beta * (-0.25444 + 0.36401 * theta - 0.12028 * theta * theta) /
                               (1 - 2.24953 * theta + 1.52574 * theta * theta);
  }
  // Far outside their range the equations can give a density of no meaning
  // (negative at 400 °C and 500 bar); it is never used.
  if (!(r.density > 0) || !std::isfinite(r.density) || !std::isfinite(r.viscosity)) {
    r.outcome = SteamMessage::InvalidRegion;
    r.vapour = false;
    r.density = r.viscosity = r.isentropicExponent = 0;
  }
  return r;
}

double waterVapourPressure(CalcCase& c, double t) {
  const double p = waterVapourPressure(t);
  c.saturationPressure = static_cast<float>(p);
  return p;
}

double steamSaturationPressure(CalcCase& c, double t) {
  const double p = steamSaturationPressure(t);
  c.vapourPressure = static_cast<float>(p);
  c.densityStale = false;
  return p;
}

SaturationTemperature steamSaturationTemperature(CalcCase& c, double p, double t0, SaturationSide side) {
  const SaturationTemperature r = steamSaturationTemperature(p, t0, side);
  if (r.outcome == SteamMessage::Ok) {
    c.saturationTemperature = static_cast<float>(r.temperature);
    c.densityStale = false;
  }
  return r;
}

SteamProperties computeSteamProperties(CalcCase& c, double p, double t) {
  const SteamProperties r = computeSteamProperties(p, t, c.fluidState);
  if (!r.ok()) return r;
  c.flowDensity = r.density;
  if (!r.vapour) {
    c.flowViscosity = r.viscosity;
  } else if (steam_mode::isSteamChoice(c.densityMode)) {
    // Water vapour in a humid gas keeps the gas's viscosity and exponent.
    c.flowViscosity = r.viscosity;
    c.isentropicExponent = static_cast<float>(r.isentropicExponent);
  }
  return r;
}

std::vector<SteamMessage> SteamChoiceResult::messages() const {
  std::vector<SteamMessage> shown;
  for (SteamMessage m : {warning, properties.warning, outcome})
    if (m != SteamMessage::Ok) shown.push_back(m);
  return shown;
}

namespace {

SteamChoiceResult finish(SteamChoiceResult r) {
  if (r.outcome == SteamMessage::Ok) r.outcome = r.properties.outcome;
  return r;
}

// Superheated steam from 350 °C up, which the property routine takes unchecked,
// must still lie below the L-function: beyond it the vapour equation gives
// densities of no meaning (0.18 kg/m³ at 1000 bar and 400 °C, where water
// weighs about 690).
SteamProperties superheatedProperties(CalcCase& c, double p, double t) {
  if (t >= 350 && reducedPressure(p) > lFunction(reducedTemperature(t))) {
    SteamProperties r;
    r.outcome = SteamMessage::InvalidRegion;
    if (sp(p / 100) > 1000) r.warning = SteamMessage::PressureTooHigh;
    return r;
  }
  return computeSteamProperties(c, p, t);
}

}  // namespace

SteamChoiceResult selectSuperheatedSteam(CalcCase& c) {
  SteamChoiceResult r;
  c.densityMode = steam_mode::Superheated;
  r.properties = superheatedProperties(c, c.flowPressure, c.flowTemperature);
  c.densityStale = false;
  return finish(r);
}

SteamChoiceResult selectSaturatedSteamByPressure(CalcCase& c) {
  SteamChoiceResult r;
  if (c.flowPressure / 100.0 > 30) r.warning = SteamMessage::SaturatedPressureTooHigh;
  CalcCase next = c;
  next.densityMode = steam_mode::SaturatedByPressure;
  const SaturationTemperature ts = steamSaturationTemperature(next, next.flowPressure, 150, SaturationSide::Vapour);
  if (ts.outcome != SteamMessage::Ok) {
    r.outcome = ts.outcome;
    return r;
  }
  next.flowTemperature = static_cast<float>(roundSignificant(ts.temperature, 5));
  r.properties = computeSteamProperties(next, next.flowPressure, ts.temperature);
  next.densityStale = false;
  c = std::move(next);
  return finish(r);
}

SteamChoiceResult selectSaturatedSteamByTemperature(CalcCase& c) {
  SteamChoiceResult r;
  if (c.flowTemperature > 300) r.warning = SteamMessage::SaturatedTemperatureTooHigh;
  c.densityMode = steam_mode::SaturatedByTemperature;
  const double pv = steamSaturationPressure(c, c.flowTemperature);
  c.flowPressure = static_cast<float>(pv);
  c.densityStale = false;
  // There is no saturation above the critical point; there the line's equation
  // goes on to pressures where the vapour equation gives properties of no
  // meaning (a negative exponent at 1000 °C), when its region checks let them by.
  if (!(c.flowTemperature <= kCriticalTemperature) && computeSteamProperties(pv, c.flowTemperature, c.fluidState).ok()) {
    r.warning = SteamMessage::Ok;
    r.outcome = SteamMessage::TemperatureTooHigh;
    return r;
  }
  r.properties = computeSteamProperties(c, pv, c.flowTemperature);
  return finish(r);
}

}  // namespace deprimo
