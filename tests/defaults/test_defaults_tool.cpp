/*
 * Runs the defaults command-line tool as a process against the fixture's temporary directory.
 * --show prints the record as JSON, and --set and --preset with --composition write it. Any
 * refused argument ends with status 2 and leaves the file unchanged byte for byte. Other tests
 * start the application through ShellFixture after the tool has written, to see that it reads the
 * same record. One test compares the tool's code lists with the application's check of out-of-list
 * codes.
 */
#include <QRadioButton>
#include <nlohmann/json.hpp>
#include <random>

#include "app/DefaultsRecord.h"
#include "defaults/DefaultsFields.h"
#include "tests/defaults/DefaultsRun.h"
#include "tests/ui/ShellFixture.h"

namespace deprimo::testing {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using json = nlohmann::json;

class DefaultsTool : public ShellFixture {
 protected:
  // This is the same file the application reads, in the fixture's data folder.
  fs::path file() const { return dataFolder() / kDefaultsFileName; }
  Bytes bytes() const {
    const std::string s = slurp(file());
    return Bytes(s.begin(), s.end());
  }
  // Every run gets --data-root with the fixture's directory, so the tool and the application share
  // one data folder.
  ToolRun tool(const std::vector<std::string>& args) const { return runTool(dir.path(), args); }
  fs::path writeJson(const std::string& name, const json& j) const {
    const fs::path p = dir.path() / name;
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the tool runs.
    std::ofstream(p) << j.dump();
    return p;
  }
};

// The natural gas of a typical preset: 20 components adding up to 100.
json naturalComposition() {
  json c = json::array();
  // The ten nonzero values add up to exactly 100 (89.5 + 5 + 2 + 1 + 0.5 + 0.5 + 0.3 + 0.2 + 0.1 +
  // 0.9); the last ten are zero.
  for (double v : {89.5, 5.0, 2.0, 1.0, 0.5, 0.5, 0.3, 0.2, 0.1, 0.9, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0})
    c.push_back(v);
  return c;
}

// With no file, --show prints the built-in record: ten presets, the natural ones with 20
// components and the industrial ones with 25, and reserved4 as eight blanks. The data folder must
// not exist afterwards, so showing never creates it.
TEST_F(DefaultsTool, ShowOnAFreshRootPrintsTheBuiltInRecordAndCreatesNothing) {
  const ToolRun r = tool({"--show"});
  ASSERT_EQ(r.status, 0) << r.err;
  const json j = json::parse(r.out);
  EXPECT_EQ(j["language"], 1);
  EXPECT_EQ(j["massFlowUnitIndex"], 1);
  EXPECT_EQ(j["reserved4"], "        ");
  ASSERT_EQ(j["compositionPresets"].size(), 10u);
  EXPECT_EQ(j["compositionPresets"]["natural1"].size(), 20u);
  EXPECT_EQ(j["compositionPresets"]["industrial5"].size(), 25u);
  EXPECT_FALSE(fs::exists(dataFolder()));
}

TEST_F(DefaultsTool, SetWritesWhatShowThenPrints) {
  // Both "--set FIELD=VALUE" and "--set=FIELD=VALUE" are accepted, and several may come in one
  // run.
  const ToolRun set = tool({"--set", "language=3", "--set", "unitSystem=2", "--set", "dpUnitIndex=1", "--set",
                            "defaultAtmosphericPressure=700.5", "--set=gasDensityModeIndex=2", "--set",
                            "naturalGasPreset=3"});
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(set.out, "");
  // --set prints nothing and leaves a file of exactly one record.
  ASSERT_EQ(fs::file_size(file()), kDefaultsRecordSize);

  const ToolRun show = tool({"--show"});
  ASSERT_EQ(show.status, 0) << show.err;
  const json j = json::parse(show.out);
  EXPECT_EQ(j["language"], 3);
  EXPECT_EQ(j["unitSystem"], 2);
  EXPECT_EQ(j["dpUnitIndex"], 1);
  // 700.5 is exact in a float, so the JSON double and the stored float compare equal.
  EXPECT_EQ(j["defaultAtmosphericPressure"], 700.5);
  EXPECT_EQ(j["gasDensityModeIndex"], 2);
  EXPECT_EQ(j["naturalGasPreset"], 3);
  // reserved2 was not set and shows its built-in value, 1.
  EXPECT_EQ(j["reserved2"], 1);
  const DefaultsRecord r = readDefaults(file()).record;
  EXPECT_EQ(r.language, 3);
  EXPECT_EQ(r.defaultAtmosphericPressure, 700.5f);
}

TEST_F(DefaultsTool, RefusedValuesLeaveTheFileByteForByte) {
  // An odd file: shorter than a record, any bytes.
  std::mt19937 rng(3);
  Bytes original(700);
  for (auto& x : original) x = static_cast<std::uint8_t>(rng());
  writeDefaultsBytes(original);
  // 89.5 + 10 = 99.5, the total named in its refusal below.
  const fs::path badTotal = writeJson("bad-total.json", json::array({89.5, 10.0}));
  // 33 values, one more than the 32 the tool takes.
  const fs::path tooLong = writeJson("long.json", json(std::vector<double>(33, 0.0)));
  // A composition may also come as a member of an object; here its first component is negative.
  const fs::path negative = writeJson("negative.json", json{{"naturalGasComposition", json::array({-1, 101})}});

  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--set", "language=5"}, "language takes 1 (Português), 2 (English), 3 (Français), 4 (Español)"},
      {{"--set", "unitSystem=0"}, "unitSystem takes 1 (Metric system), 2 (U.S. system)"},
      {{"--set", "dpUnitIndex=4"}, "dpUnitIndex takes 0 (mmH20(15,5C) | inH2O(60F)), 1 (Pa | psid), 2 (mbar), 3 (bar(d))"},
      {{"--set", "volFlowUnitIndex=1.5"}, "volFlowUnitIndex takes 0 (m3/h | cfm), 1 (m3/min | cfh), 2 (m3/s | GPM), 3 (l/min)"},
      {{"--set", "gasDensityModeIndex=two"},
       "(Air=1)), 1 (Molar mass), 2 (Natural gas), 3 (Gas(composition))"},
      {{"--set", "steamDensityModeIndex=-1"}, "steamDensityModeIndex takes 0 (Specified density)"},
      {{"--set", "usRefPressureIndex=3"}, "usRefPressureIndex takes 0 (30inHg), 1 (14.73psia), 2 (14.7psia)"},
      {{"--set", "naturalGasPreset=6"}, "naturalGasPreset takes 0 (own composition), 1 (option 1)"},
      {{"--set", "industrialGasPreset=70000"}, "industrialGasPreset takes 0 (own composition)"},
      {{"--set", "defaultAtmosphericPressure=549.9"}, "defaultAtmosphericPressure takes 0 (standing for 760) or 550 to 760"},
      {{"--set", "defaultAtmosphericPressure=nan"}, "defaultAtmosphericPressure takes 0"},
      // One refused value stops the valid ones beside it.
      {{"--set", "language=2", "--set", "pressureBasisIndex=4"}, "pressureBasisIndex takes 0 (Upstream/abs.)"},
      {{"--set", "reserved4=x"}, "reserved4 is not used"},
      {{"--set", "speed=1"}, "unknown field \"speed\""},
      {{"--set", "language"}, "expected FIELD=VALUE"},
      {{"--preset", "natural", "3", "--composition", badTotal.string()}, "adds up to 99.5 %, not 100 %"},
      {{"--preset", "industrial", "1", "--composition", tooLong.string()}, "array of at most 32 mole percentages"},
      {{"--preset", "natural", "1", "--composition", negative.string()}, "component 0 of the composition"},
      {{"--preset", "natural", "1", "--composition", (dir.path() / "none.json").string()}, "cannot open"},
      {{"--preset", "natural", "6", "--composition", badTotal.string()}, "takes a number 1 to 5"},
      {{"--preset", "steam", "1", "--composition", badTotal.string()}, "takes natural or industrial"},
      {{"--preset", "natural", "1"}, "--preset needs --composition"},
      {{"--bogus"}, "unknown option"},
  };
  // Each message is matched as a substring of standard error, so a case may check only the part of
  // a list that matters.
  for (const auto& [args, message] : cases) {
    std::string shown;
    // The arguments joined by blanks label any failure of this case.
    for (const std::string& a : args) shown += a + " ";
    SCOPED_TRACE(shown);
    const ToolRun r = tool(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    // ASSERT stops the loop at the first case that changed the file.
    ASSERT_EQ(bytes(), original);
  }
}

TEST_F(DefaultsTool, PresetsFromCompositionFiles) {
  json industrial = json::array();
  // Component 0 at 79 and component 2 at 21 add up to 100; the other 23 are zero.
  for (int i = 0; i < 25; ++i) industrial.push_back(i == 0 ? 79.0 : i == 2 ? 21.0 : 0.0);
  const fs::path natural = writeJson("natural.json", naturalComposition());
  // A calculator case serves as it is.
  const fs::path calcCase = writeJson("case.json", json{{"densityMode", 70}, {"industrialGasComposition", industrial}});
  // Both presets are written, and --show then prints them in the same run.
  const ToolRun r = tool({"--preset", "natural", "3", "--composition", natural.string(), "--preset", "industrial", "2",
                          "--composition", calcCase.string(), "--show"});
  ASSERT_EQ(r.status, 0) << r.err;
  const json shown = json::parse(r.out)["compositionPresets"];
  EXPECT_EQ(shown["natural3"], naturalComposition());
  EXPECT_EQ(shown["industrial2"], industrial);

  const DefaultsRecord back = readDefaults(file()).record;
  // at() takes the component row first and the column second. Natural preset 3 lands in column 2
  // and industrial preset 2 in column 6.
  EXPECT_EQ(back.compositionPresets.at(0, 2), 89.5f);
  // 0.9f is the float the stored 0.9 was rounded to, so exact equality holds.
  EXPECT_EQ(back.compositionPresets.at(9, 2), 0.9f);
  EXPECT_EQ(back.compositionPresets.at(2, 6), 21.0f);
  // Natural preset 1 is still empty.
  EXPECT_EQ(back.compositionPresets.at(0, 0), 0.0f);

  // The column --show printed goes back in, and all zeros empty a preset.
  const fs::path shownColumn = writeJson("column.json", json{{"natural3", shown["natural3"]}});
  const fs::path zeros = writeJson("zeros.json", json(std::vector<double>(25, 0.0)));
  ASSERT_EQ(tool({"--preset", "natural", "1", "--composition", shownColumn.string()}).status, 0);
  ASSERT_EQ(tool({"--preset", "industrial", "2", "--composition", zeros.string()}).status, 0);
  const DefaultsRecord again = readDefaults(file()).record;
  EXPECT_EQ(again.compositionPresets.at(0, 0), 89.5f);
  EXPECT_EQ(again.compositionPresets.at(2, 6), 0.0f);
}

// The tool writes, the application reads: its next start speaks the chosen
// language in the chosen units.
TEST_F(DefaultsTool, TheApplicationStartsWithWhatTheToolSet) {
  // Language 2 and unit system 2 go into the file before the application starts.
  ASSERT_EQ(tool({"--set", "language=2", "--set", "unitSystem=2"}).status, 0);
  start();
  EXPECT_TRUE(find<QRadioButton>("opUS")->isChecked());
  EXPECT_FALSE(find<QRadioButton>("opMet")->isChecked());
  EXPECT_EQ(find<QRadioButton>("opUS")->text(), "Sistema U.S.");
  // Past the first screen, the menu captions must be in the language set in the file.
  click("CmdCont");
  for (const auto& [item, text] : {std::pair{"mnuArq", "&Files"}, std::pair{"mnuEdit", "&Edit"},
                                   std::pair{"mnuResul", "&Results"}, std::pair{"mnuAjuda", "&Help"}})
    EXPECT_EQ(caption(item), text) << item;
  // The calculation state takes unit system 2 from the file too.
  EXPECT_EQ(calc().unitSystem, 2);
  // Reading it changed nothing.
  EXPECT_EQ(fs::file_size(file()), kDefaultsRecordSize);
}

// A language 9 in the file is named by --show, shown and used as the built-in
// 1, and never written back by --set; the rest of the record stays.
TEST_F(DefaultsTool, FieldsOutsideTheirListsAreReportedAndNeverWrittenBack) {
  // This first writes a file with known values, so the patched bytes below change only language
  // and unitSystem.
  ASSERT_EQ(tool({"--set", "dpUnitIndex=2", "--set", "naturalGasPreset=4"}).status, 0);
  Bytes b = bytes();
  b[0] = 9;  // language
  b[2] = 7;  // unitSystem
  // The patched bytes are written back whole, without going through the record writer.
  std::ofstream(file(), std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));

  const ToolRun show = tool({"--show"});
  ASSERT_EQ(show.status, 0) << show.err;
  // Out-of-list codes are warnings on standard error. --show still exits 0 and prints 1 in their
  // place, while the other fields keep their values.
  EXPECT_NE(show.err.find("language 9 is outside its list; 1 is used"), std::string::npos) << show.err;
  EXPECT_NE(show.err.find("unitSystem 7 is outside its list; 1 is used"), std::string::npos) << show.err;
  const json j = json::parse(show.out);
  EXPECT_EQ(j["language"], 1);
  EXPECT_EQ(j["unitSystem"], 1);
  EXPECT_EQ(j["dpUnitIndex"], 2);
  EXPECT_EQ(j["naturalGasPreset"], 4);

  // A --set of another field writes the replaced 1s along with the change and keeps dpUnitIndex
  // and naturalGasPreset.
  ASSERT_EQ(tool({"--set", "pressureUnitIndex=1"}).status, 0);
  const DefaultsRecord written = decodeDefaultsRecord(bytes());
  EXPECT_EQ(written.language, 1);
  EXPECT_EQ(written.unitSystem, 1);
  EXPECT_EQ(written.dpUnitIndex, 2);
  EXPECT_EQ(written.pressureUnitIndex, 1);
}

// --show into a full disk or a closed pipe is an error with a message.
TEST_F(DefaultsTool, AFailedWriteOfShowIsAnError) {
  // The tool is spawned by hand here because runTool always sends standard output to a file.
  for (const bool closedPipe : {false, true}) {
    SCOPED_TRACE(closedPipe ? "closed pipe" : "/dev/full");
    const fs::path err = dir.path() / "show.err";
    int fds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (closedPipe) {
      ASSERT_EQ(pipe(fds), 0);
      // The read end is closed before the spawn, so the tool's first write to the pipe finds no
      // reader.
      close(fds[0]);
      posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    } else {
      // Every write to /dev/full fails as if the disk were full.
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all{DEPRIMO_DEFAULTS_PATH, "--data-root", dir.path().string(), "--show"};
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    char env0[] = "PATH=/usr/bin:/bin";
    char* envp[] = {env0, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, DEPRIMO_DEFAULTS_PATH, &actions, nullptr, argv.data(), envp), 0);
    // The parent's copy of the write end is not needed once the child holds its own.
    if (closedPipe) close(fds[1]);
    int ws = 0;
    waitpid(pid, &ws, 0);
    posix_spawn_file_actions_destroy(&actions);
    // If the tool were killed by SIGPIPE, this would fail; it has to survive the closed pipe and
    // report it.
    ASSERT_TRUE(WIFEXITED(ws)) << "ended by a signal, without a word";
    // Status 1 marks the failed output, apart from the 2 of refused input.
    EXPECT_EQ(WEXITSTATUS(ws), 1);
    EXPECT_NE(slurp(err).find("cannot write standard output"), std::string::npos) << slurp(err);
  }
}

// The application's check and the tool's lists agree on every code.
TEST(DefaultsLists, TheApplicationAcceptsWhatTheToolOffers) {
  for (const defaults::CodeField& f : defaults::codeFields()) {
    // Each code field is tried with every value from -3 to 12, one at a time, on an otherwise
    // built-in record.
    for (int v = -3; v <= 12; ++v) {
      DefaultsRecord r;
      // member is a pointer to the record's int16 field, and the value is set through it.
      r.*f.member = static_cast<std::int16_t>(v);
      const auto list = defaults::choices(f.name, 2);
      const bool offered = std::any_of(list.begin(), list.end(), [&](const defaults::Choice& c) { return c.value == v; });
      // replaceFieldsOutsideTheirLists must return nothing exactly when the value is among the
      // choices the tool lists for the field.
      EXPECT_EQ(replaceFieldsOutsideTheirLists(r).empty(), offered) << f.name << "=" << v;
    }
  }
}

TEST_F(DefaultsTool, FrenchOnAFreshRoot) {
  // Only the language is set, so unitSystem stays at its built-in 1.
  ASSERT_EQ(tool({"--set", "language=3"}).status, 0);
  startToMain();
  EXPECT_EQ(caption("mnuArq"), "&Fichiers");
  EXPECT_EQ(caption("mnuEdit"), "&Edition");
  EXPECT_EQ(calc().unitSystem, 1);
}

}  // namespace
}  // namespace deprimo::testing
