#pragma once
// The fixed catalogue of primary element types and the element menu tree.

#include <optional>
#include <span>
#include <string_view>

namespace deprimo {

struct CatalogueEntry {
  int code;
  std::string_view menuItem;     // control name of the element menu
  std::string_view menuCaption;  // Portuguese caption of the menu item
  std::string_view elementLabel;
  // Element 20 leaves the taps and reference labels and the CEBeta2 range as they were.
  std::optional<std::string_view> tapsLabel;
  std::optional<std::string_view> referenceLabel;
  std::optional<std::string_view> referenceLabelFrench;  // when it differs
  std::optional<double> ceBeta2Min, ceBeta2Max;
  std::optional<double> recommendedMaxMm;
  std::optional<double> recommendedMaxIn;
  std::string_view recommendedMaxInText;  // as shown in US units
  std::string_view boreLowerLimitMetric;  // "" when none
  std::string_view boreLowerLimitUS;
  std::string_view picture;               // file name beside the program, "" when none
  int routinePart;                        // 3, 4, 5 for Parts of the coefficient routines; 0 none

  std::string_view reference(int language) const {
    if (language == 3 && referenceLabelFrench) return *referenceLabelFrench;
    return referenceLabel.value_or(std::string_view{});
  }
};

std::span<const CatalogueEntry> catalogue();
const CatalogueEntry* catalogueEntry(int code);  // nullptr for 0, 24 and unknown codes

// Whether the selection screen offers a drain or vent hole for an element and a fluid state.
bool drainVentOffered(int code, int fluidState);

struct MenuItem {
  std::string_view name;
  std::string_view captionPt;
  std::string_view parent;  // "" for the top of the element menu mnuTpEP
  int elementCode;          // 0 for a submenu
  std::optional<double> minPipeDiam;  // offered when pipeDiam20 >= this
  std::optional<double> maxPipeDiam;  // offered when pipeDiam20 <= this
  bool directionBoreOnly;             // the segmental submenu
  bool neverVisible;                  // the rectangular Venturi
};

std::span<const MenuItem> elementMenu();
const MenuItem* menuItem(std::string_view name);
// The menu item is enabled by the pipe-diameter rule (mm, at 20 °C).
bool menuItemOffered(const MenuItem& item, double pipeDiam20);

// Picture file for an element code; "" when the code has none.
std::string_view elementPicture(int code);

}  // namespace deprimo
