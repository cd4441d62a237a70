// The reference printed by --members follows the tables the readers use.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/CaseFields.h"
#include "engine/Catalogue.h"
#include "tests/cli/CalcRun.h"

namespace deprimo::testing {
namespace {

using nlohmann::json;

// The cells of a line whose columns are parted by two blanks or more.
std::vector<std::string> cells(const std::string& line) {
  // Splitting on runs of two or more blanks keeps single blanks inside a cell, so a meaning
  // written with ordinary spaces stays one cell.
  static const std::regex gap("  +");
  std::vector<std::string> out;
  // The -1 asks for the pieces between the matches. A line that begins with a gap yields an empty
  // first piece, which is dropped, so an indented line gives its cells from its first word.
  for (std::sregex_token_iterator it(line.begin(), line.end(), gap, -1), end; it != end; ++it)
    if (!it->str().empty()) out.push_back(*it);
  return out;
}

// Built by readListing from the --members output: the member table keyed by each row's first cell,
// the names met more than once, and the titled sections that follow the table.
struct Listing {
  std::map<std::string, std::vector<std::string>> members;  // name: its cells, then its meaning
  std::vector<std::string> duplicates;
  std::map<std::string, std::vector<std::string>> sections;  // title line: its indented lines
};

Listing readListing(const std::string& text) {
  Listing l;
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string s; std::getline(in, s);) lines.push_back(s);
  // The table starts after the first line that begins with "member ". Everything before it is
  // skipped, and if there is no such line both loops below find nothing.
  const auto tableHead = [](const std::string& s) { return s.rfind("member ", 0) == 0; };
  std::size_t i = 0;
  while (i < lines.size() && !tableHead(lines[i])) ++i;
  // ++i steps over the heading itself. The table ends at the first empty line, and the section
  // scan below resumes from there.
  for (++i; i < lines.size() && !lines[i].empty(); ++i) {
    // Indented lines are meanings already taken by the row above them, not rows of their own.
    if (lines[i][0] == ' ') continue;
    auto row = cells(lines[i]);
    // A row followed by a line indented four blanks gets that line, without the indent, as its
    // last cell. This is how a field row reaches six cells.
    if (i + 1 < lines.size() && lines[i + 1].rfind("    ", 0) == 0) row.push_back(lines[i + 1].substr(4));
    // emplace keeps the first row of a name and records each later one as a duplicate.
    if (!l.members.emplace(row[0], row).second) l.duplicates.push_back(row[0]);
  }
  std::string title;
  for (; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    // A line at the margin opens a new section. Indented lines go to the latest title, or to an
    // empty title if none has come yet.
    if (lines[i][0] != ' ') title = lines[i];
    else l.sections[title].push_back(lines[i]);
  }
  return l;
}

class Members : public ::testing::Test {
 protected:
  // Runs the calculator once for the whole suite, so every test reads the same parsed listing. A
  // nonzero status or any text on standard error stops the setup.
  static void SetUpTestSuite() {
    const CalcRun r = runCalc({"--members"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.err, "");
    listing_ = new Listing(readListing(r.out));
  }
  static void TearDownTestSuite() { delete listing_; }
  static const Listing& listing() { return *listing_; }

  // The lines of the section whose title begins with `start`.
  static const std::vector<std::string>& section(const std::string& start) {
    // Titles are searched in the map's sorted order, so when two titles share the prefix the
    // alphabetically first one wins.
    for (const auto& [title, lines] : listing().sections)
      if (title.rfind(start, 0) == 0) return lines;
    // A missing section is recorded as a failure and an empty list is returned, so the calling
    // test goes on and reports whatever else differs.
    static const std::vector<std::string> none;
    ADD_FAILURE() << "no section " << start;
    return none;
  }

 private:
  static inline Listing* listing_ = nullptr;
};

TEST_F(Members, EveryCaseFieldOnceWithUnitRangeDefaultAndMeaning) {
  // gtest evaluates the message, and with it front(), only when the expectation fails, that is
  // only when the list is not empty.
  EXPECT_TRUE(listing().duplicates.empty()) << listing().duplicates.front();
  std::set<std::string> fields;
  for (const auto& f : caseFields()) {
    const std::string name(f.name);
    fields.insert(name);
    const auto it = listing().members.find(name);
    ASSERT_NE(it, listing().members.end()) << name << " is not listed";
    // name, kind, unit, default, range, meaning
    ASSERT_EQ(it->second.size(), 6u) << name;
    EXPECT_FALSE(it->second[2].empty()) << name << ": no unit";
    // A meaning must be longer than five characters, so a short placeholder cell does not pass as
    // one.
    EXPECT_GT(it->second[5].size(), 5u) << name << ": no meaning";
  }
  // The check also runs the other way: a listed member that is not a case field fails, so the
  // table and caseFields() must match exactly.
  for (const auto& [name, row] : listing().members) EXPECT_TRUE(fields.count(name)) << name << " is not a field";
}

TEST_F(Members, ElementCodesAreTheCatalogues) {
  std::set<int> listed, catalogued;
  // The first cell of each line is an element code. at() throws when a line has no cells, and
  // gtest reports that as an error in the test.
  for (const auto& line : section("elementType")) listed.insert(std::stoi(cells(line).at(0)));
  for (const auto& e : catalogue()) catalogued.insert(e.code);
  EXPECT_EQ(listed, catalogued);
  // Each with its standard and taps, "-" only where the catalogue has none.
  for (const auto& line : section("elementType")) {
    const int code = std::stoi(cells(line).at(0));
    const CatalogueEntry* e = catalogueEntry(code);
    ASSERT_NE(e, nullptr) << code;
    EXPECT_EQ(cells(line).at(2) != "-", e->referenceLabel.has_value()) << line;
    EXPECT_EQ(cells(line).at(3) != "-", e->tapsLabel.has_value()) << line;
  }
}

TEST_F(Members, EveryCodedFieldListsItsCodes) {
  for (const auto& f : caseFields()) {
    if (f.codes.empty()) continue;
    // Each coded field must have a section titled with its name, holding one line per code in the
    // same order as f.codes.
    const auto& lines = section(std::string(f.name));
    ASSERT_EQ(lines.size(), f.codes.size()) << f.name;
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(std::stoi(cells(lines[i]).at(0)), f.codes[i].code);
  }
  EXPECT_FALSE(section("flowUnit").empty());
  EXPECT_FALSE(section("dpUnit").empty());
  EXPECT_FALSE(section("pressureUnit").empty());
}

// The uncertainty members are listed by hand beside their reader: the
// calculator must take every one of them with the default shown.
TEST_F(Members, UncertaintyMembersListedAreTheReaders) {
  json u = json::object();
  for (const auto& line : section("The member \"uncertainty\"")) {
    const auto c = cells(line);
    // The section's heading row starts with "member" and is skipped.
    if (c.at(0) == "member") continue;
    ASSERT_GE(c.size(), 4u) << line;
    // The fourth cell is the default, converted to the JSON type its kind names: true or false for
    // boolean, an integer for code, a number otherwise.
    if (c[1] == "boolean") u[c[0]] = c[3] == "true";
    else if (c[1] == "code") u[c[0]] = std::stoi(c[3]);
    else u[c[0]] = std::stod(c[3]);
  }
  // Exactly twelve members must be listed; a repeated name would overwrite its key and lower the
  // count.
  ASSERT_EQ(u.size(), 12u) << u.dump();
  const CalcRun r = runCase(with(sample("liquid-orifice.json"), {{"uncertainty", u}}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.json()["results"]["uncertainty"].size(), 1u);
  // The reader refuses an uncertainty member the listing does not name, with status 2.
  EXPECT_EQ(runCase(with(sample("liquid-orifice.json"), {{"uncertainty", {{"uncNotListed", 1}}}})).status, 2);
}

}  // namespace
}  // namespace deprimo::testing
