#include "properties/HumidGas.h"

#include <array>
#include <string_view>

#include "units/NumberFormat.h"

namespace deprimo {
namespace {

inline double sp(double x) { return static_cast<float>(x); }

// Where the dew-point search starts: humid gases condense well below boiling.
constexpr double kDewPointStart = 50;
// Just below the saturation pressure, so the steam routine takes the vapour branch.
constexpr double kVapourSide = 0.999;
constexpr double kHumidityTemperatureCap = 70;

constexpr std::array<std::string_view, 4> kPuNotPositive{
    "A pressão em que a umidade é definida (Pu) deve ser maior que zero",
    "The pressure at which the moisture is defined (Pu) must be above zero",
    "La pression à laquelle l'humidité est définie (Pu) doit être supérieure à zéro",
    "La presión a la que se define la humedad (Pu) debe ser mayor que cero",
};
constexpr std::array<std::string_view, 4> kHumidityNotPositive{
    "A umidade deve ser maior que zero",
    "The moisture must be above zero",
    "L'humidité doit être supérieure à zéro",
    "La humedad debe ser mayor que cero",
};

double partialPressure(double saturationPressure, double relativeHumidity, double flowPressure,
                       double humidityPressure) {
  return sp(saturationPressure * relativeHumidity / 100 * flowPressure / humidityPressure);
}

HumidityVapour vapourAt(HumidityVapour v, double p, double t, int fluidState) {
  const SteamProperties props = computeSteamProperties(kVapourSide * p, t, fluidState);
  if (!props.ok()) {
    v.result = {HumidOutcome::VapourDensityRefused, props.outcome};
    return v;
  }
  v.density = props.density;
  return v;
}

}  // namespace

MessageText humidMessageText(const HumidResult& result, int language) {
  if (language < 1 || language > 4) return {};
  switch (result.outcome) {
    case HumidOutcome::HumidityPressureNotPositive:
      return {"", std::string(kPuNotPositive[language - 1])};
    case HumidOutcome::HumidityNotPositive:
      return {"", std::string(kHumidityNotPositive[language - 1])};
    case HumidOutcome::NotConverged:
      return notConvergedMessage(language);
    case HumidOutcome::VapourDensityRefused:
      return steamMessageText(result.steam, language);
    case HumidOutcome::Ok:
      break;
  }
  return {};
}

DewPoint updateDewPoint(double relativeHumidity, double humidityPressure, double humidityTemperature,
                        double flowPressure) {
  DewPoint d;
  if (!(humidityPressure > 0)) {
    d.result.outcome = HumidOutcome::HumidityPressureNotPositive;
    return d;
  }
  if (!(relativeHumidity > 0)) {
    d.result.outcome = HumidOutcome::HumidityNotPositive;
    return d;
  }
  d.saturationPressure = waterVapourPressure(humidityTemperature);
  d.waterPartialPressure = partialPressure(d.saturationPressure, relativeHumidity, flowPressure, humidityPressure);
  const SaturationTemperature ts = steamSaturationTemperature(d.waterPartialPressure, kDewPointStart);
  if (ts.outcome != SteamMessage::Ok) {
    d.result.outcome = HumidOutcome::NotConverged;
    return d;
  }
  d.saturationTemperature = ts.temperature;
  d.condensationTemperature = sp(roundSignificant(ts.temperature, 4));
  return d;
}

HumidityVapour computeHumidityVapourDensity(double condensationTemperature, double coolerTemperature,
                                            double saturationPressure, double waterPartialPressure,
                                            double humidityTemperature, int fluidState) {
  HumidityVapour v;
  if (condensationTemperature > coolerTemperature) {
    v.condensesAtCooler = true;
    v.saturationPressure = v.waterPartialPressure = waterVapourPressure(coolerTemperature);
    return vapourAt(v, v.saturationPressure, coolerTemperature, fluidState);
  }
  v.saturationPressure = saturationPressure;
  v.waterPartialPressure = waterPartialPressure;
  return vapourAt(v, saturationPressure, humidityTemperature, fluidState);
}

HumidityVapour handOffHumidityVapourDensity(double condensationTemperature, double coolerTemperature,
                                            double relativeHumidity, double humidityPressure,
                                            double humidityTemperature, double flowPressure, int fluidState) {
  if (condensationTemperature > coolerTemperature)
    return computeHumidityVapourDensity(condensationTemperature, coolerTemperature, 0, 0, humidityTemperature,
                                        fluidState);
  HumidityVapour v;
  if (!(humidityPressure > 0)) {
    v.result.outcome = HumidOutcome::HumidityPressureNotPositive;
    return v;
  }
  const double sat = waterVapourPressure(humidityTemperature);
  return computeHumidityVapourDensity(condensationTemperature, coolerTemperature, sat,
                                      partialPressure(sat, relativeHumidity, flowPressure, humidityPressure),
                                      humidityTemperature, fluidState);
}

double humidityPressureFromBox(double boxValue, double pressureUnitFactor, int pressureBasis,
                               double atmosphericPressure) {
  const double p = boxValue * pressureUnitFactor;
  return pressureBasis == 2 || pressureBasis == 4 ? p + atmosphericPressure : p;
}

double humidityTemperatureFromBox(double boxValue, int unitSystem) {
  return unitSystem == USCustomary ? roundSignificant((boxValue - 32) / 9 * 5, 3) : boxValue;
}

double dewPointShown(double saturationTemperature, int unitSystem) {
  return roundSignificant(unitSystem == USCustomary ? saturationTemperature / 5 * 9 + 32 : saturationTemperature, 4);
}

HumidResult updateDewPoint(CalcCase& c) {
  const DewPoint d = updateDewPoint(c.relativeHumidity, c.humidityPressure, c.humidityTemperature, c.flowPressure);
  if (!d.result.ok()) return d.result;
  c.saturationPressure = static_cast<float>(d.saturationPressure);
  c.waterPartialPressure = static_cast<float>(d.waterPartialPressure);
  c.saturationTemperature = static_cast<float>(d.saturationTemperature);
  c.condensationTemperature = static_cast<float>(d.condensationTemperature);
  c.densityStale = false;
  return d.result;
}

HumidResult computeHumidityVapourDensity(CalcCase& c) {
  const HumidityVapour v =
      computeHumidityVapourDensity(c.condensationTemperature, c.coolerTemperature, c.saturationPressure,
                                   c.waterPartialPressure, c.humidityTemperature, c.fluidState);
  if (!v.result.ok()) return v.result;
  c.saturationPressure = static_cast<float>(v.saturationPressure);
  c.waterPartialPressure = static_cast<float>(v.waterPartialPressure);
  c.humidityVapourDensity = static_cast<float>(v.density);
  return v.result;
}

HumidResult handOffHumidityVapourDensity(CalcCase& c) {
  const float pu = c.humidityPressure == 0 ? c.flowPressure : c.humidityPressure;
  const HumidityVapour v =
      handOffHumidityVapourDensity(c.condensationTemperature, c.coolerTemperature, c.relativeHumidity, pu,
                                   c.humidityTemperature, c.flowPressure, c.fluidState);
  if (!v.result.ok()) return v.result;
  c.humidityPressure = pu;
  c.saturationPressure = static_cast<float>(v.saturationPressure);
  c.vapourPressure = c.saturationPressure;
  c.waterPartialPressure = static_cast<float>(v.waterPartialPressure);
  c.humidityVapourDensity = static_cast<float>(v.density);
  return v.result;
}

HumidResult runHumidGas(CalcCase& c) {
  CalcCase next = c;
  if (next.relativeHumidity == 0) next.relativeHumidity = static_cast<float>(val(next.humidityInput));
  if (next.humidityPressure == 0) next.humidityPressure = next.flowPressure;
  if (next.humidityTemperature == 0)
    next.humidityTemperature = next.flowTemperature > kHumidityTemperatureCap
                                   ? static_cast<float>(kHumidityTemperatureCap)
                                   : next.flowTemperature;
  HumidResult r = updateDewPoint(next);
  if (!r.ok()) return r;
  if (next.coolerTemperature == 0) next.coolerTemperature = next.condensationTemperature;
  r = handOffHumidityVapourDensity(next);
  if (!r.ok()) return r;
  c = std::move(next);
  return r;
}

}  // namespace deprimo
