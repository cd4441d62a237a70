#pragma once
// The direction and TAG screen's rules as plain functions of the case: what
// a choice stores, which line the options panel shows, where Continue goes.

#include <optional>
#include <string>
#include <string_view>

#include "app/Shell.h"
#include "engine/CalcCase.h"
#include "session/forms/Navigation.h"

namespace deprimo::session {

inline constexpr std::size_t kTagMaxLength = 12;
// The bore and Δp options' captions, which the panel repeats; the flow
// option is named in the user's language.
inline constexpr std::string_view kBoreCaption = "beta--> d";
inline constexpr std::string_view kDpCaption = "delta P";

struct PanelLine {
  std::string name;  // the options panel's label
  std::string text;
  bool operator==(const PanelLine&) const = default;
};

// What a new direction screen clears of the previous case's compositions.
void clearForNewDirection(CalcCase& c);

// A direction option (1 beta --> d, 2 flow, 3 delta P): the case's direction
// and the panel's direction line; nothing for another code.
std::optional<PanelLine> chooseDirection(CalcCase& c, int code, int language);

// Leaving the TAG box: the TAG as typed (UTF-8), at most 12 characters, and the
// panel's TAG line, which the uncertainty screen shows.
PanelLine commitTag(CalcCase& c, std::string_view typed);

// Continue: the case is in progress and the general definitions follow.
Intent confirmDirection(ShellState& shell);

}  // namespace deprimo::session
