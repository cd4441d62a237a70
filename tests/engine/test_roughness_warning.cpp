/*
 * Tests the pipe-roughness check and its warning text. roughnessCheck compares
 * CalcCase.pipeRoughness with the limits held in a DerivedResults, and roughnessWarning turns a
 * failing check into a sentence in the chosen language, unit system and decimal separator.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/CalcCase.h"
#include "engine/Derived.h"
#include "engine/Messages.h"

namespace deprimo {
namespace {

// The pipe's roughness against the limits, each as the results row shows it.
TEST(RoughnessWarning, ComparesWithTheLimitsAsShown) {
  struct Row {
    const char* what;
    float roughness;
    std::optional<double> upper;
    double lower;
    int unitSystem;
    RoughnessCheck expected;
  };
  // Comparison uses the limit as displayed, so 0.026 against 0.02604 is within; a zero roughness
  // or a missing upper limit is never flagged. In US units, 0.03 mm still exceeds 0.0259 mm.
  const Row rows[] = {
      {"above the upper limit", 0.03f, 0.0259, 0, Metric, RoughnessCheck::AboveUpper},
      {"at the upper limit as shown (0.026)", 0.026f, 0.02604, 0, Metric, RoughnessCheck::Within},
      {"within both", 0.01f, 0.04, 0.005, Metric, RoughnessCheck::Within},
      {"below the lower limit", 0.003f, 0.04, 0.00409, Metric, RoughnessCheck::BelowLower},
      {"no roughness entered", 0.0f, 0.026, 0.004, Metric, RoughnessCheck::Within},
      {"no upper limit for the element", 5.0f, std::nullopt, 0, Metric, RoughnessCheck::Within},
      {"upper limit in thousandths of an inch", 0.03f, 0.0259, 0, USCustomary, RoughnessCheck::AboveUpper},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CalcCase c;
    c.pipeRoughness = r.roughness;
    c.unitSystem = static_cast<std::int16_t>(r.unitSystem);
    DerivedResults d;
    d.roughnessLimitMax = r.upper;
    d.roughnessLimitMin = r.lower;
    EXPECT_EQ(roughnessCheck(c, d), r.expected);
    // The warning text is empty exactly when the check passes.
    EXPECT_EQ(roughnessWarning(English, c, d).empty(), r.expected == RoughnessCheck::Within);
  }
}

TEST(RoughnessWarning, SaysTheRoughnessAndTheLimitInEachLanguage) {
  CalcCase c;
  c.pipeRoughness = 0.03f;
  DerivedResults d;
  d.roughnessLimitMax = 0.02592;
  // The 0.02592 limit is shown as 0.026, and calls made without a separator print a point.
  EXPECT_EQ(roughnessWarning(Portuguese, c, d, ','), "Rugosidade do tubo 0,03 mm acima do limite superior 0,026 mm");
  EXPECT_EQ(roughnessWarning(English, c, d), "Pipe roughness 0.03 mm above the upper limit 0.026 mm");
  EXPECT_EQ(roughnessWarning(French, c, d, ','),
            "Rugosité de la conduite 0,03 mm au-dessus de la limite supérieure 0,026 mm");
  EXPECT_EQ(roughnessWarning(Spanish, c, d), "Rugosidad de la tubería 0.03 mm por encima del límite superior 0.026 mm");
  d.roughnessLimitMax.reset();
  d.roughnessLimitMin = 0.0404;
  EXPECT_EQ(roughnessWarning(English, c, d), "Pipe roughness 0.03 mm below the lower limit 0.0404 mm");
  c.unitSystem = USCustomary;
  // 0.03 mm and 0.0404 mm print as thousandths of an inch.
  EXPECT_EQ(roughnessWarning(English, c, d), "Pipe roughness 1.1811 E-3in. below the lower limit 1.591 E-3in.");
  // An unknown language code gives an empty string.
  EXPECT_EQ(roughnessWarning(9, c, d), "");
}

}  // namespace
}  // namespace deprimo
