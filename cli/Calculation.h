#pragma once
// The calculator's side of a case run: the run itself is the session's, used
// by the screens too; here its outcome becomes an exit status and its extra
// results a JSON tail.

#include <string>

#include "casefile/Request.h"
#include "session/CaseRun.h"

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

struct RunResult : session::RunResult {
  ExitCode code = ExitOk;
};

RunResult runCase(CalcCase& c, const Request& request = {});

// The members that follow the solver's in "results": warnings and uncertainty.
std::string moreResults(const RunResult& r);

}  // namespace deprimo::cli
