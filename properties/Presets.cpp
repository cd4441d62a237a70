/*
 * Maps each family's preset options to columns of the presets table, copies a column into a case's
 * composition or the industrial screen's boxes into a column, and creates an empty SQLite presets
 * file. createPresetsDatabase first makes sure nothing exists at the path, then claims the name
 * with an exclusive create. It then builds the table and its unique index in one transaction
 * through a connection that is closed on every path out. If any step fails, it removes the file it
 * made.
 */
#include "properties/Presets.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>

namespace deprimo {

int presetColumn(GasFamily family, int option) {
  // Natural option n maps to column n − 1, and industrial option n to n + 4. So industrial 1 gives
  // 5 and industrial 5 gives 9, matching the table layout.
  if (option < 1 || option > kPresetOptions) return -1;
  return family == GasFamily::Natural ? option - 1 : option + 4;
}

// No range check here: option 0, the case's own composition, gives 60 or 70, and industrial option
// 3 gives 73.
std::int16_t presetDensityMode(GasFamily family, int option) {
  return static_cast<std::int16_t>((family == GasFamily::Natural ? 60 : 70) + option);
}

bool loadPreset(const CompositionPresets& presets, GasFamily family, int option, std::array<float, 32>& composition) {
  const int column = presetColumn(family, option);
  if (column < 0) return false;
  // All 32 rows travel, including those no screen shows.
  for (int r = 0; r < CompositionPresets::kRows; ++r) composition[static_cast<std::size_t>(r)] = presets.at(r, column);
  return true;
}

bool loadPreset(const CompositionPresets& presets, GasFamily family, int option, CalcCase& c) {
  return loadPreset(presets, family, option,
                    family == GasFamily::Natural ? c.naturalGasComposition : c.industrialGasComposition);
}

// Only rows 0-24 are written; rows 25-31 of the column keep their values. Extra boxes are ignored,
// and with 10 boxes rows 10-24 become 0.
void storeIndustrialPreset(CompositionPresets& presets, int option, std::span<const float> boxes) {
  const int column = presetColumn(GasFamily::Industrial, option);
  if (column < 0) return;
  const std::size_t n = std::min<std::size_t>(boxes.size(), 25);
  for (std::size_t r = 0; r < 25; ++r) presets.at(static_cast<int>(r), column) = r < n ? boxes[r] : 0.0f;
}

void clearIndustrialPreset(CompositionPresets& presets, int option) {
  const int column = presetColumn(GasFamily::Industrial, option);
  if (column < 0) return;
  for (int r = 0; r < 25; ++r) presets.at(r, column) = 0;
}

namespace {

// Owns one SQLite connection; closes it on every path out.
class SqliteConnection {
 public:
  // The open result stays in status_, so ok() and error() report it until the next execute or
  // close replaces it.
  SqliteConnection(const std::string& utf8Path, int flags) {
    status_ = sqlite3_open_v2(utf8Path.c_str(), &db_, flags, nullptr);
  }
  ~SqliteConnection() { sqlite3_close(db_); }
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  bool ok() const { return status_ == SQLITE_OK; }
  // Uses the handle's message when a handle exists, otherwise the text of the status code alone.
  std::string error() const { return db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(status_); }

  // Only for the fixed statements of this file: nothing from outside is ever
  // part of the SQL text.
  bool execute(const char* sql) {
    status_ = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return ok();
  }

  bool close() {
    status_ = sqlite3_close(db_);
    // db_ is cleared only on success, so the destructor does not close the connection twice. After
    // a failed close, the destructor tries again.
    if (status_ == SQLITE_OK) db_ = nullptr;
    return ok();
  }

 private:
  sqlite3* db_ = nullptr;
  int status_ = SQLITE_OK;
};

// The 28 fields in their fixed order; the composition fields are single
// precision, which REAL expresses.
std::string createTableStatement() {
  // Three text key fields plus Perc01 to Perc25 make the 28 fields; %02d gives the two-digit
  // suffix.
  std::string sql = R"(CREATE TABLE "CompoGas" ("TipoCompo" TEXT(1), "Prefixo" TEXT(10), "Sufixo" TEXT(10))";
  char field[32];
  for (int i = 1; i <= 25; ++i) {
    std::snprintf(field, sizeof field, R"(, "Perc%02d" REAL)", i);
    sql += field;
  }
  sql += ")";
  return sql;
}

constexpr const char* kCreateIndex = R"(CREATE UNIQUE INDEX "CmpGas" ON "CompoGas" ("TipoCompo", "Prefixo", "Sufixo"))";

std::string utf8(const std::filesystem::path& p) {
  const std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}

// Claims the name atomically, so a file that appears meanwhile is not overwritten.
bool createExclusively(const std::filesystem::path& path, int& error) {
#ifdef _WIN32
  // Mode "x" makes the open fail if the file already exists, and errno then tells that case apart
  // from others.
  std::FILE* f = _wfopen(path.c_str(), L"wbx");
#else
  std::FILE* f = std::fopen(path.c_str(), "wbx");
#endif
  if (f == nullptr) {
    error = errno;
    return false;
  }
  std::fclose(f);
  return true;
}

PresetsDatabaseResult failed(std::string detail) {
  return {PresetsDatabaseOutcome::CannotCreate, std::move(detail)};
}

}  // namespace

PresetsDatabaseResult createPresetsDatabase(const std::filesystem::path& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link also counts as present and is left
  // alone.
  const auto status = std::filesystem::symlink_status(path, ec);
  if (std::filesystem::exists(status)) return {PresetsDatabaseOutcome::AlreadyPresent, {}};
  // Only "no such file" means the name is free; any other error stops creation.
  if (ec && ec != std::errc::no_such_file_or_directory) return failed(utf8(path) + ": " + ec.message());

  int error = 0;
  if (!createExclusively(path, error)) {
    // Something created the file between the check and the claim, so it is reported as present,
    // not as an error.
    if (error == EEXIST) return {PresetsDatabaseOutcome::AlreadyPresent, {}};
    return failed(utf8(path) + ": " + std::strerror(error));
  }

  std::string detail;
  {
    SqliteConnection db(utf8(path), SQLITE_OPEN_READWRITE);
    const std::string table = createTableStatement();
    // The chain stops at the first failing step, and error() then reports that step's status.
    if (!db.ok() || !db.execute("BEGIN") || !db.execute(table.c_str()) || !db.execute(kCreateIndex) ||
        !db.execute("COMMIT") || !db.close())
      detail = utf8(path) + ": " + db.error();
  }
  if (!detail.empty()) {
    // Leave no half-made file behind: the next opening of the screen tries again.
    std::filesystem::remove(path, ec);
    return failed(std::move(detail));
  }
  return {PresetsDatabaseOutcome::Created, {}};
}

MessageText presetsDatabaseMessage(int language, const std::filesystem::path& path) {
  static constexpr std::array<std::string_view, 4> kTitle{"ERRO", "ERROR", "ERREUR", "ERROR"};
  static constexpr std::array<std::string_view, 4> kText{
      "Não foi possível criar o arquivo de composições:\n",
      "The composition file could not be created:\n",
      "Impossible de créer le fichier des compositions :\n",
      "No se pudo crear el archivo de composiciones:\n",
  };
  // Languages 1-4 index the tables directly; any other value gives an empty message.
  if (language < 1 || language > 4) return {};
  return {std::string(kTitle[language - 1]), std::string(kText[language - 1]) + utf8(path)};
}

}  // namespace deprimo
