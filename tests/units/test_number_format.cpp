#include <gtest/gtest.h>

#include "units/NumberFormat.h"

namespace deprimo {
namespace {

struct RoundCase {
  double x;
  int n;
  double expected;
};

TEST(RoundSignificant, WorkedExamples) {
  const RoundCase cases[] = {{123.456, 4, 123.5},          {15.5556, 4, 15.56}, {-17.7778, 4, -17.78},
                             {99999, 4, 100000},           {0.000123456, 4, 0.0001235},
                             {102.2604, 5, 102.26},        {-0.0012345, 3, -0.00123},
                             {0, 4, 0},                    {1e-45, 3, 1e-45},   {2.5e300, 2, 2.5e300}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(roundSignificant(c.x, c.n), c.expected) << c.x << " " << c.n;
  EXPECT_EQ(roundSignificantText(0, 4), "");
}

struct TextCase {
  double x;
  const char* plain;
  const char* range;
};

TEST(NumberText, PlainAndRangeMessageForms) {
  const TextCase cases[] = {{25.4, "25.4", " 25.4"},   {100, "100", " 100"},      {0, "0", " 0"},
                            {0.5, "0.5", " .5"},       {-0.25, "-0.25", "-.25"},  {0.91235, "0.91235", " .91235"},
                            {1234567, "1234567", " 1234567"}};
  for (const auto& c : cases) {
    EXPECT_EQ(plainNumber(c.x), c.plain) << c.x;
    EXPECT_EQ(rangeMessageNumber(c.x), c.range) << c.x;
  }
  EXPECT_EQ(plainNumber(12.5, ','), "12,5");
  EXPECT_EQ(rangeMessageNumber(0.5), " .5");  // the range form keeps "." whatever the locale
}

}  // namespace
}  // namespace deprimo
