#pragma once
// Process-wide shell state and the decisions of the frame and main menu that
// need no widgets: menu enabling over a case, new case, frame fitting.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/DefaultsRecord.h"
#include "engine/CalcCase.h"

namespace deprimo {

// The hand-over code between the screens of a case.
enum class ReturnState : std::int16_t {
  None = 0,
  // After an infeasible case: the main screen opens its Edit menu when it
  // gets the focus, and the fluid data start at the pipe list.
  ReopenFluidData = 2,
  RangeWarned = 3,  // the selection screen's out-of-range message was just shown
  ExitChosen = 4,   // "Sair" in the element menu: the next focus change leaves
  ForceChosen = 5,  // "Forçar": the next focus change continues unchecked
};

struct ShellState {
  std::filesystem::path dataRoot;    // where DEPRARQ lives (the drive on Windows)
  std::filesystem::path dataFolder;  // dataRoot / DEPRARQ
  char16_t decimalSeparator = u'.';
  bool caseInProgress = false;
  ReturnState returnState = ReturnState::None;
  std::string rangeDialogMode = "1";
  std::string rangeDialogAnswer = "0";
  std::string helpFile;  // "" when the language has none
  DefaultsRecord defaults;
  std::int16_t naturalGasPreset = 0;     // current preset selections
  std::int16_t industrialGasPreset = 0;

  // The separator as the Qt-free number helpers take it.
  char separator() const { return decimalSeparator == u',' ? ',' : '.'; }
};

// Help page of a language; nothing outside 1-4.
std::optional<std::string> helpFileName(int language);

enum class MenuCommand {
  NewCase,             // mnuNovo
  Load,                // mnuCarr
  Save,                // mnuSalv
  Report,              // mnurel
  SelectTag,           // mnubd
  Draw,                // mnuDes
  Quit,                // mnuSair
  Direction,           // mnuSent
  GeneralDefinitions,  // mnuDadGer
  FluidData,           // mnuEntDad
  Calculation,         // mnuCalc
  ShowResults,         // mnuMost
  Uncertainty,         // mnuIncerteza
  HelpIndex,           // mnuIndex
  About,               // mnuSobre
};
std::string_view menuCommandItem(MenuCommand command);
std::optional<MenuCommand> menuCommandOfItem(std::string_view item);

// Items whose enabled state follows the case. The report, like saving, waits
// for an element to be chosen.
enum class MainMenuItem { Save, Report, Edit, Direction, GeneralDefinitions, FluidData, Calculation, Results, Uncertainty };
std::string_view mainMenuItemName(MainMenuItem item);

enum class MenuMoment {
  MainScreenLoaded,
  NewCase,
  DirectionConfirmed,
  GeneralDefinitionsAccepted,
  FluidDataAccepted,
  CalculationConfirmed,
  ResultsClosed,
};
struct MenuChange {
  MainMenuItem item;
  bool enabled;
};
// What a moment of the case changes; items not listed keep their state.
std::vector<MenuChange> menuChanges(MenuMoment moment);

// Clears what a new case must not inherit; the rest of the case stays (the
// direction included) until a screen overwrites it.
void resetCase(CalcCase& c, ShellState& shell);

// Editar ▸ Entrada Dados opens only once a direction was chosen.
constexpr bool directionChosen(const CalcCase& c) { return c.direction >= 1 && c.direction <= 3; }

// Layout sizes are in twips, 1440 to the logical inch.
inline constexpr double kTwipsPerInch = 1440.0;
int twipsToPixels(double twips, double dotsPerInch);
double pixelsToTwips(int pixels, double dotsPerInch);

struct FrameRect {
  long left, top, width, height;  // twips
};
// The frame for a screen of width × height twips, centred on the display;
// `bars` is the height of what the frame adds above the screen (its menu bar
// and the window manager's title bar).
FrameRect fitFrame(double width, double height, double bars, double displayWidth, double displayHeight);

// Layout sizes of the screens, twips.
struct TwipsSize {
  int width, height;
};
inline constexpr TwipsSize kStartScreenSize{8415, 7155};
inline constexpr TwipsSize kMainScreenSize{8520, 7350};
inline constexpr TwipsSize kFluidDataScreenSize{8520, 7350};

}  // namespace deprimo
