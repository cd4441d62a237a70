/*
 * Holds the fixed table of primary element types, keyed by a numeric code, and a flat element menu
 * tree. Each menu item points back to an element code and names its parent submenu. catalogueEntry
 * builds a code-indexed pointer table once, and elementPicture looks codes up through it; menu
 * lookups scan the menu array by name instead. menuItemOffered applies each item's optional
 * pipe-diameter bounds, and drainVentOffered decides by element family and fluid state.
 */
#include "engine/Catalogue.h"

#include <array>

#include "engine/CalcCase.h"

namespace deprimo {
namespace {

using std::nullopt;

// Reference labels shared by the ISO rows. A row that carries kIsoFr as its French label makes
// reference(3) return that label instead of kIso.
constexpr std::string_view kIso = "ISO 5167";
constexpr std::string_view kIsoFr = "ISO 5167/NF X10-102";
// Picture shared by every concentric standard orifice row; the doubled backslash is a single
// backslash in the text.
constexpr std::string_view kPlate = "\\Placa padrão.bmp";

// Codes run 1 to 23, then 25 and 26; codes 0 and 24 have no row. The declared count must equal the
// rows written, because any missing trailing rows would be value-initialised with code 0. Row 20
// leaves every optional empty, its texts empty and its routine part 0.
const std::array<CatalogueEntry, 25> kCatalogue{{
    {1, "mnuFTS", "Flange taps(S)", "Conc. std,FTS", "Flange Taps", kIso, kIsoFr, 0.0238, 0.41, 1000, 40, "40", "12.5", ".49", kPlate, 3},
    {2, "mnuCTS", "Corner taps(S)", "Conc. Std,CTS", "Corner Taps", kIso, kIsoFr, 0.0238, 0.41, 1000, 40, "40", "12.5", ".49", kPlate, 3},
    {3, "mnuRTS", "D, D/2 (RTS)", "Conc. Std,RTS", "D,D/2(Radius)", kIso, kIsoFr, 0.0238, 0.41, 1000, 40, "40", "12.5", ".49", kPlate, 3},
    {4, "mnuFTB", "Flange taps(B)", "Conc. Std,FTB", "Flange Taps", "AGA 3/Spink", nullopt, 0.006, 0.41, nullopt, nullopt, "", "5", ".197", kPlate, 3},
    {5, "mnuVCTB", "Vena Contracta taps", "Conc. Std,VCTB", "Vena Contracta", "Buckingham", nullopt, 0.006, 0.5, nullopt, nullopt, "", "5", ".197", kPlate, 3},
    {6, "mnuPTB", "Pipe taps(B)+R.O.", "Conc. Std,PTB", "2 1/2 D e 8 D", "Buckingham", nullopt, 0.0002, 0.47, nullopt, nullopt, "", "1", ".04", kPlate, 3},
    {7, "mnuFTA", "Flange taps(A)", "Conc. Std,RG,FTA", "Flange Taps", "AGA 3/API 2530", nullopt, 0.00024, 0.47, 762, 30, "30", "1", ".04", kPlate, 3},
    {8, "mnuPTA", "Pipe taps(A)", "Conc. Std,PTA", " 2 1/2 D e 8 D", "AGA 3", nullopt, 0.0238, 0.41, 762, 30, "30", "1", ".04", kPlate, 3},
    {9, "mnuPqDiam", "Pequeno Diâm.", "Small Diam.", "Corner Taps", "ASME 1971", nullopt, 0.006, 0.48, nullopt, nullopt, "", "1", ".04", "\\Small diameter.bmp", 4},
    {10, "mnuQuad", "Quadrante", "Quadrant", "Flange Taps", "B.S. 1042 ('89)", nullopt, 0.046, 0.326, 500, 19.7, "19.7", "15", ".59", "\\Quadrant edge.bmp", 4},
    {11, "mnuCon", "Entr. cônica", "Conic.entr.", "Corner Taps", "B.S. 1042 ('89)", nullopt, 0.007, 0.074, 500, 19.7, "19.7", "6", ".236", "\\Conical.bmp", 4},
    {12, "mnuExc", "P.O.Excêntrica", "Excentric", "Flange Taps", "Miller/Freeman(88)", nullopt, 0.136, 0.423, 1000, 40, "40", "50", "1.96", "\\Excentric.bmp", 4},
    {13, "mnuSegCem", "Seg_c/D100%", "Segmental", "Flange Taps", "ASME 1971", nullopt, 0.056, 0.52, 356, 14, "14", "20", ".787", "\\Segmental100.bmp", 4},
    {14, "mnuISA", "ISA1932", "ISA nozzle", "Corner Taps", kIso, kIsoFr, 0.088, 0.75, 500, 19.7, "19.7", "15", ".59", "\\ISANozzle.bmp", 5},
    {15, "mnuLong", "Long Radius", "Long Radius nozzle", "Radius Taps", kIso, kIsoFr, 0.04, 0.83, 630, 24.8, "24.8", "10", ".394", "\\LongRadiusNozzle.bmp", 5},
    {16, "mnuBV", "Bocal-Venturi", "Nozzle-Venturi", "Corner & d/2 Taps", kIso, kIsoFr, 0.3, 0.7, 500, 19.7, "19.7", "15", ".59", "\\VenturiNozzle.bmp", 5},
    {17, "mnuVenFu", "Clássico fundido", "Venturi(Cast)", "D/2 & d/2", kIso, kIsoFr, 0.0864, 0.669, 800, 31.5, "31.5", "30", "1.18", "\\Venturi.bmp", 5},
    {18, "mnuVenUsi", "Clássico usinado", "Venturi(machin.) ", "D/2 & d/2", kIso, kIsoFr, 0.157, 0.677, 250, 9.85, "9.85", "20", ".787", "\\Venturi.bmp", 5},
    {19, "mnuVenCal", "Clássico calandrado", "Venturi(weld) ", "D/2 & d/2", kIso, kIsoFr, 0.156, 0.555, 1200, 47.25, "47.25", "80", "3.15", "\\Venturi.bmp", 5},
    {20, "mnuVenRet", "Seção retangular", "Venturi Retangular.", nullopt, nullopt, nullopt, nullopt, nullopt, nullopt, nullopt, "", "", "", "", 0},
    {21, "mnuFTI98", "Flange taps(I98)", "Conc. std,FTI98", "Flange Taps", "ISO 5167/98", nullopt, 0.006, 0.41, 1000, 40, "40", "12.5", ".49", kPlate, 3},
    {22, "mnuCTI98", "Corner taps(I98)", "Conc. std,CTI98", "Corner Taps", "ISO 5167/98", nullopt, 0.006, 0.41, 1000, 40, "40", "12.5", ".49", kPlate, 3},
    {23, "mnuRTI98", "D,D/2 (I98)", "Conc. std,RTI98", "Radius Taps", "ISO 5167/98", nullopt, 0.006, 0.41, 1000, 40, "40", "12.5", ".49", kPlate, 3},
    {25, "mnuRTB", "D, D/2 (RTB)", "Conc. Std,RTB", "Radius Taps", "Spink", nullopt, 0.0133, 0.41, nullopt, nullopt, "", "5", ".197", kPlate, 3},
    {26, "mnuSegNoito", "Seg_c/D98%", "Segmntl 98%", "Flange Taps", "ASME 1971", nullopt, 0.056, 0.52, 356, 14, "14", "20", ".787", "\\Segmental98.bmp", 4},
}};

// Menu tree of mnuTpEP, in menu order, with the pipe diameters for which each item is offered.
const std::array<MenuItem, 33> kMenu{{
    {"mnuCPad", "Placa Padrão", "", 0, 23, nullopt, false, false},
    {"mnuSt", "ISO5167(Stolz)", "mnuCPad", 0, 48, nullopt, false, false},
    {"mnuFTS", "Flange taps(S)", "mnuSt", 1, 48, nullopt, false, false},
    {"mnuCTS", "Corner taps(S)", "mnuSt", 2, 48, nullopt, false, false},
    {"mnuRTS", "D, D/2 (RTS)", "mnuSt", 3, 48, nullopt, false, false},
    {"mnuI99", "ISO5167(1998)", "mnuCPad", 0, nullopt, nullopt, false, false},
    {"mnuFTI98", "Flange taps(I98)", "mnuI99", 21, nullopt, nullopt, false, false},
    {"mnuCTI98", "Corner taps(I98)", "mnuI99", 22, nullopt, nullopt, false, false},
    {"mnuRTI98", "D,D/2 (I98)", "mnuI99", 23, nullopt, nullopt, false, false},
    {"mnuBuck", "Buckingham", "mnuCPad", 0, nullopt, nullopt, false, false},
    {"mnuFTB", "Flange taps(B)", "mnuBuck", 4, nullopt, nullopt, false, false},
    {"mnuRTB", "D, D/2 (RTB)", "mnuBuck", 25, 38, nullopt, false, false},
    {"mnuVCTB", "Vena Contracta taps", "mnuBuck", 5, 38, nullopt, false, false},
    {"mnuPTB", "Pipe taps(B)+R.O.", "mnuBuck", 6, nullopt, nullopt, false, false},
    {"mnuAGA", "AGA3(1991)", "mnuCPad", 0, 48, nullopt, false, false},
    {"mnuFTA", "Flange taps(A)", "mnuAGA", 7, 48, nullopt, false, false},
    {"mnuPTA", "Pipe taps(A)", "mnuAGA", 8, 48, nullopt, false, false},
    {"mnuPqDiam", "Pequeno Diâm.", "", 9, nullopt, 50, false, false},
    {"mnuQuad", "Quadrante", "", 10, 23, nullopt, false, false},
    {"mnuCon", "Entr. cônica", "", 11, 23, nullopt, false, false},
    {"mnuExc", "P.O.Excêntrica", "", 12, 90, nullopt, false, false},
    {"mnuSeg", "P.O.Segmental", "", 0, 90, nullopt, true, false},
    {"mnuSegCem", "Seg_c/D100%", "mnuSeg", 13, nullopt, nullopt, true, false},
    {"mnuSegNoito", "Seg_c/D98%", "mnuSeg", 26, nullopt, nullopt, true, false},
    {"mnuBoc", "Bocal", "", 0, 48, nullopt, false, false},
    {"mnuISA", "ISA1932", "mnuBoc", 14, 48, nullopt, false, false},
    {"mnuLong", "Long Radius", "mnuBoc", 15, 48, nullopt, false, false},
    {"mnuBV", "Bocal-Venturi", "mnuBoc", 16, 63, nullopt, false, false},
    {"mnuVen", "Venturi", "", 0, 48, nullopt, false, false},
    {"mnuVenFu", "Clássico fundido", "mnuVen", 17, 95, nullopt, false, false},
    {"mnuVenUsi", "Clássico usinado", "mnuVen", 18, 48, nullopt, false, false},
    {"mnuVenCal", "Clássico calandrado", "mnuVen", 19, 190, nullopt, false, false},
    {"mnuVenRet", "Seção retangular", "mnuVen", 20, nullopt, nullopt, false, true},
}};

}  // namespace

std::span<const CatalogueEntry> catalogue() { return kCatalogue; }

const CatalogueEntry* catalogueEntry(int code) {
  // Looked up on every solve: index the rows by code once.
  static const auto byCode = [] {
    // Holds codes 0 to 26, so a row with code 27 or more would need a larger array. Slots of codes
    // with no row, such as 0 and 24, stay nullptr from the value initialisation.
    std::array<const CatalogueEntry*, 27> index{};
    for (const auto& e : kCatalogue) index[e.code] = &e;
    return index;
  }();
  // Codes outside 0 to 26 are rejected before indexing: catalogueEntry(-1) and catalogueEntry(99)
  // give nullptr, and so does catalogueEntry(24) through its empty slot.
  return code >= 0 && code < static_cast<int>(byCode.size()) ? byCode[code] : nullptr;
}

bool drainVentOffered(int code, int fluidState) {
  // Standard orifices and nozzles offer the hole whatever the fluid state.
  if (element::isStandardOrifice(code) || element::isNozzle(code)) return true;
  // The code-12 row and the segmental ones offer it only for a liquid. Every other type, including
  // a code with no row, gives false.
  if (code == 12 || element::isSegmental(code)) return fluidState == Liquid;
  return false;
}

std::span<const MenuItem> elementMenu() { return kMenu; }

const MenuItem* menuItem(std::string_view name) {
  // Linear scan in menu order. The names in kMenu are distinct, so the first match is the only
  // one, and an unknown name gives nullptr.
  for (const auto& m : kMenu)
    if (m.name == name) return &m;
  return nullptr;
}

bool menuItemOffered(const MenuItem& item, double pipeDiam20) {
  // Both bounds are inclusive, and an empty bound sets no limit. For mnuFTS (minimum 48), 47.9 is
  // refused and 48 is offered; for mnuPqDiam (maximum 50), 50 is offered and 50.1 is not.
  if (item.minPipeDiam && pipeDiam20 < *item.minPipeDiam) return false;
  if (item.maxPipeDiam && pipeDiam20 > *item.maxPipeDiam) return false;
  // Only the item's own diameter bounds decide. directionBoreOnly, neverVisible and the parent
  // submenu's bounds are not consulted.
  return true;
}

std::string_view elementPicture(int code) {
  // Goes through the code index, so a code with no row gives an empty view; row 20 stores an empty
  // picture as well.
  const auto* e = catalogueEntry(code);
  return e ? e->picture : std::string_view{};
}

}  // namespace deprimo
