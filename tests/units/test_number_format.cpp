#include <gtest/gtest.h>

#include "tests/units/WithSeparator.h"

#include <stdexcept>
#include <string>
#include <utility>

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

namespace deprimo {
namespace {

using testing::withSeparator;

class UnderSeparator : public ::testing::TestWithParam<char> {};

INSTANTIATE_TEST_SUITE_P(BothSeparators, UnderSeparator, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "FullStop" : "Comma"; });

TEST_P(UnderSeparator, PlainSinglePrecisionConversion) {
  const char sep = GetParam();
  const std::pair<double, const char*> cases[] = {
      {1.0 / 3, "0.3333333"},        {2.0 / 3, "0.6666667"},     {123.456789, "123.4568"},
      {0.1, "0.1"},                  {-17.78, "-17.78"},         {9999999, "9999999"},
      {12345678, "1.234568E+07"},    {1e7, "1E+07"},             {-3.5e12, "-3.5E+12"},
      {0.00001, "0.00001"},          {0.0000012345, "1.2345E-06"}, {-2.5e-7, "-2.5E-07"},
      {99999.997, "100000"},  // the seventh digit carries into the next decade
  };
  for (const auto& [x, text] : cases) EXPECT_EQ(plainNumber(x, sep), withSeparator(text, sep)) << x;
  EXPECT_EQ(roundSignificantText(15.5556, 4, sep), withSeparator("15.56", sep));
  EXPECT_EQ(roundSignificantText(-0.0012345, 3, sep), withSeparator("-0.00123", sep));
  EXPECT_EQ(roundSignificantText(0, 3, sep), "");
}

struct PatternCase {
  double value;
  const char* pattern;
  const char* text;
};

TEST_P(UnderSeparator, FormatPatterns) {
  const char sep = GetParam();
  const PatternCase cases[] = {
      // No digit before the point below 1; the point stays when nothing follows it.
      {0.01585, "#.#####", ".01585"},
      {0.598765432, "#.#####", ".59877"},
      {0.5, "#.#####", ".5"},
      {1.234567, "#.#####", "1.23457"},
      {0, "#.#####", "."},
      {0.000004, "#.#####", "."},
      {0.000005, "#.#####", ".00001"},
      {1.3, "#.###", "1.3"},
      {0.01585, "#.###", ".016"},
      {1.0005, "#.###", "1."},  // the double lies just below the half
      {12, "0.00", "12.00"},
      {1200 / 1.8 * 0.01, "0.00", "6.67"},
      {0, "0.00", "0.00"},
      {0.125, "0.00", "0.13"},  // an exact half goes away from zero
      {2.675, "0.00", "2.67"},
      {-1.5, "0.00", "-1.50"},
      {-0.001, "0.00", "0.00"},
      {175 * 0.1, "0.##", "17.5"},
      {175 / 10.0 / 1.8, "0.##", "9.72"},
      {3 / 2.54, "0.##", "1.18"},
      {static_cast<float>(3) / 100, "0.##", "0.03"},
      {16, "0.##", "16."},
      {0, "0.##", "0."},
      {0.999, "0.##", "1."},
      {99.999, "0.##", "100."},
      {15.56, "##.##", "15.56"},
      {123.4, "##.##", "123.4"},
      {0.5, "##.##", ".5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formatPattern(c.value, c.pattern, sep), withSeparator(c.text, sep)) << c.value << " " << c.pattern;
}

TEST(FormatPattern, RefusesPatternsItDoesNotKnow) {
  EXPECT_THROW(formatPattern(1, "#,##0.00"), std::invalid_argument);
  EXPECT_THROW(formatPattern(1, "0.0%"), std::invalid_argument);
}

}  // namespace
}  // namespace deprimo
