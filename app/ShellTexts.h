#pragma once
// Texts of the frame, the start and main screens, the main menu, the About
// box and the shell's messages.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/Language.h"
#include "engine/Messages.h"

namespace deprimo {

struct MainMenuEntry {
  std::string_view name;    // layout name of the menu or item
  std::string_view parent;  // "" for a menu of the bar
  Texts caption;            // "&" marks the access key
  bool hidden;              // items the layout keeps but never shows
};

// The main screen's menu bar: each menu followed by its items, in order.
std::span<const MainMenuEntry> mainMenu();
const MainMenuEntry* mainMenuEntry(std::string_view name);

struct StartScreenTexts {
  std::string_view caption, unitFrame, metric, us, continueButton;
};
// The layout's texts, or those the hidden Portuguese option applies.
StartScreenTexts startScreenTexts(bool portugueseOption);

// The version the start screen, the main screen and the About box show: the
// word in the language (the layout's Portuguese outside 1-4) and the build's
// version, the one --version prints. The start screen keeps its Portuguese.
std::string versionLabel(int language);

struct AboutTexts {
  std::string_view caption, subject;
};
AboutTexts aboutTexts(int language);

// Arquivo ▸ Novo with a case in progress; nothing for an unknown language.
std::optional<MessageText> newCaseQuestion(int language);
// The quit question's text; its title is the frame caption. Empty for an
// unknown language, so the question still lets the user leave.
std::string quitQuestionText(int language);
// Editar ▸ Entrada Dados before a direction was chosen.
std::optional<MessageText> noDirectionMessage(int language);
// The data folder could not be created (our own wording).
MessageText dataFolderMessage(int language, std::string_view folder);

// The body of a screen still being built.
inline constexpr Texts kScreenInPreparation{"Esta tela está em preparação.", "This screen is being prepared.",
                                            "Cet écran est en préparation.", "Esta pantalla está en preparación."};

// Caption of a child screen or window by its layout name; "" when unknown.
std::string_view screenCaption(std::string_view form, int language);

}  // namespace deprimo
