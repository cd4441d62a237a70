#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/CalcCase.h"
#include "engine/CaseChecks.h"

namespace deprimo {
namespace {

// A decimal typed as text, read as the screens and the calculator read it.
double typed(long long units, int decimals) {
  long long scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  char text[64];
  std::snprintf(text, sizeof text, "%lld.%0*lld", units / scale, decimals, units % scale);
  return std::strtod(text, nullptr);
}

// Every pair of levels the case keeps at different precisions, set to one typed
// value: in about half of them the single lies below the double.
TEST(FlowLevels, EqualTypedLevelsAreNeverOutOfOrder) {
  for (long long units = 1000000; units < 1002000; ++units) {
    const double x = typed(units * 3137, 4);  // 313.7 to 314.3 thousand, four decimals
    SCOPED_TRACE(x);
    CalcCase c;
    c.massFlowMin = x;
    c.massFlowNor = x;
    c.massFlowMax = x;
    c.massFlowFE = static_cast<float>(x);
    c.volFlowMin = x;
    c.volFlowNor = static_cast<float>(x);
    c.volFlowMax = x;
    c.volFlowFE = static_cast<float>(x);
    for (const FlowLevels& l : {massFlowLevels(c), volumeFlowLevels(c)}) {
      ASSERT_FALSE(minAboveNormal(l));
      ASSERT_FALSE(normalAboveFullScale(l));
      ASSERT_FALSE(normalAboveMax(l));
      ASSERT_FALSE(maxAboveFullScale(l));
    }
  }
}

TEST(FlowLevels, LevelsOutOfOrderAreRefused) {
  CalcCase c;
  c.massFlowMin = 50;
  c.massFlowNor = 40;
  c.massFlowMax = 39.9;
  c.massFlowFE = 39.8f;
  const FlowLevels mass = massFlowLevels(c);
  EXPECT_TRUE(minAboveNormal(mass));
  EXPECT_TRUE(normalAboveFullScale(mass));
  EXPECT_TRUE(normalAboveMax(mass));
  EXPECT_TRUE(maxAboveFullScale(mass));
  // Mass levels held in double tell apart what a single could not.
  c.massFlowMin = 40.000000001;
  EXPECT_TRUE(minAboveNormal(massFlowLevels(c)));

  c.volFlowNor = 40;
  c.volFlowFE = 50;
  EXPECT_FALSE(normalAboveMax(volumeFlowLevels(c)));  // no maximum given
  c.volFlowMax = 45.001;
  c.volFlowMin = 40.001;
  const FlowLevels volume = volumeFlowLevels(c);
  EXPECT_FALSE(normalAboveMax(volume));
  EXPECT_TRUE(minAboveNormal(volume));
}

// D with two decimals and d exactly 0.95·D or 0.01·D, as a user types them
// (D 85.27 with d 81.0065, D 233.42 with d 2.3342); a bore a little beyond is refused.
TEST(BoreLimits, ALimitTypedExactlyIsAccepted) {
  for (long long n = 1000; n <= 100000; n += 7) {
    const float pipe = static_cast<float>(typed(n, 2));
    const float atUpper = static_cast<float>(typed(95 * n, 4));
    const float atLower = static_cast<float>(typed(n, 4));
    SCOPED_TRACE(pipe);
    ASSERT_EQ(boreAgainstPipe(atUpper, pipe), BoreLimit::Within);
    ASSERT_EQ(boreAgainstPipe(atLower, pipe), BoreLimit::Within);
    ASSERT_EQ(boreAgainstPipe(static_cast<float>(typed(95 * n + 10, 4)), pipe), BoreLimit::AboveLimit);
    ASSERT_EQ(boreAgainstPipe(static_cast<float>(typed(n - 1, 4)), pipe), BoreLimit::BelowLimit);
  }
  EXPECT_EQ(boreAgainstPipe(81.0065f, 85.27f), BoreLimit::Within);
  EXPECT_EQ(boreAgainstPipe(2.3342f, 233.42f), BoreLimit::Within);
  EXPECT_EQ(boreAgainstPipe(60, 100), BoreLimit::Within);
}

}  // namespace
}  // namespace deprimo
