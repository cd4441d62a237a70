#pragma once
// Texts of the engine's own failures, in the four languages (1 Portuguese,
// 2 English, 3 French, 4 Spanish); a language outside 1-4 gives "".

#include <string>

#include "engine/Solver.h"

namespace deprimo {

struct MessageText {
  std::string title;
  std::string text;
};

// The infeasible-CEBeta2 message of the element selection.
MessageText infeasibleCeBeta2Message(int language, Feasibility reason, int fluidState, double ceBeta2);

// An iteration that reached its step cap.
MessageText notConvergedMessage(int language);

// A run that ended with a result of no physical meaning; "" for SolveFault::None.
MessageText nonPhysicalMessage(int language, SolveFault fault);

// The pipe's roughness against the limits the element sets for it.
enum class RoughnessCheck { Within, AboveUpper, BelowLower };

// A roughness of 0 is one not entered and is not checked. Each limit is taken
// as the results screen shows it (2 and 4 significant digits, mm or 10⁻³ in).
RoughnessCheck roughnessCheck(const CalcCase& c, const DerivedResults& d);

// "Pipe roughness 0.03 mm above the upper limit 0.026 mm"; "" for Within.
std::string roughnessWarning(int language, const CalcCase& c, const DerivedResults& d, char decimalSeparator = '.');

}  // namespace deprimo
