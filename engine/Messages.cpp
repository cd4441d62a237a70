/*
 * Builds the engine's failure and warning texts from per-language tables, each row picked as
 * language − 1 once isKnownLanguage has accepted the code. On the roughness path, roughnessCheck
 * first converts the entered roughness and the limits in DerivedResults to the shown unit and
 * rounds them as the screen does. roughnessWarning then reuses that same rounding to print both
 * numbers. The CEBeta2, non-convergence and non-physical builders each return a title and a text,
 * and the last two share the non-convergence title.
 */
#include "engine/Messages.h"

#include <array>
#include <string_view>

#include "units/NumberFormat.h"
#include "units/Texts.h"
#include "units/Units.h"

namespace deprimo {
namespace {

// One language's parts of the infeasible message: tooSmall or tooLarge leads, the rounded CEBeta2
// follows, then advice; title is returned separately.
struct InfeasibleTexts {
  std::string_view tooSmall, tooLarge, advice, title;
};

// Rows in language order 1 to 4, so a row is indexed by language − 1; the same holds for every
// table below.
constexpr std::array<InfeasibleTexts, 4> kInfeasible{{
    {"Valor de CEBeta2 muito pequeno : ", "Valor de CEBeta2 muito grande : ", " Altere os dados de entrada", " IMPOSSIVEL"},
    {"CEBeta2 value is too small: ", "CEBeta2 value is too high: ", " Change flow data", " IMPOSSIBLE"},
    {"Valeur de CEBeta2 trop petite : ", "Valeur de CEBeta2 trop grande : ", " changez les données d'entrée", " IMPOSSIBLE"},
    {"Valor de CEBeta2 demasiado pequeño : ", "Valor de CEBeta2 demasiado alto : ", " Cambie los datos de flujo", " IMPOSIBLE"},
}};

// Also the title of every non-physical message.
constexpr std::array<std::string_view, 4> kNotConvergedTitle{"ERRO", "ERROR", "ERREUR", "ERROR"};
constexpr std::array<std::string_view, 4> kNotConvergedText{
    "O cálculo não convergiu. Verifique os dados de entrada.",
    "The calculation did not converge. Check the input data.",
    "Le calcul n'a pas convergé. Vérifiez les données d'entrée.",
    "El cálculo no convergió. Verifique los datos de entrada.",
};

// By SolveFault, from PipeExpansion on.
constexpr std::array<std::array<std::string_view, 4>, 4> kNonPhysicalText{{
    {"O coeficiente de dilatação do tubo dá um diâmetro não positivo na temperatura de fluxo.",
     "The pipe's expansion coefficient gives a diameter that is not positive at the flowing temperature.",
     "Le coefficient de dilatation de la conduite donne un diamètre non positif à la température d'écoulement.",
     "El coeficiente de dilatación de la tubería da un diámetro no positivo a la temperatura de flujo."},
    {"O coeficiente de dilatação do elemento dá um orifício não positivo na temperatura de fluxo.",
     "The element's expansion coefficient gives a bore that is not positive at the flowing temperature.",
     "Le coefficient de dilatation de l'élément donne un orifice non positif à la température d'écoulement.",
     "El coeficiente de dilatación del elemento da un orificio no positivo a la temperatura de flujo."},
    {"O coeficiente de descarga não é positivo: o número de Reynolds está muito fora da faixa da equação do elemento.",
     "The discharge coefficient is not positive: the Reynolds number is far outside the range of the element's equation.",
     "Le coefficient de décharge n'est pas positif : le nombre de Reynolds est très loin du domaine de l'équation de l'élément.",
     "El coeficiente de descarga no es positivo: el número de Reynolds está muy fuera del rango de la ecuación del elemento."},
    {"O fator de expansão não é positivo: a pressão diferencial é grande demais para a pressão absoluta a montante.",
     "The expansibility factor is not positive: the differential pressure is too large for the upstream absolute pressure.",
     "Le facteur de détente n'est pas positif : la pression différentielle est trop grande pour la pression absolue amont.",
     "El factor de expansión no es positivo: la presión diferencial es demasiado grande para la presión absoluta aguas arriba."},
}};

// Above the upper limit, below the lower one; the numbers follow each part.
struct RoughnessTexts {
  std::string_view roughness, above, below;
};
constexpr std::array<RoughnessTexts, 4> kRoughness{{
    {"Rugosidade do tubo ", " acima do limite superior ", " abaixo do limite inferior "},
    {"Pipe roughness ", " above the upper limit ", " below the lower limit "},
    {"Rugosité de la conduite ", " au-dessus de la limite supérieure ", " au-dessous de la limite inférieure "},
    {"Rugosidad de la tubería ", " por encima del límite superior ", " por debajo del límite inferior "},
}};

// A length as the roughness row shows it.
double roughnessShown(const CalcCase& c, double mm) { return roughnessLengthShown(mm, c.unitSystem); }

}  // namespace

// Returns the first limit crossed, trying the upper one before the lower one.
RoughnessCheck roughnessCheck(const CalcCase& c, const DerivedResults& d) {
  // The negated test also sends a NaN roughness to Within.
  if (!(c.pipeRoughness > 0)) return RoughnessCheck::Within;
  // The roughness as typed: a single's digits, no more.
  const double k = roundSignificant(roughnessShown(c, c.pipeRoughness), 6);
  // The upper limit counts only when present and positive, and it is compared at 2 significant
  // digits: an entered 0.03 mm against a limit of 0.0263 mm compares with 0.026, so the result is
  // AboveUpper.
  if (d.roughnessLimitMax && *d.roughnessLimitMax > 0 && k > roundSignificant(roughnessShown(c, *d.roughnessLimitMax), 2))
    return RoughnessCheck::AboveUpper;
  // A lower limit of 0 means there is none.
  if (d.roughnessLimitMin > 0 && k < roundSignificant(roughnessShown(c, d.roughnessLimitMin), 4))
    return RoughnessCheck::BelowLower;
  return RoughnessCheck::Within;
}

std::string roughnessWarning(int language, const CalcCase& c, const DerivedResults& d, char decimalSeparator) {
  const RoughnessCheck check = roughnessCheck(c, d);
  // The check runs before the language test, but an unknown language still yields an empty string.
  if (!isKnownLanguage(language) || check == RoughnessCheck::Within) return {};
  // The cast is valid only because isKnownLanguage has already excluded codes outside 1 to 4.
  const RoughnessTexts& t = kRoughness[static_cast<std::size_t>(language - 1)];
  const bool above = check == RoughnessCheck::AboveUpper;
  const std::string unit = c.unitSystem == USCustomary ? " E-3in." : " mm";
  // Rounded exactly as in roughnessCheck, so the printed limit is the value the roughness was
  // compared with.
  const double limit = above ? roundSignificant(roughnessShown(c, *d.roughnessLimitMax), 2)
                             : roundSignificant(roughnessShown(c, d.roughnessLimitMin), 4);
  // The roughness is printed at 5 significant digits, although it is compared at 6.
  return std::string(t.roughness) + plainNumber(roundSignificant(roughnessShown(c, c.pipeRoughness), 5), decimalSeparator) +
         unit + std::string(above ? t.above : t.below) + plainNumber(limit, decimalSeparator) + unit;
}

MessageText infeasibleCeBeta2Message(int language, Feasibility reason, int fluidState, double ceBeta2) {
  if (!isKnownLanguage(language) || reason == Feasibility::Feasible) return {};
  const InfeasibleTexts& t = kInfeasible[language - 1];
  const bool tooLarge = reason == Feasibility::TooLarge;
  MessageText m;
  m.title = std::string(t.title);
  // Only the Portuguese too-large message for a gas takes the accented title; every other case
  // keeps the table's title.
  if (language == 1 && tooLarge && fluidState == Gas) m.title = " IMPOSSÍVEL";
  std::string advice(t.advice);
  // English advice for a liquid gains a trailing space.
  if (language == 2 && fluidState == Liquid) advice += ' ';
  // CEBeta2 is shown at 5 significant digits.
  m.text = std::string(tooLarge ? t.tooLarge : t.tooSmall) + rangeMessageNumber(roundSignificant(ceBeta2, 5)) + advice;
  return m;
}

MessageText notConvergedMessage(int language) {
  if (!isKnownLanguage(language)) return {};
  return {std::string(kNotConvergedTitle[language - 1]), std::string(kNotConvergedText[language - 1])};
}

MessageText nonPhysicalMessage(int language, SolveFault fault) {
  // The index is the fault's offset from PipeExpansion, so the table rows follow SolveFault in
  // order from there; any offset past the table's four rows returns empty texts.
  const auto index = static_cast<std::size_t>(fault) - static_cast<std::size_t>(SolveFault::PipeExpansion);
  if (!isKnownLanguage(language) || fault == SolveFault::None || index >= kNonPhysicalText.size()) return {};
  return {std::string(kNotConvergedTitle[language - 1]), std::string(kNonPhysicalText[index][language - 1])};
}

}  // namespace deprimo
