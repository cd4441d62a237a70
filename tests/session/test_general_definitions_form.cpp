// The general definitions screen's rules, without a window, under both
// decimal separators.

#include <gtest/gtest.h>

#include "session/forms/GeneralDefinitionsForm.h"

namespace deprimo::session {
namespace {

TEST(GeneralDefinitionsForm, LeavingABoxStoresItsValueAndWritesItsPanelLine) {
  const struct {
    int units;
    GeneralField field;
    const char* typed;  // with "." for the separator
    const char* panel;  // likewise
    float CalcCase::*member;
    double stored;
  } cases[] = {
      {Metric, GeneralField::PipeCoefficient, "12.00", "12.00 E-6C", &CalcCase::pipeExpansion, 12e-6},
      {USCustomary, GeneralField::PipeCoefficient, "6.67", "6.67 E-6F", &CalcCase::pipeExpansion, 6.67e-6 * 1.8},
      {Metric, GeneralField::ElementCoefficient, "17.5", "17.5 E-6C", &CalcCase::elementExpansion, 17.5e-6},
      {Metric, GeneralField::Roughness, "0.03", "0.03mm", &CalcCase::pipeRoughness, 0.03},
      {USCustomary, GeneralField::Roughness, "1.18", "1.18 E-3in", &CalcCase::pipeRoughness, 1.18e-3 * 25.4},
      {Metric, GeneralField::Pressure, "760", "760mmHg", &CalcCase::atmosphericPressure, 760 * 0.133322},
      {USCustomary, GeneralField::Pressure, "29.92", "29.92inHg", &CalcCase::atmosphericPressure,
       29.92 * 25.4 * 0.133322},
  };
  for (const char sep : {'.', ','}) {
    for (const auto& k : cases) {
      SCOPED_TRACE(std::string(k.typed) + " " + sep);
      const auto local = [sep](std::string s) {
        for (char& ch : s)
          if (ch == '.') ch = sep;
        return s;
      };
      CalcCase c;
      c.unitSystem = static_cast<std::int16_t>(k.units);
      const auto line = commitGeneralField(c, k.field, local(k.typed), sep);
      ASSERT_TRUE(line);
      EXPECT_EQ(line->text, local(k.panel));
      EXPECT_NEAR(c.*k.member, k.stored, 1e-5 * k.stored);
    }
  }
}

TEST(GeneralDefinitionsForm, TheAltitudeGivesAPressureTextAndStoresNothing) {
  for (const char sep : {'.', ','}) {
    CalcCase c;
    c.atmosphericPressure = 101.325F;
    EXPECT_FALSE(commitGeneralField(c, GeneralField::Altitude, "1000", sep));
    EXPECT_FLOAT_EQ(c.atmosphericPressure, 101.325F);
    EXPECT_EQ(atmosphericPressureTextAt("", Metric, sep), "760");
    EXPECT_EQ(atmosphericPressureTextAt("0", USCustomary, sep), sep == '.' ? "29.92" : "29,92");
    // Higher up, a lower pressure; the text takes the locale's separator.
    const std::string at1000 = atmosphericPressureTextAt("1000", Metric, sep);
    EXPECT_EQ(at1000.find(sep == '.' ? ',' : '.'), std::string::npos);
  }
}

TEST(GeneralDefinitionsForm, EachBoxHasTheRangeOfItsUnitSystem) {
  const struct {
    GeneralField field;
    int units;
    float low, high;
  } cases[] = {
      {GeneralField::PipeCoefficient, Metric, 0.01f, 30}, {GeneralField::Roughness, USCustomary, 0.01f, 2},
      {GeneralField::Altitude, Metric, 0, 3000},          {GeneralField::Altitude, USCustomary, 0, 10000},
      {GeneralField::Pressure, Metric, 550, 760},         {GeneralField::Pressure, USCustomary, 21, 30},
  };
  for (const auto& k : cases) {
    const FieldBounds b = generalFieldBounds(k.field, k.units);
    EXPECT_EQ(b.low, k.low);
    EXPECT_EQ(b.high, k.high);
  }
}

}  // namespace
}  // namespace deprimo::session
