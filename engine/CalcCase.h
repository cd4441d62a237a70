#pragma once
// The single record of the current calculation case. Field names, types and
// internal units are shared by every screen and routine; results are stored in
// single precision, arithmetic is done in double.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace deprimo {

using Optional = std::optional<double>;

// An empty optional takes part in arithmetic as 0.
inline double val(const Optional& o) { return o.value_or(0.0); }

enum LanguageCode : std::int16_t { Portuguese = 1, English = 2, French = 3, Spanish = 4 };
enum UnitSystem : std::int16_t { Metric = 1, USCustomary = 2 };
enum CalcDirection : std::int16_t { DirBore = 1, DirFlow = 2, DirDifferentialPressure = 3 };
enum FluidState : std::int16_t { Liquid = 1, Gas = 2, Steam = 3 };

// flowKind
enum FlowKind : std::int16_t { VolumeAtReference = 1, MassFlow = 2, VolumeAtFlowing = 3 };

// drainVentMode
enum DrainVentMode : std::int16_t {
  DrainVentNotChosen = 0,
  NoDrainVent = 1,
  DrainCalculated = 2,
  DrainSpecified = 3,
  VentCalculated = 4,
  VentSpecified = 5,
};

// PrimaryElementType codes; 0 means none chosen, 24 is not assigned.
namespace element {
constexpr std::int16_t None = 0;
constexpr std::int16_t FlangeStolz = 1, CornerStolz = 2, RadiusStolz = 3;
constexpr std::int16_t FlangeBuckingham = 4, VenaContractaBuckingham = 5, PipeBuckingham = 6;
constexpr std::int16_t FlangeAGA = 7, PipeAGA = 8;
constexpr std::int16_t SmallBore = 9, Quadrant = 10, Conical = 11, Eccentric = 12, Segmental100 = 13;
constexpr std::int16_t ISANozzle = 14, LongRadiusNozzle = 15, VenturiNozzle = 16;
constexpr std::int16_t VenturiCast = 17, VenturiMachined = 18, VenturiWelded = 19, VenturiRectangular = 20;
constexpr std::int16_t FlangeRHG = 21, CornerRHG = 22, RadiusRHG = 23;
constexpr std::int16_t RadiusBuckingham = 25, Segmental98 = 26;

constexpr bool isStandardOrifice(int t) { return (t >= 1 && t <= 8) || (t >= 21 && t <= 23) || t == 25; }
constexpr bool isBuckingham(int t) { return t == 4 || t == 5 || t == 6 || t == 25; }
constexpr bool isNozzle(int t) { return t == 14 || t == 15; }
constexpr bool isSegmental(int t) { return t == 13 || t == 26; }
constexpr bool isPipeTap(int t) { return t == 6 || t == 8; }
}  // namespace element

// How the fluid density is obtained: the fluid data screen's density menus.
namespace density_mode {
constexpr std::int16_t LiquidRelative = 1;   // specific gravity (water = 1)
constexpr std::int16_t LiquidKgPerM3 = 2;    // absolute, kg/m³ (lb/cuft in US units)
constexpr std::int16_t LiquidLbPerCuft = 3;  // absolute, lb/cuft
constexpr std::int16_t GasRelative = 4;      // relative density (air = 1)
constexpr std::int16_t GasMolarMass = 5;
constexpr std::int16_t SteamSpecified = 8;
// 9 to 11: the steam choices (properties/WaterSteam.h, steam_mode)
constexpr std::int16_t NaturalGas = 60;     // own composition; 61 to 65 its presets
constexpr std::int16_t IndustrialGas = 70;  // own composition; 71 to 75 its presets
constexpr bool isNaturalGas(int mode) { return mode >= NaturalGas && mode <= NaturalGas + 5; }
constexpr bool isIndustrialGas(int mode) { return mode >= IndustrialGas && mode <= IndustrialGas + 5; }
}  // namespace density_mode

struct CalcCase {
  // Options and codes
  std::int16_t language = 1;
  std::int16_t unitSystem = 1;
  std::int16_t direction = 0;
  std::int16_t fluidState = 0;
  std::int16_t flowKind = 0;
  std::int16_t flowUnit = 0;
  std::int16_t dpUnit = 0;
  std::int16_t pressureUnit = 0;
  std::int16_t pressureBasis = 0;
  std::int16_t densityMode = 0;
  std::int16_t viscosityIsKinematic = 0;
  std::int16_t elementType = 0;
  std::int16_t drainVentMode = 0;
  std::int16_t cavitationPossible = 0;

  // Geometry and installation
  float pipeDiam20 = 0;
  float pipeDiamFlow = 0;
  float boreDiam20 = 0;
  float boreDiamFlow = 0;
  float beta = 0;
  float pipeExpansion = 0;
  float elementExpansion = 0;
  float pipeRoughness = 0;
  float atmosphericPressure = 0;
  float drainVentDiam = 0;
  float drainVentFactor = 1;

  // Flow levels
  Optional volFlowMin;
  Optional volFlowMax;
  float volFlowNor = 0;
  float volFlowFE = 0;
  Optional massFlowMin;
  Optional massFlowMax;
  double massFlowNor = 0;
  float massFlowFE = 0;
  float massFlowNorUser = 0;
  float massFlowFEUser = 0;
  float volFlowNorUser = 0;
  float volFlowFEUser = 0;

  // Differential pressure
  float dpDesign = 0;
  float dpNor = 0;
  float dpFE = 0;
  float dpRatioNorFE = 0;
  float dpNorUser = 0;
  float dpFEUser = 0;

  // Fluid conditions
  float flowTemperature = 0;
  float refTemperature = 0;
  float flowPressure = 0;
  float refPressure = 0;
  Optional flowDensity;
  float refDensityLiquid = 0;
  float refDensityGas = 0;
  float zRef = 0;
  float zFlow = 0;
  float isentropicExponent = 0;
  Optional flowViscosity;
  float vapourPressure = 0;
  float waterPartialPressure = 0;
  Optional humidityInput;
  float relativeHumidity = 0;
  float humidityPressure = 0;
  float humidityTemperature = 0;
  float humidityVapourDensity = 0;
  float flowVapourDensity = 0;

  // Unit factors
  Optional volFlowUnitFactor;
  Optional massFlowUnitFactor;
  Optional dpUnitFactor;
  float pressureUnitFactor = 0;

  // Engine results
  float ceBeta2 = 0;
  float ceBeta2Min = 0;
  float ceBeta2Max = 0;
  float ceBeta2Calc = 0;
  float expansibility = 0;
  float reynoldsMin = 0;
  float reynoldsNor = 0;
  float reynoldsMax = 0;
  float reynoldsFE = 0;
  double reynoldsEval = 0;
  float reynoldsLowLimit = 0;
  float reynoldsHighLimit = 1e8f;
  float dischargeUncertainty = 0;
  Optional pressureLossRatio;
  float quadrantRadiusRatio = 0;
  float segmentHeightRatio = 0;
  float boreDiam20User = 0;

  // Kept by the other subsystems
  float saturationPressure = 0;
  float saturationTemperature = 0;
  float condensationTemperature = 0;
  float coolerTemperature = 0;
  std::array<float, 32> naturalGasComposition{};
  std::array<float, 32> industrialGasComposition{};
  bool densityStale = false;
  bool gasSelected = false;
  bool refTemperatureEdited = false;
  bool flowTemperatureEdited = false;
  bool flowPressureEdited = false;
  std::int16_t normalDpChoice = 0;
  std::string tagText;              // at most 12 characters
  std::string pipeMaterialName;     // 15 characters
  std::string elementMaterialName;  // 12 characters

  bool operator==(const CalcCase&) const = default;
};

constexpr std::size_t kTagTextMax = 12;
constexpr std::size_t kPipeMaterialNameLength = 15;
constexpr std::size_t kElementMaterialNameLength = 12;

}  // namespace deprimo
