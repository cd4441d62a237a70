#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/StartUp.h"
#include "tests/app/TempDir.h"

namespace deprimo {
namespace {

namespace fs = std::filesystem;

void writeRecord(const fs::path& root, const DefaultsRecord& r) {
  fs::create_directories(root / kDataFolderName);
  const auto bytes = encodeDefaultsRecord(r);
  std::ofstream out(root / kDataFolderName / kDefaultsFileName, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(StartUp, FirstStartCreatesTheFolderAndAnEmptyDefaultsFile) {
  testing::TempDir dir;
  const fs::path root = dir.path() / "not" / "yet";
  CalcCase c;
  c.language = 3;
  ShellState shell;
  const StartUpResult r = startUp(root, c, shell);
  EXPECT_TRUE(r.dataFolderReady);
  EXPECT_EQ(r.defaultsState, DefaultsFileState::Created);
  EXPECT_EQ(shell.dataFolder, root / "DEPRARQ");
  ASSERT_TRUE(fs::is_directory(root / "DEPRARQ"));
  EXPECT_EQ(fs::file_size(root / "DEPRARQ" / "DEPRIMO.INI"), 0u);
  EXPECT_EQ(c.language, Portuguese);
  EXPECT_EQ(c.unitSystem, Metric);
  EXPECT_EQ(shell.helpFile, "Helpp.html");
  EXPECT_EQ(shell.defaults.massFlowUnitIndex, 1);
}

TEST(StartUp, RecordGivesLanguageUnitsHelpAndPresets) {
  // A language or unit system outside its list takes the built-in one.
  struct Case {
    std::int16_t language, unitSystem;
    const char* help;
    std::int16_t usedLanguage, usedUnitSystem;
  } cases[] = {{1, 2, "Helpp.html", 1, 2}, {2, 2, "Helpe.html", 2, 2}, {3, 1, "Helpf.html", 3, 1},
               {4, 1, "Helpc.html", 4, 1}, {5, 1, "Helpp.html", 1, 1}, {0, 2, "Helpp.html", 1, 2},
               {-1, 7, "Helpp.html", 1, 1}};
  for (const auto& k : cases) {
    testing::TempDir dir;
    DefaultsRecord r;
    r.language = k.language;
    r.unitSystem = k.unitSystem;
    r.naturalGasPreset = 2;
    r.compositionPresets.at(0, 1) = 91.25f;
    writeRecord(dir.path(), r);
    CalcCase c;
    ShellState shell;
    const StartUpResult result = startUp(dir.path(), c, shell);
    EXPECT_EQ(result.defaultsState, DefaultsFileState::Complete);
    EXPECT_EQ(c.language, k.usedLanguage);
    EXPECT_EQ(c.unitSystem, k.usedUnitSystem);
    EXPECT_EQ(shell.helpFile, k.help) << k.language;
    EXPECT_EQ(shell.naturalGasPreset, 2);
    EXPECT_EQ(c.naturalGasComposition[0], 91.25f);
    EXPECT_EQ(fs::file_size(dir.path() / "DEPRARQ" / "DEPRIMO.INI"), kDefaultsRecordSize);
  }
}

TEST(StartUp, DataFolderThatCannotBeMadeLeavesBuiltInDefaults) {
  testing::TempDir dir;
  std::ofstream(dir.path() / "DEPRARQ") << "a file where the folder should be";
  CalcCase c;
  ShellState shell;
  const StartUpResult r = startUp(dir.path(), c, shell);
  EXPECT_FALSE(r.dataFolderReady);
  EXPECT_EQ(c.language, 1);
  EXPECT_EQ(c.unitSystem, 1);
  EXPECT_EQ(shell.helpFile, "Helpp.html");
}

TEST(StartUp, HiddenPortugueseOptionForcesLanguageOne) {
  CalcCase c;
  ShellState shell;
  c.language = 7;
  forcePortuguese(c, shell);
  EXPECT_EQ(c.language, 1);
  EXPECT_EQ(shell.helpFile, "Helpp.html");
}

TEST(DataRoot, CommandLineThenEnvironmentThenPlatform) {
  const fs::path platform = "/home/u/.local/share/DEPRIMO";
  EXPECT_EQ(chooseDataRoot("/a", "/b", platform), fs::path("/a"));
  EXPECT_EQ(chooseDataRoot(std::nullopt, "/b", platform), fs::path("/b"));
  EXPECT_EQ(chooseDataRoot("", "/b", platform), fs::path("/b"));
  EXPECT_EQ(chooseDataRoot(std::nullopt, "", platform), platform);
  EXPECT_EQ(chooseDataRoot(std::nullopt, std::nullopt, platform), platform);
}

TEST(DataRoot, CommandLineOption) {
  const struct {
    std::vector<std::string> args;
    std::optional<std::string> root;
  } cases[] = {
      {{"deprimo"}, std::nullopt},
      {{"deprimo", "--data-root", "/tmp/x y"}, "/tmp/x y"},
      {{"deprimo", "--data-root=/tmp/z"}, "/tmp/z"},
      {{"deprimo", "--data-root"}, std::nullopt},
      {{"deprimo", "--data-root", "/a", "--data-root", "/b"}, "/b"},
      {{"deprimo", "--data-rooted", "/a"}, std::nullopt},
  };
  for (const auto& k : cases) EXPECT_EQ(dataRootArgument(k.args), k.root) << k.args.size();
}

}  // namespace
}  // namespace deprimo
