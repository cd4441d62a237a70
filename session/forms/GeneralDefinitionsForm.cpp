#include "session/forms/GeneralDefinitionsForm.h"

#include <array>

#include "installation/Atmosphere.h"
#include "installation/Materials.h"
#include "units/NumberFormat.h"
#include "units/NumericInput.h"

namespace deprimo::session {
namespace {

// Per field, metric then US.
constexpr std::array<std::array<FieldBounds, 2>, 5> kBounds{{
    {{{0.01f, 30}, {0.01f, 30}}},
    {{{0.01f, 2}, {0.01f, 2}}},
    {{{0.01f, 30}, {0.01f, 30}}},
    {{{0, 3000}, {0, 10000}}},
    {{{550, 760}, {21, 30}}},
}};

}  // namespace

FieldBounds generalFieldBounds(GeneralField f, int unitSystem) {
  return kBounds[static_cast<std::size_t>(f)][unitSystem == USCustomary ? 1 : 0];
}

std::optional<PanelLine> commitGeneralField(CalcCase& c, GeneralField f, std::string_view text, char separator) {
  const double value = parseNumber(std::string(text), separator);
  const int units = c.unitSystem;
  const bool us = units == USCustomary;
  // The coefficient and roughness lines repeat the text as typed.
  const std::string typed(text);
  switch (f) {
    case GeneralField::PipeCoefficient:
      c.pipeExpansion = pipeExpansionFromField(value, units);
      return PanelLine{"lblMaTu", typed + (us ? " E-6F" : " E-6C")};
    case GeneralField::ElementCoefficient:
      c.elementExpansion = elementExpansionFromField(value, units);
      return PanelLine{"lblMaEP", typed + (us ? " E-6F" : " E-6C")};
    case GeneralField::Roughness:
      c.pipeRoughness = roughnessFromField(value, units);
      return PanelLine{"lblEsSu", typed + (us ? " E-3in" : "mm")};
    case GeneralField::Pressure:
      c.atmosphericPressure = atmosphericPressureFromField(value, units);
      return PanelLine{"lblPrAt", plainNumber(value, separator) + (us ? "inHg" : "mmHg")};
    case GeneralField::Altitude:
      break;
  }
  return std::nullopt;
}

std::string atmosphericPressureTextAt(std::string_view altitudeText, int unitSystem, char separator) {
  const double h = altitudeText.empty() ? 0.0 : parseNumber(std::string(altitudeText), separator);
  return plainNumber(atmosphericPressureShownAt(h, unitSystem), separator);
}

}  // namespace deprimo::session
