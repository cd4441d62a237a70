#include "engine/CaseFields.h"

#include <cmath>
#include <limits>

namespace deprimo {
namespace {

constexpr FieldKind kindOf(std::int16_t CalcCase::*) { return FieldKind::Code; }
constexpr FieldKind kindOf(float CalcCase::*) { return FieldKind::Single; }
constexpr FieldKind kindOf(double CalcCase::*) { return FieldKind::Double; }
constexpr FieldKind kindOf(Optional CalcCase::*) { return FieldKind::Optional; }
constexpr FieldKind kindOf(bool CalcCase::*) { return FieldKind::Flag; }
constexpr FieldKind kindOf(Composition CalcCase::*) { return FieldKind::Composition; }

template <typename M>
constexpr CaseField field(std::string_view name, M member) {
  return {name, kindOf(member), FieldMember(member), 0};
}
constexpr CaseField text(std::string_view name, std::string CalcCase::*member, std::size_t maxLength) {
  return {name, FieldKind::Text, FieldMember(member), maxLength};
}

#define F(n) field(#n, &CalcCase::n)
const CaseField kFields[] = {
    F(language),
    F(unitSystem),
    F(direction),
    F(fluidState),
    F(flowKind),
    F(flowUnit),
    F(dpUnit),
    F(pressureUnit),
    F(pressureBasis),
    F(densityMode),
    F(viscosityIsKinematic),
    F(elementType),
    F(drainVentMode),
    F(cavitationPossible),
    F(pipeDiam20),
    F(pipeDiamFlow),
    F(boreDiam20),
    F(boreDiamFlow),
    F(beta),
    F(pipeExpansion),
    F(elementExpansion),
    F(pipeRoughness),
    F(atmosphericPressure),
    F(drainVentDiam),
    F(drainVentFactor),
    F(volFlowMin),
    F(volFlowMax),
    F(volFlowNor),
    F(volFlowFE),
    F(massFlowMin),
    F(massFlowMax),
    F(massFlowNor),
    F(massFlowFE),
    F(massFlowNorUser),
    F(massFlowFEUser),
    F(volFlowNorUser),
    F(volFlowFEUser),
    F(dpDesign),
    F(dpNor),
    F(dpFE),
    F(dpRatioNorFE),
    F(dpNorUser),
    F(dpFEUser),
    F(flowTemperature),
    F(refTemperature),
    F(flowPressure),
    F(refPressure),
    F(flowDensity),
    F(refDensityLiquid),
    F(refDensityGas),
    F(zRef),
    F(zFlow),
    F(isentropicExponent),
    F(flowViscosity),
    F(vapourPressure),
    F(waterPartialPressure),
    F(humidityInput),
    F(relativeHumidity),
    F(humidityPressure),
    F(humidityTemperature),
    F(humidityVapourDensity),
    F(flowVapourDensity),
    F(volFlowUnitFactor),
    F(massFlowUnitFactor),
    F(dpUnitFactor),
    F(pressureUnitFactor),
    F(ceBeta2),
    F(ceBeta2Min),
    F(ceBeta2Max),
    F(ceBeta2Calc),
    F(expansibility),
    F(reynoldsMin),
    F(reynoldsNor),
    F(reynoldsMax),
    F(reynoldsFE),
    F(reynoldsEval),
    F(reynoldsLowLimit),
    F(reynoldsHighLimit),
    F(dischargeUncertainty),
    F(pressureLossRatio),
    F(quadrantRadiusRatio),
    F(segmentHeightRatio),
    F(boreDiam20User),
    F(saturationPressure),
    F(saturationTemperature),
    F(condensationTemperature),
    F(coolerTemperature),
    F(naturalGasComposition),
    F(industrialGasComposition),
    F(densityStale),
    F(gasSelected),
    F(refTemperatureEdited),
    F(flowTemperatureEdited),
    F(flowPressureEdited),
    F(normalDpChoice),
    text("tagText", &CalcCase::tagText, kTagTextMax),
    text("pipeMaterialName", &CalcCase::pipeMaterialName, kPipeMaterialNameLength),
    text("elementMaterialName", &CalcCase::elementMaterialName, kElementMaterialNameLength),
};
#undef F

constexpr std::size_t kFieldCount = std::size(kFields);
static_assert(kFieldCount <= kMaxCaseFields);

// Open-addressing hash of the names: lookups run once per input member.
constexpr std::size_t kSlots = 256;
static_assert(kSlots >= 2 * kFieldCount);

std::uint32_t hashName(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (const char ch : s) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
  return h;
}

struct NameIndex {
  std::array<std::uint8_t, kSlots> slot{};  // field index + 1, 0 when free
  NameIndex() {
    for (std::size_t i = 0; i < kFieldCount; ++i) {
      std::size_t s = hashName(kFields[i].name) % kSlots;
      while (slot[s] != 0) s = (s + 1) % kSlots;
      slot[s] = static_cast<std::uint8_t>(i + 1);
    }
  }
};

const NameIndex& nameIndex() {
  static const NameIndex index;
  return index;
}

FieldError checkSingle(double v) {
  if (!std::isfinite(v)) return FieldError::NotFinite;
  if (std::fabs(v) > std::numeric_limits<float>::max()) return FieldError::OutOfRange;
  return FieldError::None;
}

// Characters of a UTF-8 text, or nullopt when it is not UTF-8.
std::optional<std::size_t> utf8Length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) {
    const std::size_t len = utf8SequenceLength(s, i);
    if (len == 0) return std::nullopt;
    i += len;
  }
  return n;
}

}  // namespace

std::span<const CaseField> caseFields() { return kFields; }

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
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

const CaseField* findCaseField(std::string_view name) {
  const auto& slot = nameIndex().slot;
  for (std::size_t s = hashName(name) % kSlots; slot[s] != 0; s = (s + 1) % kSlots)
    if (kFields[slot[s] - 1].name == name) return &kFields[slot[s] - 1];
  return nullptr;
}

std::string_view fieldErrorText(FieldError e) {
  switch (e) {
    case FieldError::None:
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
  return "";
}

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
      return (c.*std::get<bool CalcCase::*>(f.member)) ? 1.0 : 0.0;
    case FieldKind::Text:
    case FieldKind::Composition:
      break;
  }
  return std::nullopt;
}

FieldError setNumber(CalcCase& c, const CaseField& f, double v) {
  if (!std::isfinite(v)) return FieldError::NotFinite;
  switch (f.kind) {
    case FieldKind::Code:
      if (v != std::trunc(v)) return FieldError::NotInteger;
      if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
        return FieldError::OutOfRange;
      c.*std::get<std::int16_t CalcCase::*>(f.member) = static_cast<std::int16_t>(v);
      return FieldError::None;
    case FieldKind::Single:
      if (const auto e = checkSingle(v); e != FieldError::None) return e;
      c.*std::get<float CalcCase::*>(f.member) = static_cast<float>(v);
      return FieldError::None;
    case FieldKind::Double:
      c.*std::get<double CalcCase::*>(f.member) = v;
      return FieldError::None;
    case FieldKind::Optional:
      c.*std::get<Optional CalcCase::*>(f.member) = v;
      return FieldError::None;
    case FieldKind::Flag:
      if (v != 0 && v != 1) return v == std::trunc(v) ? FieldError::OutOfRange : FieldError::NotInteger;
      c.*std::get<bool CalcCase::*>(f.member) = v == 1;
      return FieldError::None;
    case FieldKind::Text:
    case FieldKind::Composition:
      break;
  }
  return FieldError::WrongKind;
}

FieldError setEmpty(CalcCase& c, const CaseField& f) {
  if (f.kind != FieldKind::Optional) return FieldError::WrongKind;
  (c.*std::get<Optional CalcCase::*>(f.member)).reset();
  return FieldError::None;
}

const std::string* getText(const CalcCase& c, const CaseField& f) {
  if (f.kind != FieldKind::Text) return nullptr;
  return &(c.*std::get<std::string CalcCase::*>(f.member));
}

FieldError setText(CalcCase& c, const CaseField& f, std::string_view s) {
  if (f.kind != FieldKind::Text) return FieldError::WrongKind;
  const auto n = utf8Length(s);
  if (!n) return FieldError::InvalidText;
  if (*n > f.maxLength) return FieldError::TooLong;
  c.*std::get<std::string CalcCase::*>(f.member) = std::string(s);
  return FieldError::None;
}

const Composition* getComposition(const CalcCase& c, const CaseField& f) {
  if (f.kind != FieldKind::Composition) return nullptr;
  return &(c.*std::get<Composition CalcCase::*>(f.member));
}

FieldError setComposition(CalcCase& c, const CaseField& f, std::span<const double> items) {
  if (f.kind != FieldKind::Composition) return FieldError::WrongKind;
  Composition values{};
  if (items.size() > values.size()) return FieldError::TooLong;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (const auto e = checkSingle(items[i]); e != FieldError::None) return e;
    values[i] = static_cast<float>(items[i]);
  }
  c.*std::get<Composition CalcCase::*>(f.member) = values;
  return FieldError::None;
}

}  // namespace deprimo
