// Instrument lists as CSV and --columns: the reader's functions directly,
// then the calculator as a process.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cli/CsvInput.h"
#include "tests/cli/CalcRun.h"
#include "units/NumberFormat.h"

namespace deprimo::testing {
namespace {

using nlohmann::json;
using namespace deprimo::cli;

// Parses a header the test expects to be accepted. The streamed message is evaluated only when the
// expectation fails. On a rejected header, std::get<CsvHeader> then throws
// std::bad_variant_access, so the test stops instead of going on with no header.
CsvHeader header(std::string_view text) {
  auto h = parseCsvHeader(text);
  EXPECT_TRUE(std::holds_alternative<CsvHeader>(h)) << std::get<std::string>(h);
  return std::get<CsvHeader>(h);
}

// Returns the reader's message, or the marker "(accepted)" when the header parses, so a search for
// an expected error text finds nothing in an accepted header.
std::string headerError(std::string_view text) {
  auto h = parseCsvHeader(text);
  return std::holds_alternative<std::string>(h) ? std::get<std::string>(h) : "(accepted)";
}

// The value each unit stores is what the fluid data screen stores for the
// same typed digits: single-precision typed value, then the unit's factor.
TEST(csvInput, UnitsConvertAsTheScreensDo) {
  // Each row holds a header column with an optional [unit], the typed cell, the member read back
  // and the exact value that member must hold.
  struct Row {
    std::string column, cell;
    std::string member;
    double expected;
  };
  // Expected values repeat the conversion in the same precision, because they are compared
  // exactly. For example, "volFlowNor[m3/min]" with 0.1 is the float 0.1 widened to double, times
  // 60, then narrowed to float. The gauge rows add 101.325, the atmosphericPressure that the loop
  // supplies in every row.
  const std::vector<Row> rows{
      {"dpDesign[mbar]", "250", "dpDesign", 25000},
      {"dpDesign[mmH2O(15)]", "1000", "dpDesign", static_cast<float>(1000 * 9.79763)},
      {"\"dpDesign[mmH20(15,5C)]\"", "1000", "dpDesign", static_cast<float>(1000 * 9.79763)},
      {"dpFE[inH2O]", "100", "dpFE", static_cast<float>(100 * 248.86)},
      {"dpDesign[psid]", "2.5", "dpDesign", static_cast<float>(2.5 * 6894.76)},
      {"volFlowNor[Nm3/h]", "20000", "volFlowNor", 20000},
      {"volFlowNor[m3/min]", "0.1", "volFlowNor", static_cast<float>(static_cast<double>(0.1f) * 60)},
      {"volFlowMin[l/min]", "0.1", "volFlowMin", static_cast<double>(0.1f) * 0.06},
      {"massFlowNor[ton/h]", "4.0154", "massFlowNor", static_cast<double>(4.0154f) * 1000},
      {"massFlowNor[kg/h]", "4015.4245962135583", "massFlowNor", static_cast<double>(4015.4245962135583f)},
      {"massFlowFE[lb/h]", "1000", "massFlowFE", static_cast<float>(1000 * 0.4536)},
      {"flowPressure[bar]", "40", "flowPressure", 4000},
      {"flowPressure[bar g]", "39", "flowPressure", 39.0f * 100.0f + 101.325f},
      {"flowPressure[psig]", "100", "flowPressure", 100.0f * 6.89476f + 101.325f},
      {"flowPressure[kg/cm2 abs.]", "10", "flowPressure", 10.0f * 98.0665f},
      {"vapourPressure[psia]", "14.7", "vapourPressure", 14.7f * 6.89476f},
      {"flowTemperature[degF]", "100", "flowTemperature", static_cast<float>(roundSignificant(68.0 * 5 / 9, 4))},
      {"refTemperature[degC]", "15.56", "refTemperature", 15.56f},
      {"pipeDiam20[in]", "4.026", "pipeDiam20", static_cast<float>(roundSignificant(4.026f * 25.4, 5))},
      {"boreDiam20[in]", "2.01234", "boreDiam20", static_cast<float>(roundSignificant(2.01234f * 25.4, 4))},
      {"flowDensity[lb/cuft]", "62.3", "flowDensity", 62.3 * 16.0185},
      {"pipeDiam20", "202.74", "pipeDiam20", 202.74f},           // no unit: the internal unit
      {"massFlowNor", "4015.4245962135583", "massFlowNor", 4015.4245962135583},  // double kept whole
  };
  // Every column is paired with atmosphericPressure 101.325 and flowKind 1. The error test below
  // shows that gauge units and normal-volume units are refused without these.
  for (const Row& r : rows) {
    const CsvHeader h = header(r.column + ",atmosphericPressure,flowKind");
    CalcCase c;
    const auto issue = parseCsvRow(h, r.cell + ",101.325,1", c);
    // describe(*issue) is evaluated only when the assertion fails, that is when issue holds a
    // value. ASSERT ends the loop at the first bad row.
    ASSERT_FALSE(issue) << r.column << ": " << describe(*issue);
    // findCaseField's result is dereferenced without a check, so each row's member must name a
    // known case field.
    const auto v = getNumber(c, *findCaseField(r.member));
    ASSERT_TRUE(v) << r.column;
    // Doubles are compared exactly, not within a tolerance.
    EXPECT_EQ(*v, r.expected) << r.column << " " << r.cell;
  }
}

// One record covers a quoted separator, doubled quotes standing for one quote, an empty field, a
// newline inside quotes and a trailing carriage return, which is dropped. A false return means no
// error.
TEST(csvInput, RecordsFollowRfc4180) {
  std::vector<std::string> f;
  EXPECT_FALSE(splitCsvRecord("a,\"b,c\",\"say \"\"hi\"\"\",,\"two\nlines\"\r", ',', f));
  EXPECT_EQ(f, (std::vector<std::string>{"a", "b,c", "say \"hi\"", "", "two\nlines"}));
  // The same vector is reused, and the size of 2 shows it is replaced, not appended to, and that
  // the given separator governs the split.
  EXPECT_FALSE(splitCsvRecord("1;2", ';', f));
  EXPECT_EQ(f.size(), 2u);
  // A header of semicolons is read with semicolons.
  EXPECT_EQ(header("pipeDiam20;dpDesign[mbar]").separator, ';');
}

// Messages are matched as substrings, so they may carry more context. The two psi entries check
// both the complaint and the list of units the member accepts.
TEST(csvInput, BadHeadersAndRowsNameTheColumn) {
  const std::vector<std::pair<std::string, std::string>> headers{
      {"pipeDiam20,bogus", "column 2 \"bogus\": unknown member"},
      {"dpDesign[psi]", "unknown unit \"psi\""},
      {"dpDesign[psi]", "psid"},  // the message lists the units the member takes
      {"refPressure[bar g]", "unknown unit \"bar g\""},
      {"beta[mm]", "takes no unit"},
      {"pipeDiam20,pipeDiam20[in]", "given more than once"},
      {"pipeDiam20[mm", "name[unit]"},
      {"drainVentDiam[in]", "unknown unit"},
      {"\"pipeDiam20", "not closed"},
  };
  for (const auto& [text, expected] : headers)
    EXPECT_NE(headerError(text).find(expected), std::string::npos) << text << " -> " << headerError(text);

  // There are six columns, so a valid row has five commas, and a seventh field is refused for
  // having no column.
  const CsvHeader h = header("tagText,pipeDiam20[mm],flowPressure[bar g],volFlowNor[Nm3/h],flowKind,elementType");
  // Row errors begin with the column as written, unit included. The NUL row is built with an
  // explicit length of 8 so the embedded NUL byte is kept.
  const std::vector<std::pair<std::string, std::string>> rows{
      {"A,abc,,,,", "pipeDiam20[mm]: not a number: \"abc\""},
      {"A,1e40,,,,", "pipeDiam20[mm]: outside the single-precision range"},
      {"A,nan,,,,", "pipeDiam20[mm]"},
      {"A,,5,,,", "flowPressure[bar g]: a gauge pressure needs atmosphericPressure"},
      {"A,,,100,3,", "volFlowNor[Nm3/h]: a normal volume unit needs flowKind 1"},
      {"A,,,,,1.5", "elementType: must be an integer code"},
      {"ABCDEFGHIJKLMN,,,,,", "tagText: longer than 12 characters"},
      {"A,,,,,,7", "field 7 has no column"},
      {"\"A,,,,,", "not closed"},
      {std::string("A\0B,,,,,", 8), "NUL byte in field 1"},
  };
  for (const auto& [text, expected] : rows) {
    CalcCase c;
    const auto issue = parseCsvRow(h, text, c);
    ASSERT_TRUE(issue) << text;
    EXPECT_NE(describe(*issue).find(expected), std::string::npos) << text << " -> " << describe(*issue);
  }
}

// FE-102's flows are a hundred times FE-101's, FE-103 has a non-numeric diameter, the fourth data
// line is empty, and FE-105 repeats FE-101.
const std::string kList =
    "tagText,direction,fluidState,flowKind,elementType,drainVentMode,pipeDiam20[mm],volFlowNor[Nm3/h],"
    "volFlowFE[Nm3/h],dpDesign[mbar],flowPressure[bar g],atmosphericPressure,flowTemperature[degC],"
    "refTemperature,refPressure,refDensityGas,zFlow,zRef,isentropicExponent,flowViscosity\n"
    "FE-101,1,2,1,21,1,202.74,20000,25000,250,38.98675,101.325,15,20,101.325,0.7758,0.92,0.998,1.3,0.0108\n"
    "FE-102,1,2,1,21,1,202.74,2000000,2500000,250,38.98675,101.325,15,20,101.325,0.7758,0.92,0.998,1.3,0.0108\n"
    "FE-103,1,2,1,21,1,x,20000,25000,250,38.98675,101.325,15,20,101.325,0.7758,0.92,0.998,1.3,0.0108\n"
    "\n"
    "FE-105,1,2,1,21,1,202.74,20000,25000,250,38.98675,101.325,15,20,101.325,0.7758,0.92,0.998,1.3,0.0108\n";

// The same case in JSON, in internal units.
json listCaseJson() {
  // Mirrors FE-101 in internal units: 250 mbar becomes 25000, and the bar g pressure is 38.98675 ×
  // 100 + 101.325 in float, as in the units test.
  return {{"tagText", "FE-101"}, {"direction", 1}, {"fluidState", 2}, {"flowKind", 1}, {"elementType", 21},
          {"drainVentMode", 1}, {"pipeDiam20", 202.74}, {"volFlowNor", 20000}, {"volFlowFE", 25000},
          {"dpDesign", 25000}, {"flowPressure", 38.98675f * 100.0f + 101.325f}, {"atmosphericPressure", 101.325},
          {"flowTemperature", 15}, {"refTemperature", 20}, {"refPressure", 101.325}, {"refDensityGas", 0.7758},
          {"zFlow", 0.92}, {"zRef", 0.998}, {"isentropicExponent", 1.3}, {"flowViscosity", 0.0108}};
}

TEST(calcCsv, OneRowPerInputRowInOrderWithErrorsInTheirColumn) {
  const std::string path = tempPath() + ".csv";
  {
    // The scope closes the stream, flushing the list to disk before the calculator reads the file.
    std::ofstream f(path);
    f << kList;
  }
  const CalcRun r = runCalc({"--batch", path, "--columns", "tagText,boreDiam20[in],boreDiam20,dischargeCoefficient"});
  // The file is removed before any ASSERT can return early and leave it behind.
  std::remove(path.c_str());
  // Status 1 comes with full output, so failing rows do not stop the batch.
  EXPECT_EQ(r.status, 1) << r.err;
  const auto lines = r.lines();
  // Six lines: a header plus one line for each input line, the empty one included.
  ASSERT_EQ(lines.size(), 6u) << r.out;
  EXPECT_EQ(lines[0], "tagText,boreDiam20[in],boreDiam20,dischargeCoefficient,error");

  // The row is the JSON case's answer, the bore also in inches.
  const json expected = runCalc({"--columns", "boreDiam20,dischargeCoefficient"}, listCaseJson().dump()).json();
  // The bore is read as a float, so the inch cell must equal bore / 25.4 narrowed to float.
  const float bore = expected["case"]["boreDiam20"].get<float>();
  std::vector<std::string> cells;
  ASSERT_FALSE(splitCsvRecord(lines[1], ',', cells));
  ASSERT_EQ(cells.size(), 5u);
  EXPECT_EQ(cells[0], "FE-101");
  EXPECT_EQ(std::stof(cells[1]), static_cast<float>(bore / 25.4));
  EXPECT_EQ(std::stof(cells[2]), bore);
  EXPECT_EQ(std::stod(cells[3]), expected["results"]["dischargeCoefficient"].get<double>());
  // A successful row leaves the error column empty.
  EXPECT_EQ(cells[4], "");

  EXPECT_NE(lines[2].find("CEBeta2 value is too high"), std::string::npos) << lines[2];
  // Of the requested columns only tagText is an input, so the three result cells of a failed case
  // stay empty before its error.
  EXPECT_TRUE(lines[2].starts_with("FE-102,,,,")) << "a failed case keeps its input columns, and only those: "
                                                 << lines[2];
  // Rows are counted with the header as row 1, so FE-103 is row 4 and the empty line is row 5.
  EXPECT_NE(lines[3].find("row 4: pipeDiam20[mm]: not a number"), std::string::npos) << lines[3];
  EXPECT_EQ(lines[4], ",,,,row 5: empty row");
  EXPECT_TRUE(lines[5].starts_with("FE-105,")) << lines[5];
}

// Without --batch the case is read from standard input as JSON, and --columns trims each section:
// boreDiam20[in], beta and tagText stay under "case", and the other two go under "results".
TEST(calcCsv, ColumnsSelectTheJsonMembers) {
  const CalcRun r = runCalc({"--columns", "boreDiam20[in],beta,results.cavitationPossible,epsFE,tagText"},
                            listCaseJson().dump());
  ASSERT_EQ(r.status, 0) << r.err;
  const json out = r.json();
  EXPECT_EQ(out["case"].size(), 3u) << out;
  EXPECT_EQ(out["results"].size(), 2u) << out;
  // The key keeps its unit bracket and the value is in inches, so more than 3 means more than 76.2
  // mm.
  EXPECT_GT(out["case"]["boreDiam20[in]"].get<double>(), 3);
  EXPECT_EQ(out["case"]["tagText"], "FE-101");
  EXPECT_TRUE(out["results"].contains("cavitationPossible"));

  // A "case." prefix limits the lookup to case members, so dischargeCoefficient, which is a
  // result, is refused there.
  const std::vector<std::pair<std::string, std::string>> bad{
      {"bogus", "not a case member or a result"},
      {"boreDiam20[psi]", "unknown unit"},
      {"beta,beta", "asked more than once"},
      {"case.dischargeCoefficient", "not a case member"},
  };
  for (const auto& [list, expected] : bad) {
    const CalcRun e = runCalc({"--columns", list}, listCaseJson().dump());
    // A bad column list gives status 2, unlike the status 1 of rows that fail.
    EXPECT_EQ(e.status, 2) << list;
    EXPECT_NE(e.err.find(expected), std::string::npos) << list << " -> " << e.err;
  }
}

TEST(calcCsv, HostileListsAreRefusedCleanly) {
  const std::string head = "tagText,pipeDiam20\n";
  // 3 << 20 is 3145728 characters. Status 2 means the header could not be used and nothing goes to
  // stdout; status 1 means only rows failed.
  const std::vector<std::pair<std::string, int>> inputs{
      {"", 2},                                                      // no header
      {"bogus[unit]\n1\n", 2},                                      // bad header
      {head + "\"FE-1,100\n", 1},                                   // a quote never closed
      {head + std::string("FE\0-1,100\n", 10), 1},                  // a NUL byte
      {head + "FE-1," + std::string(3 << 20, '9') + "\nFE-2,x\n", 1},  // a huge field, then a row
      {head + "\"" + std::string(3 << 20, ',') + "\n", 1},          // a huge quoted field never closed
      {"\"" + std::string(3 << 20, 'h') + "\n", 2},                 // a huge header
  };
  for (const auto& [input, status] : inputs) {
    // --format csv makes the standard input be read as a CSV list.
    const CalcRun r = runCalc({"--format", "csv", "--columns", "tagText,error"}, input);
    EXPECT_EQ(r.status, status) << input.substr(0, 40) << " " << r.err;
    if (status == 2) {
      EXPECT_TRUE(r.out.empty());
      EXPECT_FALSE(r.err.empty());
    } else {
      // The first data line is row 2, so each status-1 input must still report that row despite
      // its broken or oversized field.
      EXPECT_NE(r.out.find("row 2"), std::string::npos) << r.out.substr(0, 200);
    }
  }
}

}  // namespace
}  // namespace deprimo::testing
