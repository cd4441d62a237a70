#include "engine/Messages.h"

#include <array>
#include <string_view>

#include "units/NumberFormat.h"
#include "units/Texts.h"

namespace deprimo {
namespace {

struct InfeasibleTexts {
  std::string_view tooSmall, tooLarge, advice, title;
};

constexpr std::array<InfeasibleTexts, 4> kInfeasible{{
    {"Valor de CEBeta2 muito pequeno : ", "Valor de CEBeta2 muito grande : ", " Altere os dados de entrada", " IMPOSSIVEL"},
    {"CEBeta2 value is too small: ", "CEBeta2 value is too high: ", " Change flow data", " IMPOSSIBLE"},
    {"Valeur de CEBeta2 trop petite : ", "Valeur de CEBeta2 trop grande : ", " changez les données d'entrée", " IMPOSSIBLE"},
    {"Valor de CEBeta2 demasiado pequeño : ", "Valor de CEBeta2 demasiado alto : ", " Cambie los datos de flujo", " IMPOSIBLE"},
}};

constexpr std::array<std::string_view, 4> kNotConvergedTitle{"ERRO", "ERROR", "ERREUR", "ERROR"};
constexpr std::array<std::string_view, 4> kNotConvergedText{
    "O cálculo não convergiu. Verifique os dados de entrada.",
    "The calculation did not converge. Check the input data.",
    "Le calcul n'a pas convergé. Vérifiez les données d'entrée.",
    "El cálculo no convergió. Verifique los datos de entrada.",
};

}  // namespace

MessageText infeasibleCeBeta2Message(int language, Feasibility reason, int fluidState, double ceBeta2) {
  if (!isKnownLanguage(language) || reason == Feasibility::Feasible) return {};
  const InfeasibleTexts& t = kInfeasible[language - 1];
  const bool tooLarge = reason == Feasibility::TooLarge;
  MessageText m;
  m.title = std::string(t.title);
  if (language == 1 && tooLarge && fluidState == Gas) m.title = " IMPOSSÍVEL";
  std::string advice(t.advice);
  if (language == 2 && fluidState == Liquid) advice += ' ';
  m.text = std::string(tooLarge ? t.tooLarge : t.tooSmall) + rangeMessageNumber(roundSignificant(ceBeta2, 5)) + advice;
  return m;
}

MessageText notConvergedMessage(int language) {
  if (!isKnownLanguage(language)) return {};
  return {std::string(kNotConvergedTitle[language - 1]), std::string(kNotConvergedText[language - 1])};
}

}  // namespace deprimo
