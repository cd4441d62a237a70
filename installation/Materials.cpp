#include "installation/Materials.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace deprimo {

namespace {

constexpr Texts kSpecial{"Especial", "Special", "Spécial", "Especial"};

constexpr std::array<PipeMaterial, 8> kPipeMaterials{{
    {{"Aco carbono", "Carbon Steel", "Acier carbone", "Acero carbono"}, "1200", RoughnessList::Steel},
    {{"Aco Cr-Mo 5%", "5% Cr-Mo Stl", "Acier Cr-Mo 5%", "Acero Cr-Mo 5%"}, "1300", RoughnessList::OtherMetals},
    {{"Ferro Fundido", "Cast Iron", "Fonte", "Hierro Fundido"}, "1100", RoughnessList::CastIron},
    {{"Aco inox/300", "300 Serie SS", "Acier inox/300", "Acero inox/300"}, "1750", RoughnessList::OtherMetals},
    {{"Aco inox/400", "400 Serie SS", "Acier inox/400", "Acero inox/400"}, "1100", RoughnessList::OtherMetals},
    {{"Bronze", "Bronze", "Bronze", "Bronce"}, "1850", RoughnessList::OtherMetals},
    {{"Vidro", "Glass", "Verre", "Vidrio"}, "0800", RoughnessList::Glass},
    {kSpecial, "0", RoughnessList::Special},
}};

constexpr std::array<ElementMaterial, 8> kElementMaterials{{
    {{"Aco inox 316", "316 SS", "Inox 316", "Acero inox 316"}, "175"},
    {{"Aco inox 304", "304 SS", "Inox 304", "Acero inox 304"}, "160"},
    {{"Hastelloy", "Hastelloy", "Hastelloy", "Hastelloy"}, "180"},
    {{"Monel", "Monel", "Monel", "Monel"}, "190"},
    {{"Tantalo", "Tantalum", "Tantale", "Tantalo"}, "200"},
    {{"Bronze", "Bronze", "Bronze", "Bronce"}, "210"},
    {{"Aco carbono", "Carbon Steel", "Acier carbone", "Acero carbono"}, "120"},
    {kSpecial, "00"},
}};

constexpr std::array<RoughnessPreset, 7> kSteel{{
    {{"Aco novo s/ costura", "New,Seamless Steel", "Acier neuf sans soud.", "Acero nuevo s/ costura"}, "003"},
    {{"Aco novo, cost.long.", "New,long'y weldd St.", "Acier neuf soudé long.", "Acero nuevo, cost.long."}, "007"},
    {{"Aco pouco enferruj.", "Slightly rusted St.", "Acier neuf peu rouillé", "Acero pouco oxidado"}, "015"},
    {{"Aco enferrujado", "Rusted Steel", "Acier rouillé", "Acero oxidado"}, "025"},
    {{"Aco encrustado", "Encrusted Steel", "Acier entartré", "Aerco encrustado"}, "100"},
    {{"Aco galvanizado", "Galvanized Steel", "Acier galvanisé", "Acero galvanizado"}, "013"},
    {kSpecial, "0"},
}};

constexpr std::array<RoughnessPreset, 4> kCastIron{{
    {{"Ferro fundido novo", "Cast Iron (new)", "Fonte neuve", "Hierro fundido nuevo"}, "025"},
    {{"Fe fundido enferr.", "Rusted Cast Iron", "Fonte rouillée", "Fe fundido oxidado"}, "125"},
    {{"Fe fundido encrus.", "Encrusted Cast Iron", "Fonte entartrée", "Fe fundido encrus."}, "150"},
    {kSpecial, "0"},
}};

constexpr std::array<RoughnessPreset, 2> kOtherMetals{{
    {{"Bronze/Inox/CrMo", "Bronze/Inox/CrMo", "Bronze/Inox/CrMo", "Bronce/Inox/CrMo"}, "003"},
    {kSpecial, "0"},
}};

constexpr std::array<RoughnessPreset, 2> kGlass{{
    {{"Vidro", "Glass", "Verre", "Vidrio"}, "002"},
    {kSpecial, "0"},
}};

constexpr std::array<RoughnessPreset, 1> kSpecialRoughness{{{kSpecial, "0"}}};

// Filler widths: the longest name plus at least one blank, so that the kept
// 15 or 12 leading characters never reach into the number.
constexpr std::size_t kMaterialNameWidth = 16;
constexpr std::size_t kRoughnessNameWidth = 24;
constexpr std::size_t kNumberWidth = 4;

std::size_t charCount(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80) ++n;
  return n;
}

// Byte offset of the character at index `chars` (or the size when beyond).
std::size_t byteOffset(std::string_view s, std::size_t chars) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (seen == chars) return i;
      ++seen;
    }
  }
  return s.size();
}

std::string padded(std::string_view name, std::size_t width) {
  std::string s(name);
  for (std::size_t n = charCount(name); n < width; ++n) s += ' ';
  return s;
}

std::string materialItem(std::string_view name, std::string_view number) {
  std::string s = padded(name, kMaterialNameWidth);
  s.append(kNumberWidth - number.size(), ' ');
  s += number;
  return s;
}

template <class Entries>
bool inRange(const Entries& e, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < e.size();
}

}  // namespace

std::string_view roughnessListName(RoughnessList list) {
  switch (list) {
    case RoughnessList::Steel: return "cboRuTu";
    case RoughnessList::CastIron: return "cboFoFo";
    case RoughnessList::OtherMetals: return "cboBrIx";
    case RoughnessList::Glass: return "cboVi";
    case RoughnessList::Special: return "cboEsp";
  }
  return {};
}

std::span<const PipeMaterial> pipeMaterials() { return kPipeMaterials; }
std::span<const ElementMaterial> elementMaterials() { return kElementMaterials; }

std::span<const RoughnessPreset> roughnessPresets(RoughnessList list) {
  switch (list) {
    case RoughnessList::Steel: return kSteel;
    case RoughnessList::CastIron: return kCastIron;
    case RoughnessList::OtherMetals: return kOtherMetals;
    case RoughnessList::Glass: return kGlass;
    case RoughnessList::Special: return kSpecialRoughness;
  }
  return {};
}

std::string pipeMaterialItem(int index, int language) {
  const auto name = inRange(kPipeMaterials, index) ? kPipeMaterials[index].name.text(language) : std::string_view{};
  return name.empty() ? std::string{} : materialItem(name, kPipeMaterials[index].number);
}

std::string elementMaterialItem(int index, int language) {
  const auto name =
      inRange(kElementMaterials, index) ? kElementMaterials[index].name.text(language) : std::string_view{};
  return name.empty() ? std::string{} : materialItem(name, kElementMaterials[index].number);
}

std::string roughnessItem(RoughnessList list, int index, int language) {
  const auto presets = roughnessPresets(list);
  if (!inRange(presets, index)) return {};
  const auto name = presets[index].name.text(language);
  if (name.empty()) return {};
  return padded(name, kRoughnessNameWidth) + "=  " + std::string(presets[index].number);
}

double itemNumber(std::string_view item) {
  const std::size_t n = charCount(item);
  std::string_view tail = item.substr(byteOffset(item, n > kNumberWidth ? n - kNumberWidth : 0));
  while (!tail.empty() && tail.front() == ' ') tail.remove_prefix(1);
  if (tail.empty() || !(std::isdigit(static_cast<unsigned char>(tail.front())) || tail.front() == '.' ||
                        tail.front() == '-' || tail.front() == '+'))
    return 0;
  return static_cast<float>(std::strtod(std::string(tail).c_str(), nullptr));
}

std::string itemLeading(std::string_view item, std::size_t n) {
  return std::string(item.substr(0, byteOffset(item, n)));
}

bool isSpecialPipeMaterial(int index) { return index == static_cast<int>(kPipeMaterials.size()) - 1; }
bool isSpecialElementMaterial(int index) { return index == static_cast<int>(kElementMaterials.size()) - 1; }
bool isSpecialRoughness(RoughnessList list, int index) {
  return index == static_cast<int>(roughnessPresets(list).size()) - 1;
}

double pipeCoefficientShown(double number, int unitSystem) {
  // In US units the nominal is divided by 1.8 first and kept so (single).
  const float nominal = unitSystem == 2 ? static_cast<float>(number / 1.8) : static_cast<float>(number);
  return nominal * 0.01;
}

double elementCoefficientShown(double number, int unitSystem) {
  return unitSystem == 2 ? number / 10 / 1.8 : number * 0.1;
}

double roughnessShown(double number, int unitSystem) {
  return unitSystem == 2 ? number / 2.54 : static_cast<float>(number / 100);
}

float pipeExpansionFromField(double shown, int unitSystem) {
  return static_cast<float>(unitSystem == 2 ? shown * 1.8 * 1e-6 : shown * 1e-6);
}

float elementExpansionFromField(double shown, int unitSystem) {
  return static_cast<float>(unitSystem == 2 ? shown * 1e-6 * 1.8 : shown * 1e-6);
}

float roughnessFromField(double shown, int unitSystem) {
  return static_cast<float>(unitSystem == 2 ? shown * 0.0254 : shown);
}

}  // namespace deprimo
