#pragma once
// The calculation report of one case: one page in the case's language and
// units, as an HTML document.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CalcCase.h"
#include "engine/Solver.h"
#include "installation/Uncertainty.h"

namespace deprimo::report {

struct ReportInput {
  const CalcCase* calc = nullptr;  // after the calculation
  const Solution* solution = nullptr;  // null: nothing was solved, only the data are shown
  char separator = '.';
  std::string date;     // as shown, e.g. "2026-12-14 09:30"
  std::string version;  // the program's
  std::vector<std::string> warnings;
  // The uncertainty sweep, when it was computed: its inputs and points.
  std::optional<uncertainty::Input> uncertaintyInput;
  std::vector<uncertainty::Point> sweep;
  // When set, an <img> with this source stands where the drawing's inline
  // SVG goes, for viewers that cannot show inline SVG; they draw it there.
  std::string drawingImage;
};

std::string reportHtml(const ReportInput& in);

// The flow percentages of a sweep the report tabulates: every point of a
// short one; of a long one its first point and each whole tenth.
std::vector<double> tabulatedPercents(const std::vector<uncertainty::Point>& sweep);

// Text made safe for HTML content and attribute values.
std::string escapeHtml(std::string_view text);

}  // namespace deprimo::report
