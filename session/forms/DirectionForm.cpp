#include "session/forms/DirectionForm.h"

#include "app/Language.h"

namespace deprimo::session {

void clearForNewDirection(CalcCase& c) {
  c.naturalGasComposition.fill(0);
  c.industrialGasComposition.fill(0);
  c.vapourPressure = 0;
  c.viscosityIsKinematic = 0;
}

std::optional<PanelLine> chooseDirection(CalcCase& c, int code, int language) {
  if (code < DirBore || code > DirDifferentialPressure) return std::nullopt;
  c.direction = static_cast<std::int16_t>(code);
  // The flow direction is named in the user's language, the others by their symbols.
  const std::string_view text = code == DirBore   ? kBoreCaption
                                : code == DirFlow ? words::flow.screen(language)
                                                  : kDpCaption;
  return PanelLine{"lblIcSen", std::string(text)};
}

namespace {

// The first n characters of UTF-8 text, never cutting one in two.
std::string_view firstCharacters(std::string_view text, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t count = 0; i < text.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (starts && count++ == n) break;
  }
  return text.substr(0, i);
}

}  // namespace

PanelLine commitTag(CalcCase& c, std::string_view typed) {
  c.tagText = std::string(firstCharacters(typed, kTagMaxLength));
  return PanelLine{"lblRDrRe", c.tagText};
}

Intent confirmDirection(ShellState& shell) {
  shell.caseInProgress = true;
  return Intent::GeneralDefinitions;
}

}  // namespace deprimo::session
