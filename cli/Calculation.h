#pragma once
// One calculator run: checks that the case can be calculated, then runs what
// follows the fluid-data hand-off up to the derived results.

#include <string>

#include "engine/CalcCase.h"
#include "engine/Solver.h"

namespace deprimo::cli {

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
};

RunResult runCase(CalcCase& c);

}  // namespace deprimo::cli
