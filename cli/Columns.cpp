/*
 * Turns a list of named columns into output for each record. parseColumns resolves each --columns
 * entry to a case field, an index in the results table or an error column, with an optional unit;
 * defaultCsvColumns builds the same from a CSV header. Each value becomes a Cell, read from the
 * case or from the results table and converted to the column's unit, which appendValue then writes
 * as JSON or as CSV field text. The results table is built once, and OutputColumn::result stores
 * positions in it, so its order is also the default CSV column order.
 */
#include "cli/Columns.h"

#include <charconv>
#include <cmath>
#include <functional>

#include "engine/Coefficients.h"

namespace deprimo::cli {
namespace {

// A small tagged value: only the member matching kind is read. items and texts point into the case
// or the run result without owning them, so a Cell must not outlive those.
struct Cell {
  enum Kind { Null, Double, Float, Int, Bool, Text, Array } kind = Null;
  double number = 0;
  bool flag = false;
  std::string text;
  const Composition* items = nullptr;
  const std::vector<std::string>* texts = nullptr;  // warnings

  // Serves Double, Float and Int alike; an Int is truncated to int only when it is written.
  static Cell of(Kind k, double v) {
    Cell c;
    c.kind = k;
    c.number = v;
    return c;
  }
  static Cell boolean(bool b) {
    Cell c;
    c.kind = Bool;
    c.flag = b;
    return c;
  }
  static Cell string(std::string s) {
    Cell c;
    c.kind = Text;
    c.text = std::move(s);
    return c;
  }
  static Cell array() {
    Cell c;
    c.kind = Array;
    return c;
  }
};

// An empty optional gives a Null cell, written as null in JSON and as an empty CSV field.
Cell of(const std::optional<double>& v) { return v ? Cell::of(Cell::Double, *v) : Cell{}; }
Cell of(const std::optional<bool>& v) { return v ? Cell::boolean(*v) : Cell{}; }

struct ResultMember {
  std::string_view name;
  std::function<Cell(const RunResult&)> value;
};

// Built on first use; a function-local static is initialised once even when several threads call
// this. The order of entries is what column.result indexes.
const std::vector<ResultMember>& results() {
  static const std::vector<ResultMember> table = [] {
    std::vector<ResultMember> t;
    auto add = [&](std::string_view name, std::function<Cell(const Solution&)> get) {
      // Every member added this way reads as Null when the run produced no solution, whatever the
      // solution holds.
      t.push_back({name, [get](const RunResult& r) { return r.solved ? get(r.solution) : Cell{}; }});
    };
    add("dischargeCoefficient", [](const Solution& s) { return Cell::of(Cell::Double, s.C); });
    add("epsMin", [](const Solution& s) { return of(s.epsMin); });
    add("epsNor", [](const Solution& s) { return of(s.epsNor); });
    add("epsMax", [](const Solution& s) { return of(s.epsMax); });
    add("epsFE", [](const Solution& s) { return of(s.epsFE); });
    add("deviationMin", [](const Solution& s) { return of(s.deviationMin); });
    add("deviationMax", [](const Solution& s) { return of(s.deviationMax); });
    add("deviationFE", [](const Solution& s) { return of(s.deviationFE); });
    // Tap distances are text in metric form. They are not in the unit table, so a unit asked for
    // them is rejected.
    add("tapDistUp", [](const Solution& s) { return Cell::string(tapDistanceText(s.tapUp, Metric)); });
    add("tapDistDown", [](const Solution& s) { return Cell::string(tapDistanceText(s.tapDown, Metric)); });
    add("pressureLossNor", [](const Solution& s) { return of(s.derived.pressureLossNor); });
    add("pressureLossFE", [](const Solution& s) { return of(s.derived.pressureLossFE); });
    add("roughnessLimitMax", [](const Solution& s) { return of(s.derived.roughnessLimitMax); });
    add("roughnessLimitMin", [](const Solution& s) { return Cell::of(Cell::Double, s.derived.roughnessLimitMin); });
    add("segmentHeightFlow", [](const Solution& s) { return of(s.derived.segmentHeightFlow); });
    add("segmentHeight20", [](const Solution& s) { return of(s.derived.segmentHeight20); });
    add("edgeRadius", [](const Solution& s) { return of(s.derived.edgeRadius); });
    add("velocityMin", [](const Solution& s) { return of(s.derived.velocity[LevelMin]); });
    add("velocityNor", [](const Solution& s) { return of(s.derived.velocity[LevelNor]); });
    add("velocityMax", [](const Solution& s) { return of(s.derived.velocity[LevelMax]); });
    add("velocityFE", [](const Solution& s) { return of(s.derived.velocity[LevelFE]); });
    add("reynoldsLow.min", [](const Solution& s) { return of(s.derived.reynoldsLow[LevelMin]); });
    add("reynoldsLow.nor", [](const Solution& s) { return of(s.derived.reynoldsLow[LevelNor]); });
    add("reynoldsLow.max", [](const Solution& s) { return of(s.derived.reynoldsLow[LevelMax]); });
    add("reynoldsLow.fe", [](const Solution& s) { return of(s.derived.reynoldsLow[LevelFE]); });
    add("reynoldsHigh", [](const Solution& s) { return of(s.derived.reynoldsHigh); });
    add("boreBelowLimit", [](const Solution& s) { return of(s.derived.boreBelowLimit); });
    add("elementAdequate", [](const Solution& s) { return of(s.derived.elementAdequate); });
    add("cavitationPossible", [](const Solution& s) { return of(s.derived.cavitationPossible); });
    // Added outside add, so the warnings are written even when the run did not solve.
    t.push_back({"warnings", [](const RunResult& r) {
                   Cell cell = Cell::array();
                   cell.texts = &r.warnings;
                   return cell;
                 }});
    return t;
  }();
  return table;
}

// A linear search that returns -1 for an unknown name; parseColumns tests the result with >= 0.
int findResult(std::string_view name) {
  const auto& t = results();
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i].name == name) return static_cast<int>(i);
  return -1;
}

// Text and composition fields are read directly. A numeric field that is empty gives Null, a code
// gives Int and a flag gives Bool when nonzero. Other numbers are converted when the column has a
// unit, passing the case's atmospheric pressure for gauge units, and single-precision fields are
// marked Float.
Cell caseCell(const CalcCase& c, const OutputColumn& col) {
  const CaseField& f = *col.field;
  if (f.kind == FieldKind::Text) return Cell::string(*getText(c, f));
  if (f.kind == FieldKind::Composition) {
    Cell cell = Cell::array();
    cell.items = getComposition(c, f);
    return cell;
  }
  const auto v = getNumber(c, f);
  if (!v) return {};
  switch (f.kind) {
    case FieldKind::Code: return Cell::of(Cell::Int, *v);
    case FieldKind::Flag: return Cell::boolean(*v != 0);
    default: break;
  }
  const double x = col.unit.quantity == Quantity::None ? *v : toColumnUnit(*v, col.unit, c.atmosphericPressure);
  return Cell::of(f.kind == FieldKind::Single ? Cell::Float : Cell::Double, x);
}

// Only Result columns reach this, so col.result is a valid index. Only Double cells are converted,
// which leaves flags, texts and warnings as they are.
Cell resultCell(const RunResult& r, const CalcCase& c, const OutputColumn& col) {
  Cell cell = results()[static_cast<std::size_t>(col.result)].value(r);
  if (cell.kind == Cell::Double && col.unit.quantity != Quantity::None)
    cell.number = toColumnUnit(cell.number, col.unit, c.atmosphericPressure);
  return cell;
}

// Zero, including -0, is written as "0". Otherwise to_chars writes the shortest text that reads
// back exactly; casting to float first makes a value such as 0.1f print as 0.1 instead of its long
// double expansion.
void appendNumber(std::string& out, double v, bool single) {
  if (v == 0) {
    out += '0';
    return;
  }
  char buf[32];
  const auto r = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v)) : std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// A text a spreadsheet shows: control characters (NUL, ESC…) become '?', as in
// the drawing; tabs and line breaks stay, the field's quotes hold them.
void appendCsvText(std::string& out, std::string_view text) {
  for (const char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    // For example ESC (0x1B) and DEL (0x7F) become '?'. Bytes from 0x80 up are kept, so UTF-8 text
    // passes unchanged.
    out += (b < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') || b == 0x7F ? '?' : ch;
  }
}

// Appends a cell as JSON (csv false) or as the text of a CSV field.
void appendValue(std::string& out, const Cell& cell, bool csv) {
  // Null is written as null in JSON and as nothing in CSV, which leaves an empty field.
  switch (cell.kind) {
    case Cell::Null:
      if (!csv) out += "null";
      return;
    case Cell::Int: out += std::to_string(static_cast<int>(cell.number)); return;
    case Cell::Bool: out += cell.flag ? "true" : "false"; return;
    case Cell::Text:
      if (csv) appendCsvText(out, cell.text);
      else appendJsonString(out, cell.text);
      return;
    case Cell::Array:
      // In CSV an array has no brackets. Composition items {0.5, 0.25} become "0.5 0.25" and
      // warnings are joined by "; ", while JSON gives [0.5,0.25]. A cell with neither pointer set
      // gives [] in JSON.
      if (!csv) out += '[';
      if (cell.items) {
        for (std::size_t i = 0; i < cell.items->size(); ++i) {
          if (i) out += csv ? ' ' : ',';
          appendNumber(out, (*cell.items)[i], true);
        }
      } else if (cell.texts) {
        for (std::size_t i = 0; i < cell.texts->size(); ++i) {
          if (i) out += csv ? "; " : ",";
          if (csv) appendCsvText(out, (*cell.texts)[i]);
          else appendJsonString(out, (*cell.texts)[i]);
        }
      }
      if (!csv) out += ']';
      return;
    case Cell::Double:
    case Cell::Float:
      // NaN and infinity have no JSON form: they are written as null in JSON and as an empty field
      // in CSV.
      if (!std::isfinite(cell.number)) {
        if (!csv) out += "null";
        return;
      }
      appendNumber(out, cell.number, cell.kind == Cell::Float);
      return;
  }
}

}  // namespace

// The loop runs one step past the end, so the last entry is handled without a trailing comma.
// depth keeps commas inside brackets in the unit, so "a[x,y],b" splits into "a[x,y]" and "b". An
// empty list yields one empty entry and the empty-name error.
std::variant<std::vector<OutputColumn>, std::string> parseColumns(std::string_view list) {
  std::vector<OutputColumn> columns;
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i <= list.size(); ++i) {
    if (i < list.size()) {
      if (list[i] == '[') ++depth;
      else if (list[i] == ']') --depth;
      if (list[i] != ',' || depth > 0) continue;
    }
    const std::string_view entry = list.substr(start, i - start);
    start = i + 1;
    // Each message names the entry, cut to 60 printable characters.
    const std::string where = "--columns: \"" + printable(entry, 60) + "\": ";
    std::string_view name, unit;
    if (!splitColumnName(entry, name, unit)) return where + "write a unit as name[unit]";
    if (name.empty()) return where + "an empty name";
    OutputColumn col;
    // The label is built from the trimmed name and unit and keeps any prefix, so " case.beta [ mm
    // ]" becomes "case.beta[mm]".
    col.label = std::string(name);
    if (!unit.empty()) {
      col.label += '[';
      col.label += unit;
      col.label += ']';
    }
    bool caseOnly = false, resultsOnly = false;
    // The prefix is stripped only for the lookup; the label keeps it.
    if (name.starts_with("case.")) {
      name.remove_prefix(5);
      caseOnly = true;
    } else if (name.starts_with("results.")) {
      name.remove_prefix(8);
      resultsOnly = true;
    }
    // A plain name that is both a case field and a result resolves to the case field; only
    // "results." reaches the result. error and errorCode are accepted only without a prefix.
    if (!resultsOnly && (col.field = findCaseField(name))) {
      col.source = OutputColumn::Source::Case;
    } else if (!caseOnly && (col.result = findResult(name)) >= 0) {
      col.source = OutputColumn::Source::Result;
    } else if (!caseOnly && !resultsOnly && (name == "error" || name == "errorCode")) {
      col.source = name == "error" ? OutputColumn::Source::Error : OutputColumn::Source::ErrorCode;
    } else {
      return where + "not a case member or a result";
    }
    if (!unit.empty()) {
      // The unit is checked against the bare name, and columnUnit's message is appended to the
      // entry prefix.
      auto u = columnUnit(name, unit);
      if (auto* text = std::get_if<std::string>(&u)) return where + *text;
      col.unit = std::get<ColumnUnit>(u);
    }
    // "beta" and "case.beta" would be one key twice in a JSON object.
    const auto key = [](const OutputColumn& c) {
      std::string_view k = c.label;
      if (k.starts_with("case.")) k.remove_prefix(5);
      else if (k.starts_with("results.")) k.remove_prefix(8);
      return k;
    };
    // Labels compare with their units, so "beta" and "case.beta" clash, while "boreDiam20[mm]" and
    // "case.boreDiam20[in]" are two distinct columns with distinct JSON keys.
    for (const auto& other : columns)
      if (other.label == col.label || (other.source == col.source && key(other) == key(col)))
        return where + "asked more than once";
    columns.push_back(std::move(col));
  }
  return columns;
}

// Header columns with a member keep their label and unit, so values are written back in the units
// they were read in. Blank header columns are left out. Every result follows in table order, then
// the error column; errorCode is not included.
std::vector<OutputColumn> defaultCsvColumns(const CsvHeader& header) {
  std::vector<OutputColumn> columns;
  for (const CsvColumn& in : header.columns) {
    if (!in.field) continue;
    columns.push_back({in.label, OutputColumn::Source::Case, in.field, -1, in.unit});
  }
  const auto& t = results();
  for (std::size_t i = 0; i < t.size(); ++i)
    columns.push_back({std::string(t[i].name), OutputColumn::Source::Result, nullptr, static_cast<int>(i), {}});
  columns.push_back({"error", OutputColumn::Source::Error, nullptr, -1, {}});
  return columns;
}

void writeColumnsJson(std::string& out, const std::vector<OutputColumn>& columns, const CalcCase& c,
                      const RunResult& r) {
  // Error and ErrorCode columns match neither pass, so they are never written. The first pass
  // opens {"case":{ and the second closes it and opens results, so with no result columns the
  // output ends "},"results":{}}".
  for (const auto source : {OutputColumn::Source::Case, OutputColumn::Source::Result}) {
    const bool isCase = source == OutputColumn::Source::Case;
    out += isCase ? "{\"case\":{" : "},\"results\":{";
    bool first = true;
    for (const OutputColumn& col : columns) {
      if (col.source != source) continue;
      if (!first) out += ',';
      first = false;
      // Inside its object a member needs no "case." or "results." to tell it apart.
      std::string_view key = col.label;
      if (key.starts_with(isCase ? "case." : "results.")) key.remove_prefix(isCase ? 5 : 8);
      appendJsonString(out, key);
      out += ':';
      // Result values are converted with the case's atmospheric pressure too, for gauge units.
      appendValue(out, isCase ? caseCell(c, col) : resultCell(r, c, col), false);
    }
  }
  out += "}}";
}

// Labels are escaped as CSV fields, because a unit may hold the separator.
void writeCsvHeaderRow(std::string& out, const std::vector<OutputColumn>& columns, char separator) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i) out += separator;
    appendCsvField(out, columns[i].label, separator);
  }
  out += '\n';
}

// value is reused per thread, so each call need not allocate; it is cleared for each column. Case
// cells need c and result cells need both c and r. A row that could not be read therefore holds
// only its error, and an errorCode of 0 leaves that field empty.
void writeCsvRow(std::string& out, const std::vector<OutputColumn>& columns, const CalcCase* c, const RunResult* r,
                 int errorCode, std::string_view error, char separator) {
  thread_local std::string value;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i) out += separator;
    const OutputColumn& col = columns[i];
    value.clear();
    switch (col.source) {
      case OutputColumn::Source::Case:
        if (c) appendValue(value, caseCell(*c, col), true);
        break;
      case OutputColumn::Source::Result:
        if (c && r) appendValue(value, resultCell(*r, *c, col), true);
        break;
      case OutputColumn::Source::Error: value = error; break;
      case OutputColumn::Source::ErrorCode:
        if (errorCode != 0) value = std::to_string(errorCode);
        break;
    }
    appendCsvField(out, value, separator);
  }
  out += '\n';
}

}  // namespace deprimo::cli
