#pragma once
// One calculator run: checks that the case can be calculated, then runs what
// follows the fluid-data hand-off up to the derived results.

#include <optional>
#include <string>
#include <vector>

#include "casefile/Request.h"
#include "engine/CalcCase.h"
#include "engine/Solver.h"
#include "installation/Uncertainty.h"

namespace deprimo::cli {

// The case reader and writer the calculator shares with the application.
using namespace deprimo::casefile;

enum ExitCode {
  ExitOk = 0,
  ExitBatchFailures = 1,
  ExitInvalidInput = 2,
  ExitInfeasible = 3,
  ExitNotConverged = 4,
};

struct RunResult {
  ExitCode code = ExitOk;
  std::string message;   // when code is not ExitOk
  bool solved = false;   // false with elementType 0: only the property steps ran
  Solution solution;
  std::vector<std::string> warnings;  // English texts of messages that let the run go on
  std::optional<std::vector<uncertainty::Point>> uncertainty;
};

RunResult runCase(CalcCase& c, const Request& request = {});

// The members that follow the solver's in "results": warnings and uncertainty.
std::string moreResults(const RunResult& r);

}  // namespace deprimo::cli
