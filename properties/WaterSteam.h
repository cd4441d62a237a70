#pragma once
// Water and steam: saturation line, saturation temperature, and density,
// viscosity and isentropic exponent of compressed water (IFC-67 subregion 1)
// and steam (subregion 2). Units: kPa absolute, °C, kg/m³, cP.
//
// Each routine comes twice: as a plain function of numbers, and as a wrapper
// that writes its result into the case. Nothing here shows anything; the
// caller turns the returned SteamMessage into a text with steamMessageText.

#include <cstdint>
#include <vector>

#include "engine/CalcCase.h"
#include "engine/Messages.h"

namespace deprimo {

// Outcomes of the water/steam routines. The numbers are the message ids.
enum class SteamMessage : std::int16_t {
  Ok = 0,
  PressureTooHigh = 1,               // above 1000 bar; a warning, the density is still computed
  TemperatureTooHigh = 2,            // above 800 °C
  ItIsWater = 3,                     // gas or steam state, but liquid conditions
  ItIsSteam = 4,                     // liquid state, but vapour conditions
  InvalidRegion = 5,                 // above the L-function, or no usable density
  ConditionsMissing = 6,             // pressure or temperature not given
  SaturatedPressureTooHigh = 7,      // saturated steam by pressure above 30 bar; a warning
  SaturatedTemperatureTooHigh = 8,   // saturated steam by temperature above 300 °C; a warning
  NotConverged = 9,                  // the saturation-temperature search found no root
};

// Title and text of a message in language 1..4; both "" outside 1..4 and for Ok.
// An empty title means the application's default title.
MessageText steamMessageText(SteamMessage message, int language);

// --- Saturation line -------------------------------------------------------

// Saturation pressure (kPa) at t (°C), short constants. No range check.
double waterVapourPressure(double t);

// 0.9999 of the saturation pressure (kPa) at t (°C), full constants: a point
// just on the vapour side of the line. No range check.
double steamSaturationPressure(double t);

// Which temperatures the saturation-temperature search may stop at.
enum class SaturationSide : std::int16_t {
  WithinTolerance,  // any point whose pressure is within 0.001 bar
  Vapour,           // additionally one that computeSteamProperties takes as steam
};

struct SaturationTemperature {
  SteamMessage outcome = SteamMessage::Ok;  // Ok or NotConverged
  double temperature = 0;                   // °C, single precision as stored
};

// Temperature (°C) at which steamSaturationPressure equals p (kPa abs),
// searched from t0 (°C). NotConverged when p is not positive, lies above the
// critical point, or the search fails.
SaturationTemperature steamSaturationTemperature(double p, double t0,
                                                 SaturationSide side = SaturationSide::WithinTolerance);

// --- Density, viscosity, isentropic exponent --------------------------------

struct SteamProperties {
  SteamMessage outcome = SteamMessage::Ok;  // Ok, or the message that stopped it: nothing computed
  SteamMessage warning = SteamMessage::Ok;  // PressureTooHigh when shown and the calculation went on
  bool vapour = false;                      // subregion 2 (else compressed water)
  double density = 0;                       // kg/m³
  double viscosity = 0;                     // cP
  double isentropicExponent = 0;            // vapour only
  bool ok() const { return outcome == SteamMessage::Ok; }
};

// Properties at p (kPa abs) and t (°C) for the given FluidState code: 1 takes
// the compressed-water branch, any other code the vapour branch. A NaN p or t
// counts as not given.
SteamProperties computeSteamProperties(double p, double t, int fluidState);

// --- On the case -------------------------------------------------------------

// Stores the result in saturationPressure.
double waterVapourPressure(CalcCase& c, double t);
// Stores the result in vapourPressure and clears densityStale.
double steamSaturationPressure(CalcCase& c, double t);
// On success stores saturationTemperature and clears densityStale; otherwise the case is untouched.
SaturationTemperature steamSaturationTemperature(CalcCase& c, double p, double t0,
                                                 SaturationSide side = SaturationSide::WithinTolerance);
// Branches on c.fluidState. On success writes flowDensity; flowViscosity for
// water always, for steam only under the steam density modes 9-11, which also
// write isentropicExponent. On a stopping outcome nothing is written.
SteamProperties computeSteamProperties(CalcCase& c, double p, double t);

// densityMode codes of the three steam choices.
namespace steam_mode {
constexpr std::int16_t Superheated = 9;
constexpr std::int16_t SaturatedByPressure = 10;
constexpr std::int16_t SaturatedByTemperature = 11;
constexpr bool isSteamChoice(int mode) { return mode >= Superheated && mode <= SaturatedByTemperature; }
}  // namespace steam_mode

struct SteamChoiceResult {
  SteamMessage warning = SteamMessage::Ok;  // SaturatedPressureTooHigh / SaturatedTemperatureTooHigh
  SteamMessage outcome = SteamMessage::Ok;  // Ok, NotConverged, or the properties' stopping outcome
  SteamProperties properties;
  bool ok() const { return outcome == SteamMessage::Ok; }
  // Every message to show, in the order shown.
  std::vector<SteamMessage> messages() const;
};

// The three steam choices: set densityMode, run the calculation from the case's
// flowPressure / flowTemperature and clear densityStale. The saturated choices
// also write flowTemperature (5 significant digits) and saturationTemperature,
// or flowPressure and vapourPressure. NotConverged leaves the case untouched.
// Saturated steam by temperature above the critical temperature is refused
// (TemperatureTooHigh, or the properties' own refusal); its pressure is written.
SteamChoiceResult selectSuperheatedSteam(CalcCase& c);
SteamChoiceResult selectSaturatedSteamByPressure(CalcCase& c);
SteamChoiceResult selectSaturatedSteamByTemperature(CalcCase& c);

}  // namespace deprimo
