#pragma once
// Instrument lists as CSV: a header row of case members, each optionally with
// a unit in brackets ("dpDesign[mbar]", "flowPressure[bar g]"), then one case
// per row. A value with a unit is converted as the fluid data screen converts
// what is typed; a value without one is in the case's internal unit, as in
// JSON. Pure functions on strings.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "casefile/CaseJson.h"
#include "engine/CalcCase.h"
#include "engine/CaseFields.h"

namespace deprimo::cli {

// The case reader and writer the calculator shares with the application.
using namespace deprimo::casefile;

enum class Quantity { None, VolumeFlow, MassFlow, Dp, Pressure, Temperature, Length, Density, Viscosity, Velocity };

// A unit of a column, and how the screens turn a value in it into the case's.
struct ColumnUnit {
  Quantity quantity = Quantity::None;  // None: the internal unit, no conversion
  double factor = 1;                   // internal units per unit (pressure: see pressureFactor)
  float pressureFactor = 1;            // kPa per unit, single as the unit table holds it
  bool gauge = false;                  // pressure above the case's atmosphericPressure
  bool normal = false;                 // Nm3/h and the like: flowKind 1 only
  bool fahrenheit = false, inches = false;
  int digits = 5;                      // significant digits of an inch length in mm
};

// The unit written in a column name for a member; an error text naming the
// units the member takes when the unit is not one of them.
std::variant<ColumnUnit, std::string> columnUnit(std::string_view member, std::string_view unit);

// "name[unit]" into its two parts (unit "" without brackets); false when the
// brackets are not of that form.
bool splitColumnName(std::string_view text, std::string_view& name, std::string_view& unit);

// Internal value to the unit, for writing a column (the inverse of reading).
double toColumnUnit(double internal, const ColumnUnit& unit, float atmosphericPressure);

// The fields of one CSV record (RFC 4180: fields in double quotes may hold the
// separator, line feeds and "" for a quote). An error text for a quote that is
// not closed or text after a closing quote.
std::optional<std::string> splitCsvRecord(std::string_view record, char separator, std::vector<std::string>& fields);

struct CsvColumn {
  std::string label;                // as in the header
  const CaseField* field = nullptr; // null: a column without a name, ignored
  ColumnUnit unit;
};

struct CsvHeader {
  char separator = ',';  // ';' when the header has semicolons and no commas
  std::vector<CsvColumn> columns;
};

// The header row; an error text naming the column at fault.
std::variant<CsvHeader, std::string> parseCsvHeader(std::string_view record);

// One data row into c, which holds the values empty cells keep. The issue
// names the column at fault; the caller adds the row.
std::optional<InputIssue> parseCsvRow(const CsvHeader& header, std::string_view record, CalcCase& c);

// Appends s as one CSV field, quoted when it holds the separator, a quote or
// a line break.
void appendCsvField(std::string& out, std::string_view s, char separator);

}  // namespace deprimo::cli
