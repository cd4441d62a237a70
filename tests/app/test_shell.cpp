#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/Shell.h"
#include "app/ShellTexts.h"

namespace deprimo {
namespace {

TEST(ResetCase, ClearsWhatANewCaseMustNotInheritAndNothingElse) {
  CalcCase c;
  c.massFlowNorUser = 1;
  c.massFlowFEUser = 2;
  c.volFlowNorUser = 3;
  c.dpNorUser = 4;
  c.dpFEUser = 5;
  c.boreDiam20User = 6;
  c.elementType = 21;
  c.drainVentMode = 2;
  c.cavitationPossible = 1;
  c.densityMode = 63;
  c.ceBeta2Min = 0.1f;
  c.ceBeta2Max = 0.7f;
  c.densityStale = true;
  c.flowPressureEdited = c.flowTemperatureEdited = c.refTemperatureEdited = true;
  // Kept until a screen overwrites them.
  c.direction = 2;
  c.pipeDiam20 = 102.26f;
  c.volFlowFEUser = 9;
  c.tagText = "FE-101";
  c.language = 3;
  ShellState shell;
  shell.caseInProgress = true;
  shell.returnState = ReturnState::ReopenFluidData;

  resetCase(c, shell);

  EXPECT_EQ(c.massFlowNorUser, 0);
  EXPECT_EQ(c.massFlowFEUser, 0);
  EXPECT_EQ(c.volFlowNorUser, 0);
  EXPECT_EQ(c.dpNorUser, 0);
  EXPECT_EQ(c.dpFEUser, 0);
  EXPECT_EQ(c.boreDiam20User, 0);
  EXPECT_EQ(c.elementType, 0);
  EXPECT_EQ(c.drainVentMode, 0);
  EXPECT_EQ(c.cavitationPossible, 0);
  EXPECT_EQ(c.densityMode, 0);
  EXPECT_EQ(c.ceBeta2Min, 0);
  EXPECT_EQ(c.ceBeta2Max, 0);
  EXPECT_FALSE(c.densityStale);
  EXPECT_FALSE(c.flowPressureEdited || c.flowTemperatureEdited || c.refTemperatureEdited);
  EXPECT_FALSE(shell.caseInProgress);
  EXPECT_EQ(shell.returnState, ReturnState::None);

  EXPECT_EQ(c.direction, 2);
  EXPECT_EQ(c.pipeDiam20, 102.26f);
  EXPECT_EQ(c.volFlowFEUser, 9);
  EXPECT_EQ(c.tagText, "FE-101");
  EXPECT_EQ(c.language, 3);
}

// One case walked through its moments: what the user can reach after each.
TEST(MenuEnabling, AlongACase) {
  std::map<MainMenuItem, bool> on;
  auto apply = [&](MenuMoment m) {
    for (const auto& change : menuChanges(m)) on[change.item] = change.enabled;
  };
  using I = MainMenuItem;
  apply(MenuMoment::MainScreenLoaded);
  EXPECT_FALSE(on[I::Edit]);
  EXPECT_FALSE(on[I::Results]);
  EXPECT_FALSE(on[I::Save]);
  EXPECT_TRUE(on[I::Uncertainty]);

  apply(MenuMoment::NewCase);
  EXPECT_TRUE(on[I::Edit]);
  EXPECT_TRUE(on[I::Direction]);
  EXPECT_FALSE(on[I::GeneralDefinitions] || on[I::FluidData] || on[I::Calculation] || on[I::Results]);

  apply(MenuMoment::DirectionConfirmed);
  EXPECT_TRUE(on[I::GeneralDefinitions]);
  EXPECT_FALSE(on[I::FluidData]);
  apply(MenuMoment::GeneralDefinitionsAccepted);
  EXPECT_TRUE(on[I::FluidData]);
  apply(MenuMoment::FluidDataAccepted);
  EXPECT_TRUE(on[I::Calculation]);
  EXPECT_FALSE(on[I::Results]);
  apply(MenuMoment::CalculationConfirmed);
  EXPECT_TRUE(on[I::Results]);
  EXPECT_TRUE(on[I::Save]);
  apply(MenuMoment::ResultsClosed);
  EXPECT_TRUE(on[I::Direction]);

  apply(MenuMoment::NewCase);
  EXPECT_FALSE(on[I::Results] || on[I::Save] || on[I::Calculation]);
  EXPECT_TRUE(on[I::Uncertainty]);  // New case leaves it as it was
}

TEST(FrameFitting, CentresTheFrameWithRoomForItsBars) {
  // 1024 × 768 pixels at 96 dpi is 15360 × 11520 twips.
  const FrameRect start = fitFrame(8415, 7155, 500, 15360, 11520);
  EXPECT_EQ(start.width, 8415);
  EXPECT_EQ(start.height, 7655);
  EXPECT_EQ(start.left, 3472);  // 3472.5, to even
  EXPECT_EQ(start.top, 1932);   // 1932.5, to even
  const FrameRect fluid = fitFrame(8520.4, 7349.6, 500, 15360, 11520);
  EXPECT_EQ(fluid.width, 8520);
  EXPECT_EQ(fluid.height, 7850);
  EXPECT_EQ(fluid.left, 3420);
  EXPECT_EQ(fluid.top, 1835);
  // A display smaller than the frame puts its corner off the top left.
  EXPECT_LT(fitFrame(8520, 7350, 500, 6000, 6000).top, 0);
}

TEST(FrameFitting, TwipsAndPixels) {
  EXPECT_EQ(twipsToPixels(1440, 96), 96);
  EXPECT_EQ(twipsToPixels(8415, 96), 561);
  EXPECT_EQ(twipsToPixels(15, 96), 1);
  EXPECT_EQ(twipsToPixels(1440, 120), 120);
  EXPECT_DOUBLE_EQ(pixelsToTwips(1024, 96), 15360);
}

TEST(Language, CodeOutsideOneToFourPicksNothing) {
  constexpr Texts t{"a", "b", "c", "d"};
  EXPECT_EQ(t.pick(1), "a");
  EXPECT_EQ(t.pick(4), "d");
  for (int code : {0, 5, -1, 32767}) {
    EXPECT_FALSE(t.pick(code).has_value()) << code;
    EXPECT_EQ(t.screen(code), "a") << code;  // the layout's text stays
  }
}

TEST(ShellMessages, NewCaseConfirmationInFourLanguages) {
  const struct {
    int language;
    const char *title, *text;
  } cases[] = {
      {1, "CONFIRMAR", "Atenção! Todos os dados de cálculos \nem curso serão apagados "},
      {2, "CONFIRM", "Warning! All current data  \nwill be erased "},
      {3, "CONFIRMER", "Attention! toutes les données en cours \nseront effacées "},
      {4, "CONFIRMAR", "Atención! Todos los datos de cálculos \nen curso serón anulados "},
  };
  for (const auto& k : cases) {
    const auto m = newCaseQuestion(k.language);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->title, k.title);
    EXPECT_EQ(m->text, k.text);
  }
  EXPECT_FALSE(newCaseQuestion(5));
  EXPECT_FALSE(noDirectionMessage(0));
  EXPECT_EQ(noDirectionMessage(3)->text, "Vous devez choisir le sens du calcul");
  EXPECT_EQ(noDirectionMessage(3)->title, "");
  EXPECT_EQ(quitQuestionText(4), "¿Desea Salir del programa?");
  EXPECT_EQ(quitQuestionText(9), "");
}

// Every visible menu and item has one access key in every language (Index
// alone has none), and the keys of one menu do not clash.
TEST(MainMenuTexts, AccessKeys) {
  for (int language = 1; language <= 4; ++language) {
    std::map<std::string, std::set<char>> keysByParent;
    for (const auto& e : mainMenu()) {
      // The layout gives these two no access key.
      if (e.hidden || e.name == "mnuIndex" || (e.name == "mnubd" && language == 1)) continue;
      const std::string caption(*e.caption.pick(language));
      const auto amp = caption.find('&');
      ASSERT_NE(amp, std::string::npos) << e.name << " " << language;
      EXPECT_EQ(caption.find('&', amp + 1), std::string::npos) << e.name;
      const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(caption[amp + 1])));
      EXPECT_TRUE(keysByParent[std::string(e.parent)].insert(key).second) << e.name << " " << language;
    }
  }
}

}  // namespace
}  // namespace deprimo
