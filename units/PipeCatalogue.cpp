#include "units/PipeCatalogue.h"

#include <array>
#include <charconv>
#include <string>

#include "units/NumberFormat.h"
#include "units/NumericInput.h"
#include "units/Texts.h"

namespace deprimo {

namespace {

struct Pipe {
  std::string_view label;
  int hundredths;  // inside diameter, 0.01 mm
};

// The schedule parts are written as the list has always shown them: the
// 1-inch, the 1 1/2-inch and the first two 10-inch rows space them unlike the rest.
constexpr std::array<Pipe, 58> kAnsiPipes{{
    {"1\" /sch 40", 2664},       {"1\" /sch 80", 2431},       {"1\" /sch 160", 2070},
    {"1 1/2\" /sch40", 4089},    {"1 1/2\" /sch80", 3810},    {"1 1/2\" /sch160", 3399},
    {"2\" / sch 40", 5250},      {"2\" / sch 80", 4925},      {"2\" / sch 160", 4290},
    {"3\" / sch 40", 7793},      {"3\" / sch 80", 7366},      {"3\" / sch 160", 6670},
    {"4\" / sch 40", 10226},     {"4\" / sch 80", 9718},      {"4\" / sch 120", 9205},
    {"4\" / sch 160", 8733},     {"6\" / sch 40", 15410},     {"6\" / sch 80", 14630},
    {"6\" / sch 120", 13970},    {"6\" / sch 160", 13180},    {"8\" / sch 20", 20640},
    {"8\" / sch 30", 20500},     {"8\" / sch 40", 20270},     {"8\" / sch 60", 19850},
    {"8\" / sch 80", 19370},     {"8\" / sch 120", 18260},    {"10\"/ sch 30", 25750},
    {"10\"/ sch 40", 25450},     {"10\" / sch 60", 24770},    {"10\" / sch 80", 24290},
    {"12\" / sch 30", 30710},    {"12\" / sch 40", 30320},    {"12\" / sch 60", 29530},
    {"12\" / sch 80", 28900},    {"14\" / sch 30", 33660},    {"14\" / sch 40", 33340},
    {"14\" / sch 60", 32550},    {"14\" / sch 80", 31750},    {"16\" / sch 30", 38740},
    {"16\" / sch 40", 38100},    {"16\" / sch 60", 37310},    {"16\" / sch 80", 36360},
    {"18\" / sch 20", 44140},    {"18\" / sch 30", 43500},    {"18\" / sch 40", 42870},
    {"18\" / sch 60", 41910},    {"18\" / sch 80", 40960},    {"20\" / sch 20", 48890},
    {"20\" / sch 30", 48260},    {"20\" / sch 40", 47790},    {"20\" / sch 60", 46680},
    {"20\" / sch 80", 45560},    {"24\" / sch 20", 59060},    {"24\" / sch 30", 58110},
    {"24\" / sch 40", 57470},    {"24\" / sch 60", 56040},    {"24\" / sch 80", 54770},
    {"30\" / sch 20", 73660},
}};

constexpr std::array<Pipe, 37> kDinPipes{{
    {"DN25 PN25", 2730},   {"DN25 PN25/40,64", 2730},  {"DN25 PN100", 2650},
    {"DN40 PN25", 4030},   {"DN40 PN25/40,64", 4030},  {"DN40 PN100", 3930},
    {"DN50 PN25", 5230},   {"DN50 PN25/40,64", 5230},  {"DN50 PN100", 5130},
    {"DN80 PN25", 8090},   {"DN80 PN25/40", 8090},     {"DN80 PN64", 7890},
    {"DN80 PN100", 7770},  {"DN100 PN25", 10630},      {"DN100 PN25/40,64", 10310},
    {"DN100 PN100", 9810}, {"DN150 PN25", 15830},      {"DN150 PN25/40", 15570},
    {"DN150 PN64", 15410}, {"DN200 PN25", 20910},      {"DN200 PN25/40", 20490},
    {"DN200 PN64", 20310}, {"DN250 PN25", 26180},      {"DN250 PN25/40", 25880},
    {"DN250 PN64", 25540}, {"DN300 PN25", 31130},      {"DN300 PN25/40", 30790},
    {"DN300 PN64", 30190}, {"DN350 PN25", 34140},      {"DN350 PN25/40", 33800},
    {"DN350 PN64", 33060}, {"DN400 PN25", 39040},      {"DN400 PN25/40", 38640},
    {"DN400 PN64", 37800}, {"DN500 PN25", 49040},      {"DN500 PN25/40", 48300},
    {"DN500 PN64", 47300},
}};

static_assert(1 + kAnsiPipes.size() + kDinPipes.size() == kPipeCatalogueSize);

constexpr Texts kFreeEntry{"Exato", "Exact", "Exact", "Exacto"};
constexpr std::string_view kLeader = ".....=";

std::string padded(std::string_view text, std::size_t width) {
  std::string s(text);
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

std::string rightAligned(int number, std::size_t width) {
  const std::string digits = std::to_string(number);
  return digits.size() < width ? std::string(width - digits.size(), ' ') + digits : digits;
}

std::string ansiRow(const Pipe& p) {
  return padded(p.label, 23) + std::string(kLeader) + rightAligned(p.hundredths, 6);
}

// A blank and the number: a four-digit diameter still fills the last five
// characters, with its blank.
std::string dinRow(const Pipe& p) {
  return padded(p.label, 24) + std::string(kLeader) + ' ' + std::to_string(p.hundredths);
}

// "0.##" writes the point even with no decimal after it; the box does not.
std::string decimals(double value, std::string_view pattern, char sep) {
  std::string s = formatPattern(value, pattern, sep);
  if (!s.empty() && s.back() == sep) s.pop_back();
  return s;
}

}  // namespace

std::vector<std::string> pipeCatalogueEntries(int language) {
  std::vector<std::string> entries;
  entries.reserve(kPipeCatalogueSize);
  entries.push_back(padded(kFreeEntry.screen(language), 24) + std::string(kLeader) + std::string(6, ' '));
  for (const auto& p : kAnsiPipes) entries.push_back(ansiRow(p));
  for (const auto& p : kDinPipes) entries.push_back(dinRow(p));
  return entries;
}

std::optional<int> pipeEntryHundredths(std::string_view entry) {
  if (entry.size() < 5) return std::nullopt;
  const std::string_view number = trimBlanks(entry.substr(entry.size() - 5));
  if (number.empty()) return std::nullopt;
  int n = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
  if (ec != std::errc{} || end != number.data() + number.size()) return std::nullopt;
  return n;
}

std::string pipeDiameterText(int hundredths, int unitSystem, char sep) {
  if (unitSystem == 2) return decimals(hundredths / 2540.0, "0.###", sep);
  return decimals(hundredths / 100.0, "0.##", sep);
}

}  // namespace deprimo
