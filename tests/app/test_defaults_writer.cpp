#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/DefaultsRecord.h"
#include "tests/app/TempDir.h"

namespace deprimo {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class DefaultsWriter : public ::testing::Test {
 protected:
  fs::path file() const { return dir_.path() / kDefaultsFileName; }
  void put(const Bytes& b) const {
    std::ofstream out(file(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  Bytes contents() const {
    std::ifstream in(file(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> folderNames() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_.path())) names.push_back(e.path().filename().string());
    return names;
  }
  testing::TempDir dir_;
};

// Every field with a value unlike its built-in one, read back by the
// application's own reader.
TEST_F(DefaultsWriter, TheReaderGivesBackEveryField) {
  DefaultsRecord r;
  r.language = 4;
  r.unitSystem = 2;
  r.reserved1 = -7;
  r.volFlowUnitIndex = 3;
  r.massFlowUnitIndex = 0;
  r.dpUnitIndex = 2;
  r.pressureBasisIndex = 3;
  r.pressureUnitIndex = 2;
  r.liquidDensityModeIndex = 1;
  r.gasDensityModeIndex = 3;
  r.steamDensityModeIndex = 2;
  r.defaultAtmosphericPressure = 712.5f;
  r.refTemperatureIndex = 4;
  r.usRefPressureIndex = 2;
  r.naturalGasPreset = 5;
  r.industrialGasPreset = 4;
  r.reserved2 = 0x7FFF;
  r.reserved3 = -32768;
  r.reserved4 = "Ação €1";
  r.reserved5 = "reservado: ñ ü Ÿ";
  for (std::size_t i = 0; i < r.compositionPresets.cells.size(); ++i)
    r.compositionPresets.cells[i] = 0.25f * static_cast<float>(i + 1);
  r.compositionPresets.at(0, 0) = 89.5f;
  r.compositionPresets.at(31, 0) = 0.001f;
  r.compositionPresets.at(0, 9) = 100.0f;
  r.compositionPresets.at(31, 9) = 1e-6f;

  const DefaultsWriteResult written = writeDefaultsRecord(file(), r);
  ASSERT_TRUE(written.written) << written.error;
  EXPECT_EQ(fs::file_size(file()), kDefaultsRecordSize);
  const DefaultsReadResult read = readDefaults(file());
  ASSERT_EQ(read.state, DefaultsFileState::Complete);
  const DefaultsRecord& g = read.record;

  const std::pair<const char*, std::function<void()>> fields[] = {
      {"language", [&] { EXPECT_EQ(g.language, 4); }},
      {"unitSystem", [&] { EXPECT_EQ(g.unitSystem, 2); }},
      {"reserved1", [&] { EXPECT_EQ(g.reserved1, -7); }},
      {"volFlowUnitIndex", [&] { EXPECT_EQ(g.volFlowUnitIndex, 3); }},
      {"massFlowUnitIndex", [&] { EXPECT_EQ(g.massFlowUnitIndex, 0); }},
      {"dpUnitIndex", [&] { EXPECT_EQ(g.dpUnitIndex, 2); }},
      {"pressureBasisIndex", [&] { EXPECT_EQ(g.pressureBasisIndex, 3); }},
      {"pressureUnitIndex", [&] { EXPECT_EQ(g.pressureUnitIndex, 2); }},
      {"liquidDensityModeIndex", [&] { EXPECT_EQ(g.liquidDensityModeIndex, 1); }},
      {"gasDensityModeIndex", [&] { EXPECT_EQ(g.gasDensityModeIndex, 3); }},
      {"steamDensityModeIndex", [&] { EXPECT_EQ(g.steamDensityModeIndex, 2); }},
      {"defaultAtmosphericPressure", [&] { EXPECT_EQ(g.defaultAtmosphericPressure, 712.5f); }},
      {"refTemperatureIndex", [&] { EXPECT_EQ(g.refTemperatureIndex, 4); }},
      {"usRefPressureIndex", [&] { EXPECT_EQ(g.usRefPressureIndex, 2); }},
      {"naturalGasPreset", [&] { EXPECT_EQ(g.naturalGasPreset, 5); }},
      {"industrialGasPreset", [&] { EXPECT_EQ(g.industrialGasPreset, 4); }},
      {"reserved2", [&] { EXPECT_EQ(g.reserved2, 0x7FFF); }},
      {"reserved3", [&] { EXPECT_EQ(g.reserved3, -32768); }},
      {"reserved4", [&] { EXPECT_EQ(g.reserved4, "Ação €1 "); }},
      {"reserved5", [&] { EXPECT_EQ(g.reserved5, "reservado: ñ ü Ÿ  "); }},
      {"preset row 0, column 0", [&] { EXPECT_EQ(g.compositionPresets.at(0, 0), 89.5f); }},
      {"preset row 31, column 0", [&] { EXPECT_EQ(g.compositionPresets.at(31, 0), 0.001f); }},
      {"preset row 0, column 9", [&] { EXPECT_EQ(g.compositionPresets.at(0, 9), 100.0f); }},
      {"preset row 31, column 9", [&] { EXPECT_EQ(g.compositionPresets.at(31, 9), 1e-6f); }},
      {"preset row 5, column 6", [&] { EXPECT_EQ(g.compositionPresets.at(5, 6), 0.25f * (5 + 32 * 6 + 1)); }},
  };
  for (const auto& [name, check] : fields) {
    SCOPED_TRACE(name);
    check();
  }
  // Column by column on disk: row 31 of column 0 is the 32nd single.
  const Bytes b = contents();
  EXPECT_EQ(Bytes(b.begin() + 64 + 4 * 31, b.begin() + 64 + 4 * 32), (Bytes{0x6F, 0x12, 0x83, 0x3A}));
  EXPECT_EQ(folderNames(), std::vector<std::string>{kDefaultsFileName});
}

// What no field gives meaning to travels through a read and a write untouched:
// the reserved fields and the preset rows no screen shows.
TEST_F(DefaultsWriter, ReservedBytesSurvive) {
  std::mt19937 rng(17);
  Bytes original(kDefaultsRecordSize);
  for (auto& x : original) x = static_cast<std::uint8_t>(rng());
  // The coded fields within their lists (outside them they take their built-in values).
  for (std::size_t offset = 0; offset < 34; offset += 2)
    if (offset != 4) original[offset] = 1, original[offset + 1] = 0;
  for (std::size_t i = 22; i < 26; ++i) original[i] = 0;
  put(original);

  DefaultsRecord r = readDefaultsWithoutCreating(file()).record;
  r.language = 2;
  r.compositionPresets.at(0, 1) = 50.0f;
  ASSERT_TRUE(writeDefaultsRecord(file(), r).written);

  const Bytes after = contents();
  ASSERT_EQ(after.size(), kDefaultsRecordSize);
  EXPECT_EQ(after[0], 2);
  EXPECT_EQ(after[1], 0);
  const std::size_t changedCell = 64 + 4 * (0 + 32 * 1);
  for (std::size_t i = 2; i < kDefaultsRecordSize; ++i) {
    const bool changed = i >= changedCell && i < changedCell + 4;
    ASSERT_TRUE(changed || after[i] == original[i]) << "byte " << i;
  }
}

// A short file and one longer than a record: read as the application reads
// them, rewritten as one whole record.
TEST_F(DefaultsWriter, ShortOrLongFileIsRewrittenWhole) {
  DefaultsRecord english;
  english.language = 2;
  english.unitSystem = 2;
  english.massFlowUnitIndex = 0;
  Bytes full = encodeDefaultsRecord(english);

  for (std::size_t size : {std::size_t{0}, std::size_t{5}, std::size_t{9}, kDefaultsRecordSize + 700}) {
    SCOPED_TRACE(size);
    Bytes b = full;
    b.resize(size, 0x5A);
    put(b);
    const DefaultsReadResult read = readDefaultsWithoutCreating(file());
    ASSERT_TRUE(writeDefaultsRecord(file(), read.record).written);
    const Bytes after = contents();
    ASSERT_EQ(after.size(), kDefaultsRecordSize);
    EXPECT_EQ(decodeDefaultsRecord(after), read.record);
  }
  // The five-byte file: both codes whole, the mass-flow index cut, so built in.
  put(Bytes(full.begin(), full.begin() + 5));
  ASSERT_TRUE(writeDefaultsRecord(file(), readDefaultsWithoutCreating(file()).record).written);
  const DefaultsRecord back = readDefaults(file()).record;
  EXPECT_EQ(back.language, 2);
  EXPECT_EQ(back.unitSystem, 2);
  EXPECT_EQ(back.massFlowUnitIndex, 1);
}

TEST_F(DefaultsWriter, MissingFileIsNotCreatedByReading) {
  const DefaultsReadResult read = readDefaultsWithoutCreating(file());
  EXPECT_EQ(read.state, DefaultsFileState::Missing);
  EXPECT_EQ(read.record, DefaultsRecord{});
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(DefaultsWriter, KeepsPermissionsAndLinks) {
  put(Bytes(10, 1));
  fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  DefaultsRecord r;
  r.language = 3;
  ASSERT_TRUE(writeDefaultsRecord(file(), r).written);
  EXPECT_EQ(fs::status(file()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // A link stays a link, and the file it names gets the record.
  const fs::path real = dir_.path() / "real.ini";
  fs::rename(file(), real);
  fs::create_symlink(real, file());
  r.language = 4;
  ASSERT_TRUE(writeDefaultsRecord(file(), r).written);
  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_EQ(readDefaults(real).record.language, 4);
}

// When the new record cannot take the old one's place, the old one stays and
// no temporary file is left behind.
TEST_F(DefaultsWriter, FailureLeavesEverythingAsItWas) {
  fs::create_directory(file());
  std::ofstream(file() / "inside") << "kept";
  const DefaultsWriteResult r = writeDefaultsRecord(file(), DefaultsRecord{});
  EXPECT_FALSE(r.written);
  EXPECT_NE(r.error.find(kDefaultsFileName), std::string::npos) << r.error;
  EXPECT_TRUE(fs::is_directory(file()));
  EXPECT_EQ(folderNames(), std::vector<std::string>{kDefaultsFileName});

  const DefaultsWriteResult noFolder = writeDefaultsRecord(dir_.path() / "absent" / kDefaultsFileName, {});
  EXPECT_FALSE(noFolder.written);
  EXPECT_FALSE(noFolder.error.empty());
  EXPECT_FALSE(fs::exists(dir_.path() / "absent"));
}

}  // namespace
}  // namespace deprimo
