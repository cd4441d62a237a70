#pragma once
// Gas composition presets (five natural-gas and five industrial-gas options
// kept in the defaults record) and the empty presets database files.

#include <array>
#include <filesystem>
#include <span>
#include <string>

#include "engine/CalcCase.h"
#include "engine/Messages.h"

namespace deprimo {

enum class GasFamily { Natural, Industrial };

// 32 rows (component index) × 10 columns of mole percent. Columns 0-4 are the
// natural-gas options 1-5, columns 5-9 the industrial-gas options 1-5. Stored
// column by column, as the defaults record lays them out.
struct CompositionPresets {
  static constexpr int kRows = 32;
  static constexpr int kColumns = 10;
  std::array<float, kRows * kColumns> cells{};

  float& at(int row, int column) { return cells[static_cast<std::size_t>(row + kRows * column)]; }
  float at(int row, int column) const { return cells[static_cast<std::size_t>(row + kRows * column)]; }
};

constexpr int kPresetOptions = 5;

// The table column of option 1-5 of a family; -1 for any other option.
int presetColumn(GasFamily family, int option);

// The densityMode code of option 0-5 (0 = own composition): 60 + n or 70 + n.
std::int16_t presetDensityMode(GasFamily family, int option);

// Copies all 32 rows of the option's column into the family's current
// composition of the case. An option outside 1-5 changes nothing and gives false.
bool loadPreset(const CompositionPresets& presets, GasFamily family, int option, CalcCase& c);
bool loadPreset(const CompositionPresets& presets, GasFamily family, int option, std::array<float, 32>& composition);

// What the industrial composition screen does to the active option's column:
// Continue stores the 25 box values, Exit zeroes them. With no option active
// (0) nothing changes.
void storeIndustrialPreset(CompositionPresets& presets, int option, std::span<const float> boxes);
void clearIndustrialPreset(CompositionPresets& presets, int option);

enum class PresetsDatabaseOutcome {
  Created,
  AlreadyPresent,  // the file was left exactly as it was
  CannotCreate,
};

struct PresetsDatabaseResult {
  PresetsDatabaseOutcome outcome = PresetsDatabaseOutcome::CannotCreate;
  std::string detail;  // system or database error, for logs; empty on success
};

inline constexpr const char* kNaturalGasPresetsFile = "CompoGas.DPR";
inline constexpr const char* kIndustrialGasPresetsFile = "CompoGasInd.DPR";

// Creates the file with the empty table "CompoGas" and its index "CmpGas",
// only when nothing exists at path.
PresetsDatabaseResult createPresetsDatabase(const std::filesystem::path& path);

// The report of a file that could not be created, in a language 1-4; empty outside.
MessageText presetsDatabaseMessage(int language, const std::filesystem::path& path);

}  // namespace deprimo
