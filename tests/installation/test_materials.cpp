// Material and roughness lists: texts in four languages, the number carried in
// the last four characters of each item, and the values the fields show.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/CalcCase.h"
#include "installation/Materials.h"

namespace deprimo {
namespace {

struct PipeRow {
  int index;
  const char *pt, *en, *fr, *es;
  const char* number;
  double coefficient;  // 1e-6/°C; 0 for the special item
  const char* roughnessList;
};

const PipeRow kPipeRows[] = {
    {0, "Aco carbono", "Carbon Steel", "Acier carbone", "Acero carbono", "1200", 12.00, "cboRuTu"},
    {1, "Aco Cr-Mo 5%", "5% Cr-Mo Stl", "Acier Cr-Mo 5%", "Acero Cr-Mo 5%", "1300", 13.00, "cboBrIx"},
    {2, "Ferro Fundido", "Cast Iron", "Fonte", "Hierro Fundido", "1100", 11.00, "cboFoFo"},
    {3, "Aco inox/300", "300 Serie SS", "Acier inox/300", "Acero inox/300", "1750", 17.50, "cboBrIx"},
    {4, "Aco inox/400", "400 Serie SS", "Acier inox/400", "Acero inox/400", "1100", 11.00, "cboBrIx"},
    {5, "Bronze", "Bronze", "Bronze", "Bronce", "1850", 18.50, "cboBrIx"},
    {6, "Vidro", "Glass", "Verre", "Vidrio", "0800", 8.00, "cboVi"},
    {7, "Especial", "Special", "Spécial", "Especial", "0", 0, "cboEsp"},
};

struct ElementRow {
  int index;
  const char *pt, *en, *fr, *es;
  const char* number;
  double coefficient;
};

const ElementRow kElementRows[] = {
    {0, "Aco inox 316", "316 SS", "Inox 316", "Acero inox 316", "175", 17.5},
    {1, "Aco inox 304", "304 SS", "Inox 304", "Acero inox 304", "160", 16},
    {2, "Hastelloy", "Hastelloy", "Hastelloy", "Hastelloy", "180", 18},
    {3, "Monel", "Monel", "Monel", "Monel", "190", 19},
    {4, "Tantalo", "Tantalum", "Tantale", "Tantalo", "200", 20},
    {5, "Bronze", "Bronze", "Bronze", "Bronce", "210", 21},
    {6, "Aco carbono", "Carbon Steel", "Acier carbone", "Acero carbono", "120", 12},
    {7, "Especial", "Special", "Spécial", "Especial", "00", 0},
};

struct RoughnessRow {
  RoughnessList list;
  const char* listName;
  int index;
  const char *pt, *en, *fr, *es;
  const char* number;
  double mm;
};

const RoughnessRow kRoughnessRows[] = {
    {RoughnessList::Steel, "cboRuTu", 0, "Aco novo s/ costura", "New,Seamless Steel", "Acier neuf sans soud.", "Acero nuevo s/ costura", "003", 0.03},
    {RoughnessList::Steel, "cboRuTu", 1, "Aco novo, cost.long.", "New,long'y weldd St.", "Acier neuf soudé long.", "Acero nuevo, cost.long.", "007", 0.07},
    {RoughnessList::Steel, "cboRuTu", 2, "Aco pouco enferruj.", "Slightly rusted St.", "Acier neuf peu rouillé", "Acero pouco oxidado", "015", 0.15},
    {RoughnessList::Steel, "cboRuTu", 3, "Aco enferrujado", "Rusted Steel", "Acier rouillé", "Acero oxidado", "025", 0.25},
    {RoughnessList::Steel, "cboRuTu", 4, "Aco encrustado", "Encrusted Steel", "Acier entartré", "Aerco encrustado", "100", 1.00},
    {RoughnessList::Steel, "cboRuTu", 5, "Aco galvanizado", "Galvanized Steel", "Acier galvanisé", "Acero galvanizado", "013", 0.13},
    {RoughnessList::Steel, "cboRuTu", 6, "Especial", "Special", "Spécial", "Especial", "0", 0},
    {RoughnessList::CastIron, "cboFoFo", 0, "Ferro fundido novo", "Cast Iron (new)", "Fonte neuve", "Hierro fundido nuevo", "025", 0.25},
    {RoughnessList::CastIron, "cboFoFo", 1, "Fe fundido enferr.", "Rusted Cast Iron", "Fonte rouillée", "Fe fundido oxidado", "125", 1.25},
    {RoughnessList::CastIron, "cboFoFo", 2, "Fe fundido encrus.", "Encrusted Cast Iron", "Fonte entartrée", "Fe fundido encrus.", "150", 1.50},
    {RoughnessList::CastIron, "cboFoFo", 3, "Especial", "Special", "Spécial", "Especial", "0", 0},
    {RoughnessList::OtherMetals, "cboBrIx", 0, "Bronze/Inox/CrMo", "Bronze/Inox/CrMo", "Bronze/Inox/CrMo", "Bronce/Inox/CrMo", "003", 0.03},
    {RoughnessList::OtherMetals, "cboBrIx", 1, "Especial", "Special", "Spécial", "Especial", "0", 0},
    {RoughnessList::Glass, "cboVi", 0, "Vidro", "Glass", "Verre", "Vidrio", "002", 0.02},
    {RoughnessList::Glass, "cboVi", 1, "Especial", "Special", "Spécial", "Especial", "0", 0},
    {RoughnessList::Special, "cboEsp", 0, "Especial", "Special", "Spécial", "Especial", "0", 0},
};

// Characters (not bytes) of a UTF-8 text.
std::size_t chars(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80) ++n;
  return n;
}

template <class Row>
const char* nameIn(const Row& r, int language) {
  const char* names[] = {r.pt, r.en, r.fr, r.es};
  return names[language - 1];
}

TEST(PipeMaterials, EveryLanguageCarriesNameNumberAndRoughnessList) {
  ASSERT_EQ(pipeMaterials().size(), std::size(kPipeRows));
  for (const auto& r : kPipeRows) {
    SCOPED_TRACE(r.index);
    const auto& m = pipeMaterials()[r.index];
    EXPECT_EQ(m.number, r.number);
    EXPECT_EQ(roughnessListName(m.roughness), r.roughnessList);
    EXPECT_EQ(isSpecialPipeMaterial(r.index), r.index == 7);
    for (int lang = 1; lang <= 4; ++lang) {
      SCOPED_TRACE(lang);
      EXPECT_EQ(m.name.text(lang), nameIn(r, lang));
      const std::string item = pipeMaterialItem(r.index, lang);
      EXPECT_EQ(itemNumber(item), std::stod(r.number));
      // The kept name: the first 15 characters are the name and blanks.
      const std::string kept = itemLeading(item, kPipeMaterialNameLength);
      EXPECT_EQ(chars(kept), kPipeMaterialNameLength);
      EXPECT_EQ(kept.substr(0, std::string_view(nameIn(r, lang)).size()), nameIn(r, lang));
      EXPECT_EQ(kept.find_first_not_of(' ', std::string_view(nameIn(r, lang)).size()), std::string::npos);
    }
    EXPECT_NEAR(pipeCoefficientShown(itemNumber(pipeMaterialItem(r.index, 1)), Metric), r.coefficient, 1e-6);
  }
}

TEST(ElementMaterials, EveryLanguageCarriesNameAndNumber) {
  ASSERT_EQ(elementMaterials().size(), std::size(kElementRows));
  for (const auto& r : kElementRows) {
    SCOPED_TRACE(r.index);
    const auto& m = elementMaterials()[r.index];
    EXPECT_EQ(m.number, r.number);
    EXPECT_EQ(isSpecialElementMaterial(r.index), r.index == 7);
    for (int lang = 1; lang <= 4; ++lang) {
      SCOPED_TRACE(lang);
      EXPECT_EQ(m.name.text(lang), nameIn(r, lang));
      const std::string item = elementMaterialItem(r.index, lang);
      EXPECT_EQ(item.rfind(nameIn(r, lang), 0), 0u);
      EXPECT_EQ(itemNumber(item), std::stod(r.number));
      EXPECT_EQ(chars(itemLeading(item, kElementMaterialNameLength)), kElementMaterialNameLength);
    }
    EXPECT_NEAR(elementCoefficientShown(itemNumber(elementMaterialItem(r.index, 1)), Metric), r.coefficient, 1e-9);
  }
}

TEST(RoughnessPresets, EveryListCarriesNamesNumbersAndItsSpecialItemLast) {
  std::size_t total = 0;
  for (const auto& r : kRoughnessRows) {
    SCOPED_TRACE(std::string(r.listName) + " " + std::to_string(r.index));
    const auto presets = roughnessPresets(r.list);
    ASSERT_LT(static_cast<std::size_t>(r.index), presets.size());
    EXPECT_EQ(roughnessListName(r.list), r.listName);
    EXPECT_EQ(presets[r.index].number, r.number);
    EXPECT_EQ(isSpecialRoughness(r.list, r.index), std::string_view(r.en) == "Special");
    for (int lang = 1; lang <= 4; ++lang) {
      SCOPED_TRACE(lang);
      EXPECT_EQ(presets[r.index].name.text(lang), nameIn(r, lang));
      const std::string item = roughnessItem(r.list, r.index, lang);
      EXPECT_EQ(item.rfind(nameIn(r, lang), 0), 0u);
      EXPECT_NE(item.find("=  "), std::string::npos);
      EXPECT_NEAR(roughnessShown(itemNumber(item), Metric), r.mm, 1e-7);
    }
    ++total;
  }
  std::size_t listed = 0;
  for (int l = 0; l < kRoughnessListCount; ++l) listed += roughnessPresets(static_cast<RoughnessList>(l)).size();
  EXPECT_EQ(listed, total);
}

TEST(MaterialItems, KeptNamesCountCharactersNotBytes) {
  // "Spécial" is 7 characters in 8 bytes; "Acero inox 316" is cut at 12.
  EXPECT_EQ(itemLeading(pipeMaterialItem(7, French), 15), "Spécial        ");
  EXPECT_EQ(itemLeading(elementMaterialItem(7, French), 12), "Spécial     ");
  EXPECT_EQ(itemLeading(elementMaterialItem(0, Spanish), 12), "Acero inox 3");
  EXPECT_EQ(itemLeading(elementMaterialItem(6, Spanish), 12), "Acero carbon");
  EXPECT_EQ(itemLeading(pipeMaterialItem(0, Portuguese), 15), "Aco carbono    ");
}

TEST(MaterialItems, NumberIsReadFromTheLastFourCharacters) {
  struct Case {
    const char* item;
    double number;
  } cases[] = {
      {"Vidro           0800", 800},
      {"Aco carbono     1200", 1200},
      {"Aco novo s/ costura     =  003", 3},
      {"Especial                =  0", 0},  // the equals sign starts the four
      {"Especial          00", 0},
      {"Acier neuf soudé long.  =  007", 7},
      {"x 1.5", 1.5},
      {"é123", 0},  // four characters, the first not a digit
      {"12", 12},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(itemNumber(c.item), c.number) << c.item;
}

TEST(MaterialItems, LanguageOutsideTheFourOrIndexOutsideTheListGivesNothing) {
  for (int lang : {0, 5}) {
    EXPECT_EQ(pipeMaterials()[0].name.text(lang), "");
    EXPECT_EQ(pipeMaterialItem(0, lang), "");
    EXPECT_EQ(elementMaterialItem(0, lang), "");
    EXPECT_EQ(roughnessItem(RoughnessList::Steel, 0, lang), "");
  }
  EXPECT_EQ(pipeMaterialItem(8, English), "");
  EXPECT_EQ(elementMaterialItem(-1, English), "");
  EXPECT_EQ(roughnessItem(RoughnessList::Glass, 2, English), "");
}

// What the fields show for a chosen item, to the two decimals they display.
TEST(MaterialItems, ShownValuesInBothUnitSystems) {
  struct Case {
    const char* what;
    double shown;
    double expected;
  } cases[] = {
      {"carbon steel pipe, metric", pipeCoefficientShown(1200, Metric), 12.00},
      {"carbon steel pipe, US", pipeCoefficientShown(1200, USCustomary), 6.67},
      {"glass pipe, US", pipeCoefficientShown(800, USCustomary), 4.44},
      {"300 series pipe, US", pipeCoefficientShown(1750, USCustomary), 9.72},
      {"316 element, metric", elementCoefficientShown(175, Metric), 17.5},
      {"316 element, US", elementCoefficientShown(175, USCustomary), 9.72},
      {"304 element, US", elementCoefficientShown(160, USCustomary), 8.89},
      {"new seamless steel, metric", roughnessShown(3, Metric), 0.03},
      {"new seamless steel, US", roughnessShown(3, USCustomary), 1.18},
      {"rusted cast iron, US", roughnessShown(125, USCustomary), 49.21},
      {"encrusted steel, metric", roughnessShown(100, Metric), 1.00},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.shown, c.expected, 0.005) << c.what;
}

TEST(MaterialItems, FieldValuesBecomeCaseValues) {
  EXPECT_FLOAT_EQ(pipeExpansionFromField(12, Metric), 12e-6f);
  EXPECT_FLOAT_EQ(pipeExpansionFromField(6.67, USCustomary), 12.006e-6f);
  EXPECT_FLOAT_EQ(elementExpansionFromField(17.5, Metric), 17.5e-6f);
  EXPECT_FLOAT_EQ(elementExpansionFromField(9.72, USCustomary), 17.496e-6f);
  EXPECT_FLOAT_EQ(roughnessFromField(0.03, Metric), 0.03f);
  EXPECT_FLOAT_EQ(roughnessFromField(1.18, USCustomary), 0.029972f);
}

}  // namespace
}  // namespace deprimo
