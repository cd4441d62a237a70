#include "session/CaseSession.h"

namespace deprimo::session {

const Solution& CaseSession::solveCase() {
  SolvedCase s;
  s.solution = solve(calc_);
  s.calc = calc_;
  solved_ = std::move(s);
  solvedFor_ = calc_;
  return solved_->solution;
}

const SolvedCase& CaseSession::solved() {
  if (solved_ && solvedFor_ && *solvedFor_ == calc_) return *solved_;
  SolvedCase s;
  s.calc = calc_;
  s.solution = solve(s.calc);
  if (!s.ok()) s.calc = calc_;  // a run that does not finish leaves the case as it was
  solved_ = std::move(s);
  solvedFor_ = calc_;
  return *solved_;
}

}  // namespace deprimo::session
