#pragma once
// The standard pipes of the diameter list: ANSI schedule pipes and DIN DN/PN
// pipes. Each entry is a fixed-width text whose last five characters hold the
// inside diameter in hundredths of a millimetre; the first entry, the free
// entry, holds five blanks there.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace deprimo {

inline constexpr int kPipeCatalogueSize = 96;  // free entry, 58 ANSI rows, 37 DN rows

// The 96 entries in list order, texts in the language (1-4; another code
// takes the Portuguese free-entry row).
std::vector<std::string> pipeCatalogueEntries(int language);

// The inside diameter of an entry in hundredths of a millimetre, read from
// its last five characters; nullopt for the free entry (blanks) or a text
// too short to hold one.
std::optional<int> pipeEntryHundredths(std::string_view entry);

// What the diameter box shows for a catalogue diameter: metric n / 100 mm
// with at most two decimals, US n / 2540 in with at most three, trailing
// zeros dropped (2730 -> "27.3", 10226 US -> "4.026", 73660 US -> "29").
std::string pipeDiameterText(int hundredths, int unitSystem, char sep);

}  // namespace deprimo
