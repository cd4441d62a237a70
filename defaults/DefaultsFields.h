#pragma once
// What the defaults tool may put into each field of the defaults record, by
// the record's field names, and the names the screens give those values.
// Qt-free, so the command line and the dialog share one list.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "app/DefaultsRecord.h"
#include "properties/Presets.h"

namespace deprimo::defaults {

// The record's fields by their names, in record order, the preset table aside.
using DefaultsMember =
    std::variant<std::int16_t DefaultsRecord::*, float DefaultsRecord::*, std::string DefaultsRecord::*>;
struct DefaultsField {
  std::string_view name;
  DefaultsMember member;
};
std::span<const DefaultsField> defaultsFields();

// One value of a coded field and what it is called: the metric and the US
// names where the unit system makes a difference (the record serves both, as
// the start screen lets the user switch), else one name.
struct Choice {
  std::int16_t value;
  std::string name;
};

// The fields holding a code from a list, in record order.
struct CodeField {
  std::string_view name;
  std::int16_t DefaultsRecord::*member;
};
const std::vector<CodeField>& codeFields();

inline constexpr std::string_view kAtmosphericPressureField = "defaultAtmosphericPressure";
// The range the general definitions screen accepts, in mmHg; 0 stands for 760.
inline constexpr float kAtmosphericPressureMin = 550;
inline constexpr float kAtmosphericPressureMax = 760;

// The values of a coded field with their names in a language 1-4 (other
// codes: English); empty for an unknown field.
std::vector<Choice> choices(std::string_view field, int language);

// Applies "FIELD=VALUE". Returns the reason when refused; the record is then
// unchanged. Unknown and unused fields are refused, and so is a value outside
// the field's list, the message naming the field and its allowed values.
std::optional<std::string> applyAssignment(DefaultsRecord& record, std::string_view assignment);

// The column names of the preset table: natural1-natural5, industrial1-industrial5.
std::string presetColumnName(int column);
// Mole percentages per column: the family's components.
int presetRows(int column);

// The record as JSON: every field by its name in record order, the preset
// table as its ten named columns.
nlohmann::ordered_json recordToJson(const DefaultsRecord& record);

// recordToJson printed for people: one field a line, one preset column a line.
std::string showText(const DefaultsRecord& record);

// The total a composition screen shows for the first presetRows(column) values.
double presetTotal(GasFamily family, const std::vector<float>& percentages);

// A preset's percentages from JSON: an array of at most 32 numbers in the
// order of the family's components (those left out are 0), or an object
// holding such an array as
// "naturalGasComposition" / "industrialGasComposition" (a calculator case) or
// under a column name of the family (the output of --show). The total must be 100 %,
// or every value 0 to empty the preset. Returns the reason when refused.
std::optional<std::string> applyPreset(DefaultsRecord& record, GasFamily family, int option,
                                       const nlohmann::json& composition);

// Where the record lives under a data root.
std::filesystem::path defaultsFile(const std::filesystem::path& dataRoot);

}  // namespace deprimo::defaults
