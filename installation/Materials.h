#pragma once
// Pipe materials, primary-element materials and pipe roughness presets, in the
// four languages. A list item is a name, filler blanks and a number; the number
// always occupies the item's last four characters and is read back from them,
// and the case keeps the item's first 15 (pipe) or 12 (element) characters.

#include <span>
#include <string>
#include <string_view>

#include "units/Texts.h"

namespace deprimo {

// One text per language; a code outside 1-4 gives "".

// The five roughness lists, one per kind of pipe surface.
enum class RoughnessList { Steel, CastIron, OtherMetals, Glass, Special };
inline constexpr int kRoughnessListCount = 5;

// Layout name of a list (cboRuTu, cboFoFo, cboBrIx, cboVi, cboEsp).
std::string_view roughnessListName(RoughnessList list);

struct PipeMaterial {
  Texts name;
  std::string_view number;  // hundredths of 1e-6/°C, as the item writes it
  RoughnessList roughness;
};

struct ElementMaterial {
  Texts name;
  std::string_view number;  // tenths of 1e-6/°C
};

struct RoughnessPreset {
  Texts name;
  std::string_view number;  // hundredths of a millimetre
};

// In list order. The last entry of each list is the special one (number 0,
// the value is typed by the user).
std::span<const PipeMaterial> pipeMaterials();
std::span<const ElementMaterial> elementMaterials();
std::span<const RoughnessPreset> roughnessPresets(RoughnessList list);

// The item text of an entry in a language ("" for a language outside 1-4 or an
// index outside the list).
std::string pipeMaterialItem(int index, int language);
std::string elementMaterialItem(int index, int language);
std::string roughnessItem(RoughnessList list, int index, int language);

// The number of an item: its last four characters read as a leading number
// (leading blanks skipped; no number gives 0).
double itemNumber(std::string_view item);
// The first n characters of an item (UTF-8 characters, not bytes).
std::string itemLeading(std::string_view item, std::size_t n);

// Whether an item index is the special one of its list: the typed-value field
// is enabled only there (the special list has nothing else).
bool isSpecialPipeMaterial(int index);
bool isSpecialElementMaterial(int index);
bool isSpecialRoughness(RoughnessList list, int index);

// Values shown in the fields for a chosen item's number, in the display unit
// of the unit system (1 metric, 2 US).
// Pipe coefficient: 1e-6/°C, US 1e-6/°F (the screen formats it "0.00").
double pipeCoefficientShown(double number, int unitSystem);
// Element coefficient: 1e-6/°C, US 1e-6/°F ("0.##").
double elementCoefficientShown(double number, int unitSystem);
// Roughness: mm, US thousandths of an inch ("0.##").
double roughnessShown(double number, int unitSystem);

// Case values from what the fields hold when they are left.
float pipeExpansionFromField(double shown, int unitSystem);     // 1/°C
float elementExpansionFromField(double shown, int unitSystem);  // 1/°C
float roughnessFromField(double shown, int unitSystem);         // mm

}  // namespace deprimo
