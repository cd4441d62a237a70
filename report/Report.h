#pragma once
// The calculation report of one case: one page in the case's language and
// units, as an HTML document.

#include <optional>
#include <string>
#include <vector>

#include "engine/CalcCase.h"
#include "engine/Solver.h"
#include "installation/Uncertainty.h"

namespace deprimo::report {

struct ReportInput {
  const CalcCase* calc = nullptr;  // after the calculation
  const Solution* solution = nullptr;
  char separator = '.';
  std::string date;     // as shown, e.g. "2026-12-14 09:30"
  std::string version;  // the program's
  std::vector<std::string> warnings;
  // The uncertainty sweep, when it was computed: its inputs and points.
  std::optional<uncertainty::Input> uncertaintyInput;
  std::vector<uncertainty::Point> sweep;
};

std::string reportHtml(const ReportInput& in);

}  // namespace deprimo::report
