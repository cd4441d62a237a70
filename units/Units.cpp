#include "units/Units.h"

#include <array>
#include <string>

#include "units/NumberFormat.h"

namespace deprimo {

namespace {

using enum UnitSystemOffer;

constexpr bool isUS(int unitSystem) { return unitSystem == 2; }

constexpr std::array<FlowUnit, 10> kFlowUnits{{
    {1, "mnuM3h", "m3/h", " m3/h", "Nm3/h", 1, false, Metric, false},
    {2, "mnuM3m", "m3/min", " m3/min", "Nm3/min", 60, false, Metric, false},
    {3, "mnuM3s", "m3/s", " m3/s", "Nm3/s", 3600, false, Metric, false},
    {4, "mnuLmin", "l/min", " l/min", "Nl/min", 0.06, false, Metric, false},
    {7, "mnuCfm", "cfm", " cfm", " cfm", 1.69901, false, US, false},
    {8, "mnuCfh", "cfh", " cfh", " cfh", 0.0283168, false, US, false},
    {9, "mnuGPM", "GPM", " GPM", "", 0.22712, false, US, true},
    {5, "mnuTonh", "ton/h", " ton/h", "", 1000, true, Metric, false},
    {6, "mnukgh", "kg/h", " kg/h", "", 1, true, Metric, false},
    {10, "mnuLbh", "lb/h", " lb/h", "", 0.4536, true, US, false},
}};

// "mmH20" with a zero is the caption as the menu has always shown it.
constexpr std::array<DpUnit, 7> kDpUnits{{
    {1, "mnuMm15", "mmH20(15,5C)", "mmH2O(15)", "mmH2O(15)", 9.79763, Metric},
    {2, "mnuMm4", "mmH2O( 4,0C)", " mmCA(4)", " mmCA(4)", 9.80665, Never},
    {3, "mnuPa", "Pa", " Pa", " Pa", 1, Metric},
    {4, "mnuMbar", "mbar", " mbar", " mbar", 100, Metric},
    {5, "mnuBard", "bar(d)", " bar(d)", " bar(d)", 100000, Metric},
    {6, "mnuInH2O", "inH2O(60F)", "inH2O ", " inH2O", 248.86, US},
    {7, "mnuPsid", "psid", " psid", " psid", 6894.76, US},
}};

constexpr std::array<PressureUnit, 4> kPressureUnits{{
    {1, "mnuKgcm2", "kg/cm2", " kg/cm2", " kg/cm2 abs.", 98.0665f, Metric},
    {2, "mnuKpa", "kPa", " kPa", " kPa abs.", 1.0f, Metric},
    {3, "mnuBar", "bar", " bar", " bar abs.", 100.0f, Metric},
    {4, "mnuPsi", "psi", " psi", " psia", 6.89476f, US},
}};

constexpr std::array<ViscosityUnit, 2> kViscosityUnits{{
    {0, "mnucP", "cP", "cP"},
    {1, "mnucSt", "cSt", "cSt"},
}};

template <typename Unit, std::size_t N>
const Unit* byCode(const std::array<Unit, N>& units, int code) {
  for (const auto& u : units)
    if (u.code == code) return &u;
  return nullptr;
}

// Picks the code at `index` of a default list; outside it nothing is selected.
template <std::size_t N>
std::int16_t pick(const std::array<std::int16_t, N>& codes, int index) {
  return index >= 0 && index < static_cast<int>(N) ? codes[static_cast<std::size_t>(index)] : std::int16_t{0};
}

constexpr std::array<LengthTemperatureLabels, 4> kMetricLabels{{
    {" mm", " mm", "graus C"},
    {"mm", "mm", "degr C"},
    {"mm", "mm", "degr C"},
    {"mm", "mm", "degr C"},
}};

constexpr std::array<LengthTemperatureLabels, 4> kUSLabels{{
    {"poleg.", "poleg", "graus F"},
    {"inches", "in.", "degr F"},
    {"pouces", "pouces", "degr F"},
    {"Pulgad", "Pulgad", "degr F"},
}};

ReferenceTemperature wholeDegrees(int celsius) { return {std::to_string(celsius), static_cast<float>(celsius)}; }

// The one default with decimals shows in the screen's two-decimal picture.
ReferenceTemperature degrees15_56(char sep) { return {formatPattern(15.56, "##.##", sep), 15.56f}; }

ReferenceTemperature usReference(int fahrenheit) {
  return {std::to_string(fahrenheit), toInternalTemperature(static_cast<float>(fahrenheit), 2)};
}

}  // namespace

std::span<const FlowUnit> flowUnits() { return kFlowUnits; }
std::span<const DpUnit> dpUnits() { return kDpUnits; }
std::span<const PressureUnit> pressureUnits() { return kPressureUnits; }
std::span<const ViscosityUnit> viscosityUnits() { return kViscosityUnits; }

const FlowUnit* flowUnit(int code) { return byCode(kFlowUnits, code); }
const DpUnit* dpUnit(int code) { return byCode(kDpUnits, code); }
const PressureUnit* pressureUnit(int code) { return byCode(kPressureUnits, code); }

std::string_view flowUnitLabel(const FlowUnit& unit, bool gasAtReference) {
  return gasAtReference && !unit.normalLabel.empty() ? unit.normalLabel : unit.label;
}

bool offeredIn(UnitSystemOffer offer, int unitSystem) {
  switch (offer) {
    case Metric: return !isUS(unitSystem);
    case US: return isUS(unitSystem);
    case Never: return false;
  }
  return false;
}

std::int16_t defaultVolumeFlowUnit(int index, int unitSystem, bool gas) {
  if (!isUS(unitSystem)) return pick(std::array<std::int16_t, 4>{1, 2, 3, 4}, index);
  // Gas has no GPM; its third index falls back to cfm.
  if (gas) return pick(std::array<std::int16_t, 3>{7, 8, 7}, index);
  return pick(std::array<std::int16_t, 3>{7, 8, 9}, index);
}

std::int16_t defaultMassFlowUnit(int index, int unitSystem) {
  if (isUS(unitSystem)) return 10;
  return pick(std::array<std::int16_t, 2>{5, 6}, index);
}

std::int16_t defaultDpUnit(int index, int unitSystem) {
  if (isUS(unitSystem)) return pick(std::array<std::int16_t, 2>{6, 7}, index);
  return pick(std::array<std::int16_t, 4>{1, 3, 4, 5}, index);
}

std::int16_t defaultPressureUnit(int index, int unitSystem) {
  if (isUS(unitSystem)) return 4;
  return pick(std::array<std::int16_t, 3>{1, 2, 3}, index);
}

LengthTemperatureLabels lengthTemperatureLabels(int language, int unitSystem) {
  const auto& table = isUS(unitSystem) ? kUSLabels : kMetricLabels;
  const int row = language >= 1 && language <= 4 ? language - 1 : 0;
  return table[static_cast<std::size_t>(row)];
}

std::string_view absoluteDensityLabel(int unitSystem) { return isUS(unitSystem) ? " lb/cuft" : " kg/m3"; }

std::string_view molarMassLabel(int unitSystem) { return isUS(unitSystem) ? " lb/Mol" : " g/Mol"; }

double toInternalVolumeFlow(float v, double volFlowUnitFactor) {
  return static_cast<double>(v) * volFlowUnitFactor;
}

double toInternalMassFlow(float v, double massFlowUnitFactor) {
  return static_cast<double>(v) * massFlowUnitFactor;
}

float toInternalDp(float v, double dpUnitFactor) { return toSingle(static_cast<double>(v) * dpUnitFactor); }

float toInternalPressure(float v, float pressureUnitFactor, int pressureBasis, float atmosphericPressure) {
  const float p = v * pressureUnitFactor;
  return isGaugeBasis(pressureBasis) ? p + atmosphericPressure : p;
}

float toInternalTemperature(float v, int unitSystem) {
  if (!isUS(unitSystem)) return v;
  const float above = v - 32.0f;
  return toSingle(roundSignificant(static_cast<double>(above) * 5 / 9, 4));
}

float toInternalLength(float v, int unitSystem, int digits) {
  if (!isUS(unitSystem)) return v;
  return toSingle(roundSignificant(static_cast<double>(v) * 25.4, digits));
}

float referencePressureOfText(std::string_view text, bool rederived) {
  if (text == "30inHg") return rederived ? 101.592f : 101.59f;
  if (text == "14.73psia") return 101.56f;
  // "760mmHg", "14.7psia" and whatever else the box may hold.
  return 101.325f;
}

std::optional<ReferenceTemperature> stateReferenceTemperature(bool gas, int index, int unitSystem, char sep) {
  if (isUS(unitSystem)) return usReference(gas && index != 0 ? 70 : 60);
  switch (index) {
    case 0: return wholeDegrees(gas ? 0 : 15);
    case 1: return wholeDegrees(15);
    case 2: return degrees15_56(sep);
    case 3: return wholeDegrees(20);
    case 4: return wholeDegrees(21);
    default: return std::nullopt;
  }
}

std::optional<ReferenceTemperature> loadReferenceTemperature(int index, int unitSystem, char sep) {
  if (isUS(unitSystem)) {
    if (index == 0 || index == 1) return usReference(60);
    return std::nullopt;
  }
  switch (index) {
    case 0:
    case 1: return wholeDegrees(15);
    case 2: return degrees15_56(sep);
    case 3: return wholeDegrees(20);
    case 4: return wholeDegrees(22);
    default: return std::nullopt;
  }
}

std::string_view stateReferencePressureText(int usIndex, int unitSystem) {
  if (!isUS(unitSystem)) return "760mmHg";
  return usIndex == 0 ? "30inHg" : "14.73psia";
}

std::string_view loadReferencePressureText(int usIndex, int unitSystem) {
  if (!isUS(unitSystem)) return "760mmHg";
  switch (usIndex) {
    case 0: return "30inHg";
    case 1: return "14.73psia";
    case 2: return "14.7psia";
    default: return "";
  }
}

}  // namespace deprimo
