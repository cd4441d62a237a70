#pragma once
// Texts in the four languages, picked by LanguageCode (1 Portuguese,
// 2 English, 3 French, 4 Spanish) at the moment they are used.

#include <optional>
#include <string_view>

namespace deprimo {

constexpr bool isKnownLanguage(int language) { return language >= 1 && language <= 4; }

struct Texts {
  std::string_view pt, en, fr, es;

  // A code outside 1-4 picks nothing: messages composed by language are then
  // not shown.
  constexpr std::optional<std::string_view> pick(int language) const {
    switch (language) {
      case 1: return pt;
      case 2: return en;
      case 3: return fr;
      case 4: return es;
      default: return std::nullopt;
    }
  }

  // A screen text: the layout holds the Portuguese text, which stays unless
  // the language is 2, 3 or 4.
  constexpr std::string_view screen(int language) const { return pick(language).value_or(pt); }
};

// Words several screens and messages share.
namespace words {
inline constexpr Texts flow{"vazão", "flow", "débit", "caudal"};
inline constexpr Texts continueButton{"Continuar", "Continue", "Continuer", "Continuar"};
inline constexpr Texts exitButton{"Sair", "Exit", "Quitter", "Salir"};
inline constexpr Texts printButton{"Imprimir", "Print", "Imprimer", "Imprimir"};
inline constexpr Texts yes{"sim", "yes", "oui", "si"};
inline constexpr Texts no{"não", "no", "non", "no"};
inline constexpr Texts confirmTitle{"CONFIRMAR", "CONFIRM", "CONFIRMER", "CONFIRMAR"};
inline constexpr Texts errorTitle{"ERRO", "ERROR", "ERREUR", "ERROR"};
inline constexpr Texts changeTitle{"ALTERAÇÃO", "CHANGE", "ALTÉRATION", "ALTERACIÓN"};
inline constexpr Texts validityTitle{"VALIDADE", "VALIDITY", "VALIDITÉ", "VALIDAD"};
inline constexpr Texts cavitationTitle{"CAVITAÇÃO/CRÍTICO", "CAVITATION/CRITICAL", "CAVITATION/CRITIQUE",
                                       "CAVITACIÓN/CRÍTICO"};
inline constexpr Texts optionsPanelCaption{"OPÇÕES", "DATA", "DONNÉES", "OPCIONES"};
inline constexpr Texts version{"Versão 3.0", "Version 3.0", "Version 3.0", "Versión 3.0"};
}  // namespace words

}  // namespace deprimo
