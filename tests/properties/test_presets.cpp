/*
 * Checks the composition presets: how a gas family and option number pick a column of the preset
 * table and a density mode, how rows are copied between that table and a case or the industrial
 * entry boxes, and how the presets database file is created on disk. The table tests fill cell
 * (row, column) with 100 · column + row, so a copy from the wrong cell shows up as a wrong number.
 * The database tests each get a fresh temporary folder, create a file with createPresetsDatabase,
 * read the schema back through SQLite directly, and check that an existing file is left alone and
 * that an unusable path is reported with that path in the text.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "properties/Presets.h"

namespace deprimo {
namespace {

namespace fs = std::filesystem;

// Natural options 1 to 5 map to columns 0 to 4 and industrial options 1 to 5 to columns 5 to 9;
// options 0, 6 and -1 have no column. The density mode is checked only for options 0 to 5: 60 +
// option for natural gas and 70 + option for industrial gas.
TEST(Presets, ColumnsAndModesOfTheOptions) {
  const struct {
    GasFamily family;
    int option, column;
    std::int16_t mode;
  } cases[] = {
      {GasFamily::Natural, 1, 0, 61},    {GasFamily::Natural, 5, 4, 65},    {GasFamily::Industrial, 1, 5, 71},
      {GasFamily::Industrial, 5, 9, 75}, {GasFamily::Natural, 0, -1, 60},   {GasFamily::Industrial, 0, -1, 70},
      {GasFamily::Industrial, 6, -1, 76}, {GasFamily::Natural, -1, -1, 59},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(presetColumn(c.family, c.option), c.column) << c.option;
    if (c.option >= 0 && c.option <= 5) {
      EXPECT_EQ(presetDensityMode(c.family, c.option), c.mode) << c.option;
    }
  }
}

// Row 3 of column 7 holds 703, for example, so every value names the cell it came from.
CompositionPresets numberedPresets() {
  CompositionPresets p;
  for (int c = 0; c < CompositionPresets::kColumns; ++c)
    for (int r = 0; r < CompositionPresets::kRows; ++r) p.at(r, c) = static_cast<float>(100 * c + r);
  return p;
}

TEST(Presets, TableIsLaidOutColumnByColumn) {
  // The defaults record keeps row r of column c at 64 + 4·(r + 32·c): the
  // first single is row 0 of natural-gas option 1.
  CompositionPresets p;
  p.cells[0] = 89.5f;
  // Index 3 + 32 · 7 = 227 is row 3 of column 7, which is industrial option 3 by the mapping
  // above.
  p.cells[3 + 32 * 7] = 12.25f;
  CalcCase c;
  ASSERT_TRUE(loadPreset(p, GasFamily::Natural, 1, c));
  EXPECT_EQ(c.naturalGasComposition[0], 89.5f);
  EXPECT_EQ(p.at(3, 7), 12.25f);
  ASSERT_TRUE(loadPreset(p, GasFamily::Industrial, 3, c));
  EXPECT_EQ(c.industrialGasComposition[3], 12.25f);
}

TEST(Presets, LoadCopiesAllRowsOfTheFamilyColumn) {
  const CompositionPresets p = numberedPresets();
  CalcCase c;
  // Natural option 3 is column 2 and industrial option 2 is column 6, so all 32 rows must read 200
  // + r and 600 + r; loading one family leaves the other family's array as it was.
  ASSERT_TRUE(loadPreset(p, GasFamily::Natural, 3, c));
  ASSERT_TRUE(loadPreset(p, GasFamily::Industrial, 2, c));
  for (int r = 0; r < 32; ++r) {
    EXPECT_EQ(c.naturalGasComposition[static_cast<std::size_t>(r)], 200 + r) << r;
    EXPECT_EQ(c.industrialGasComposition[static_cast<std::size_t>(r)], 600 + r) << r;
  }

  // Option 0 is the own composition: nothing is copied.
  const auto before = c.industrialGasComposition;
  // Options 0 and 6 return false and leave the case's array unchanged.
  EXPECT_FALSE(loadPreset(p, GasFamily::Industrial, 0, c));
  EXPECT_FALSE(loadPreset(p, GasFamily::Industrial, 6, c));
  EXPECT_EQ(c.industrialGasComposition, before);
}

TEST(Presets, IndustrialScreenUpdatesOnlyTheActiveColumn) {
  std::array<float, 25> boxes{};
  for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i] = 0.5f + static_cast<float>(i);

  CompositionPresets p = numberedPresets();
  // Option 2 is column 6; the 25 boxes overwrite rows 0 to 24 only, and rows 25 to 31 and every
  // other column keep their numbers.
  storeIndustrialPreset(p, 2, boxes);
  for (int c = 0; c < CompositionPresets::kColumns; ++c)
    for (int r = 0; r < CompositionPresets::kRows; ++r) {
      const float expected = (c == 6 && r < 25) ? boxes[static_cast<std::size_t>(r)] : static_cast<float>(100 * c + r);
      EXPECT_EQ(p.at(r, c), expected) << "row " << r << " column " << c;
    }

  const CompositionPresets untouched = numberedPresets();
  CompositionPresets none = untouched;
  // Option 0 has no column, so neither storing nor clearing changes any cell.
  storeIndustrialPreset(none, 0, boxes);
  clearIndustrialPreset(none, 0);
  EXPECT_EQ(none.cells, untouched.cells);

  CompositionPresets cleared = numberedPresets();
  // Option 4 is column 8: rows 0 to 24 become zero, rows 25 to 31 keep 800 + r, and the
  // neighbouring column 7 is unchanged.
  clearIndustrialPreset(cleared, 4);
  for (int r = 0; r < CompositionPresets::kRows; ++r) {
    EXPECT_EQ(cleared.at(r, 8), r < 25 ? 0.0f : static_cast<float>(800 + r)) << r;
    EXPECT_EQ(cleared.at(r, 7), untouched.at(r, 7));
  }
}

class PresetsDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "presets-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer in place, so the path is read from pattern only
    // after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing during teardown.
    fs::remove_all(dir_, ec);
  }

  static std::vector<char> bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
};

// Reads the schema back through SQLite itself.
class Inspector {
 public:
  explicit Inspector(const fs::path& p) {
    // Opened without SQLITE_OPEN_CREATE, so a missing file makes this check fail rather than
    // creating an empty database.
    EXPECT_EQ(sqlite3_open_v2(p.string().c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  }
  ~Inspector() { sqlite3_close(db_); }

  // Every row of a statement, columns as text.
  std::vector<std::vector<std::string>> rows(const char* sql) {
    std::vector<std::vector<std::string>> out;
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    // If prepare failed, st is null, the loop is skipped and an empty result is returned;
    // sqlite3_finalize accepts a null statement.
    while (st != nullptr && sqlite3_step(st) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const auto* t = sqlite3_column_text(st, i);
        // SQL NULL columns come back as an empty string.
        row.emplace_back(t != nullptr ? reinterpret_cast<const char*>(t) : "");
      }
      out.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return out;
  }

  // Returns the sqlite3_step code: SQLITE_DONE when the row is stored, SQLITE_CONSTRAINT when the
  // unique index turns it away.
  int insertKey(const char* tipo, const char* prefixo, const char* sufixo) {
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, R"(INSERT INTO "CompoGas" ("TipoCompo", "Prefixo", "Sufixo") VALUES (?, ?, ?))",
                                 -1, &st, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(st, 1, tipo, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, prefixo, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, sufixo, -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    return rc;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(PresetsDatabase, CreatesTheTableFieldsAndIndex) {
  for (const char* name : {kNaturalGasPresetsFile, kIndustrialGasPresetsFile}) {
    SCOPED_TRACE(name);
    const fs::path file = dir_ / name;
    const PresetsDatabaseResult r = createPresetsDatabase(file);
    ASSERT_EQ(r.outcome, PresetsDatabaseOutcome::Created) << r.detail;
    ASSERT_TRUE(fs::is_regular_file(file));

    Inspector db(file);
    EXPECT_EQ(db.rows("SELECT type, name FROM sqlite_master WHERE type = 'table'"),
              (std::vector<std::vector<std::string>>{{"table", "CompoGas"}}));

    const auto fields = db.rows(R"(PRAGMA table_info("CompoGas"))");
    // Three key text fields followed by 25 REAL fields.
    ASSERT_EQ(fields.size(), 28u);
    const std::vector<std::pair<std::string, std::string>> leading{
        {"TipoCompo", "TEXT(1)"}, {"Prefixo", "TEXT(10)"}, {"Sufixo", "TEXT(10)"}};
    for (std::size_t i = 0; i < fields.size(); ++i) {
      // table_info columns: cid, name, type, notnull, dflt_value, pk
      std::string name, type = "REAL";
      if (i < 3) {
        name = leading[i].first;
        type = leading[i].second;
      } else {
        // The field number is i - 2 with two digits: i = 3 gives Perc01, i = 12 gives Perc10 and i
        // = 27 gives Perc25.
        name = (i - 2 < 10 ? "Perc0" : "Perc") + std::to_string(i - 2);
      }
      EXPECT_EQ(fields[i][1], name) << i;
      EXPECT_EQ(fields[i][2], type) << i;
      EXPECT_EQ(fields[i][3], "0") << i;  // no field attributes
      EXPECT_EQ(fields[i][4], "") << i;
    }

    const auto indexes = db.rows(R"(PRAGMA index_list("CompoGas"))");
    ASSERT_EQ(indexes.size(), 1u);
    // One index named CmpGas; the flag in column 2 is 1 when it is unique.
    EXPECT_EQ(indexes[0][1], "CmpGas");
    EXPECT_EQ(indexes[0][2], "1");  // unique
    const auto keyFields = db.rows(R"(PRAGMA index_info("CmpGas"))");
    ASSERT_EQ(keyFields.size(), 3u);
    EXPECT_EQ(keyFields[0][2], "TipoCompo");
    EXPECT_EQ(keyFields[1][2], "Prefixo");
    EXPECT_EQ(keyFields[2][2], "Sufixo");

    EXPECT_EQ(db.rows(R"(SELECT COUNT(*) FROM "CompoGas")"), (std::vector<std::vector<std::string>>{{"0"}}));
    EXPECT_EQ(db.insertKey("N", "A", "B"), SQLITE_DONE);
    EXPECT_EQ(db.insertKey("N", "A", "C"), SQLITE_DONE);
    // Repeating the full key is rejected, while a key that differs only in Sufixo is accepted.
    EXPECT_EQ(db.insertKey("N", "A", "B"), SQLITE_CONSTRAINT);
  }
  // Nothing else (no journal) is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(PresetsDatabase, ExistingFileIsNeverTouched) {
  const fs::path file = dir_ / kIndustrialGasPresetsFile;
  ASSERT_EQ(createPresetsDatabase(file).outcome, PresetsDatabaseOutcome::Created);
  const auto before = bytes(file);
  const auto stamp = fs::last_write_time(file);
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(createPresetsDatabase(file).outcome, PresetsDatabaseOutcome::AlreadyPresent);
  EXPECT_EQ(bytes(file), before);
  // Both content and modification time have to be unchanged, so the file is not even rewritten
  // with the same bytes.
  EXPECT_EQ(fs::last_write_time(file), stamp);

  // Not even a file that is no database at all.
  const fs::path other = dir_ / kNaturalGasPresetsFile;
  { std::ofstream(other, std::ios::binary) << "not a database\r\n"; }
  const auto otherBefore = bytes(other);
  EXPECT_EQ(createPresetsDatabase(other).outcome, PresetsDatabaseOutcome::AlreadyPresent);
  EXPECT_EQ(bytes(other), otherBefore);

  // An empty file counts as present too.
  const fs::path empty = dir_ / "Empty.DPR";
  { std::ofstream touch(empty); }
  // Neither foreign content nor a size of zero makes it build a database in the file's place.
  EXPECT_EQ(createPresetsDatabase(empty).outcome, PresetsDatabaseOutcome::AlreadyPresent);
  EXPECT_EQ(fs::file_size(empty), 0u);
}

TEST_F(PresetsDatabase, UnwritableFolderIsReported) {
  const fs::path notAFolder = dir_ / "plain-file";
  { std::ofstream(notAFolder) << "x"; }
  // A chain of missing folders, and a path below a plain file.
  for (const fs::path& file : {dir_ / "missing" / "DEPRARQ" / kIndustrialGasPresetsFile,
                               notAFolder / kNaturalGasPresetsFile}) {
    SCOPED_TRACE(file.string());
    const PresetsDatabaseResult r = createPresetsDatabase(file);
    EXPECT_EQ(r.outcome, PresetsDatabaseOutcome::CannotCreate);
    // The detail text has to name the path that failed.
    EXPECT_NE(r.detail.find(file.string()), std::string::npos) << r.detail;
    EXPECT_FALSE(fs::exists(file));
  }
  // Missing folders are not created along the way.
  EXPECT_FALSE(fs::exists(dir_ / "missing"));

  const fs::path file = dir_ / "missing" / kIndustrialGasPresetsFile;
  const MessageText en = presetsDatabaseMessage(2, file);
  EXPECT_EQ(en.title, "ERROR");
  EXPECT_NE(en.text.find(file.string()), std::string::npos);
  // Languages 1 to 4 each have a text, and language 0 has none.
  for (int language = 1; language <= 4; ++language) EXPECT_FALSE(presetsDatabaseMessage(language, file).text.empty());
  EXPECT_TRUE(presetsDatabaseMessage(0, file).text.empty());
}

}  // namespace
}  // namespace deprimo
