#pragma once
// Water vapour in a gas: the dew point at flowing pressure and the density of
// saturated vapour at the point where the humidity is stated (or at an
// after-cooler where water condenses). Units: kPa absolute, °C, %, kg/m³.

#include <cstdint>

#include "engine/CalcCase.h"
#include "engine/Messages.h"
#include "properties/WaterSteam.h"

namespace deprimo {

enum class HumidOutcome : std::int16_t {
  Ok = 0,
  HumidityPressureNotPositive,  // Pu <= 0: the partial pressure cannot be scaled to the flowing pressure
  HumidityNotPositive,          // no water vapour, hence no dew point
  NotConverged,                 // the dew-point search found no temperature
  VapourDensityRefused,         // the steam routine stopped; `steam` says why
};

struct HumidResult {
  HumidOutcome outcome = HumidOutcome::Ok;
  SteamMessage steam = SteamMessage::Ok;  // set with VapourDensityRefused
  bool ok() const { return outcome == HumidOutcome::Ok; }
};

// Title and text for a refused humid-gas step in language 1..4 ("" outside, and for Ok).
MessageText humidMessageText(const HumidResult& result, int language);

// --- Plain functions -----------------------------------------------------------

struct DewPoint {
  HumidResult result;
  double saturationPressure = 0;       // kPa, of water at the humidity temperature
  double waterPartialPressure = 0;     // kPa, at flowing pressure
  double saturationTemperature = 0;    // °C, unrounded
  double condensationTemperature = 0;  // °C, 4 significant digits
};

// humidityPressure Pu (kPa abs) and humidityTemperature Tu (°C): where the
// relative humidity (%) is stated; flowPressure in kPa abs.
DewPoint updateDewPoint(double relativeHumidity, double humidityPressure, double humidityTemperature,
                        double flowPressure);

struct HumidityVapour {
  HumidResult result;
  bool condensesAtCooler = false;    // the dew point lies above the cooler temperature
  double saturationPressure = 0;     // kPa, at the reference point
  double waterPartialPressure = 0;   // kPa, at flowing conditions
  double density = 0;                // kg/m³, saturated vapour at the reference point
};

// The vapour density from the dew point (condensationTemperature) and the
// cooler: when water condenses at the cooler the gas leaves it saturated at the
// cooler temperature; otherwise the reference point is (saturationPressure,
// humidityTemperature) and waterPartialPressure is passed through. fluidState
// is the case's code (the region check of the steam routine needs it).
HumidityVapour computeHumidityVapourDensity(double condensationTemperature, double coolerTemperature,
                                            double saturationPressure, double waterPartialPressure,
                                            double humidityTemperature, int fluidState = Gas);

// The hand-off's variant: the saturation and partial pressures are recomputed
// from the stated humidity first. humidityPressure must already hold its
// default (the flowing pressure) when it was 0.
HumidityVapour handOffHumidityVapourDensity(double condensationTemperature, double coolerTemperature,
                                            double relativeHumidity, double humidityPressure,
                                            double humidityTemperature, double flowPressure,
                                            int fluidState = Gas);

// --- Helpers for the humidity screen ---------------------------------------------

// Pu in kPa abs from the box value: times the unit factor, plus the atmospheric
// pressure on a gauge basis (2 or 4).
double humidityPressureFromBox(double boxValue, double pressureUnitFactor, int pressureBasis,
                               double atmosphericPressure);
// Tu in °C from the box value: unchanged (metric) or from °F to 3 significant digits (US).
double humidityTemperatureFromBox(double boxValue, int unitSystem);
// The dew point as the condensation label shows it: °C or °F, 4 significant digits.
double dewPointShown(double saturationTemperature, int unitSystem);

// --- On the case -------------------------------------------------------------------

// From relativeHumidity, humidityPressure, humidityTemperature and flowPressure:
// writes saturationPressure, waterPartialPressure, saturationTemperature and
// condensationTemperature (and clears densityStale, as the saturation-temperature
// search does). A refused input leaves the case untouched.
HumidResult updateDewPoint(CalcCase& c);

// The humidity screen's Continue: writes waterPartialPressure and saturationPressure
// (cooler case) and humidityVapourDensity.
HumidResult computeHumidityVapourDensity(CalcCase& c);

// The fluid data hand-off: humidityPressure defaults to flowPressure, then
// saturationPressure, vapourPressure, waterPartialPressure and
// humidityVapourDensity are brought up to date. flowDensity is left alone; for
// gas it is recomputed anyway.
HumidResult handOffHumidityVapourDensity(CalcCase& c);

// Everything the humidity screen and the hand-off run, for a case without the
// screen: relativeHumidity, humidityPressure, humidityTemperature and
// coolerTemperature take the screen's defaults when 0 (the humidity input, the
// flowing pressure, the flowing temperature capped at 70 °C, the dew point),
// then the dew point and the hand-off's vapour density.
HumidResult runHumidGas(CalcCase& c);

}  // namespace deprimo
