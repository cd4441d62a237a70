// The direction screen's rules, without a window.

#include <gtest/gtest.h>

#include "session/forms/DirectionForm.h"

namespace deprimo::session {
namespace {

TEST(DirectionForm, ADirectionSetsTheCaseAndNamesItOnThePanel) {
  const struct {
    int code, language;
    std::optional<std::string> panel;  // empty: the choice is refused
  } cases[] = {
      {1, Portuguese, "beta--> d"}, {2, Portuguese, "vazão"}, {2, English, "flow"}, {2, French, "débit"},
      {2, Spanish, "caudal"},       {3, English, "delta P"},  {2, 9, "vazão"},      {0, English, std::nullopt},
      {4, English, std::nullopt},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.code);
    CalcCase c;
    c.direction = 2;
    const auto line = chooseDirection(c, k.code, k.language);
    if (!k.panel) {
      EXPECT_FALSE(line);
      EXPECT_EQ(c.direction, 2);  // untouched
      continue;
    }
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, (PanelLine{"lblIcSen", *k.panel}));
    EXPECT_EQ(c.direction, k.code);
  }
}

TEST(DirectionForm, TheTagKeepsTwelveCharactersWholeAndGoesToThePanel) {
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"FE-101", "FE-101"},
      {"", ""},
      {"FT-4\"-03", "FT-4\"-03"},
      {"ABCDEFGHIJKLM", "ABCDEFGHIJKL"},
      // Twelve characters of two bytes each: cut after the twelfth, never inside one.
      {"ÇÇÇÇÇÇÇÇÇÇÇÇÇ", "ÇÇÇÇÇÇÇÇÇÇÇÇ"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.typed);
    CalcCase c;
    EXPECT_EQ(commitTag(c, k.typed), (PanelLine{"lblRDrRe", k.kept}));
    EXPECT_EQ(c.tagText, k.kept);
  }
}

TEST(DirectionForm, ContinuePutsTheCaseInProgressAndGoesOnToTheGeneralDefinitions) {
  ShellState shell;
  EXPECT_EQ(confirmDirection(shell), Intent::GeneralDefinitions);
  EXPECT_TRUE(shell.caseInProgress);
}

TEST(DirectionForm, ANewDirectionScreenClearsThePreviousCompositions) {
  CalcCase c;
  c.naturalGasComposition[5] = 90;
  c.industrialGasComposition[0] = 100;
  c.vapourPressure = 3;
  c.viscosityIsKinematic = 1;
  c.tagText = "FE-101";
  clearForNewDirection(c);
  EXPECT_EQ(c.naturalGasComposition[5], 0);
  EXPECT_EQ(c.industrialGasComposition[0], 0);
  EXPECT_EQ(c.vapourPressure, 0);
  EXPECT_EQ(c.viscosityIsKinematic, 0);
  EXPECT_EQ(c.tagText, "FE-101");
}

}  // namespace
}  // namespace deprimo::session
