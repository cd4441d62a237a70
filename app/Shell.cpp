/*
 * Makes the main frame's decisions that need no widgets: menu commands to and from their layout
 * item names, what each step of a case enables or disables, clearing a case for a new start, and
 * twip/pixel conversion with frame centring. Both command lookups search the single kCommandItems
 * table, so a command and its item name stay paired. The frame is centred after its parts are
 * rounded to whole twips.
 */
#include "app/Shell.h"

#include <array>
#include <cmath>
#include <utility>

namespace deprimo {
namespace {

constexpr std::array<std::pair<MenuCommand, std::string_view>, 15> kCommandItems{{
    {MenuCommand::NewCase, "mnuNovo"},
    {MenuCommand::Load, "mnuCarr"},
    {MenuCommand::Save, "mnuSalv"},
    {MenuCommand::Report, "mnurel"},
    {MenuCommand::SelectTag, "mnubd"},
    {MenuCommand::Draw, "mnuDes"},
    {MenuCommand::Quit, "mnuSair"},
    {MenuCommand::Direction, "mnuSent"},
    {MenuCommand::GeneralDefinitions, "mnuDadGer"},
    {MenuCommand::FluidData, "mnuEntDad"},
    {MenuCommand::Calculation, "mnuCalc"},
    {MenuCommand::ShowResults, "mnuMost"},
    {MenuCommand::Uncertainty, "mnuIncerteza"},
    {MenuCommand::HelpIndex, "mnuIndex"},
    {MenuCommand::About, "mnuSobre"},
}};

// Whole twips, halves to even.
long roundTwips(double v) { return std::lround(std::nearbyint(v)); }

}  // namespace

// Languages 1 to 4 each have a help page; any other code has none.
std::optional<std::string> helpFileName(int language) {
  switch (language) {
    case 1: return "Helpp.html";
    case 2: return "Helpe.html";
    case 3: return "Helpf.html";
    case 4: return "Helpc.html";
    default: return std::nullopt;
  }
}

std::string_view menuCommandItem(MenuCommand command) {
  for (const auto& [c, item] : kCommandItems)
    if (c == command) return item;
  // An empty view for a command the table lacks.
  return {};
}

// Exact, case-sensitive match against the table's item names.
std::optional<MenuCommand> menuCommandOfItem(std::string_view item) {
  for (const auto& [c, name] : kCommandItems)
    if (name == item) return c;
  return std::nullopt;
}

// Unlike kCommandItems, this covers items that are menus, such as Edit and Results.
std::string_view mainMenuItemName(MainMenuItem item) {
  switch (item) {
    case MainMenuItem::Save: return "mnuSalv";
    case MainMenuItem::Report: return "mnurel";
    case MainMenuItem::Edit: return "mnuEdit";
    case MainMenuItem::Direction: return "mnuSent";
    case MainMenuItem::GeneralDefinitions: return "mnuDadGer";
    case MainMenuItem::FluidData: return "mnuEntDad";
    case MainMenuItem::Calculation: return "mnuCalc";
    case MainMenuItem::Results: return "mnuResul";
    case MainMenuItem::Uncertainty: return "mnuIncerteza";
  }
  return {};
}

std::vector<MenuChange> menuChanges(MenuMoment moment) {
  using I = MainMenuItem;
  // Only the items a moment touches are returned, for the caller to apply over the current state.
  // A new case disables the steps after Direction, and each confirmation then reopens the next one
  // in order.
  switch (moment) {
    case MenuMoment::MainScreenLoaded:
      // The Edit items are on, but the closed Edit menu keeps them out of reach.
      return {{I::Save, false},        {I::Report, false},      {I::Edit, false},        {I::Direction, true},
              {I::GeneralDefinitions, true}, {I::FluidData, true}, {I::Calculation, true},
              {I::Results, false},     {I::Uncertainty, true}};
    case MenuMoment::NewCase:
      return {{I::Save, false},         {I::Report, false},      {I::Edit, true},         {I::Direction, true},   {I::GeneralDefinitions, false},
              {I::FluidData, false},    {I::Calculation, false}, {I::Results, false}};
    case MenuMoment::DirectionConfirmed: return {{I::GeneralDefinitions, true}};
    case MenuMoment::GeneralDefinitionsAccepted: return {{I::FluidData, true}};
    case MenuMoment::FluidDataAccepted: return {{I::Calculation, true}};
    case MenuMoment::CalculationConfirmed: return {{I::Save, true}, {I::Report, true}, {I::Results, true}};
    case MenuMoment::ResultsClosed: return {{I::Direction, true}};
  }
  return {};
}

void resetCase(CalcCase& c, ShellState& shell) {
  // User-entered flows, differential pressures, bore and element choices go back to 0.
  c.massFlowNorUser = 0;
  c.massFlowFEUser = 0;
  c.volFlowNorUser = 0;
  c.dpNorUser = 0;
  c.dpFEUser = 0;
  c.boreDiam20User = 0;
  c.elementType = 0;
  c.drainVentMode = 0;
  c.cavitationPossible = 0;
  c.densityMode = 0;
  c.ceBeta2Min = 0;
  c.ceBeta2Max = 0;
  c.densityStale = false;
  c.flowPressureEdited = false;
  c.flowTemperatureEdited = false;
  c.refTemperatureEdited = false;
  shell.caseInProgress = false;
  shell.returnState = ReturnState::None;
}

int twipsToPixels(double twips, double dotsPerInch) {
  // For example, 1440 twips at 96 dpi is 96 pixels, rounded to the nearest pixel.
  return static_cast<int>(std::lround(twips * dotsPerInch / kTwipsPerInch));
}

double pixelsToTwips(int pixels, double dotsPerInch) {
  // A zero or negative dpi gives 0 rather than a division by it.
  return dotsPerInch > 0 ? pixels * kTwipsPerInch / dotsPerInch : 0.0;
}

FrameRect fitFrame(double width, double height, double bars, double displayWidth, double displayHeight) {
  FrameRect r{};
  r.width = roundTwips(width);
  // Each part is rounded before they are added, so the height is a whole number of twips.
  r.height = roundTwips(height) + roundTwips(bars);
  r.top = roundTwips((displayHeight - static_cast<double>(r.height)) / 2);
  // For example, a width of 8520 on a 19200-twip display gives a left of (19200 − 8520) / 2 =
  // 5340. A frame wider than the display gets a negative offset.
  r.left = roundTwips((displayWidth - static_cast<double>(r.width)) / 2);
  return r;
}

}  // namespace deprimo
