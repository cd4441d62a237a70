#pragma once
// The case run: what follows the fluid-data hand-off, as named steps in the
// order the screens take them (properties, checks, expansion, preliminary
// values, drain/vent, solve with its derived results, uncertainty). The
// calculator runs them all at once; the screens run the same steps one screen
// at a time.

#include <optional>
#include <string>
#include <vector>

#include "casefile/Request.h"
#include "engine/CalcCase.h"
#include "engine/Solver.h"
#include "installation/Uncertainty.h"

namespace deprimo::session {

enum class RunOutcome {
  Ok,
  InvalidInput,  // message names the member
  Infeasible,    // CEBeta2 out of what any element gives
  NotConverged,
};

struct RunResult {
  RunOutcome outcome = RunOutcome::Ok;
  std::string message;   // when outcome is not Ok
  bool solved = false;   // false with elementType 0: only the property steps ran
  Solution solution;
  std::vector<std::string> warnings;  // English texts of messages that let the run go on
  std::optional<std::vector<uncertainty::Point>> uncertainty;
};

// The property steps the case's modes ask for (steam choice, natural gas,
// industrial gas, humid gas); a stop when one refuses the case.
std::optional<RunResult> runPropertySteps(CalcCase& c, std::vector<std::string>& warnings);

// The first input the solve cannot take, as "member: reason"; empty when none.
std::optional<std::string> checkForSolving(const CalcCase& c);

// Solves the case's direction; a fault comes back as the run's outcome.
RunResult solveCase(CalcCase& c);

// The flow uncertainty at each percentage of the request.
std::optional<RunResult> evaluateUncertainty(const CalcCase& c, const casefile::UncertaintyRequest& req, RunResult& r);

// Every step, from the properties to the uncertainty.
RunResult runCase(CalcCase& c, const std::optional<casefile::UncertaintyRequest>& uncertainty = std::nullopt);

}  // namespace deprimo::session
