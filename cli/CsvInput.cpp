/*
 * Reads CSV batch input. parseCsvHeader maps header names, optionally with a unit in brackets, to
 * case fields. parseCsvRow splits each record with the header's separator and stores each
 * non-empty cell in the case, converting unit values to the form the screens store. Units are
 * checked against one table of member quantities, which columnUnit also uses for output columns;
 * toColumnUnit converts stored values back for output. Within a row a gauge pressure is stored
 * last, after atmosphericPressure, and every failure comes back as text or an InputIssue naming
 * the column.
 */
#include "cli/CsvInput.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "units/Units.h"

namespace deprimo::cli {
namespace {

// Values quoted in messages are cut to 40 printable characters.
constexpr std::size_t kMaxShown = 40;

struct MemberQuantity {
  std::string_view name;
  Quantity quantity;
  // Only length members use digits and inches, and only pressure members use gauge; in the table
  // only flowPressure sets gauge.
  int digits = 5;        // lengths: significant digits in mm of a value in inches
  bool inches = true;    // lengths: inches offered
  bool gauge = false;    // pressures: a gauge unit offered
};

// Members with a physical unit, case fields and results alike.
constexpr std::array<MemberQuantity, 45> kMemberQuantities{{
    {"volFlowMin", Quantity::VolumeFlow},      {"volFlowMax", Quantity::VolumeFlow},
    {"volFlowNor", Quantity::VolumeFlow},      {"volFlowFE", Quantity::VolumeFlow},
    {"massFlowMin", Quantity::MassFlow},       {"massFlowMax", Quantity::MassFlow},
    {"massFlowNor", Quantity::MassFlow},       {"massFlowFE", Quantity::MassFlow},
    {"dpDesign", Quantity::Dp},                {"dpNor", Quantity::Dp},
    {"dpFE", Quantity::Dp},                    {"pressureLossNor", Quantity::Dp},
    {"pressureLossFE", Quantity::Dp},          {"flowPressure", Quantity::Pressure, 5, true, true},
    {"refPressure", Quantity::Pressure},       {"vapourPressure", Quantity::Pressure},
    {"waterPartialPressure", Quantity::Pressure}, {"saturationPressure", Quantity::Pressure},
    {"humidityPressure", Quantity::Pressure},  {"atmosphericPressure", Quantity::Pressure},
    {"flowTemperature", Quantity::Temperature}, {"refTemperature", Quantity::Temperature},
    {"humidityTemperature", Quantity::Temperature}, {"coolerTemperature", Quantity::Temperature},
    {"saturationTemperature", Quantity::Temperature}, {"condensationTemperature", Quantity::Temperature},
    // The screens hold a pipe in inches to 5 digits in mm, a bore at Continue to 4.
    {"pipeDiam20", Quantity::Length, 5},       {"pipeDiamFlow", Quantity::Length, 5},
    {"boreDiam20", Quantity::Length, 4},       {"boreDiamFlow", Quantity::Length, 4},
    {"drainVentDiam", Quantity::Length, 5, false}, {"pipeRoughness", Quantity::Length, 5, false},
    {"roughnessLimitMax", Quantity::Length},   {"roughnessLimitMin", Quantity::Length},
    {"segmentHeightFlow", Quantity::Length},   {"segmentHeight20", Quantity::Length},
    {"edgeRadius", Quantity::Length},          {"flowDensity", Quantity::Density},
    {"refDensityLiquid", Quantity::Density},   {"refDensityGas", Quantity::Density},
    {"flowViscosity", Quantity::Viscosity},    {"velocityMin", Quantity::Velocity},
    {"velocityNor", Quantity::Velocity},       {"velocityMax", Quantity::Velocity},
    {"velocityFE", Quantity::Velocity},
}};

// A linear search over the table. nullptr means the member takes no unit, which columnUnit reports
// as such.
const MemberQuantity* memberQuantity(std::string_view name) {
  for (const auto& m : kMemberQuantities)
    if (m.name == name) return &m;
  return nullptr;
}

// Only spaces and tabs are trimmed; a trailing CR of a record is dropped in splitCsvRecord
// instead.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string quoted(std::string_view s) {
  std::string q = printable(s, kMaxShown);
  q.insert(q.begin(), '"');
  q += '"';
  return q;
}

// The names a unit is known by, for the message that lists them.
std::string unitList(const MemberQuantity& m) {
  // Lists the spellings unitOf accepts, for the unknown-unit message. A length offering inches
  // gives "mm, in". Volume flows list their captions, then the normal labels starting with 'N'.
  std::string list;
  auto add = [&](std::string_view u) {
    if (!list.empty()) list += ", ";
    list += u;
  };
  switch (m.quantity) {
    case Quantity::VolumeFlow:
      for (const auto& u : flowUnits())
        if (!u.mass) add(u.caption);
      for (const auto& u : flowUnits())
        if (!u.mass && u.normalLabel.starts_with('N')) add(u.normalLabel);
      break;
    case Quantity::MassFlow:
      for (const auto& u : flowUnits())
        if (u.mass) add(u.caption);
      break;
    case Quantity::Dp:
      for (const auto& u : dpUnits()) add(trim(u.label));
      break;
    case Quantity::Pressure:
      for (const auto& u : pressureUnits()) add(u.caption);
      list += m.gauge ? " (absolute, or gauge with \" g\": \"bar g\", \"psig\")" : " (absolute)";
      break;
    case Quantity::Temperature: list = "degC, degF"; break;
    case Quantity::Length: list = m.inches ? "mm, in" : "mm"; break;
    case Quantity::Density: list = "kg/m3, lb/cuft"; break;
    case Quantity::Viscosity: list = "cP"; break;
    case Quantity::Velocity: list = "m/s, ft/s"; break;
    case Quantity::None: break;
  }
  return list;
}

// The exact caption is tried first, so a caption that itself ends in 'a' is never cut. Then the
// absolute suffixes are stripped, longest first, and the rest must be a caption. Both factors get
// the same value; the conversions in both directions read pressureFactor.
std::optional<ColumnUnit> pressureUnitOf(std::string_view unit, bool gaugeOffered) {
  ColumnUnit u{Quantity::Pressure};
  auto byCaption = [&](std::string_view caption) -> bool {
    for (const auto& p : pressureUnits())
      if (p.caption == caption) {
        u.pressureFactor = p.factor;
        u.factor = p.factor;
        return true;
      }
    return false;
  };
  if (byCaption(unit)) return u;
  // Longest first: "kPa" ends in "a" but is found whole above.
  for (std::string_view suffix : {" abs.", " abs", " a", "a"})
    if (unit.ends_with(suffix) && byCaption(unit.substr(0, unit.size() - suffix.size()))) return u;
  // Gauge suffixes are tried only for members that offer them; for any other member, "bar g" fails
  // and the message lists the absolute units.
  if (gaugeOffered)
    for (std::string_view suffix : {" g", "g"})
      if (unit.ends_with(suffix) && byCaption(unit.substr(0, unit.size() - suffix.size()))) {
        u.gauge = true;
        return u;
      }
  return std::nullopt;
}

// u.digits comes from the member, so lengths round as the screens do. For temperature, length,
// density and velocity the alternate flag or factor is set before the alternate names are tried;
// this is harmless, because returning nullopt discards u.
std::optional<ColumnUnit> unitOf(const MemberQuantity& m, std::string_view unit) {
  ColumnUnit u{m.quantity};
  u.digits = m.digits;
  auto any = [&](std::initializer_list<std::string_view> names) {
    for (auto n : names)
      if (unit == n) return true;
    return false;
  };
  switch (m.quantity) {
    case Quantity::VolumeFlow:
    case Quantity::MassFlow: {
      const bool mass = m.quantity == Quantity::MassFlow;
      for (const auto& f : flowUnits()) {
        if (f.mass != mass) continue;
        // A normal label counts only for volume flows and only when it starts with 'N'. u.normal
        // lets parseCsvRow demand flowKind 1.
        const bool normal = !mass && f.normalLabel.starts_with('N') && unit == f.normalLabel;
        if (unit == f.caption || normal) {
          u.factor = f.factor;
          u.normal = normal;
          return u;
        }
      }
      return std::nullopt;
    }
    case Quantity::Dp:
      for (const auto& d : dpUnits())
        if (unit == d.caption || unit == trim(d.label) || (d.code == 1 && unit == "mmH2O(15,5C)")) {
          u.factor = d.factor;
          return u;
        }
      return std::nullopt;
    case Quantity::Pressure:
      return pressureUnitOf(unit, m.gauge);
    case Quantity::Temperature:
      if (any({"degC", "°C", "C", "degr C"})) return u;
      u.fahrenheit = true;
      if (any({"degF", "°F", "F", "degr F"})) return u;
      return std::nullopt;
    case Quantity::Length:
      if (unit == "mm") return u;
      u.inches = true;
      if (m.inches && any({"in", "in.", "inch", "inches"})) return u;
      return std::nullopt;
    case Quantity::Density:
      if (unit == "kg/m3") return u;
      u.factor = kKgM3PerLbFt3;
      if (any({"lb/cuft", "lb/ft3"})) return u;
      return std::nullopt;
    case Quantity::Viscosity:
      if (unit == "cP") return u;
      return std::nullopt;
    case Quantity::Velocity:
      if (unit == "m/s") return u;
      // 0.3048 m to the foot, so 10 ft/s is stored as 3.048 m/s.
      u.factor = 0.3048;
      if (unit == "ft/s") return u;
      return std::nullopt;
    case Quantity::None: break;
  }
  return std::nullopt;
}

// from_chars accepts no leading '+' and no spaces, so a '+' is stripped here, and cells are
// trimmed by the caller. The whole text must be read, so "1.5x" and "" fail, and an out-of-range
// value gives an error code and nullopt.
std::optional<double> parseDouble(std::string_view s) {
  if (s.starts_with('+')) s.remove_prefix(1);
  double v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

// Turns a field error into a message for the field's kind, for example a flag out of range reads
// "must be true or false". Other errors use the shared text.
InputIssue fieldIssue(const CsvColumn& col, FieldError e) {
  switch (e) {
    case FieldError::NotInteger:
      return {col.label, col.field->kind == FieldKind::Flag ? "must be true or false" : "must be an integer code"};
    case FieldError::OutOfRange:
      return {col.label, col.field->kind == FieldKind::Code   ? "outside the 16-bit integer range"
                         : col.field->kind == FieldKind::Flag ? "must be true or false"
                                                              : "outside the single-precision range"};
    case FieldError::TooLong:
      return {col.label, col.field->kind == FieldKind::Text
                             ? "longer than " + std::to_string(col.field->maxLength) + " characters"
                             : "more than 32 items"};
    default:
      return {col.label, std::string(fieldErrorText(e))};
  }
}

// A value typed in a unit, stored as the fluid data screen stores it; the
// gauge pressure waits for the row's atmospheric pressure.
FieldError setInUnit(CalcCase& c, const CsvColumn& col, double v) {
  const ColumnUnit& u = col.unit;
  if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) return FieldError::OutOfRange;
  const float typed = static_cast<float>(v);
  double internal = v;
  switch (u.quantity) {
    case Quantity::VolumeFlow: internal = toInternalVolumeFlow(typed, u.factor); break;
    case Quantity::MassFlow: internal = toInternalMassFlow(typed, u.factor); break;
    case Quantity::Dp: internal = toInternalDp(typed, u.factor); break;
    case Quantity::Pressure:
      internal = toInternalPressure(typed, u.pressureFactor, u.gauge ? 2 : 6, u.gauge ? c.atmosphericPressure : 0);
      break;
    case Quantity::Temperature: internal = toInternalTemperature(typed, u.fahrenheit ? USCustomary : Metric); break;
    case Quantity::Length: internal = toInternalLength(typed, u.inches ? USCustomary : Metric, u.digits); break;
    // The screens multiply the density as read, in double.
    case Quantity::Density: internal = v * u.factor; break;
    case Quantity::Viscosity:
    case Quantity::Velocity: internal = typed; break;
    case Quantity::None: break;
  }
  return setNumber(c, *col.field, internal);
}

std::optional<InputIssue> setCell(CalcCase& c, const CsvColumn& col, std::string_view cell) {
  const CaseField& f = *col.field;
  switch (f.kind) {
    case FieldKind::Text:
      if (const auto e = setText(c, f, cell); e != FieldError::None) return fieldIssue(col, e);
      return std::nullopt;
    case FieldKind::Flag:
      // Flags accept true, TRUE, True or 1 and their false counterparts. setNumber's result is
      // discarded and nothing is returned.
      if (cell == "true" || cell == "TRUE" || cell == "True" || cell == "1") return setNumber(c, f, 1), std::nullopt;
      if (cell == "false" || cell == "FALSE" || cell == "False" || cell == "0") return setNumber(c, f, 0), std::nullopt;
      return InputIssue{col.label, "must be true or false, not " + quoted(cell)};
    case FieldKind::Composition: {
      // Items are split on spaces, semicolons and tabs, so "0.5; 0.25" gives {0.5, 0.25}. The 33rd
      // slot lets a 33rd item be stored and then rejected at the n > 32 check; a 34th is rejected
      // before it is stored. Either way the message is the same.
      std::array<double, 33> items{};
      std::size_t n = 0;
      std::size_t i = 0;
      while (i < cell.size()) {
        while (i < cell.size() && (cell[i] == ' ' || cell[i] == ';' || cell[i] == '\t')) ++i;
        if (i == cell.size()) break;
        std::size_t e = i;
        while (e < cell.size() && cell[e] != ' ' && cell[e] != ';' && cell[e] != '\t') ++e;
        const auto v = parseDouble(cell.substr(i, e - i));
        if (!v) return InputIssue{col.label, "not a number: " + quoted(cell.substr(i, e - i))};
        if (n == items.size()) return InputIssue{col.label, "more than 32 items"};
        items[n++] = *v;
        i = e;
      }
      if (n > 32) return InputIssue{col.label, "more than 32 items"};
      if (const auto e = setComposition(c, f, std::span<const double>(items.data(), n)); e != FieldError::None)
        return fieldIssue(col, e);
      return std::nullopt;
    }
    default: break;
  }
  // "null" empties only Optional fields; for any other numeric kind it fails as not a number.
  if (f.kind == FieldKind::Optional && cell == "null") {
    setEmpty(c, f);
    return std::nullopt;
  }
  auto v = parseDouble(cell);
  if (!v) return InputIssue{col.label, "not a number: " + quoted(cell)};
  if (*v == 0) v = 0.0;  // -0 reads as 0, as in JSON
  // Without a unit, the number is stored as typed.
  const FieldError e = col.unit.quantity == Quantity::None ? setNumber(c, f, *v) : setInUnit(c, col, *v);
  if (e != FieldError::None) return fieldIssue(col, e);
  return std::nullopt;
}

}  // namespace

// A member missing from the table takes no unit at all. For a known member with an unknown unit,
// the message lists the spellings it accepts.
std::variant<ColumnUnit, std::string> columnUnit(std::string_view member, std::string_view unit) {
  const MemberQuantity* m = memberQuantity(member);
  if (!m) return "takes no unit; it is a number of its own";
  if (auto u = unitOf(*m, unit)) return *u;
  return "unknown unit " + quoted(unit) + "; the units of this member are " + unitList(*m);
}

// The text is trimmed, and without '[' the whole text is the name, valid only if it holds no ']'.
// With '[' it must end in ']' with one '[' and a non-empty unit, so "boreDiam20 [ in ]" gives
// "boreDiam20" and "in", "a[]" fails, and "[mm]" gives an empty name that callers handle.
bool splitColumnName(std::string_view text, std::string_view& name, std::string_view& unit) {
  text = trim(text);
  const auto open = text.find('[');
  if (open == std::string_view::npos) {
    name = text;
    unit = {};
    return text.find(']') == std::string_view::npos;
  }
  if (!text.ends_with(']') || text.find('[', open + 1) != std::string_view::npos) return false;
  name = trim(text.substr(0, open));
  unit = trim(text.substr(open + 1, text.size() - open - 2));
  return !unit.empty() && unit.find(']') == std::string_view::npos;
}

// The inverse of the input conversions. Factor units divide, and a gauge pressure first subtracts
// the atmospheric pressure. 100 °C gives 212 °F and 50.8 mm gives 2 in. Viscosity has only cP, so
// it passes unchanged.
double toColumnUnit(double internal, const ColumnUnit& u, float atmosphericPressure) {
  switch (u.quantity) {
    case Quantity::VolumeFlow:
    case Quantity::MassFlow:
    case Quantity::Dp:
    case Quantity::Density:
    case Quantity::Velocity: return internal / u.factor;
    case Quantity::Pressure:
      return (internal - (u.gauge ? static_cast<double>(atmosphericPressure) : 0.0)) / u.pressureFactor;
    case Quantity::Temperature: return u.fahrenheit ? internal * 9 / 5 + 32 : internal;
    case Quantity::Length: return u.inches ? internal / 25.4 : internal;
    case Quantity::Viscosity:
    case Quantity::None: break;
  }
  return internal;
}

// A closing quote must be followed by the separator or the end, and "" inside quotes reads as one
// quote. An unquoted field runs to the next separator and keeps any quotes, so "a,b," gives three
// fields, the last empty, and an empty record gives one empty field.
std::optional<std::string> splitCsvRecord(std::string_view record, char separator, std::vector<std::string>& fields) {
  fields.clear();
  if (record.ends_with('\r')) record.remove_suffix(1);
  const std::size_t n = record.size();
  std::size_t i = 0;
  for (;;) {
    std::string& cell = fields.emplace_back();
    // A 1-based field number, used only in messages.
    const std::string number = std::to_string(fields.size());
    if (i < n && record[i] == '"') {
      ++i;
      for (;;) {
        if (i >= n) return "the quote that opens field " + number + " is not closed";
        const char ch = record[i++];
        if (ch == '"') {
          if (i < n && record[i] == '"') ++i;
          else break;
        }
        cell += ch;
      }
      if (i < n && record[i] != separator) return "text after the closing quote of field " + number;
    } else {
      std::size_t e = record.find(separator, i);
      if (e == std::string_view::npos) e = n;
      cell.assign(record.substr(i, e - i));
      i = e;
    }
    // A NUL is refused in any field, quoted or not.
    if (cell.find('\0') != std::string::npos) return "a NUL byte in field " + number;
    if (i >= n) return std::nullopt;
    ++i;
  }
}

std::variant<CsvHeader, std::string> parseCsvHeader(std::string_view record) {
  // The three bytes are the UTF-8 byte order mark.
  if (record.starts_with("\xEF\xBB\xBF")) record.remove_prefix(3);  // spreadsheets write a BOM
  CsvHeader header;
  // ';' is chosen only when the header has semicolons and no comma; otherwise the separator keeps
  // CsvHeader's default.
  if (record.find(',') == std::string_view::npos && record.find(';') != std::string_view::npos) header.separator = ';';
  std::vector<std::string> names;
  if (auto e = splitCsvRecord(record, header.separator, names)) return "header: " + *e;
  std::vector<const CaseField*> seen;
  // A blank column name is kept as a column with no field, so its cells are ignored, but a unit
  // without a name fails. Duplicates compare field pointers, so "boreDiam20[mm]" with
  // "boreDiam20[in]" is rejected.
  for (std::size_t k = 0; k < names.size(); ++k) {
    const std::string where = "header, column " + std::to_string(k + 1) + " " + quoted(names[k]) + ": ";
    CsvColumn col;
    // The label is the trimmed header text with its unit; default output columns and messages use
    // it.
    col.label = std::string(trim(names[k]));
    std::string_view name, unit;
    if (!splitColumnName(names[k], name, unit)) return where + "write a unit as name[unit]";
    if (!name.empty()) {
      col.field = findCaseField(name);
      if (!col.field) return where + "unknown member";
      for (const CaseField* s : seen)
        if (s == col.field) return where + "given more than once";
      seen.push_back(col.field);
      if (!unit.empty()) {
        auto u = columnUnit(name, unit);
        if (auto* text = std::get_if<std::string>(&u)) return where + *text;
        col.unit = std::get<ColumnUnit>(u);
      }
    } else if (!unit.empty()) {
      return where + "a unit without a member";
    }
    header.columns.push_back(std::move(col));
  }
  // A header with only blank names is rejected.
  if (seen.empty()) return "header: no column names a case member";
  return header;
}

// cells is reused per thread. Extra fields past the header must be blank, and a short row just
// leaves the missing columns out. An empty cell leaves the case's value as it was.
std::optional<InputIssue> parseCsvRow(const CsvHeader& header, std::string_view record, CalcCase& c) {
  thread_local std::vector<std::string> cells;
  if (auto e = splitCsvRecord(record, header.separator, cells)) return InputIssue{"", *e};
  for (std::size_t k = header.columns.size(); k < cells.size(); ++k)
    if (!trim(cells[k]).empty())
      return InputIssue{"", "field " + std::to_string(k + 1) + " has no column in the header"};
  const CsvColumn* gauge = nullptr;
  const CsvColumn* normal = nullptr;
  std::string_view gaugeCell;
  for (std::size_t k = 0; k < header.columns.size() && k < cells.size(); ++k) {
    const CsvColumn& col = header.columns[k];
    const std::string_view cell = trim(cells[k]);
    if (!col.field || cell.empty()) continue;
    // The normal unit is only recorded here; flowKind is checked after every cell, so it may stand
    // in any column.
    if (col.unit.normal) normal = &col;
    // The gauge cell waits until atmosphericPressure has been read from any column. There is at
    // most one, since only flowPressure offers gauge and a header names a member once.
    if (col.unit.gauge) {
      gauge = &col;
      gaugeCell = cell;
      continue;
    }
    if (auto issue = setCell(c, col, cell)) return issue;
  }
  if (gauge) {
    // !(x > 0) also catches NaN as well as zero and negatives.
    if (!(c.atmosphericPressure > 0))
      return InputIssue{gauge->label, "a gauge pressure needs atmosphericPressure (kPa) in the row"};
    if (auto issue = setCell(c, *gauge, gaugeCell)) return issue;
  }
  if (normal && c.flowKind != VolumeAtReference)
    return InputIssue{normal->label, "a normal volume unit needs flowKind 1 (volume at reference conditions)"};
  return std::nullopt;
}

// A field is quoted only when it holds the separator, a quote, CR or LF, and quotes are doubled,
// so a"b becomes "a""b" and plain text passes as it is.
void appendCsvField(std::string& out, std::string_view s, char separator) {
  if (s.find_first_of(std::string{separator, '"', '\n', '\r'}) == std::string_view::npos) {
    out += s;
    return;
  }
  out += '"';
  for (const char ch : s) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

}  // namespace deprimo::cli
