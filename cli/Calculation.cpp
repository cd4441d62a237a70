/*
 * Runs a case through the session's runner and maps its outcome to the calculator's exit status.
 * It also renders the warnings and the uncertainty points as JSON text that begins with a comma,
 * so that text must follow at least one member already written into an open "results" object.
 */
#include "cli/Calculation.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "casefile/CaseJson.h"

namespace deprimo::cli {
namespace {

ExitCode exitCodeOf(session::RunOutcome outcome) {
  switch (outcome) {
    case session::RunOutcome::Ok: return ExitOk;
    case session::RunOutcome::InvalidInput: return ExitInvalidInput;
    case session::RunOutcome::Infeasible: return ExitInfeasible;
    case session::RunOutcome::NotConverged: return ExitNotConverged;
  }
  // Reached only when outcome holds a value that none of the cases names; such a run is reported
  // as invalid input.
  return ExitInvalidInput;
}

}  // namespace

RunResult runCase(CalcCase& c, const Request& request) {
  RunResult r;
  // Assigning through the base reference fills every session member, while code keeps its default
  // until the outcome sets it.
  static_cast<session::RunResult&>(r) = session::runCase(c, request.uncertainty);
  r.code = exitCodeOf(r.outcome);
  return r;
}

std::string moreResults(const RunResult& r) {
  std::string out = ",\"warnings\":[";
  for (std::size_t i = 0; i < r.warnings.size(); ++i) {
    if (i) out += ',';
    appendJsonString(out, r.warnings[i]);
  }
  out += "],\"uncertainty\":";
  // Without uncertainty the member is written as null, with no brackets.
  if (!r.uncertainty) return out + "null";
  out += '[';
  char buf[64];
  auto number = [&](std::string_view name, double v, bool last = false) {
    out += '"';
    out += name;
    out += "\":";
    // The terms are rounded percentages held in single precision: 7 digits say all of them.
    std::snprintf(buf, sizeof buf, "%.7g", v);
    out += buf;
    if (!last) out += ',';
  };
  for (std::size_t i = 0; i < r.uncertainty->size(); ++i) {
    const uncertainty::Point& p = (*r.uncertainty)[i];
    out += i ? ",{" : "{";
    number("flowPercent", p.flowPercent);
    number("flowUnc", p.flowUnc);
    number("uncC", p.uncC);
    number("uncDp", p.uncDp);
    number("uncEpsilon", p.uncEpsilon);
    number("uncDensity", p.uncDensity);
    out += "\"transmitter\":";
    appendJsonString(out, p.transmitter);
    out += ',';
    number("drainVentUnc", p.drainVentUnc, true);
    out += '}';
  }
  return out + "]";
}

}  // namespace deprimo::cli
