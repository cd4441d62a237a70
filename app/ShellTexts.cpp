/*
 * Holds the fixed texts of the frame, start screen, about box and shell messages in the four
 * languages, and picks them by language code. The main menu is a flat table in display order, each
 * entry naming its parent item, or none for a top-level menu. Hidden entries carry one Portuguese
 * caption in all slots. Name lookups scan their table and return nothing for an unknown name.
 * Unknown languages are handled differently from function to function: some fall back to
 * Portuguese, some return nothing.
 */
#include "app/ShellTexts.h"

#include <array>

#include "deprimo/Version.h"

namespace deprimo {
namespace {

// Hidden items exist in the layout only, with their Portuguese captions.
constexpr Texts same(std::string_view pt) { return {pt, pt, pt, pt}; }

// Each child entry follows its menu's heading, and its second field names that heading. The three
// entries flagged true are hidden.
constexpr std::array<MainMenuEntry, 22> kMainMenu{{
    {"mnuArq", "", {"&Arquivo", "&Files", "&Fichiers", "&Archivo"}, false},
    {"mnuNovo", "mnuArq", {"&Novo", "&New", "&Nouveau", "&Nuevo"}, false},
    {"mnuCarr", "mnuArq", {"&Carregar", "&Load", "&Charger", "&Cargar"}, false},
    {"mnuSalv", "mnuArq", {"Sal&var", "&Save", "&Enregistrer", "&Guardar"}, false},
    {"mnurel", "mnuArq", {"&Relatório", "&Report", "&Rapport", "&Informe"}, false},
    {"mnubd", "mnuArq", {"Selecionar TAG", "Select &TAG", "Choisir &TAG", "Seleccionar &TAG"}, false},
    {"mnuDeft", "mnuArq", same("Defaults"), true},
    {"mnuAga8gn", "mnuArq", same("AGA8-G.N."), true},
    {"mnuEnviar", "mnuArq", same("&Enviar para"), true},
    {"mnuSair", "mnuArq", {"&Sair", "&Exit", "&Quitter", "&Salir"}, false},
    {"mnuEdit", "", {"&Editar", "&Edit", "&Edition", "&Edición"}, false},
    {"mnuSent", "mnuEdit", {"&Sentido", "&Way", "&Sens", "&Manera"}, false},
    {"mnuDadGer", "mnuEdit", {"&Dados Gerais", "&General", "&Général", "&General"}, false},
    {"mnuEntDad", "mnuEdit", {"&Entrada Dados", "&Data", "&Données", "&Datos"}, false},
    {"mnuCalc", "mnuEdit", {"&Calculos", "&Calculation", "&Calcul", "&Cálculo"}, false},
    {"mnuResul", "", {"&Resultados", "&Results", "&Résultats", "&Resultados"}, false},
    {"mnuMost", "mnuResul", {"&Mostrar", "&Show", "&Montrer", "&Mostrar"}, false},
    {"mnuDes", "mnuResul", {"&Desenhar", "&Draw", "&Dessiner", "&Dibujar"}, false},
    {"mnuIncerteza", "mnuResul", {"&Incerteza", "U&ncertaincy", "Ï&ncertitude", "Ï&ncerteza"}, false},
    {"mnuAjuda", "", {"Aju&da", "&Help", "&Aide", "Aju&da"}, false},
    {"mnuIndex", "mnuAjuda", same("Index"), false},
    {"mnuSobre", "mnuAjuda", {"Sobre &DEPRIMO", "On &DEPRIMO", "Sur &DEPRIMO", "Sobre &DEPRIMO"}, false},
}};

constexpr StartScreenTexts kStartLayout{"DEPRIMO", "Escolhe as unidades", "Sistema métrico", "Sistema U.S.",
                                        "Continuar"};
// The start screen uses this set only when the Portuguese option is passed in; otherwise it uses
// the layout's captions.
constexpr StartScreenTexts kStartPortuguese{"CÁLCULO DE ELEMENTOS DEPRIMOGÊNIOS  DEPRIMO", "Escolhe o Sistema",
                                            "Sistema métrico", "Sistema U.S.", "Continuar"};

// Indexed by language code minus one, so code 1 is Portuguese.
constexpr std::array<AboutTexts, 4> kAbout{{
    {"Sobre DEPRIMO", "Cálculo de elementos deprimogênios"},
    {"on DEPRIMO", " Flow primary elements Calculation"},
    {"sur DEPRIMO", "Calcul d'éléments déprimogènes"},
    {"sobre DEPRIMO", "Cálculo de elementos deprimógenos"},
}};

struct TwoLines {
  std::string_view first, second;
};
// Each message is split in two parts, which newCaseQuestion joins with a line break.
constexpr std::array<TwoLines, 4> kNewCase{{
    {"Atenção! Todos os dados de cálculos ", "em curso serão apagados "},
    {"Warning! All current data  ", "will be erased "},
    {"Attention! toutes les données en cours ", "seront effacées "},
    {"Atención! Todos los datos de cálculos ", "en curso serón anulados "},
}};

constexpr Texts kQuit{"Você deseja sair do programa?", "Do you want to quit?", "Voulez-vous sortir du programa?",
                      "¿Desea Salir del programa?"};

constexpr Texts kNoDirection{"Você precisa selecionar o sentido do cálculo", "Select Which way you want the calculation",
                             "Vous devez choisir le sens du calcul",
                             "Usd. necesita seleccionar la manera del cálculo"};

constexpr Texts kDataFolder{"Não foi possível criar a pasta de dados ", "The data folder could not be created: ",
                            "Impossible de créer le dossier de données ", "No se pudo crear la carpeta de datos "};
// Each advice text starts with a line break, so it sits on its own line after the folder name.
constexpr Texts kDataFolderAdvice{
    "\nO programa continua com os valores padrão de fábrica.",
    "\nThe program goes on with the built-in defaults.",
    "\nLe programme continue avec les valeurs par défaut d'origine.",
    "\nEl programa continúa con los valores por defecto de fábrica.",
};

struct ScreenCaption {
  std::string_view form;
  Texts caption;
};
// Maps a screen's form name to its caption; Form12's caption is empty in every language.
constexpr std::array<ScreenCaption, 8> kCaptions{{
    {"Form2", {"SENTIDO_CALC", "WAY OF CALCULATION", "SENS DU CALCUL", "MANERA de CÁLCULO"}},
    {"Form3", {"DEFINICÕES GERAIS", "GENERAL DEFINITIONS", "DÉFINITIONS GÉNÉRALES", "DEFINICÕES GERAIS"}},
    {"Form5", words::optionsPanelCaption},
    {"Form6", same("DADOS DE ENTRADA")},
    {"Form8", {"CÁLCULOS", "CALCULATION", "CALCULS", "CÁLCULOS"}},
    {"Form9", {"RESULTADOS", "RESULTS", "RESULTATS", "RESULTADOS"}},
    {"Form12", same("")},
    {"Form24",
     {"ESTIMATIVA DAS INCERTEZAS", "ESTIMATE of the UNCERTAINCIES", "ESTIMATIVE des INCERTITUDES",
      "ESTIMACIÓN de las INCERTEZAS"}},
}};

}  // namespace

// A view of the static table, valid for the whole run.
std::span<const MainMenuEntry> mainMenu() { return kMainMenu; }

// Points into the static table; nullptr for an unknown name.
const MainMenuEntry* mainMenuEntry(std::string_view name) {
  for (const auto& e : kMainMenu)
    if (e.name == name) return &e;
  return nullptr;
}

std::string versionLabel(int language) {
  // The language's word, a blank, then the build's version.
  return std::string(words::version.screen(language)) + " " + std::string(kVersion);
}

StartScreenTexts startScreenTexts(bool portugueseOption) { return portugueseOption ? kStartPortuguese : kStartLayout; }

AboutTexts aboutTexts(int language) {
  // Language 3 gives kAbout[2]; any unknown code gives the Portuguese texts.
  return isKnownLanguage(language) ? kAbout[static_cast<std::size_t>(language - 1)] : kAbout[0];
}

std::optional<MessageText> newCaseQuestion(int language) {
  // Checked first, so the pick below always yields a value.
  if (!isKnownLanguage(language)) return std::nullopt;
  const TwoLines& t = kNewCase[static_cast<std::size_t>(language - 1)];
  return MessageText{std::string(*words::confirmTitle.pick(language)),
                     std::string(t.first) + "\n" + std::string(t.second)};
}

// An unknown language gives an empty question.
std::string quitQuestionText(int language) { return std::string(kQuit.pick(language).value_or("")); }

std::optional<MessageText> noDirectionMessage(int language) {
  const auto text = kNoDirection.pick(language);
  if (!text) return std::nullopt;
  // This message has no title.
  return MessageText{"", std::string(*text)};
}

MessageText dataFolderMessage(int language, std::string_view folder) {
  // An unknown language gets the Portuguese texts, so this message always has words.
  const int l = isKnownLanguage(language) ? language : 1;
  return {std::string(*words::errorTitle.pick(l)),
          std::string(*kDataFolder.pick(l)) + std::string(folder) + std::string(*kDataFolderAdvice.pick(l))};
}

std::string_view screenCaption(std::string_view form, int language) {
  for (const auto& c : kCaptions)
    if (c.form == form) return c.caption.screen(language);
  return {};
}

}  // namespace deprimo
