#include <gtest/gtest.h>

#include "tests/units/WithSeparator.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "units/NumericInput.h"

namespace deprimo {
namespace {

using testing::withSeparator;

class NumericInput : public ::testing::TestWithParam<char> {};

INSTANTIATE_TEST_SUITE_P(BothSeparators, NumericInput, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "FullStop" : "Comma"; });

// A text box after focus: typed keys go through the separator mapping and the
// filter; an accepted Backspace removes the last character.
struct Field {
  char sep;
  std::string text;
  int budget = 0;
  int beeps = 0;

  void type(std::string_view keys) {
    for (const char c : keys) {
      const int key = filterNumericKey(mapSeparatorKey(c, sep), text, sep, budget, lastBeeps);
      beeps += lastBeeps;
      if (key == kKeyBackspace) {
        if (!text.empty()) text.pop_back();
      } else if (key >= 32) {
        text += static_cast<char>(key);
      }
    }
  }
  int lastBeeps = 0;
};

struct KeyCase {
  const char* name;
  const char* preset;
  const char* typed;  // '\b' is Backspace; ',' and '.' both mean the separator key
  const char* text;
  int beeps;
  int budget;
};

TEST_P(NumericInput, KeyFilterLetsOnlyASignedNumberThrough) {
  const char sep = GetParam();
  const KeyCase cases[] = {
      {"second separator beeps once", "", "1.5.", "1.5", 1, -1},
      {"comma and full stop are the same key", "", "1,5.", "1.5", 1, -1},
      {"letter beeps twice", "", "a", "", 2, 0},
      {"digit after a refused letter", "", "a1", "1", 2, 0},
      {"letter after a separator", "", "1.x2", "1.2", 2, -1},
      {"minus starts an empty field", "", "-3.5", "-3.5", 0, -1},
      {"minus in a blank field", "  ", "-", "  -", 0, 0},
      {"late minus beeps once", "", "3-", "3", 1, 0},
      {"minus after a lone separator", "", ".-", ".", 1, -1},
      {"backspace over the separator restores it", "", "1.5\b\b.2", "1.2", 0, -1},
      {"backspace over a digit restores nothing", "", "1.5\b.", "1.", 1, -1},
      {"preset separator is not counted", "2.5", ".", "2.5.", 0, -1},
      {"backspace over a preset separator frees a second one", "2.", "\b..", "2..", 0, -1},
      {"budget above zero lets a letter through with one beep", "2.", "\bx", "2x", 1, -1},
  };
  for (const auto& c : cases) {
    Field f{sep, withSeparator(c.preset, sep)};
    f.type(c.typed);
    EXPECT_EQ(f.text, withSeparator(c.text, sep)) << c.name;
    EXPECT_EQ(f.beeps, c.beeps) << c.name;
    EXPECT_EQ(f.budget, c.budget) << c.name;
  }
}

TEST_P(NumericInput, KeyFilterPassesControlKeysUnchanged) {
  const char sep = GetParam();
  for (const int key : {kKeyEnter, 9, 27, 3, 22}) {
    int budget = -1, beeps = -1;
    EXPECT_EQ(filterNumericKey(key, "12", sep, budget, beeps), key);
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(budget, -1);
  }
  // A key beyond ASCII is no digit either.
  int budget = 0, beeps = 0;
  EXPECT_EQ(filterNumericKey(0xE9, "1", sep, budget, beeps), 0);
  EXPECT_EQ(beeps, 2);
}

TEST(NumericInput, TheOtherSeparatorCharacterIsMappedBeforeTheFilter) {
  EXPECT_EQ(mapSeparatorKey(',', '.'), '.');
  EXPECT_EQ(mapSeparatorKey('.', ','), ',');
  EXPECT_EQ(mapSeparatorKey('7', ','), '7');
  // Unmapped, the comma is a foreign character to a "." locale.
  int budget = 0, beeps = 0;
  EXPECT_EQ(filterNumericKey(',', "1", '.', budget, beeps), 0);
  EXPECT_EQ(beeps, 2);
}

struct ParseCase {
  const char* text;
  float value;
};

TEST_P(NumericInput, ParseReadsTheLeadingNumberInSinglePrecision) {
  const char sep = GetParam();
  const ParseCase cases[] = {
      {"", 0},
      {"   ", 0},
      {"12.5", 12.5f},
      {"   12.5", 12.5f},
      {"12.5  ", 12.5f},
      {"-3.25", -3.25f},
      {"+4", 4},
      {".5", 0.5f},
      {"5.", 5},
      {"-.5", -0.5f},
      {"0.1", 0.1f},
      {"123456789", 123456792.0f},
      {"760mmHg", 760},
      {"14.73psia", 14.73f},
      {"1.5.3", 1.5f},
      {"1 2", 1},
      {"abc", 0},
      {"N/A", 0},
      {" N/A", 0},
      {"-", 0},
      {".", 0},
      {"1.5E+07", 1.5e7f},
      {"2e-3", 0.002f},
      {"3D2", 300},
      {"1e", 1},
      {"1E+x", 1},
      {"1e39", INFINITY},
      {"-1e39", -INFINITY},
      {"1e99999", INFINITY},
      {"1e-50", 0},
      {"0.0000000000000000000000000000000000000000000000000000001e99999", INFINITY},
  };
  for (const auto& c : cases) {
    const std::string text = withSeparator(c.text, sep);
    EXPECT_EQ(parseNumber(text, sep), c.value) << '"' << text << '"';
  }
}

TEST(NumericInput, ParseTakesOnlyTheLocaleSeparatorAsDecimalPoint) {
  EXPECT_EQ(parseNumber("12,5", '.'), 12);
  EXPECT_EQ(parseNumber("12.5", ','), 12);
  EXPECT_EQ(parseNumber("12,5", ','), 12.5f);
  EXPECT_EQ(parseNumber("14.73psia", ','), 14);
}

TEST_P(NumericInput, LoneSeparator) {
  const char sep = GetParam();
  EXPECT_TRUE(isLoneSeparator(withSeparator(" . ", sep), sep));
  EXPECT_FALSE(isLoneSeparator(withSeparator("0.", sep), sep));
  EXPECT_FALSE(isLoneSeparator("", sep));
  EXPECT_FALSE(isLoneSeparator(sep == '.' ? "," : ".", sep));
}

struct RangeCase {
  const char* name;
  const char* text;
  float low, high;
  const char* mode;
  bool accepted;
  RangeDialog dialog;
  const char* textAfter;
};

TEST_P(NumericInput, RangeCheckDecision) {
  const char sep = GetParam();
  using enum RangeDialog;
  const RangeCase cases[] = {
      {"empty text becomes 0 and fits", "", 0, 100, "1", true, None, "0"},
      {"empty text out of range warns even in question mode", "", 12.5f, 3000, "1", false, Warning, "0"},
      {"blank text becomes 0", "   ", 0, 100, "1", true, None, "0"},
      {"N/A becomes 0", "N/A", 0, 100, "1", true, None, "0"},
      {"N/A with blanks becomes 0", " N/A ", 12.5f, 3000, "1", false, Warning, "0"},
      {"separator alone is accepted", " . ", 12.5f, 3000, "0", true, None, " . "},
      {"760mmHg is accepted", "760mmHg", 0, 1, "1", true, None, "760mmHg"},
      {"760mmHg must be exact", " 760mmHg", 0, 1, "1", false, Question, " 760mmHg"},
      {"inside", "50", 0, 100, "1", true, None, "50"},
      {"equal to the low limit", "12.5", 12.5f, 3000, "1", true, None, "12.5"},
      {"equal to the high limit", "3000", 12.5f, 3000, "1", true, None, "3000"},
      {"compared in single precision", "0.1", 0.1f, 0.3f, "1", true, None, "0.1"},
      {"above, question mode", "5000", 12.5f, 3000, "1", false, Question, "5000"},
      {"below, warning mode", "5", 12.5f, 3000, "0", false, Warning, "5"},
      {"out of range, other mode shows nothing", "5000", 12.5f, 3000, "2", false, None, "5000"},
      {"out of range, empty mode shows nothing", "5000", 12.5f, 3000, "", false, None, "5000"},
      {"zero value warns even in question mode", "0", 1, 10, "1", false, Warning, "0"},
      {"non-number counts as zero", "abc", 1, 10, "1", false, Warning, "abc"},
      {"zero value warns even in other mode", "0.0", 1, 10, "2", false, Warning, "0.0"},
      {"negative below a negative limit", "-60", -50, 50, "1", false, Question, "-60"},
  };
  for (const auto& c : cases) {
    std::string text = withSeparator(c.text, sep);
    std::string answer = "6";
    const RangeCheck r = checkRange(text, c.low, c.high, c.mode, 2, sep, answer);
    EXPECT_EQ(r.accepted, c.accepted) << c.name;
    EXPECT_EQ(r.dialog, c.dialog) << c.name;
    EXPECT_EQ(text, withSeparator(c.textAfter, sep)) << c.name;
    EXPECT_EQ(answer, "0") << c.name;
    EXPECT_EQ(r.title.empty(), c.dialog == None) << c.name;
  }
}

TEST(NumericInput, RangeCheckFullStopIsNoSeparatorInACommaLocale) {
  std::string text = ".";
  std::string answer;
  const RangeCheck r = checkRange(text, 12.5f, 3000, "1", 2, ',', answer);
  EXPECT_FALSE(r.accepted);
  EXPECT_EQ(r.dialog, RangeDialog::Warning);
}

struct DialogTextCase {
  int language;
  const char* title;
  const char* question;
  const char* warning;
};

TEST_P(NumericInput, RangeDialogTextsInTheFourLanguages) {
  const char sep = GetParam();
  // Limits are written with "." whatever the locale, with a blank before a
  // non-negative number and no zero before the point.
  const DialogTextCase cases[] = {
      {1, "VALIDADE",
       "Fora dos limites  (   > -.5   e   <   12.5  )\n\r\n   Deseja continuar com este valor? \r\n",
       "Fora dos limites(> -.5 e <  12.5)"},
      {2, "VALIDITY", "Out of Range  (   > -.5   and   <   12.5  )\n\r\n   Do you want to keep this value? \r\n",
       "OUT OF RANGE(> -.5 and <  12.5)"},
      {3, "VALIDITÉ",
       "Hors limites  (  > -.5   et   <   12.5  )\n\r\n   Desírez-vous maintenir cette valeur? \r\n",
       "Hors limites(> -.5 et <  12.5)"},
      {4, "VALIDAD", "Fuera de rango  (   > -.5   y   <   12.5  )\n\r\n   Deseja matener este valor? \r\n",
       "Fuera de rango(> -.5 y <  12.5)"},
  };
  for (const auto& c : cases) {
    std::string answer;
    std::string text = "20";
    RangeCheck r = checkRange(text, -0.5f, 12.5f, "1", c.language, sep, answer);
    EXPECT_EQ(r.dialog, RangeDialog::Question);
    EXPECT_EQ(r.title, c.title);
    EXPECT_EQ(r.text, c.question);
    r = checkRange(text, -0.5f, 12.5f, "0", c.language, sep, answer);
    EXPECT_EQ(r.dialog, RangeDialog::Warning);
    EXPECT_EQ(r.title, c.title);
    EXPECT_EQ(r.text, c.warning);
  }
  std::string text = "5";
  std::string answer;
  EXPECT_EQ(checkRange(text, 0.25f, 1, "0", 2, sep, answer).text, "OUT OF RANGE(>  .25 and <  1)");
}

TEST_P(NumericInput, RangeCheckWithoutALanguageRefusesSilently) {
  const char sep = GetParam();
  for (const int language : {0, 5}) {
    for (const char* mode : {"0", "1"}) {
      std::string text = "5000";
      std::string answer = "7";
      const RangeCheck r = checkRange(text, 0, 100, mode, language, sep, answer);
      EXPECT_FALSE(r.accepted);
      EXPECT_EQ(r.dialog, RangeDialog::None);
      EXPECT_EQ(answer, "0");
    }
  }
}

TEST(NumericInput, RangeDialogAnswerCodes) {
  std::string answer = "0";
  recordRangeDialogAnswer(RangeDialogAnswerCode::Ok, answer);
  EXPECT_EQ(answer, "1");
  recordRangeDialogAnswer(RangeDialogAnswerCode::Yes, answer);
  EXPECT_EQ(answer, "6");
  recordRangeDialogAnswer(RangeDialogAnswerCode::No, answer);
  EXPECT_EQ(answer, "7");
}

}  // namespace
}  // namespace deprimo
