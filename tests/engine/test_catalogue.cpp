// The element catalogue, the element menu and the drain/vent rule.

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/Catalogue.h"

namespace deprimo {
namespace {

// Expected values for one catalogue row, compared field by field with what catalogueEntry returns
// for its code; reference is the text expected for languages 1, 2 and 4, and referenceFrench the
// text for language 3.
struct ExpectedEntry {
  int code;
  const char* menuItem;
  const char* caption;
  const char* elementLabel;
  const char* tapsLabel;
  const char* reference;
  const char* referenceFrench;
  // Bounds of the C·E·β² range, compared with ceBeta2Min and ceBeta2Max, which every row listed
  // here must have set.
  double ceMin, ceMax;
  double recommendedMaxMm;  // 0: none
  const char* recommendedMaxIn;  // "": none
  // Lower bore limits are held and compared as text in metric and US form, so ".49" must match
  // exactly as written, not as the number 0.49.
  const char* boreLimitMetric;
  const char* boreLimitUS;
  // Bitmap path, compared both with the entry's picture field and with what elementPicture returns
  // for the same code.
  const char* picture;
  // Compared with routinePart; rows here hold 3, 4 or 5, while code 20, which has no row, must
  // have 0.
  int routinePart;
};

// One row per element with a routine.
const ExpectedEntry kEntries[] = {
    {1, "mnuFTS", "Flange taps(S)", "Conc. std,FTS", "Flange Taps", "ISO 5167", "ISO 5167/NF X10-102", 0.0238, 0.41, 1000, "40", "12.5", ".49", "\\Placa padrão.bmp", 3},
    {2, "mnuCTS", "Corner taps(S)", "Conc. Std,CTS", "Corner Taps", "ISO 5167", "ISO 5167/NF X10-102", 0.0238, 0.41, 1000, "40", "12.5", ".49", "\\Placa padrão.bmp", 3},
    {3, "mnuRTS", "D, D/2 (RTS)", "Conc. Std,RTS", "D,D/2(Radius)", "ISO 5167", "ISO 5167/NF X10-102", 0.0238, 0.41, 1000, "40", "12.5", ".49", "\\Placa padrão.bmp", 3},
    {4, "mnuFTB", "Flange taps(B)", "Conc. Std,FTB", "Flange Taps", "AGA 3/Spink", "AGA 3/Spink", 0.006, 0.41, 0, "", "5", ".197", "\\Placa padrão.bmp", 3},
    {5, "mnuVCTB", "Vena Contracta taps", "Conc. Std,VCTB", "Vena Contracta", "Buckingham", "Buckingham", 0.006, 0.5, 0, "", "5", ".197", "\\Placa padrão.bmp", 3},
    {6, "mnuPTB", "Pipe taps(B)+R.O.", "Conc. Std,PTB", "2 1/2 D e 8 D", "Buckingham", "Buckingham", 0.0002, 0.47, 0, "", "1", ".04", "\\Placa padrão.bmp", 3},
    {7, "mnuFTA", "Flange taps(A)", "Conc. Std,RG,FTA", "Flange Taps", "AGA 3/API 2530", "AGA 3/API 2530", 0.00024, 0.47, 762, "30", "1", ".04", "\\Placa padrão.bmp", 3},
    {8, "mnuPTA", "Pipe taps(A)", "Conc. Std,PTA", " 2 1/2 D e 8 D", "AGA 3", "AGA 3", 0.0238, 0.41, 762, "30", "1", ".04", "\\Placa padrão.bmp", 3},
    {9, "mnuPqDiam", "Pequeno Diâm.", "Small Diam.", "Corner Taps", "ASME 1971", "ASME 1971", 0.006, 0.48, 0, "", "1", ".04", "\\Small diameter.bmp", 4},
    {10, "mnuQuad", "Quadrante", "Quadrant", "Flange Taps", "B.S. 1042 ('89)", "B.S. 1042 ('89)", 0.046, 0.326, 500, "19.7", "15", ".59", "\\Quadrant edge.bmp", 4},
    {11, "mnuCon", "Entr. cônica", "Conic.entr.", "Corner Taps", "B.S. 1042 ('89)", "B.S. 1042 ('89)", 0.007, 0.074, 500, "19.7", "6", ".236", "\\Conical.bmp", 4},
    {12, "mnuExc", "P.O.Excêntrica", "Excentric", "Flange Taps", "Miller/Freeman(88)", "Miller/Freeman(88)", 0.136, 0.423, 1000, "40", "50", "1.96", "\\Excentric.bmp", 4},
    {13, "mnuSegCem", "Seg_c/D100%", "Segmental", "Flange Taps", "ASME 1971", "ASME 1971", 0.056, 0.52, 356, "14", "20", ".787", "\\Segmental100.bmp", 4},
    {14, "mnuISA", "ISA1932", "ISA nozzle", "Corner Taps", "ISO 5167", "ISO 5167/NF X10-102", 0.088, 0.75, 500, "19.7", "15", ".59", "\\ISANozzle.bmp", 5},
    {15, "mnuLong", "Long Radius", "Long Radius nozzle", "Radius Taps", "ISO 5167", "ISO 5167/NF X10-102", 0.04, 0.83, 630, "24.8", "10", ".394", "\\LongRadiusNozzle.bmp", 5},
    {16, "mnuBV", "Bocal-Venturi", "Nozzle-Venturi", "Corner & d/2 Taps", "ISO 5167", "ISO 5167/NF X10-102", 0.3, 0.7, 500, "19.7", "15", ".59", "\\VenturiNozzle.bmp", 5},
    {17, "mnuVenFu", "Clássico fundido", "Venturi(Cast)", "D/2 & d/2", "ISO 5167", "ISO 5167/NF X10-102", 0.0864, 0.669, 800, "31.5", "30", "1.18", "\\Venturi.bmp", 5},
    {18, "mnuVenUsi", "Clássico usinado", "Venturi(machin.) ", "D/2 & d/2", "ISO 5167", "ISO 5167/NF X10-102", 0.157, 0.677, 250, "9.85", "20", ".787", "\\Venturi.bmp", 5},
    {19, "mnuVenCal", "Clássico calandrado", "Venturi(weld) ", "D/2 & d/2", "ISO 5167", "ISO 5167/NF X10-102", 0.156, 0.555, 1200, "47.25", "80", "3.15", "\\Venturi.bmp", 5},
    {21, "mnuFTI98", "Flange taps(I98)", "Conc. std,FTI98", "Flange Taps", "ISO 5167/98", "ISO 5167/98", 0.006, 0.41, 1000, "40", "12.5", ".49", "\\Placa padrão.bmp", 3},
    {22, "mnuCTI98", "Corner taps(I98)", "Conc. std,CTI98", "Corner Taps", "ISO 5167/98", "ISO 5167/98", 0.006, 0.41, 1000, "40", "12.5", ".49", "\\Placa padrão.bmp", 3},
    {23, "mnuRTI98", "D,D/2 (I98)", "Conc. std,RTI98", "Radius Taps", "ISO 5167/98", "ISO 5167/98", 0.006, 0.41, 1000, "40", "12.5", ".49", "\\Placa padrão.bmp", 3},
    {25, "mnuRTB", "D, D/2 (RTB)", "Conc. Std,RTB", "Radius Taps", "Spink", "Spink", 0.0133, 0.41, 0, "", "5", ".197", "\\Placa padrão.bmp", 3},
    {26, "mnuSegNoito", "Seg_c/D98%", "Segmntl 98%", "Flange Taps", "ASME 1971", "ASME 1971", 0.056, 0.52, 356, "14", "20", ".787", "\\Segmental98.bmp", 4},
};

TEST(Catalogue, EveryEntryHasItsTextsRangesAndPicture) {
  for (const auto& e : kEntries) {
    // kEntries holds every catalogue code but 20, which is checked by a test of its own.
    SCOPED_TRACE(e.code);
    const auto* c = catalogueEntry(e.code);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->code, e.code);
    EXPECT_EQ(c->menuItem, e.menuItem);
    EXPECT_EQ(c->menuCaption, e.caption);
    EXPECT_EQ(c->elementLabel, e.elementLabel);
    ASSERT_TRUE(c->tapsLabel.has_value());
    EXPECT_EQ(*c->tapsLabel, e.tapsLabel);
    // Every language other than 3 gives the same reference text; only language 3 may differ.
    for (int language : {1, 2, 4}) EXPECT_EQ(c->reference(language), e.reference);
    EXPECT_EQ(c->reference(3), e.referenceFrench);
    ASSERT_TRUE(c->ceBeta2Min && c->ceBeta2Max);
    EXPECT_DOUBLE_EQ(*c->ceBeta2Min, e.ceMin);
    EXPECT_DOUBLE_EQ(*c->ceBeta2Max, e.ceMax);
    // A zero millimetre maximum in the row means neither optional may be set; otherwise the inch
    // value must equal the row's text parsed by std::stod, e.g. "19.7" gives 19.7 for the 500 mm
    // rows.
    if (e.recommendedMaxMm == 0) {
      EXPECT_FALSE(c->recommendedMaxMm.has_value());
      EXPECT_FALSE(c->recommendedMaxIn.has_value());
    } else {
      ASSERT_TRUE(c->recommendedMaxMm && c->recommendedMaxIn);
      EXPECT_DOUBLE_EQ(*c->recommendedMaxMm, e.recommendedMaxMm);
      EXPECT_DOUBLE_EQ(*c->recommendedMaxIn, std::stod(e.recommendedMaxIn));
    }
    // The inch text is compared even when there is no maximum, so an entry without one must hold
    // an empty string there.
    EXPECT_EQ(c->recommendedMaxInText, e.recommendedMaxIn);
    EXPECT_EQ(c->boreLowerLimitMetric, e.boreLimitMetric);
    EXPECT_EQ(c->boreLowerLimitUS, e.boreLimitUS);
    EXPECT_EQ(c->picture, e.picture);
    EXPECT_EQ(elementPicture(e.code), e.picture);
    EXPECT_EQ(c->routinePart, e.routinePart);
  }
}

// A failed insert reports a duplicate code together with the code; 25 distinct codes means the 24
// rows above plus code 20.
TEST(Catalogue, HoldsTheTwentyFiveAssignedCodesOnce) {
  std::set<int> codes;
  for (const auto& e : catalogue()) EXPECT_TRUE(codes.insert(e.code).second) << e.code;
  EXPECT_EQ(codes.size(), 25u);
  // Codes around the assigned range, including the gap at 24, must find no entry and must give an
  // empty picture path.
  for (int code : {0, 24, 27, -1}) {
    EXPECT_EQ(catalogueEntry(code), nullptr) << code;
    EXPECT_EQ(elementPicture(code), "") << code;
  }
}

// The rectangular Venturi leaves taps, reference and range as they were and
// has neither picture nor routine.
TEST(Catalogue, RectangularVenturiChangesNothingButTheLabel) {
  // Code 20 is in the catalogue, but its optional texts and ranges are empty, its picture is empty
  // and routinePart is 0; its menu item exists yet is flagged never visible.
  const auto* c = catalogueEntry(20);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->menuItem, "mnuVenRet");
  EXPECT_EQ(c->elementLabel, "Venturi Retangular.");
  EXPECT_FALSE(c->tapsLabel.has_value());
  EXPECT_FALSE(c->referenceLabel.has_value());
  EXPECT_FALSE(c->ceBeta2Min.has_value());
  EXPECT_FALSE(c->ceBeta2Max.has_value());
  EXPECT_FALSE(c->recommendedMaxMm.has_value());
  EXPECT_EQ(c->boreLowerLimitMetric, "");
  EXPECT_EQ(c->picture, "");
  EXPECT_EQ(c->routinePart, 0);
  const auto* m = menuItem("mnuVenRet");
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->neverVisible);
}

// Codes 21 to 23 show the 1998 reference in language 3 just as in every other language, unlike the
// 1991 ISO elements.
TEST(Catalogue, FrenchReferenceOnlyForTheIso1991Elements) {
  for (int code : {1, 2, 3, 14, 15, 16, 17, 18, 19}) {
    EXPECT_EQ(catalogueEntry(code)->reference(3), "ISO 5167/NF X10-102") << code;
    EXPECT_EQ(catalogueEntry(code)->reference(2), "ISO 5167") << code;
  }
  for (int code : {21, 22, 23}) EXPECT_EQ(catalogueEntry(code)->reference(3), "ISO 5167/98") << code;
}

// ---------------------------------------------------------------------------
// Element menu.

TEST(ElementMenu, EveryElementHasOneItemMatchingTheCatalogue) {
  // Each catalogue entry, code 20 included, must be the elementCode of exactly one menu item, and
  // that item's name and Portuguese caption must equal the entry's menuItem and menuCaption.
  for (const auto& e : catalogue()) {
    int found = 0;
    for (const auto& m : elementMenu()) {
      if (m.elementCode != e.code) continue;
      ++found;
      EXPECT_EQ(m.name, e.menuItem) << e.code;
      EXPECT_EQ(m.captionPt, e.menuCaption) << e.code;
    }
    EXPECT_EQ(found, 1) << e.code;
  }
}

// Each pair gives an item name and the name of its parent; an empty parent marks a top-level item,
// and group items such as mnuCPad or mnuSeg appear here although they carry no element.
TEST(ElementMenu, ParentsOfEveryItem) {
  const struct {
    const char* item;
    const char* parent;
  } tree[] = {
      {"mnuCPad", ""},          {"mnuSt", "mnuCPad"},     {"mnuFTS", "mnuSt"},       {"mnuCTS", "mnuSt"},
      {"mnuRTS", "mnuSt"},      {"mnuI99", "mnuCPad"},    {"mnuFTI98", "mnuI99"},    {"mnuCTI98", "mnuI99"},
      {"mnuRTI98", "mnuI99"},   {"mnuBuck", "mnuCPad"},   {"mnuFTB", "mnuBuck"},     {"mnuRTB", "mnuBuck"},
      {"mnuVCTB", "mnuBuck"},   {"mnuPTB", "mnuBuck"},    {"mnuAGA", "mnuCPad"},     {"mnuFTA", "mnuAGA"},
      {"mnuPTA", "mnuAGA"},     {"mnuPqDiam", ""},        {"mnuQuad", ""},           {"mnuCon", ""},
      {"mnuExc", ""},           {"mnuSeg", ""},           {"mnuSegCem", "mnuSeg"},   {"mnuSegNoito", "mnuSeg"},
      {"mnuBoc", ""},           {"mnuISA", "mnuBoc"},     {"mnuLong", "mnuBoc"},     {"mnuBV", "mnuBoc"},
      {"mnuVen", ""},           {"mnuVenFu", "mnuVen"},   {"mnuVenUsi", "mnuVen"},   {"mnuVenCal", "mnuVen"},
      {"mnuVenRet", "mnuVen"},
  };
  for (const auto& t : tree) {
    const auto* m = menuItem(t.item);
    ASSERT_NE(m, nullptr) << t.item;
    EXPECT_EQ(m->parent, t.parent) << t.item;
  }
  // A name that is not in the menu yields nullptr rather than some default item.
  EXPECT_EQ(menuItem("mnuNothing"), nullptr);
  const auto* seg = menuItem("mnuSeg");
  ASSERT_NE(seg, nullptr);
  // directionBoreOnly is set on the segmental group and clear on the eccentric orifice, and
  // neverVisible is clear on the machined Venturi, so both flags are held per item.
  EXPECT_TRUE(seg->directionBoreOnly);
  EXPECT_EQ(seg->captionPt, "P.O.Segmental");
  EXPECT_FALSE(menuItem("mnuExc")->directionBoreOnly);
  EXPECT_FALSE(menuItem("mnuVenUsi")->neverVisible);
}

// Records a failure when the item is missing and then returns false, so a missing name never
// reaches menuItemOffered through a null pointer.
bool offered(const char* name, double D) {
  const auto* m = menuItem(name);
  EXPECT_NE(m, nullptr) << name;
  return m && menuItemOffered(*m, D);
}

// Each threshold: offered on it, not just across it.
TEST(ElementMenu, PipeDiameterThresholds) {
  // Each row gives a minimum pipe diameter: every listed item must be offered at exactly that
  // diameter, refused 0.1 below it and still offered at 3000, so the comparison is inclusive and
  // no upper limit applies.
  const struct {
    double threshold;
    std::initializer_list<const char*> items;
  } atLeast[] = {
      {23, {"mnuCPad", "mnuQuad", "mnuCon"}},
      {38, {"mnuRTB", "mnuVCTB"}},
      {48, {"mnuSt", "mnuAGA", "mnuFTS", "mnuCTS", "mnuRTS", "mnuFTA", "mnuPTA", "mnuISA", "mnuLong", "mnuVenUsi",
            "mnuBoc", "mnuVen"}},
      {63, {"mnuBV"}},
      {90, {"mnuSeg", "mnuExc"}},
      {95, {"mnuVenFu"}},
      {190, {"mnuVenCal"}},
  };
  for (const auto& row : atLeast) {
    for (const char* name : row.items) {
      EXPECT_TRUE(offered(name, row.threshold)) << name;
      EXPECT_FALSE(offered(name, row.threshold - 0.1)) << name;
      EXPECT_TRUE(offered(name, 3000)) << name;
    }
  }
  // Items with no lower limit, checked at 5 and at 3000.
  for (const char* name : {"mnuFTB", "mnuPTB", "mnuI99", "mnuFTI98", "mnuCTI98", "mnuRTI98"}) {
    EXPECT_TRUE(offered(name, 5)) << name;
    EXPECT_TRUE(offered(name, 3000)) << name;
  }
  // The small-diameter orifice is the one item here with an upper limit: offered from 5 up to 50
  // inclusive, refused at 50.1.
  EXPECT_TRUE(offered("mnuPqDiam", 50));
  EXPECT_FALSE(offered("mnuPqDiam", 50.1));
  EXPECT_TRUE(offered("mnuPqDiam", 5));
}

TEST(ElementMenu, At48AndJustBelow) {
  // At D = 48 every item with a threshold of 48 or less is offered, together with the unlimited
  // items and the small-diameter orifice, whose limit of 50 is not yet passed.
  const char* from48[] = {"mnuCPad", "mnuQuad", "mnuCon", "mnuRTB", "mnuVCTB", "mnuSt", "mnuAGA", "mnuFTS", "mnuCTS",
                          "mnuRTS", "mnuFTA", "mnuPTA", "mnuISA", "mnuLong", "mnuVenUsi", "mnuBoc", "mnuVen",
                          "mnuFTB", "mnuPTB", "mnuI99", "mnuFTI98", "mnuCTI98", "mnuRTI98", "mnuPqDiam"};
  for (const char* name : from48) EXPECT_TRUE(offered(name, 48)) << name;
  // Items with thresholds of 63, 90, 95 and 190 are still refused at 48.
  for (const char* name : {"mnuBV", "mnuSeg", "mnuExc", "mnuVenFu", "mnuVenCal"})
    EXPECT_FALSE(offered(name, 48)) << name;

  // Just below 48 the items with threshold 48 drop out, while the unlimited items and the 38 mm
  // ones (mnuRTB, mnuVCTB) stay offered.
  for (const char* name : {"mnuSt", "mnuFTS", "mnuCTS", "mnuRTS", "mnuAGA", "mnuFTA", "mnuPTA", "mnuBoc", "mnuISA",
                           "mnuLong", "mnuVen", "mnuVenUsi"})
    EXPECT_FALSE(offered(name, 47.9)) << name;
  for (const char* name : {"mnuFTB", "mnuPTB", "mnuRTB", "mnuVCTB", "mnuI99", "mnuFTI98", "mnuCTI98", "mnuRTI98"})
    EXPECT_TRUE(offered(name, 47.9)) << name;
}

// ---------------------------------------------------------------------------
// Drain and vent holes.

TEST(DrainVent, OfferedByElementAndFluidState) {
  // Each code falls under one rule across fluid states 1 to 3: Always wants true in every state,
  // LiquidOnly only in state 1, Never in none.
  enum Rule { Always, LiquidOnly, Never };
  const struct {
    Rule rule;
    std::initializer_list<int> codes;
  } rules[] = {
      {Always, {1, 2, 3, 4, 5, 6, 7, 8, 21, 22, 23, 25, 14, 15}},
      {LiquidOnly, {12, 13, 26}},
      {Never, {9, 10, 11, 16, 17, 18, 19, 20, 0}},
  };
  // Code 0, which has no catalogue entry, and code 20 sit under Never, so both must be refused in
  // every state.
  for (const auto& r : rules) {
    for (int code : r.codes) {
      for (int state : {1, 2, 3}) {
        const bool want = r.rule == Always || (r.rule == LiquidOnly && state == 1);
        EXPECT_EQ(drainVentOffered(code, state), want) << "code " << code << " state " << state;
      }
    }
  }
}

}  // namespace
}  // namespace deprimo
