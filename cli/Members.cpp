/*
 * Builds the whole text that --members prints, as one string. First comes a table of every entry
 * of caseFields() with its kind, unit, default and range, each row followed by an indented line
 * giving its meaning. Then come a hand-written table for the uncertainty object, the element
 * catalogue, the code list of each coded field, the flow, dp and pressure unit tables, and the
 * indexes of the two gas compositions. All tables go through appendRows, which pads every column
 * to its widest cell plus two blanks. Defaults are read from a default-constructed CalcCase, so
 * they follow whatever a new case holds.
 */
#include "cli/Members.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string_view>
#include <vector>

#include "engine/CaseFields.h"
#include "engine/Catalogue.h"
#include "installation/Uncertainty.h"
#include "properties/IndustrialGas.h"
#include "properties/NaturalGas.h"
#include "units/NumericInput.h"
#include "units/Units.h"

namespace deprimo::cli {
namespace {

// "%g" keeps at most six significant digits, so 0.1 prints as 0.1 and 1234567 as 1.23457e+06; 32
// bytes hold any double in this form.
std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The name shown in the kind column; a Composition is shown as "array". The trailing return covers
// a value outside the listed enumerators.
std::string_view kindName(FieldKind k) {
  switch (k) {
    case FieldKind::Code:
      return "code";
    case FieldKind::Single:
      return "single";
    case FieldKind::Double:
      return "double";
    case FieldKind::Optional:
      return "optional";
    case FieldKind::Flag:
      return "flag";
    case FieldKind::Text:
      return "text";
    case FieldKind::Composition:
      return "array";
  }
  return "";
}

// What a member left out holds: the value of a new case.
std::string defaultOf(const CaseField& f) {
  // Built once on the first call and shared by every later call. The Text and Composition getters
  // are dereferenced without a check, so each field must be of the kind its branch assumes.
  static const CalcCase fresh;
  switch (f.kind) {
    case FieldKind::Text:
      return "\"" + *getText(fresh, f) + "\"";
    case FieldKind::Composition: {
      const Composition& items = *getComposition(fresh, f);
      // A composition prints "all 0" when every item is zero; otherwise it prints only "set", not
      // its items.
      const bool zero = std::all_of(items.begin(), items.end(), [](float x) { return x == 0; });
      return zero ? "all 0" : "set";
    }
    case FieldKind::Optional:
      // An Optional with no value prints "empty"; one with a value falls through and prints as a
      // number, like Code, Single, Double and Flag.
      if (!getNumber(fresh, f)) return "empty";
      break;
    default:
      break;
  }
  return number(*getNumber(fresh, f));
}

std::string rangeOf(const CaseField& f) {
  // For text the range column comes from maxLength instead of range: a maxLength of 40 gives "at
  // most 40 characters".
  if (f.kind == FieldKind::Text) return "at most " + std::to_string(f.maxLength) + " characters";
  return std::string(f.range);
}

// Columns are parted by two blanks at least; no cell holds two in a row, so
// the lines can be split again.
void appendRows(std::string& out, const std::vector<std::vector<std::string>>& rows) {
  // width[i] is the longest cell of column i over all rows. Rows may differ in length (an element
  // row can gain a fifth cell), so width grows as needed.
  std::vector<std::size_t> width;
  for (const auto& r : rows)
    for (std::size_t i = 0; i < r.size(); ++i) {
      if (width.size() <= i) width.push_back(0);
      width[i] = std::max(width[i], r[i].size());
    }
  for (const auto& r : rows) {
    std::string line;
    for (std::size_t i = 0; i < r.size(); ++i) {
      line += r[i];
      // Every cell but the last is padded to its column width plus two blanks. For example, a
      // 4-character cell in a column 6 wide gets 4 blanks. The last cell gets no trailing blanks.
      if (i + 1 < r.size()) line.append(width[i] - r[i].size() + 2, ' ');
    }
    out += line;
    out += '\n';
  }
}

void appendCodes(std::string& out, std::string_view title, std::span<const CodeName> codes) {
  out += title;
  out += '\n';
  for (const auto& c : codes) {
    char buf[16];
    // %4d right-aligns codes of up to four digits after two blanks; two more blanks come before
    // the name.
    std::snprintf(buf, sizeof buf, "  %4d  ", c.code);
    out += buf;
    out += c.name;
    out += '\n';
  }
}

// Trimmed so that leading or trailing blanks of a label do not count into a column's width in
// appendRows.
std::string trimmed(std::string_view s) { return std::string(trimBlanks(s)); }

// Same layout as appendCodes but with no trailing blanks, because appendRows adds the gap after
// each cell.
std::string codeCell(int code) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "  %4d", code);
  return buf;
}

void appendElements(std::string& out) {
  out += "elementType: primary elements (code, label, standard, taps)\n";
  std::vector<std::vector<std::string>> rows;
  for (const auto& e : catalogue()) {
    std::vector<std::string> row{codeCell(e.code), trimmed(e.elementLabel),
                                 trimmed(e.referenceLabel.value_or("-")), trimmed(e.tapsLabel.value_or("-"))};
    // An element whose routinePart is 0 gets a fifth cell saying it is refused; appendRows handles
    // the longer row.
    if (e.routinePart == 0) row.push_back("(no coefficient routine: refused)");
    rows.push_back(std::move(row));
  }
  appendRows(out, rows);
}

std::string_view systemName(UnitSystemOffer s) {
  switch (s) {
    case UnitSystemOffer::Metric:
      return "metric";
    case UnitSystemOffer::US:
      return "US";
    case UnitSystemOffer::Never:
      return "not offered";
  }
  return "";
}

void appendUnits(std::string& out) {
  out += "Unit codes (flowUnit, dpUnit, pressureUnit): code, name, size in internal units, system.\n"
         "The names are those the screens show; the factor members and the user copies go with them.\n";
  out += "flowUnit\n";
  std::vector<std::vector<std::string>> rows;
  for (const auto& u : flowUnits()) {
    std::string name = trimmed(u.caption);
    // The normal label is added only when it differs from the trimmed caption, so a unit whose two
    // labels match is not named twice.
    if (!u.normalLabel.empty() && trimmed(u.normalLabel) != name)
      name += " (" + trimmed(u.normalLabel) + " for gas at reference conditions)";
    // The size is given per kg/h for a mass unit and per m3/h otherwise; the system cell adds ",
    // liquids only" for liquid-only units.
    rows.push_back({codeCell(u.code), name, number(u.factor) + (u.mass ? " kg/h" : " m3/h"),
                    std::string(systemName(u.system)) + (u.liquidOnly ? ", liquids only" : "")});
  }
  appendRows(out, rows);
  out += "dpUnit\n";
  rows.clear();
  for (const auto& u : dpUnits())
    rows.push_back({codeCell(u.code), trimmed(u.caption), number(u.factor) + " Pa",
                    std::string(systemName(u.system))});
  appendRows(out, rows);
  out += "pressureUnit\n";
  rows.clear();
  for (const auto& u : pressureUnits())
    rows.push_back({codeCell(u.code), trimmed(u.caption), number(u.factor) + " kPa",
                    std::string(systemName(u.system))});
  appendRows(out, rows);
}

void appendComponents(std::string& out) {
  out += "naturalGasComposition: items by index\n";
  for (int i = 0; i < kNaturalGasComponents; ++i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "  %4d  ", i);
    out += buf + trimmed(naturalGasComponentLabel(i, English)) + '\n';
  }
  out += "industrialGasComposition: items by index\n";
  for (int i = 0; i < kIndustrialComponentCount; ++i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "  %4d  ", i);
    out += buf + trimmed(industrialComponentLabel(i, English)) + '\n';
  }
}

// The members of "uncertainty", as the request reader takes them.
void appendUncertainty(std::string& out) {
  // Only the defaults come from uncertainty::Input. The names, ranges and meanings below are
  // written by hand and must be kept in step with the request reader.
  const uncertainty::Input d;
  const std::vector<std::vector<std::string>> rows{
      {"flowPercent", "number or array", "%", number(d.flowPercent), "0-100, at most 1000 items",
       "flow at which the uncertainty is evaluated, % of full scale"},
      {"transmitterAccuracy", "number", "%", number(d.transmitterAccuracy), "0-100",
       "transmitter accuracy, % of calibrated span"},
      {"splitMode", "code", "-", std::to_string(d.splitMode), "1-3", "transmitters over the range: 1 one, 2 two, 3 three"},
      {"rangeability", "code", "-", std::to_string(d.rangeability), "1-3", "transmitter rangeability: 1 5:1, 2 10:1, 3 16:1"},
      {"shortRun", "boolean", "-", d.shortRun ? "true" : "false", "true or false",
       "the straight run is up to half the recommended one"},
      {"uncPipeDiam", "number", "%", number(d.uncPipeDiam), "0-100", "uncertainty of the pipe diameter"},
      {"uncBoreDiam", "number", "%", number(d.uncBoreDiam), "0-100", "uncertainty of the bore"},
      {"uncDensity", "number", "%", number(d.uncDensity), "0-100", "uncertainty of a liquid's density"},
      {"uncMolarMass", "number", "%", number(d.uncMolarMass), "0-100", "uncertainty of the molar mass"},
      {"uncPressure", "number", "%", number(d.uncPressure), "0-100", "uncertainty of the flowing pressure"},
      {"uncTemperature", "number", "%", number(d.uncTemperature), "0-100", "uncertainty of the flowing temperature"},
      {"uncZ", "number", "%", number(d.uncZ), "0-100", "uncertainty of the compressibility factor"},
  };
  out += "The member \"uncertainty\": an object evaluated after the solve (an element is needed)\n\n";
  std::vector<std::vector<std::string>> table{{"member", "kind", "unit", "default", "range", "meaning"}};
  for (const auto& r : rows) table.push_back({"  " + r[0], r[1], r[2], r[3], r[4], r[5]});
  // The header cell gets the same two-blank indent as the member names. It is set after the loop
  // so appendRows measures it with the rest.
  table[0][0] = "  member";
  appendRows(out, table);
}

}  // namespace

std::string membersReference() {
  std::string out;
  // The reserve only spares regrowth; the text may grow past it.
  out.reserve(24 * 1024);
  out +=
      "Input members of deprimo-calc\n"
      "\n"
      "Members are the case's field names in internal units; a member left out keeps\n"
      "its default. \"result\" marks what the run writes: a given value is overwritten.\n"
      "Ranges are those a calculation checks; a value outside them is refused.\n"
      "\n";
  std::vector<std::vector<std::string>> rows{{"member", "kind", "unit", "default", "range"}};
  for (const auto& f : caseFields())
    rows.push_back({std::string(f.name), std::string(kindName(f.kind)), std::string(f.unit), defaultOf(f), rangeOf(f)});
  // Aligned as one table, each row then followed by its meaning.
  std::string table;
  // The whole table is laid out first so that all rows share the same widths, then split back into
  // lines: the header line, then one line per caseFields() entry in the same order. This holds
  // only while no cell contains a line feed.
  appendRows(table, rows);
  std::size_t start = table.find('\n') + 1;
  out.append(table, 0, start);
  for (const auto& f : caseFields()) {
    // This find always succeeds, because appendRows ends every row with a line feed.
    const std::size_t end = table.find('\n', start) + 1;
    out.append(table, start, end - start);
    out += "    ";
    out += f.meaning;
    out += '\n';
    start = end;
  }
  out += "\n";
  appendUncertainty(out);
  out += "\nCodes\n\n";
  appendElements(out);
  for (const auto& f : caseFields())
    if (!f.codes.empty()) appendCodes(out, std::string(f.name), f.codes);
  out += "\n";
  appendUnits(out);
  out += "\n";
  appendComponents(out);
  return out;
}

}  // namespace deprimo::cli
