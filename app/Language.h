#pragma once
// Words the screens and messages share, in the four languages.

#include "units/Texts.h"

namespace deprimo {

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
// Followed by the build's version number wherever a screen shows it.
inline constexpr Texts version{"Versão", "Version", "Version", "Versión"};
}  // namespace words

}  // namespace deprimo
