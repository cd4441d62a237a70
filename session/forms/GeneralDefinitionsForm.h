#pragma once
// The general definitions screen's rules as plain functions of the case and
// the typed text: each box's range, what leaving it stores and which panel
// line it writes, the atmospheric pressure an altitude gives.

#include <optional>
#include <string>
#include <string_view>

#include "engine/CalcCase.h"
#include "session/forms/DirectionForm.h"

namespace deprimo::session {

enum class GeneralField { PipeCoefficient, Roughness, ElementCoefficient, Altitude, Pressure };

struct FieldBounds {
  float low, high;
};

// The range Enter and Continue check, in the unit the box is typed in.
FieldBounds generalFieldBounds(GeneralField f, int unitSystem);

// Leaving a box: the case's value from the text, and the panel line it
// writes; nothing for the altitude, which only gives a pressure text.
std::optional<PanelLine> commitGeneralField(CalcCase& c, GeneralField f, std::string_view text, char separator);

// The atmospheric pressure box's text for the altitude typed (empty: 0).
std::string atmosphericPressureTextAt(std::string_view altitudeText, int unitSystem, char separator);

}  // namespace deprimo::session
