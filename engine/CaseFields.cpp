/*
 * Describes the members of CalcCase in one table, kFields, and gives checked access to a case by
 * field name. Each entry holds a pointer to its member, a FieldKind chosen at compile time from
 * the member's type, and the unit, range, meaning and code names. findCaseField locates an entry
 * through a hash index built on first use. The get and set functions then read or write the member
 * only when the entry's kind allows it, and report failures as FieldError values that
 * fieldErrorText turns into messages.
 */
#include "engine/CaseFields.h"

#include <cmath>
#include <limits>

namespace deprimo {
namespace {

// Overload resolution on the member pointer's type picks the kind, so an entry's kind cannot
// disagree with its member, and a member of any other type fails to compile in field().
constexpr FieldKind kindOf(std::int16_t CalcCase::*) { return FieldKind::Code; }
constexpr FieldKind kindOf(float CalcCase::*) { return FieldKind::Single; }
constexpr FieldKind kindOf(double CalcCase::*) { return FieldKind::Double; }
constexpr FieldKind kindOf(Optional CalcCase::*) { return FieldKind::Optional; }
constexpr FieldKind kindOf(bool CalcCase::*) { return FieldKind::Flag; }
constexpr FieldKind kindOf(Composition CalcCase::*) { return FieldKind::Composition; }

// Numeric entries get maxLength 0, since only texts have a length limit; codes stays empty for
// fields without named values.
template <typename M>
constexpr CaseField field(std::string_view name, M member, std::string_view unit, std::string_view range,
                          std::string_view meaning, std::span<const CodeName> codes = {}) {
  return {name, kindOf(member), FieldMember(member), 0, unit, range, meaning, codes};
}
// Text entries always carry unit "-" and an empty range.
constexpr CaseField text(std::string_view name, std::string CalcCase::*member, std::size_t maxLength,
                         std::string_view meaning) {
  return {name, FieldKind::Text, FieldMember(member), maxLength, "-", "", meaning, {}};
}

// Each CodeName list pairs a stored code with the name shown for it; a code missing from a list,
// such as density modes 6 and 7, has no name.
constexpr CodeName kLanguages[] = {{1, "Portuguese"}, {2, "English"}, {3, "French"}, {4, "Spanish"}};
constexpr CodeName kUnitSystems[] = {{1, "metric"}, {2, "US customary"}};
constexpr CodeName kDirections[] = {
    {1, "bore: beta and d from the flows and the differential pressure"},
    {2, "flow: from d and the normal differential pressure"},
    {3, "differential pressure: from d and the flows"},
};
constexpr CodeName kFluidStates[] = {{1, "liquid"}, {2, "gas"}, {3, "steam"}};
constexpr CodeName kFlowKinds[] = {
    {1, "volume flow at reference conditions"},
    {2, "mass flow"},
    {3, "volume flow at flowing conditions"},
};
constexpr CodeName kPressureBases[] = {
    {0, "none chosen (liquid)"},
    {1, "upstream tap, absolute"},
    {2, "upstream tap, gauge"},
    {3, "downstream tap, absolute"},
    {4, "downstream tap, gauge"},
    {5, "not given (liquid)"},
    {6, "absolute, for the cavitation check (liquid)"},
};
constexpr CodeName kDensityModes[] = {
    {0, "none yet"},
    {1, "liquid relative density (water = 1)"},
    {2, "liquid absolute density"},
    {3, "liquid absolute density, lb/ft3 on the screens"},
    {4, "gas relative density (air = 1)"},
    {5, "gas molar mass"},
    {8, "steam density typed"},
    {9, "superheated steam, computed from flowPressure and flowTemperature"},
    {10, "saturated steam, computed from flowPressure"},
    {11, "saturated steam, computed from flowTemperature"},
    {60, "natural gas, computed from naturalGasComposition"},
    {61, "natural gas, preset 1"},
    {62, "natural gas, preset 2"},
    {63, "natural gas, preset 3"},
    {64, "natural gas, preset 4"},
    {65, "natural gas, preset 5"},
    {70, "industrial gas, computed from industrialGasComposition"},
    {71, "industrial gas, preset 1"},
    {72, "industrial gas, preset 2"},
    {73, "industrial gas, preset 3"},
    {74, "industrial gas, preset 4"},
    {75, "industrial gas, preset 5"},
};
constexpr CodeName kDrainVentModes[] = {
    {0, "not chosen"},
    {1, "no drain or vent hole"},
    {2, "drain hole, calculated"},
    {3, "drain hole, drainVentDiam given"},
    {4, "vent hole, calculated"},
    {5, "vent hole, drainVentDiam given"},
};
// viscosityIsKinematic is named by the unit it selects for flowViscosity.
constexpr CodeName kViscosityUnits[] = {{0, "cP"}, {1, "cSt"}};
constexpr CodeName kNormalDpChoices[] = {
    {0, "none"},
    {1, "the normal value typed"},
    {2, "normal = full scale"},
    {3, "normal = full scale x ratio squared"},
};

// Ranges name the bounds a calculation checks; beyond them the run is refused.
constexpr std::string_view kResult = "result";
constexpr std::string_view kAny = "any";
constexpr std::string_view kNotUsed = "any; not read by the calculation";

// #n stringizes the member, so each field's name is exactly the CalcCase member's spelling and
// lookups use that spelling; the remaining arguments go to field() unchanged.
#define F(n, ...) field(#n, &CalcCase::n, __VA_ARGS__)
// The position in this array is the field index stored in NameIndex and the order caseFields()
// returns.
const CaseField kFields[] = {
    F(language, "-", "1-4", "language of the screens; the calculator's messages are English", kLanguages),
    F(unitSystem, "-", "1-2", "unit system of the screens: picks the unit of boreDiam20User and of the bore's lower limit",
      kUnitSystems),
    F(direction, "-", "1-3 (0 with elementType 0)", "what is calculated", kDirections),
    F(fluidState, "-", "1-3", "the fluid", kFluidStates),
    F(flowKind, "-", "0-3; steam: 0 or 2", "how the flows are given: the volume kinds read volFlow*, the others massFlow*",
      kFlowKinds),
    F(flowUnit, "-", kNotUsed, "flow unit of the screens (unit codes below)"),
    F(dpUnit, "-", kNotUsed, "differential-pressure unit of the screens (unit codes below)"),
    F(pressureUnit, "-", kNotUsed, "pressure unit of the screens (unit codes below)"),
    F(pressureBasis, "-", "0-6", "where flowPressure is taken; above 2 it counts as the downstream tap",
      kPressureBases),
    F(densityMode, "-", kAny, "how the density is obtained; 9-11, 60 and 70 are computed by the calculator",
      kDensityModes),
    F(viscosityIsKinematic, "-", "0-1", "unit of flowViscosity; cSt is turned into cP with flowDensity",
      kViscosityUnits),
    F(elementType, "-", "element codes below", "primary element; 0 computes only the fluid properties"),
    F(drainVentMode, "-", "0-5", "drain or vent hole; elements other than standard orifices and nozzles take none",
      kDrainVentModes),
    F(cavitationPossible, "-", "0-1", "1 when the liquid's cavitation margin is not met; passed on to the results"),
    F(pipeDiam20, "mm", "> 0, <= 1e5", "pipe internal diameter D at 20 degC"),
    F(pipeDiamFlow, "mm", kResult, "D at flowing temperature"),
    F(boreDiam20, "mm", "directions 2, 3: 0.01 D to 0.95 D", "bore (throat) diameter d at 20 degC; result in direction 1"),
    F(boreDiamFlow, "mm", kResult, "d at flowing temperature"),
    F(beta, "-", kResult, "diameter ratio d/D at flowing temperature"),
    F(pipeExpansion, "1/degC", "1 + a (flowTemperature - 20) > 0", "linear expansion coefficient a of the pipe material"),
    F(elementExpansion, "1/degC", "1 + a (flowTemperature - 20) > 0",
      "linear expansion coefficient a of the element material"),
    F(pipeRoughness, "mm", kNotUsed, "pipe roughness"),
    F(atmosphericPressure, "kPa", kNotUsed, "atmospheric pressure; flowPressure is given absolute"),
    F(drainVentDiam, "mm", "modes 3, 5: > 0, <= 1e5", "diameter of the drain or vent hole; result in modes 2 and 4"),
    F(drainVentFactor, "-", kResult, "flow correction factor of the drain or vent hole; 1 without one"),
    F(volFlowMin, "m3/h", "direction 1: 0 to volFlowNor, or left out", "minimum volume flow"),
    F(volFlowMax, "m3/h", "direction 1: volFlowNor to volFlowFE, or left out", "maximum volume flow"),
    F(volFlowNor, "m3/h", "directions 1, 3: > 0, <= volFlowFE", "normal volume flow; result in direction 2"),
    F(volFlowFE, "m3/h", "directions 1, 3: > 0, <= 1e12", "full-scale volume flow; result in direction 2"),
    F(massFlowMin, "kg/h", "direction 1: 0 to massFlowNor, or left out", "minimum mass flow"),
    F(massFlowMax, "kg/h", "direction 1: massFlowNor to massFlowFE, or left out", "maximum mass flow"),
    F(massFlowNor, "kg/h", "directions 1, 3: > 0, <= massFlowFE", "normal mass flow; result in direction 2"),
    F(massFlowFE, "kg/h", "directions 1, 3: > 0, <= 1e12", "full-scale mass flow; result in direction 2"),
    F(massFlowNorUser, "user unit", kResult, "massFlowNor in the unit of massFlowUnitFactor, 5 digits"),
    F(massFlowFEUser, "user unit", kResult, "massFlowFE in the unit of massFlowUnitFactor, 5 digits"),
    F(volFlowNorUser, "user unit", kResult, "volFlowNor in the unit of volFlowUnitFactor, 5 digits"),
    F(volFlowFEUser, "user unit", kResult, "volFlowFE in the unit of volFlowUnitFactor, 5 digits"),
    F(dpDesign, "Pa", "directions 1, 2: > 0, <= 1e9",
      "differential pressure of the design flow: full scale in direction 1, normal in 2 and 3 (result in 3)"),
    F(dpNor, "Pa", kResult, "normal differential pressure (direction 3)"),
    F(dpFE, "Pa", "direction 2: dpDesign to 1e9", "full-scale differential pressure; result in direction 3"),
    F(dpRatioNorFE, "-", kNotUsed, "ratio of normal to full-scale differential pressure typed on the screens"),
    F(dpNorUser, "user unit", kResult, "dpNor in the unit of dpUnitFactor, 4 digits"),
    F(dpFEUser, "user unit", kResult, "dpFE in the unit of dpUnitFactor, 4 digits"),
    F(flowTemperature, "degC", "> -273.15, <= 1e5", "flowing temperature"),
    F(refTemperature, "degC", "gas volume flows: > -273.15, <= 1e5", "reference (base) temperature of volume flows"),
    F(flowPressure, "kPa abs", "gas, steam: > 0, <= 1e7", "flowing pressure at the tap given by pressureBasis"),
    F(refPressure, "kPa abs", "gas volume flows: > 0, <= 1e7", "reference (base) pressure of volume flows"),
    F(flowDensity, "kg/m3", "liquid, steam: > 0, <= 1e5",
      "density at flowing conditions; computed for gas and for steam modes 9-11"),
    F(refDensityLiquid, "kg/m3", "liquid volume flows: > 0, <= 1e5", "liquid density at reference conditions"),
    F(refDensityGas, "kg/m3", "gas: > 0, <= 1e5",
      "gas density at 0 degC and 101.325 kPa: relative density x 1.293 or molar mass x 0.044644; computed in modes 60, 70"),
    F(zRef, "-", "gas volume flows: > 0, <= 100", "compressibility factor at reference conditions"),
    F(zFlow, "-", "gas: > 0, <= 100", "compressibility factor at flowing conditions"),
    F(isentropicExponent, "-", "gas, steam: > 0, <= 100", "isentropic exponent"),
    F(flowViscosity, "cP", "1e-8 to 1e6", "viscosity at flowing conditions; cSt when viscosityIsKinematic is 1"),
    F(vapourPressure, "kPa abs", kResult, "vapour pressure of water (steam modes, humid gas)"),
    F(waterPartialPressure, "kPa", "gas: >= 0, < flowPressure", "partial pressure of water vapour at flowing conditions"),
    F(humidityInput, "%", "0 or left out for a dry gas", "relative humidity of the gas; not 0 makes it a humid gas"),
    F(relativeHumidity, "%", "humid gas: 0-100; 0 takes humidityInput", "relative humidity at the stated conditions"),
    F(humidityPressure, "kPa abs", "humid gas: >= 0; 0 takes flowPressure", "pressure at which the humidity is stated"),
    F(humidityTemperature, "degC", "humid gas: > -273.15; 0 takes flowTemperature, at most 70",
      "temperature at which the humidity is stated"),
    F(humidityVapourDensity, "kg/m3", "humid gas: >= 0", "density of the water vapour at the stated conditions; computed"),
    F(flowVapourDensity, "kg/m3", kResult, "density of the water vapour at flowing conditions"),
    F(volFlowUnitFactor, "m3/h per unit", "0 or left out: 1", "size of the unit of volFlowNorUser and volFlowFEUser"),
    F(massFlowUnitFactor, "kg/h per unit", "0 or left out: 1", "size of the unit of massFlowNorUser and massFlowFEUser"),
    F(dpUnitFactor, "Pa per unit", "0 or left out: 1", "size of the unit of dpNorUser and dpFEUser"),
    F(pressureUnitFactor, "kPa per unit", kNotUsed, "size of the pressure unit of the screens"),
    F(ceBeta2, "-", kResult, "C E beta^2 eps F the bore direction needs at full scale (F: drainVentFactor)"),
    F(ceBeta2Min, "-", kResult, "lowest C E beta^2 of the element"),
    F(ceBeta2Max, "-", kResult, "highest C E beta^2 of the element"),
    F(ceBeta2Calc, "-", kResult, "C E beta^2 at beta and reynoldsEval"),
    F(expansibility, "-", kResult, "expansibility factor of the level last evaluated"),
    F(reynoldsMin, "-", kResult, "pipe Reynolds number at the minimum flow"),
    F(reynoldsNor, "-", kResult, "pipe Reynolds number at the normal flow"),
    F(reynoldsMax, "-", kResult, "pipe Reynolds number at the maximum flow"),
    F(reynoldsFE, "-", kResult, "pipe Reynolds number at the full-scale flow"),
    F(reynoldsEval, "-", kResult, "pipe Reynolds number at which C is evaluated"),
    F(reynoldsLowLimit, "-", kResult, "lowest pipe Reynolds number of the element at beta"),
    F(reynoldsHighLimit, "-", kResult, "highest pipe Reynolds number of the element; 1e8 when it sets none"),
    F(dischargeUncertainty, "%", kResult, "uncertainty of the discharge coefficient"),
    F(pressureLossRatio, "-", kResult, "permanent pressure loss / differential pressure; empty without a formula"),
    F(quadrantRadiusRatio, "-", kResult, "r/d of the quadrant edge (element 10)"),
    F(segmentHeightRatio, "-", kResult, "H/D of the segmental opening (elements 13, 26)"),
    F(boreDiam20User, "mm or in", kResult, "boreDiam20 in the unit of unitSystem, 5 digits"),
    F(saturationPressure, "kPa", kResult, "saturation pressure of water (steam modes, humid gas)"),
    F(saturationTemperature, "degC", kResult, "saturation temperature of water (steam modes)"),
    F(condensationTemperature, "degC", kResult, "dew point of a humid gas at flowing pressure"),
    F(coolerTemperature, "degC", "humid gas; 0 takes condensationTemperature",
      "temperature of a cooler or other cold point between compression and measurement"),
    F(naturalGasComposition, "mole %", "20 or 32 items adding up to 100",
      "natural-gas composition by component (densityMode 60)"),
    F(industrialGasComposition, "mole %", "25 or 32 items adding up to 100",
      "industrial-gas composition by component (densityMode 70)"),
    F(densityStale, "-", kResult, "the pressure or temperature changed since a computed density; a computed density clears it"),
    F(gasSelected, "-", kNotUsed, "the gas state was chosen on the screens"),
    F(refTemperatureEdited, "-", kNotUsed, "a key was typed in the reference temperature"),
    F(flowTemperatureEdited, "-", kNotUsed, "a key was typed in the flowing temperature"),
    F(flowPressureEdited, "-", kNotUsed, "a key was typed in the flowing pressure"),
    F(normalDpChoice, "-", kNotUsed, "how the screens took the normal differential pressure", kNormalDpChoices),
    text("tagText", &CalcCase::tagText, kTagTextMax, "TAG of the measuring point"),
    text("pipeMaterialName", &CalcCase::pipeMaterialName, kPipeMaterialNameLength, "name of the pipe material"),
    text("elementMaterialName", &CalcCase::elementMaterialName, kElementMaterialNameLength,
         "name of the element material"),
};
#undef F

constexpr std::size_t kFieldCount = std::size(kFields);
// The table size is checked at compile time against kMaxCaseFields.
static_assert(kFieldCount <= kMaxCaseFields);

// Open-addressing hash of the names: lookups run once per input member.
constexpr std::size_t kSlots = 256;
// At most half the slots are used, so every probe sequence meets a free slot and stops; the count
// is also at most 128, so index + 1 always fits in a uint8_t.
static_assert(kSlots >= 2 * kFieldCount);

// Each byte is xored into h and h is multiplied by an odd constant, wrapping modulo 2^32; building
// and lookup must use this same hash.
std::uint32_t hashName(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (const char ch : s) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
  return h;
}

struct NameIndex {
  // 0 marks a free slot, which is why the first field is stored as 1.
  std::array<std::uint8_t, kSlots> slot{};  // field index + 1, 0 when free
  NameIndex() {
    for (std::size_t i = 0; i < kFieldCount; ++i) {
      // Linear probing: on a collision the next slot is tried, wrapping at the end.
      std::size_t s = hashName(kFields[i].name) % kSlots;
      while (slot[s] != 0) s = (s + 1) % kSlots;
      slot[s] = static_cast<std::uint8_t>(i + 1);
    }
  }
};

const NameIndex& nameIndex() {
  // A function-local static is built on the first call only, and C++ guarantees a single
  // initialisation even when first calls run concurrently.
  static const NameIndex index;
  return index;
}

// A finite value whose magnitude does not exceed the largest float cannot overflow to infinity
// when cast; values too small for a float are accepted and round toward zero.
FieldError checkSingle(double v) {
  if (!std::isfinite(v)) return FieldError::NotFinite;
  if (std::fabs(v) > std::numeric_limits<float>::max()) return FieldError::OutOfRange;
  return FieldError::None;
}

// Characters of a UTF-8 text, or nullopt when it is not UTF-8.
std::optional<std::size_t> utf8Length(std::string_view s) {
  // Code points are counted, and any malformed sequence gives nullopt instead of being counted,
  // unlike codePoints in drawing/Svg.cpp.
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) {
    const std::size_t len = utf8SequenceLength(s, i);
    if (len == 0) return std::nullopt;
    i += len;
  }
  return n;
}

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const CaseField> caseFields() { return kFields; }

// The caller must pass i < s.size(). Unlike sequenceLength in drawing/Svg.cpp, U+FFFE and U+FFFF
// are accepted here.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) return 1;
  std::size_t len;
  std::uint32_t cp;
  if ((b & 0xE0) == 0xC0) len = 2, cp = b & 0x1F;
  else if ((b & 0xF0) == 0xE0) len = 3, cp = b & 0x0F;
  else if ((b & 0xF8) == 0xF0) len = 4, cp = b & 0x07;
  else return 0;
  if (i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto cb = static_cast<unsigned char>(s[i + k]);
    if ((cb & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (cb & 0x3F);
  }
  // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
  static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // kMin is indexed by the length and holds the smallest code point that needs it: E0 80 80
  // decodes to 0, below 0x800, so it is refused as overlong.
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

const CaseField* findCaseField(std::string_view name) {
  const auto& slot = nameIndex().slot;
  // Probing starts at the name's hash slot and stops at the first free slot; the full name is
  // compared because different names can share slots. An unknown name returns nullptr.
  for (std::size_t s = hashName(name) % kSlots; slot[s] != 0; s = (s + 1) % kSlots)
    if (kFields[slot[s] - 1].name == name) return &kFields[slot[s] - 1];
  return nullptr;
}

std::string_view fieldErrorText(FieldError e) {
  switch (e) {
    case FieldError::None:
      // FieldError::None maps to an empty message.
      return "";
    case FieldError::WrongKind:
      return "wrong type";
    case FieldError::NotFinite:
      return "not a finite number";
    case FieldError::NotInteger:
      return "must be an integer";
    case FieldError::OutOfRange:
      return "out of range";
    case FieldError::TooLong:
      return "too long";
    case FieldError::InvalidText:
      return "not valid UTF-8";
  }
  // Reached only for a value outside the enumerators.
  return "";
}

// Codes, singles and doubles are widened to double; an empty Optional returns nullopt just as a
// text or composition field does, so the caller tells them apart by f.kind.
std::optional<double> getNumber(const CalcCase& c, const CaseField& f) {
  switch (f.kind) {
    case FieldKind::Code:
      return c.*std::get<std::int16_t CalcCase::*>(f.member);
    case FieldKind::Single:
      return c.*std::get<float CalcCase::*>(f.member);
    case FieldKind::Double:
      return c.*std::get<double CalcCase::*>(f.member);
    case FieldKind::Optional:
      return c.*std::get<Optional CalcCase::*>(f.member);
    case FieldKind::Flag:
      // A flag reads as 1 or 0.
      return (c.*std::get<bool CalcCase::*>(f.member)) ? 1.0 : 0.0;
    case FieldKind::Text:
    case FieldKind::Composition:
      break;
  }
  return std::nullopt;
}

FieldError setNumber(CalcCase& c, const CaseField& f, double v) {
  // Non-finite values are refused before the kind is looked at, so NaN for a text field reports
  // NotFinite, not WrongKind.
  if (!std::isfinite(v)) return FieldError::NotFinite;
  switch (f.kind) {
    case FieldKind::Code:
      // A code must be whole and within -32768 to 32767: 3.5 gives NotInteger and 40000 gives
      // OutOfRange. The value is not checked against the entry's codes list.
      if (v != std::trunc(v)) return FieldError::NotInteger;
      if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
        return FieldError::OutOfRange;
      c.*std::get<std::int16_t CalcCase::*>(f.member) = static_cast<std::int16_t>(v);
      return FieldError::None;
    case FieldKind::Single:
      if (const auto e = checkSingle(v); e != FieldError::None) return e;
      // The cast rounds to the nearest float, so 0.1 is stored as the single closest to it.
      c.*std::get<float CalcCase::*>(f.member) = static_cast<float>(v);
      return FieldError::None;
    case FieldKind::Double:
      c.*std::get<double CalcCase::*>(f.member) = v;
      return FieldError::None;
    case FieldKind::Optional:
      // 0 is stored as a present value; only setEmpty makes the optional empty.
      c.*std::get<Optional CalcCase::*>(f.member) = v;
      return FieldError::None;
    case FieldKind::Flag:
      // Only 0 and 1 are taken: 2 gives OutOfRange and 0.5 gives NotInteger.
      if (v != 0 && v != 1) return v == std::trunc(v) ? FieldError::OutOfRange : FieldError::NotInteger;
      c.*std::get<bool CalcCase::*>(f.member) = v == 1;
      return FieldError::None;
    case FieldKind::Text:
    case FieldKind::Composition:
      break;
  }
  // Text and composition fields take no number.
  return FieldError::WrongKind;
}

FieldError setEmpty(CalcCase& c, const CaseField& f) {
  // Only optional fields have an empty state; every other kind reports WrongKind.
  if (f.kind != FieldKind::Optional) return FieldError::WrongKind;
  (c.*std::get<Optional CalcCase::*>(f.member)).reset();
  return FieldError::None;
}

const std::string* getText(const CalcCase& c, const CaseField& f) {
  if (f.kind != FieldKind::Text) return nullptr;
  // The pointer refers to the member inside c and lives only as long as c does.
  return &(c.*std::get<std::string CalcCase::*>(f.member));
}

FieldError setText(CalcCase& c, const CaseField& f, std::string_view s) {
  if (f.kind != FieldKind::Text) return FieldError::WrongKind;
  // Validity is checked before length, and the length counts code points, not bytes: "é" takes two
  // bytes but counts as one. An empty text passes.
  const auto n = utf8Length(s);
  if (!n) return FieldError::InvalidText;
  if (*n > f.maxLength) return FieldError::TooLong;
  // On any error the member has not been touched.
  c.*std::get<std::string CalcCase::*>(f.member) = std::string(s);
  return FieldError::None;
}

const Composition* getComposition(const CalcCase& c, const CaseField& f) {
  if (f.kind != FieldKind::Composition) return nullptr;
  return &(c.*std::get<Composition CalcCase::*>(f.member));
}

FieldError setComposition(CalcCase& c, const CaseField& f, std::span<const double> items) {
  if (f.kind != FieldKind::Composition) return FieldError::WrongKind;
  // values starts at all zeros and replaces the whole array, so giving 20 items sets entries 20 to
  // 31 to 0.
  Composition values{};
  // More items than the array holds gives TooLong.
  if (items.size() > values.size()) return FieldError::TooLong;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Each item is checked as a single; the first bad item returns its error while the member is
    // still unchanged, because it is written only after every item has passed.
    if (const auto e = checkSingle(items[i]); e != FieldError::None) return e;
    values[i] = static_cast<float>(items[i]);
  }
  c.*std::get<Composition CalcCase::*>(f.member) = values;
  return FieldError::None;
}

}  // namespace deprimo
