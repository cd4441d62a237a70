#pragma once
// The installation's defaults: record 1 of DEPRARQ/DEPRIMO.INI, 1344 bytes,
// little-endian. The program only reads the file; it creates it empty when it
// is missing so that the defaults tool can fill it in later.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CalcCase.h"
#include "properties/Presets.h"

namespace deprimo {

inline constexpr std::size_t kDefaultsRecordSize = 1344;
inline constexpr std::size_t kPresetTableOffset = 64;
inline constexpr const char* kDataFolderName = "DEPRARQ";
inline constexpr const char* kDefaultsFileName = "DEPRIMO.INI";

struct DefaultsRecord {
  std::int16_t language = 1;
  std::int16_t unitSystem = 1;
  std::int16_t reserved1 = 1;
  std::int16_t volFlowUnitIndex = 0;
  std::int16_t massFlowUnitIndex = 1;
  std::int16_t dpUnitIndex = 0;
  std::int16_t pressureBasisIndex = 0;
  std::int16_t pressureUnitIndex = 0;
  std::int16_t liquidDensityModeIndex = 0;
  std::int16_t gasDensityModeIndex = 0;
  std::int16_t steamDensityModeIndex = 0;
  float defaultAtmosphericPressure = 0;  // mmHg; 0 stands for 760
  std::int16_t refTemperatureIndex = 0;
  std::int16_t usRefPressureIndex = 0;
  std::int16_t naturalGasPreset = 0;
  std::int16_t industrialGasPreset = 0;
  std::int16_t reserved2 = 1;
  std::int16_t reserved3 = 1;
  std::string reserved4 = std::string(8, ' ');   // UTF-8
  std::string reserved5 = std::string(18, ' ');  // UTF-8
  CompositionPresets compositionPresets;

  bool operator==(const DefaultsRecord&) const;
};

// Record 1 from the bytes of a file. Fields that lie wholly inside `bytes`
// are taken from it, the others keep their built-in values; bytes after the
// first record are ignored. Any content is accepted: values outside their
// lists stay as they are for the consumers to ignore.
DefaultsRecord decodeDefaultsRecord(std::span<const std::uint8_t> bytes);

// The 1344 bytes of a record, texts in Windows-1252 (characters it lacks
// become '?'), padded with blanks or cut to their size. Texts read from a
// file come back as the same bytes.
std::vector<std::uint8_t> encodeDefaultsRecord(const DefaultsRecord& record);

enum class DefaultsFileState {
  Created,     // was missing, now exists with length 0
  Missing,     // nothing there, and nothing created
  Empty,       // length 0
  Partial,     // shorter than one record
  Complete,    // at least one record
  Unreadable,  // could not be created or opened
};

// A field of the file whose value is none of those its screen offers (a
// language 9, a unit system 7, an atmospheric pressure that is no number).
struct DefaultsFieldReplaced {
  std::string field;    // the record's field name
  std::string value;    // as the file held it
  std::string builtIn;  // what is used instead
};

// Puts the built-in value in each field outside its list and names them; the
// rest of the record is kept.
std::vector<DefaultsFieldReplaced> replaceFieldsOutsideTheirLists(DefaultsRecord& record);

struct DefaultsReadResult {
  DefaultsRecord record;  // fields outside their lists already replaced
  DefaultsFileState state = DefaultsFileState::Unreadable;
  std::vector<DefaultsFieldReplaced> replaced;
};

// Reads the defaults file at `file`, creating it empty when nothing exists
// there. Built-in defaults for an empty, missing or unreadable file, and for
// anything but a regular file (a pipe would wait for a writer forever).
DefaultsReadResult readDefaults(const std::filesystem::path& file);

// As readDefaults, but a missing file stays missing: for the defaults tool,
// which must not leave an empty file behind when it writes nothing.
DefaultsReadResult readDefaultsWithoutCreating(const std::filesystem::path& file);

struct DefaultsWriteResult {
  bool written = false;
  std::string error;  // the system's reason when not written
};

// Replaces `file` with record 1 alone, 1344 bytes. The bytes go to a new file
// in the same folder, reach the disk, and only then take the old file's place
// by a rename, so a reader or a crash finds the old record or the new one,
// never a part. An existing file keeps its permissions; a symbolic link keeps
// pointing at the file it names. When anything fails the old file is left
// as it was.
DefaultsWriteResult writeDefaultsRecord(const std::filesystem::path& file, const DefaultsRecord& record);

// Language and unit system into the case; the preset selections' columns
// into the current compositions (an option outside 1-5 loads nothing).
void applyDefaults(const DefaultsRecord& record, CalcCase& c);

std::string windows1252ToUtf8(std::string_view bytes);
std::string utf8ToWindows1252(std::string_view utf8);

}  // namespace deprimo
