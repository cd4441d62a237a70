// deprimo-calc --report: the calculation report beside the JSON answer.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/cli/CalcRun.h"

namespace deprimo::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A folder of its own for each test's report.
struct ReportFolder {
  // Appending ".d" to tempPath() gives a folder name of this test's own. The destructor removes it
  // recursively even when an assertion fails.
  ReportFolder() : path(tempPath() + ".d") { fs::create_directories(path); }
  ~ReportFolder() { fs::remove_all(path); }
  std::string file(const char* name) const { return (fs::path(path) / name).string(); }
  std::string path;
};

TEST(cliReport, HoldsTheTagAndTheBoreOfTheAnswer) {
  const ReportFolder dir;
  const std::string file = dir.file("FE-101.html");
  const std::string samplePath = std::string(DEPRIMO_SAMPLES_DIR) + "/gas-orifice.json";
  const CalcRun r = runCalc({"--report", file, samplePath});
  ASSERT_EQ(r.status, 0) << r.err;
  const json answer = r.json();
  const std::string html = readFile(file);
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0U);
  EXPECT_NE(html.find("FE-101"), std::string::npos);
  char bore[32];
  // The bore is printed with two decimals between '>' and '<', so 123.456 must appear as
  // ">123.46<" in a table cell.
  std::snprintf(bore, sizeof bore, ">%.2f<", answer["case"]["boreDiam20"].get<double>());
  EXPECT_NE(html.find(bore), std::string::npos) << bore;
  // The version the calculator reports for itself.
  const std::string out = runCalc({"--version"}).out;
  const std::string firstLine = out.substr(0, out.find('\n'));
  // The text after the first space of the first --version line must follow "Version " in the
  // report.
  EXPECT_NE(html.find("Version " + firstLine.substr(firstLine.find(' ') + 1)), std::string::npos);
  // Nothing but the report is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), {}), 1);
}

TEST(cliReport, TheUncertaintyPointsAskedFor) {
  const ReportFolder dir;
  const std::string file = dir.file("r.html");
  json in = sample("gas-orifice.json");
  in["uncertainty"] = {{"flowPercent", json::array({50, 100})}};
  const CalcRun r = runCalc({"--report", file, "-"}, in.dump());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string html = readFile(file);
  // The asked percentages head the table columns in the order given.
  EXPECT_NE(html.find("<th>50</th><th>100</th>"), std::string::npos);
  EXPECT_NE(html.find("Flow uncertainty"), std::string::npos);
}

TEST(cliReport, AFailedCaseWritesNoReportAndKeepsItsStatus) {
  const ReportFolder dir;
  const std::string file = dir.file("r.html");
  const struct {
    json input;
    int status;
  } cases[] = {
      {with(sample("gas-orifice.json"), {{"pipeDiam20", 0}}), 2},
      // C·E·β² far above what any bore gives.
      {with(sample("gas-orifice.json"), {{"pipeDiam20", 20}}), 3},
  };
  for (const auto& k : cases) {
    const CalcRun r = runCalc({"--report", file, "-"}, k.input.dump());
    EXPECT_EQ(r.status, k.status) << r.err;
    // The check runs after each case, so neither failure may leave a report file behind.
    EXPECT_FALSE(fs::exists(file));
  }
}

TEST(cliReport, UsageErrors) {
  const ReportFolder dir;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--report"}, {"--batch", "--report", dir.file("r.html")}}) {
    const CalcRun r = runCalc(args, "");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--report"), std::string::npos) << r.err;
  }
  // The parent folder "missing" does not exist, so the write fails and the error names the path.
  const CalcRun unwritable = runCalc({"--report", dir.file("missing/r.html"), std::string(DEPRIMO_SAMPLES_DIR) + "/gas-orifice.json"});
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_NE(unwritable.err.find("missing"), std::string::npos) << unwritable.err;
  EXPECT_NE(runCalc({"--help"}).out.find("--report FILE.html"), std::string::npos);
}

}  // namespace
}  // namespace deprimo::testing
