// Saved cases: what is written reads back to the same case, and a file that
// is broken, truncated, oversized or hostile is refused with the member named
// and nothing read.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "casefile/AtomicFile.h"
#include "casefile/CaseFile.h"
#include "tests/app/TempDir.h"

namespace deprimo::casefile {
namespace {

using deprimo::testing::TempDir;

CalcCase solvedGasCase() {
  CalcCase c;
  c.language = 3;
  c.unitSystem = 2;
  c.direction = DirBore;
  c.fluidState = Gas;
  c.flowKind = MassFlow;
  c.pipeDiam20 = 202.72f;
  c.pipeExpansion = 1.15e-5f;
  c.elementExpansion = 1.6e-5f;
  c.pipeRoughness = 0.05f;
  c.massFlowMin = 3000.0;
  c.massFlowNor = 10000.25;
  c.massFlowMax = std::nullopt;
  c.massFlowFE = 12000;
  c.dpFE = 25000;
  c.flowPressure = 4101.3f;
  c.flowTemperature = 15;
  c.flowDensity = 33.712;
  c.flowViscosity = 0.0108;
  c.isentropicExponent = 1.3f;
  c.elementType = element::FlangeRHG;
  c.drainVentMode = DrainCalculated;
  c.naturalGasComposition[0] = 90.5f;
  c.naturalGasComposition[31] = 0.1f;
  c.tagText = "FE-101 «é»";
  c.pipeMaterialName = "Aço carbono";
  c.boreDiam20 = 95.3456f;
  c.beta = 0.46634f;
  c.reynoldsNor = 2.85e6f;
  c.pressureLossRatio = 0.71;
  return c;
}

std::string caseText(const CalcCase& c) {
  std::string out;
  writeOutput(out, c, nullptr);
  return out;
}

void writeText(const std::filesystem::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary);
  f << text;
}

TEST(CaseFile, WhatIsSavedReadsBackToTheSameCaseInputsAndScreens) {
  const CalcCase c = solvedGasCase();
  ASSERT_GT(c.boreDiam20, 0);
  uncertainty::Input in;
  in.flowPercent = 37.5;
  in.splitMode = 3;
  in.shortRun = true;
  in.uncZ = 0.3;
  SavedApplication app{"0.1.0", "2026-12-14T08:00:00Z", {{"Form2", {{"txtRTag", "FE-101 «é»"}}}, {"Form6", {{"txtDiam", "7,981"}, {"picEst", ""}}}}};

  TempDir dir;
  const auto file = dir.path() / "fe-101.json";
  ASSERT_EQ(writeFileAtomically(file, caseFileText(c, in, app)), "");
  CaseFile read;
  const auto issue = readCaseFile(file, read);
  ASSERT_FALSE(issue) << describe(*issue);
  EXPECT_EQ(caseText(read.calc), caseText(c));
  ASSERT_TRUE(read.request.uncertainty);
  EXPECT_EQ(read.request.uncertainty->flowPercents, std::vector<double>{37.5});
  EXPECT_EQ(read.request.uncertainty->input.splitMode, 3);
  EXPECT_TRUE(read.request.uncertainty->input.shortRun);
  EXPECT_DOUBLE_EQ(read.request.uncertainty->input.uncZ, 0.3);
  ASSERT_TRUE(read.request.application);
  EXPECT_EQ(read.request.application->version, "0.1.0");
  EXPECT_EQ(read.request.application->screens, app.screens);
}

TEST(CaseFile, ACalculatorCaseOpensWithTheValuesOfANewCaseForWhatItLeavesOut) {
  TempDir dir;
  const auto file = dir.path() / "calc.json";
  writeText(file, R"({"direction":2,"fluidState":1,"pipeDiam20":100,"boreDiam20":50})");
  CaseFile read;
  ASSERT_FALSE(readCaseFile(file, read));
  EXPECT_EQ(read.calc.direction, 2);
  EXPECT_FLOAT_EQ(read.calc.boreDiam20, 50);
  EXPECT_FLOAT_EQ(read.calc.drainVentFactor, 1);
  EXPECT_FALSE(read.request.application);
}

TEST(CaseFile, BrokenFilesAreRefusedWithTheMemberNamedAndNothingRead) {
  const std::string good = caseFileText(solvedGasCase(), std::nullopt, SavedApplication{"0.1.0", "now", {}});
  struct Row {
    const char* what;
    std::string text;
    std::string member;  // "" when none can be named
    std::string reason;  // a part of it
  };
  const Row rows[] = {
      {"truncated", good.substr(0, good.size() / 2), "", "invalid JSON"},
      {"not JSON", "PK\x03\x04 zip bytes", "", "invalid JSON"},
      {"an array", "[1,2]", "", "object"},
      {"empty", "", "", "empty"},
      {"unknown member", R"({"pipeDiam20":100,"rm -rf /":1})", "rm -rf /", "unknown member"},
      {"wrong type", R"({"pipeDiam20":"100"})", "pipeDiam20", "wrong type"},
      {"NUL byte", std::string("{\"tagText\":\"A\0B\"}", 17), "", "NUL"},
      {"application not an object", R"({"application":[]})", "application", "wrong type"},
      {"a screen text not a string", R"({"application":{"screens":{"Form6":{"txtDiam":12}}}})",
       "application.screens.Form6.txtDiam", "wrong type"},
      {"application unknown member", R"({"application":{"macro":"x"}})", "application.macro", "unknown member"},
      {"twice", R"({"application":{},"application":{}})", "application", "more than once"},
      {"deep", std::string(200, '[') + std::string(200, ']'), "", ""},
  };
  TempDir dir;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const auto file = dir.path() / "bad.json";
    writeText(file, r.text);
    CaseFile read;
    read.calc.tagText = "untouched";
    const auto issue = readCaseFile(file, read);
    ASSERT_TRUE(issue);
    EXPECT_EQ(issue->member, r.member);
    EXPECT_NE(issue->reason.find(r.reason), std::string::npos) << issue->reason;
    EXPECT_EQ(read.calc.tagText, "untouched");
  }
}

TEST(CaseFile, WhatIsNoCaseFileIsRefusedUnread) {
  TempDir dir;
  CaseFile read;
  const auto big = dir.path() / "big.json";
  writeText(big, "{\"tagText\":\"" + std::string(kMaxCaseFileBytes, 'x') + "\"}");
  ASSERT_TRUE(readCaseFile(big, read));
  EXPECT_EQ(readCaseFile(big, read)->reason, "the file is larger than 1 MiB");
  EXPECT_EQ(readCaseFile(dir.path(), read)->reason, "not a file");
  EXPECT_EQ(readCaseFile(dir.path() / "none.json", read)->reason, "the file does not exist");
}

TEST(AtomicFile, AFailedWriteKeepsWhatWasThereAndLeavesNoTemporaryFile) {
  TempDir dir;
  // A folder in the file's place: the new file cannot take it, even for root.
  const auto file = dir.path() / "case.json";
  std::filesystem::create_directory(file);
  writeText(file / "kept", "old");
  EXPECT_NE(writeFileAtomically(file, "new"), "");
  std::ifstream f(file / "kept");
  std::string text;
  f >> text;
  EXPECT_EQ(text, "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(AtomicFile, ReplacesTheWholeFile) {
  TempDir dir;
  const auto file = dir.path() / "case.json";
  ASSERT_EQ(writeFileAtomically(file, std::string(5000, 'a')), "");
  ASSERT_EQ(writeFileAtomically(file, "short"), "");
  EXPECT_EQ(std::filesystem::file_size(file), 5u);
  EXPECT_NE(writeFileAtomically(dir.path() / "no-folder" / "case.json", "x"), "");
}

}  // namespace
}  // namespace deprimo::casefile

namespace deprimo::casefile {
namespace {

TEST(CaseList, ListsTheReadableCasesOfTheFolderByTag) {
  TempDir dir;
  const auto save = [&](const char* name, const char* tag, int element, const char* when) {
    CalcCase c;
    c.tagText = tag;
    c.elementType = static_cast<std::int16_t>(element);
    ASSERT_EQ(writeFileAtomically(dir.path() / name, caseFileText(c, std::nullopt, {"0.1.0", when, {}})), "");
  };
  save("b.json", "PT-2", 14, "2026-12-14T08:00:00Z");
  save("a.json", "FE-1", 21, "2026-12-13T07:00:00Z");
  writeText(dir.path() / "broken.json", "{\"tagText\":");
  writeText(dir.path() / "notes.txt", "{}");
  writeText(dir.path() / "calc.json", R"({"tagText":"FE-0"})");
  const auto list = listSavedCases(dir.path());
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].tag, "FE-0");
  EXPECT_EQ(list[0].saved, "");
  EXPECT_EQ(list[1].tag, "FE-1");
  EXPECT_EQ(list[1].elementType, 21);
  EXPECT_EQ(list[1].file.filename(), "a.json");
  EXPECT_EQ(list[2].saved, "2026-12-14T08:00:00Z");
  EXPECT_TRUE(listSavedCases(dir.path() / "missing").empty());
}

}  // namespace
}  // namespace deprimo::casefile
