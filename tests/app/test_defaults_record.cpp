#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "app/DefaultsRecord.h"
#include "tests/app/TempDir.h"

namespace deprimo {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

void putInt16(Bytes& b, std::size_t offset, std::int16_t v) {
  b[offset] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) & 0xFF);
  b[offset + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8);
}

void putSingle(Bytes& b, std::size_t offset, float v) {
  const auto u = std::bit_cast<std::uint32_t>(v);
  for (std::size_t i = 0; i < 4; ++i) b[offset + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

// Every field of the record with a value different from its built-in one.
Bytes handBuiltRecord() {
  Bytes b(kDefaultsRecordSize, 0);
  putInt16(b, 0, 2);    // language
  putInt16(b, 2, 2);    // unitSystem
  putInt16(b, 4, -2);   // reserved1
  putInt16(b, 6, 3);    // volFlowUnitIndex
  putInt16(b, 8, 4);    // massFlowUnitIndex
  putInt16(b, 10, 5);   // dpUnitIndex
  putInt16(b, 12, 3);   // pressureBasisIndex
  putInt16(b, 14, 2);   // pressureUnitIndex
  putInt16(b, 16, 1);   // liquidDensityModeIndex
  putInt16(b, 18, 2);   // gasDensityModeIndex
  putInt16(b, 20, 3);   // steamDensityModeIndex
  putSingle(b, 22, 700.5f);
  putInt16(b, 26, 4);   // refTemperatureIndex
  putInt16(b, 28, 1);   // usRefPressureIndex
  putInt16(b, 30, 3);   // naturalGasPreset
  putInt16(b, 32, 5);   // industrialGasPreset
  putInt16(b, 34, 0x1234);
  putInt16(b, 36, -32768);
  const char reserved4[] = "Jos\xE9 \x80  ";  // Windows-1252: é and the euro sign
  static_assert(sizeof reserved4 == 9);
  std::copy(reserved4, reserved4 + 8, b.begin() + 38);
  const char reserved5[] = "A\xE7\xE3o  \x9F          x";
  static_assert(sizeof reserved5 == 19);
  std::copy(reserved5, reserved5 + 18, b.begin() + 46);
  putSingle(b, 64, 89.5f);                       // row 0, column 0
  putSingle(b, 64 + 4 * (3 + 32 * 7), 12.25f);   // row 3, column 7
  putSingle(b, 64 + 4 * (31 + 32 * 9), -1.0f);   // the last single of the record
  return b;
}

TEST(DefaultsRecord, BuiltInValues) {
  const DefaultsRecord r = decodeDefaultsRecord({});
  EXPECT_EQ(r.language, 1);
  EXPECT_EQ(r.unitSystem, 1);
  EXPECT_EQ(r.reserved1, 1);
  EXPECT_EQ(r.volFlowUnitIndex, 0);
  EXPECT_EQ(r.massFlowUnitIndex, 1);
  EXPECT_EQ(r.dpUnitIndex, 0);
  EXPECT_EQ(r.gasDensityModeIndex, 0);
  EXPECT_EQ(r.defaultAtmosphericPressure, 0.0f);
  EXPECT_EQ(r.naturalGasPreset, 0);
  EXPECT_EQ(r.industrialGasPreset, 0);
  EXPECT_EQ(r.reserved2, 1);
  EXPECT_EQ(r.reserved3, 1);
  EXPECT_EQ(r.reserved4, "        ");
  EXPECT_EQ(r.reserved5, std::string(18, ' '));
  for (float cell : r.compositionPresets.cells) EXPECT_EQ(cell, 0.0f);
}

TEST(DefaultsRecord, EveryFieldAtItsOffset) {
  const DefaultsRecord r = decodeDefaultsRecord(handBuiltRecord());
  EXPECT_EQ(r.language, 2);
  EXPECT_EQ(r.unitSystem, 2);
  EXPECT_EQ(r.reserved1, -2);
  EXPECT_EQ(r.volFlowUnitIndex, 3);
  EXPECT_EQ(r.massFlowUnitIndex, 4);
  EXPECT_EQ(r.dpUnitIndex, 5);
  EXPECT_EQ(r.pressureBasisIndex, 3);
  EXPECT_EQ(r.pressureUnitIndex, 2);
  EXPECT_EQ(r.liquidDensityModeIndex, 1);
  EXPECT_EQ(r.gasDensityModeIndex, 2);
  EXPECT_EQ(r.steamDensityModeIndex, 3);
  EXPECT_EQ(r.defaultAtmosphericPressure, 700.5f);
  EXPECT_EQ(r.refTemperatureIndex, 4);
  EXPECT_EQ(r.usRefPressureIndex, 1);
  EXPECT_EQ(r.naturalGasPreset, 3);
  EXPECT_EQ(r.industrialGasPreset, 5);
  EXPECT_EQ(r.reserved2, 0x1234);
  EXPECT_EQ(r.reserved3, -32768);
  EXPECT_EQ(r.reserved4, "José €  ");
  EXPECT_EQ(r.reserved5, "Ação  Ÿ          x");
  EXPECT_EQ(r.compositionPresets.at(0, 0), 89.5f);
  EXPECT_EQ(r.compositionPresets.at(3, 7), 12.25f);
  EXPECT_EQ(r.compositionPresets.at(31, 9), -1.0f);
  EXPECT_EQ(r.compositionPresets.at(1, 0), 0.0f);
}

TEST(DefaultsRecord, OnlyRecordOneCounts) {
  Bytes twoRecords = handBuiltRecord();
  Bytes second(kDefaultsRecordSize, 0x7F);
  twoRecords.insert(twoRecords.end(), second.begin(), second.end());
  EXPECT_EQ(decodeDefaultsRecord(twoRecords), decodeDefaultsRecord(handBuiltRecord()));
}

// (offset, size) of the fields, as the record lays them out.
std::vector<std::pair<std::size_t, std::size_t>> fieldLayout() {
  std::vector<std::pair<std::size_t, std::size_t>> f;
  for (std::size_t o = 0; o < 22; o += 2) f.emplace_back(o, 2);
  f.emplace_back(22, 4);
  for (std::size_t o = 26; o < 38; o += 2) f.emplace_back(o, 2);
  f.emplace_back(38, 8);
  f.emplace_back(46, 18);
  for (std::size_t o = 64; o < kDefaultsRecordSize; o += 4) f.emplace_back(o, 4);
  return f;
}

// A record cut short keeps what it holds wholly and takes the built-in value
// for the rest, the field that is cut included.
TEST(DefaultsRecord, ShortFileKeepsTheFieldsItHoldsWholly) {
  const Bytes full = handBuiltRecord();
  const Bytes builtIn = encodeDefaultsRecord(DefaultsRecord{});
  for (std::size_t length : {1, 2, 3, 21, 22, 25, 26, 37, 38, 45, 46, 63, 64, 67, 68, 1000, 1343}) {
    const Bytes prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
    const Bytes got = encodeDefaultsRecord(decodeDefaultsRecord(prefix));
    for (const auto& [offset, size] : fieldLayout()) {
      const Bytes& source = offset + size <= length ? full : builtIn;
      for (std::size_t i = offset; i < offset + size; ++i)
        ASSERT_EQ(got[i], source[i]) << "length " << length << ", byte " << i;
    }
  }
  const DefaultsRecord cutInLanguage = decodeDefaultsRecord(Bytes{0x02});
  EXPECT_EQ(cutInLanguage.language, 1);
  const DefaultsRecord cutInPressure = decodeDefaultsRecord(Bytes(full.begin(), full.begin() + 25));
  EXPECT_EQ(cutInPressure.steamDensityModeIndex, 3);
  EXPECT_EQ(cutInPressure.defaultAtmosphericPressure, 0.0f);
}

// Arbitrary bytes of any length are read without harm, and a whole record
// survives decoding and encoding byte for byte (texts included: all 256 code
// page bytes have a character).
TEST(DefaultsRecord, RandomBytes) {
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 200; ++round) {
    Bytes b(std::uniform_int_distribution<std::size_t>(0, 3000)(rng));
    for (auto& x : b) x = static_cast<std::uint8_t>(byte(rng));
    const DefaultsRecord r = decodeDefaultsRecord(b);
    if (b.size() >= kDefaultsRecordSize) {
      const Bytes again = encodeDefaultsRecord(r);
      ASSERT_TRUE(std::equal(again.begin(), again.end(), b.begin())) << "round " << round;
    }
  }
}

TEST(DefaultsRecord, CodePageConversion) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"\xE9\xE7\xE3\xF1\xCA", "éçãñÊ"},
      {"\x80\x8A\x9C\x9F", "€ŠœŸ"},
      {"\xB2\xB1\xBD\xBC", "²±½¼"},
      {"\x81\x8D", "\xC2\x81\xC2\x8D"},  // unassigned bytes keep their code
  };
  for (const auto& [cp1252, utf8] : cases) {
    EXPECT_EQ(windows1252ToUtf8(cp1252), utf8);
    EXPECT_EQ(utf8ToWindows1252(utf8), cp1252);
  }
  EXPECT_EQ(utf8ToWindows1252("β√"), "??");
  EXPECT_EQ(utf8ToWindows1252("a\xC3"), "a?");      // cut sequence
  EXPECT_EQ(utf8ToWindows1252("\xE9t\xE9"), "?t?");  // Latin-1 bytes are not UTF-8
}

class DefaultsFile : public ::testing::Test {
 protected:
  fs::path file() const { return dir_.path() / kDefaultsFileName; }
  void write(const Bytes& b) const {
    std::ofstream out(file(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  Bytes contents() const {
    std::ifstream in(file(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  testing::TempDir dir_;
};

TEST_F(DefaultsFile, MissingFileIsCreatedEmpty) {
  const DefaultsReadResult r = readDefaults(file());
  EXPECT_EQ(r.state, DefaultsFileState::Created);
  EXPECT_EQ(r.record, DefaultsRecord{});
  ASSERT_TRUE(fs::exists(file()));
  EXPECT_EQ(fs::file_size(file()), 0u);

  const DefaultsReadResult again = readDefaults(file());
  EXPECT_EQ(again.state, DefaultsFileState::Empty);
  EXPECT_EQ(fs::file_size(file()), 0u);
}

TEST_F(DefaultsFile, ReadingNeverChangesTheFile) {
  Bytes b = handBuiltRecord();
  b.push_back(0x55);  // a second, incomplete record
  write(b);
  const auto stamp = fs::last_write_time(file());
  const DefaultsReadResult r = readDefaults(file());
  EXPECT_EQ(r.state, DefaultsFileState::Complete);
  EXPECT_EQ(r.record.language, 2);
  EXPECT_EQ(contents(), b);
  EXPECT_EQ(fs::last_write_time(file()), stamp);

  b.resize(30);
  write(b);
  const DefaultsReadResult partial = readDefaults(file());
  EXPECT_EQ(partial.state, DefaultsFileState::Partial);
  EXPECT_EQ(partial.record.usRefPressureIndex, 1);
  EXPECT_EQ(partial.record.naturalGasPreset, 0);
  EXPECT_EQ(fs::file_size(file()), 30u);
}

TEST_F(DefaultsFile, FolderInPlaceOfTheFileGivesBuiltInDefaults) {
  fs::create_directory(file());
  const DefaultsReadResult r = readDefaults(file());
  EXPECT_EQ(r.state, DefaultsFileState::Unreadable);
  EXPECT_EQ(r.record, DefaultsRecord{});
  EXPECT_TRUE(fs::is_directory(file()));
}

// A value outside its field's list is replaced by the built-in one when the
// file is read, and named; every other field keeps what the file holds.
TEST_F(DefaultsFile, FieldsOutsideTheirListsTakeTheirBuiltInValues) {
  struct Row {
    const char* field;
    std::size_t offset;
    bool single;
    float value;
    const char* shown;
  };
  const Row rows[] = {
      {"language", 0, false, 9, "9"},
      {"unitSystem", 2, false, 7, "7"},
      {"unitSystem", 2, false, 0, "0"},
      {"dpUnitIndex", 10, false, -1, "-1"},
      {"naturalGasPreset", 30, false, 6, "6"},
      {"defaultAtmosphericPressure", 22, true, std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {"defaultAtmosphericPressure", 22, true, 900, "900"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.field) + "=" + row.shown);
    Bytes b(kDefaultsRecordSize, 0);
    putInt16(b, 0, 3);   // French
    putInt16(b, 2, 2);   // US units
    putInt16(b, 10, 2);  // dpUnitIndex
    putInt16(b, 30, 4);  // naturalGasPreset
    putSingle(b, 22, 700);
    if (row.single) putSingle(b, row.offset, row.value);
    else putInt16(b, row.offset, static_cast<std::int16_t>(row.value));
    write(b);
    const DefaultsReadResult r = readDefaults(file());
    ASSERT_EQ(r.replaced.size(), 1u);
    EXPECT_EQ(r.replaced[0].field, row.field);
    EXPECT_EQ(r.replaced[0].value, row.shown);
    DefaultsRecord expected = decodeDefaultsRecord(b);
    const DefaultsRecord builtIn;
    if (std::string(row.field) == "language") expected.language = builtIn.language;
    if (std::string(row.field) == "unitSystem") expected.unitSystem = builtIn.unitSystem;
    if (std::string(row.field) == "dpUnitIndex") expected.dpUnitIndex = builtIn.dpUnitIndex;
    if (std::string(row.field) == "naturalGasPreset") expected.naturalGasPreset = builtIn.naturalGasPreset;
    if (row.single) expected.defaultAtmosphericPressure = builtIn.defaultAtmosphericPressure;
    EXPECT_EQ(r.record, expected);
    EXPECT_EQ(contents(), b) << "reading never writes";
  }
}

// A pipe where the file should be would wait for a writer: it is not opened.
TEST_F(DefaultsFile, APipeInPlaceOfTheFileGivesBuiltInDefaults) {
  ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
  const DefaultsReadResult r = readDefaults(file());
  EXPECT_EQ(r.state, DefaultsFileState::Unreadable);
  EXPECT_EQ(r.record, DefaultsRecord{});
  EXPECT_EQ(readDefaultsWithoutCreating(file()).state, DefaultsFileState::Unreadable);
  EXPECT_TRUE(fs::is_fifo(file()));
}

TEST(ApplyDefaults, PresetSelectionsFillTheCurrentCompositions) {
  DefaultsRecord r = decodeDefaultsRecord(handBuiltRecord());
  for (int row = 0; row < 32; ++row) {
    r.compositionPresets.at(row, 2) = 100.0f + static_cast<float>(row);  // natural option 3
    r.compositionPresets.at(row, 9) = 200.0f + static_cast<float>(row);  // industrial option 5
  }
  CalcCase c;
  applyDefaults(r, c);
  EXPECT_EQ(c.language, 2);
  EXPECT_EQ(c.unitSystem, 2);
  for (std::size_t row = 0; row < 32; ++row) {
    EXPECT_EQ(c.naturalGasComposition[row], 100.0f + static_cast<float>(row));
    EXPECT_EQ(c.industrialGasComposition[row], 200.0f + static_cast<float>(row));
  }
}

TEST(ApplyDefaults, SelectionOutsideTheOptionsLoadsNothing) {
  for (std::int16_t option : {0, 6, 11, -1, 32767}) {
    DefaultsRecord r;
    r.compositionPresets.cells.fill(7.0f);
    r.naturalGasPreset = option;
    r.industrialGasPreset = option;
    CalcCase c;
    c.naturalGasComposition.fill(1.0f);
    c.industrialGasComposition.fill(2.0f);
    applyDefaults(r, c);
    EXPECT_EQ(c.naturalGasComposition[0], 1.0f) << option;
    EXPECT_EQ(c.industrialGasComposition[31], 2.0f) << option;
  }
}

}  // namespace
}  // namespace deprimo
