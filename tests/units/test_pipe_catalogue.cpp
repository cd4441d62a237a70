#include <gtest/gtest.h>

#include "tests/units/WithSeparator.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "units/NumberFormat.h"
#include "units/NumericInput.h"
#include "units/PipeCatalogue.h"
#include "units/Units.h"

namespace deprimo {
namespace {

using testing::withSeparator;

struct Row {
  const char* label;
  int hundredths;
};

// The catalogue after its free entry, as the list shows it from top to bottom.
const Row kAnsiRows[] = {
    {"1\" /sch 40", 2664},    {"1\" /sch 80", 2431},    {"1\" /sch 160", 2070},
    {"1 1/2\" /sch40", 4089}, {"1 1/2\" /sch80", 3810}, {"1 1/2\" /sch160", 3399},
    {"2\" / sch 40", 5250},   {"2\" / sch 80", 4925},   {"2\" / sch 160", 4290},
    {"3\" / sch 40", 7793},   {"3\" / sch 80", 7366},   {"3\" / sch 160", 6670},
    {"4\" / sch 40", 10226},  {"4\" / sch 80", 9718},   {"4\" / sch 120", 9205},  {"4\" / sch 160", 8733},
    {"6\" / sch 40", 15410},  {"6\" / sch 80", 14630},  {"6\" / sch 120", 13970}, {"6\" / sch 160", 13180},
    {"8\" / sch 20", 20640},  {"8\" / sch 30", 20500},  {"8\" / sch 40", 20270},
    {"8\" / sch 60", 19850},  {"8\" / sch 80", 19370},  {"8\" / sch 120", 18260},
    {"10\"/ sch 30", 25750},  {"10\"/ sch 40", 25450},  {"10\" / sch 60", 24770}, {"10\" / sch 80", 24290},
    {"12\" / sch 30", 30710}, {"12\" / sch 40", 30320}, {"12\" / sch 60", 29530}, {"12\" / sch 80", 28900},
    {"14\" / sch 30", 33660}, {"14\" / sch 40", 33340}, {"14\" / sch 60", 32550}, {"14\" / sch 80", 31750},
    {"16\" / sch 30", 38740}, {"16\" / sch 40", 38100}, {"16\" / sch 60", 37310}, {"16\" / sch 80", 36360},
    {"18\" / sch 20", 44140}, {"18\" / sch 30", 43500}, {"18\" / sch 40", 42870},
    {"18\" / sch 60", 41910}, {"18\" / sch 80", 40960},
    {"20\" / sch 20", 48890}, {"20\" / sch 30", 48260}, {"20\" / sch 40", 47790},
    {"20\" / sch 60", 46680}, {"20\" / sch 80", 45560},
    {"24\" / sch 20", 59060}, {"24\" / sch 30", 58110}, {"24\" / sch 40", 57470},
    {"24\" / sch 60", 56040}, {"24\" / sch 80", 54770},
    {"30\" / sch 20", 73660},
};

const Row kDinRows[] = {
    {"DN25 PN25", 2730},   {"DN25 PN25/40,64", 2730},  {"DN25 PN100", 2650},
    {"DN40 PN25", 4030},   {"DN40 PN25/40,64", 4030},  {"DN40 PN100", 3930},
    {"DN50 PN25", 5230},   {"DN50 PN25/40,64", 5230},  {"DN50 PN100", 5130},
    {"DN80 PN25", 8090},   {"DN80 PN25/40", 8090},     {"DN80 PN64", 7890},   {"DN80 PN100", 7770},
    {"DN100 PN25", 10630}, {"DN100 PN25/40,64", 10310}, {"DN100 PN100", 9810},
    {"DN150 PN25", 15830}, {"DN150 PN25/40", 15570},   {"DN150 PN64", 15410},
    {"DN200 PN25", 20910}, {"DN200 PN25/40", 20490},   {"DN200 PN64", 20310},
    {"DN250 PN25", 26180}, {"DN250 PN25/40", 25880},   {"DN250 PN64", 25540},
    {"DN300 PN25", 31130}, {"DN300 PN25/40", 30790},   {"DN300 PN64", 30190},
    {"DN350 PN25", 34140}, {"DN350 PN25/40", 33800},   {"DN350 PN64", 33060},
    {"DN400 PN25", 39040}, {"DN400 PN25/40", 38640},   {"DN400 PN64", 37800},
    {"DN500 PN25", 49040}, {"DN500 PN25/40", 48300},   {"DN500 PN64", 47300},
};

constexpr std::size_t kAnsiCount = std::size(kAnsiRows);
constexpr std::size_t kDinCount = std::size(kDinRows);

std::string padTo(std::string s, std::size_t width) {
  s.resize(std::max(s.size(), width), ' ');
  return s;
}

const std::string* findEntry(const std::vector<std::string>& entries, std::string_view label) {
  for (const auto& e : entries)
    if (e.starts_with(label) && e[label.size()] == ' ') return &e;
  return nullptr;
}

TEST(PipeCatalogue, NinetySixEntriesInEveryLanguage) {
  static_assert(1 + kAnsiCount + kDinCount == kPipeCatalogueSize);
  for (const int language : {0, 1, 2, 3, 4, 7})
    EXPECT_EQ(pipeCatalogueEntries(language).size(), 96u) << language;
}

TEST(PipeCatalogue, FreeEntryByLanguage) {
  const std::pair<int, const char*> cases[] = {
      {1, "Exato                   .....=      "}, {2, "Exact                   .....=      "},
      {3, "Exact                   .....=      "}, {4, "Exacto                  .....=      "},
      {0, "Exato                   .....=      "}, {9, "Exato                   .....=      "},
  };
  for (const auto& [language, row] : cases) {
    const auto entries = pipeCatalogueEntries(language);
    EXPECT_EQ(entries.front(), row) << language;
    EXPECT_EQ(entries.front().size(), 36u);
    EXPECT_EQ(pipeEntryHundredths(entries.front()), std::nullopt);
  }
}

TEST(PipeCatalogue, RowsWrittenOut) {
  const auto entries = pipeCatalogueEntries(2);
  const char* const rows[] = {
      "1\" /sch 40             .....=  2664",
      "1 1/2\" /sch40          .....=  4089",
      "1 1/2\" /sch160         .....=  3399",
      "2\" / sch 40            .....=  5250",
      "4\" / sch 40            .....= 10226",
      "10\"/ sch 30            .....= 25750",
      "10\"/ sch 40            .....= 25450",
      "10\" / sch 60           .....= 24770",
      "30\" / sch 20           .....= 73660",
      "DN25 PN25               .....= 2730",
      "DN100 PN25              .....= 10630",
      "DN100 PN25/40,64        .....= 10310",
      "DN500 PN64              .....= 47300",
  };
  for (const std::string_view row : rows) {
    const std::string_view label = row.substr(0, row.find("  "));
    const std::string* entry = findEntry(entries, label);
    ASSERT_NE(entry, nullptr) << label;
    EXPECT_EQ(*entry, row);
  }
  EXPECT_EQ(entries[1], rows[0]);
  EXPECT_EQ(entries[58], rows[8]);
  EXPECT_EQ(entries[59], rows[9]);
  EXPECT_EQ(entries.back(), rows[12]);
}

TEST(PipeCatalogue, AnsiRowsLabelLeaderAndRightAlignedNumber) {
  const auto entries = pipeCatalogueEntries(1);
  for (std::size_t i = 0; i < kAnsiCount; ++i) {
    const std::string& e = entries[1 + i];
    const Row& r = kAnsiRows[i];
    SCOPED_TRACE(r.label);
    ASSERT_EQ(e.size(), 35u);
    EXPECT_EQ(e.substr(0, 23), padTo(r.label, 23));
    EXPECT_EQ(e.substr(23, 6), ".....=");
    const std::string number = std::to_string(r.hundredths);
    EXPECT_EQ(e.substr(29), std::string(6 - number.size(), ' ') + number);
    EXPECT_EQ(pipeEntryHundredths(e), r.hundredths);
  }
}

TEST(PipeCatalogue, DinRowsLabelLeaderBlankAndNumber) {
  const auto entries = pipeCatalogueEntries(3);
  for (std::size_t i = 0; i < kDinCount; ++i) {
    const std::string& e = entries[1 + kAnsiCount + i];
    const Row& r = kDinRows[i];
    SCOPED_TRACE(r.label);
    const std::string number = std::to_string(r.hundredths);
    ASSERT_EQ(e.size(), 31 + number.size());
    EXPECT_EQ(e.substr(0, 24), padTo(r.label, 24));
    EXPECT_EQ(e.substr(24, 7), ".....= ");
    EXPECT_EQ(e.substr(31), number);
    EXPECT_EQ(pipeEntryHundredths(e), r.hundredths);
  }
}

TEST(PipeCatalogue, LastFiveCharactersHoldTheNumberInEveryRow) {
  for (const int language : {1, 2, 3, 4}) {
    const auto entries = pipeCatalogueEntries(language);
    EXPECT_EQ(entries[0].substr(entries[0].size() - 5), "     ");
    for (std::size_t i = 1; i < entries.size(); ++i) {
      const std::string last = entries[i].substr(entries[i].size() - 5);
      EXPECT_NE(last.find_first_of("0123456789"), std::string::npos) << entries[i];
      EXPECT_EQ(last.find_first_not_of(" 0123456789"), std::string::npos) << entries[i];
      EXPECT_TRUE(last.front() == ' ' || entries[i][entries[i].size() - 6] == ' ') << entries[i];
    }
  }
}

TEST(PipeEntryHundredths, ReadsTheLastFiveCharacters) {
  EXPECT_EQ(pipeEntryHundredths("abc= 2730"), 2730);
  EXPECT_EQ(pipeEntryHundredths("10630"), 10630);
  EXPECT_EQ(pipeEntryHundredths("xx  512"), 512);
  EXPECT_EQ(pipeEntryHundredths("     "), std::nullopt);
  EXPECT_EQ(pipeEntryHundredths("2730"), std::nullopt);
  EXPECT_EQ(pipeEntryHundredths(""), std::nullopt);
  EXPECT_EQ(pipeEntryHundredths("Exato .....=abcde"), std::nullopt);
}

class PipeDiameterText : public ::testing::TestWithParam<char> {};

INSTANTIATE_TEST_SUITE_P(BothSeparators, PipeDiameterText, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "FullStop" : "Comma"; });

TEST_P(PipeDiameterText, DecimalsWithoutTrailingZeros) {
  const char sep = GetParam();
  struct Case {
    int hundredths;
    int unitSystem;
    const char* text;
  };
  const Case cases[] = {
      {2664, 1, "26.64"}, {2730, 1, "27.3"},  {10630, 1, "106.3"}, {73660, 1, "736.6"}, {10000, 1, "100"},
      {4030, 1, "40.3"},  {10226, 2, "4.026"}, {73660, 2, "29"},   {2664, 2, "1.049"},  {5250, 2, "2.067"},
      {2540, 2, "1"},     {38100, 2, "15"},    {7620, 2, "3"},     {3810, 2, "1.5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pipeDiameterText(c.hundredths, c.unitSystem, sep), withSeparator(c.text, sep))
        << c.hundredths << " system " << c.unitSystem;
}

TEST_P(PipeDiameterText, MetricTextOfEveryRowReadsBackAsItsDiameter) {
  const char sep = GetParam();
  const auto entries = pipeCatalogueEntries(1);
  for (std::size_t i = 1; i < entries.size(); ++i) {
    const int n = *pipeEntryHundredths(entries[i]);
    const std::string text = pipeDiameterText(n, 1, sep);
    EXPECT_EQ(toInternalLength(parseNumber(text, sep), 1, 5), static_cast<float>(n / 100.0)) << entries[i];
  }
}

TEST_P(PipeDiameterText, ChosenRowsStoreTheirDiameter) {
  const char sep = GetParam();
  const auto entries = pipeCatalogueEntries(1);

  const std::string* dn100 = findEntry(entries, "DN100 PN25");
  ASSERT_NE(dn100, nullptr);
  const std::string metric = pipeDiameterText(*pipeEntryHundredths(*dn100), 1, sep);
  EXPECT_EQ(metric, withSeparator("106.3", sep));
  EXPECT_EQ(toInternalLength(parseNumber(metric, sep), 1, 5), 106.3f);

  // The 30-inch row shows whole inches in US units and stores 736.6 mm.
  const std::string us30 = pipeDiameterText(*pipeEntryHundredths(entries[58]), 2, sep);
  EXPECT_EQ(us30, "29");
  EXPECT_EQ(toSingle(roundSignificant(29 * 25.4, 5)), 736.6f);
  EXPECT_EQ(toInternalLength(parseNumber(us30, sep), 2, 5), 736.6f);

  // A 4-inch schedule 40 pipe is 102.26 mm in both systems.
  const std::string us4 = pipeDiameterText(*pipeEntryHundredths(entries[13]), 2, sep);
  EXPECT_EQ(us4, withSeparator("4.026", sep));
  EXPECT_EQ(toInternalLength(parseNumber(us4, sep), 2, 5), 102.26f);
}

}  // namespace
}  // namespace deprimo
