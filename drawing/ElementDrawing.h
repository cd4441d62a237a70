#pragma once
// A dimensioned cross-section of the case's element, drawn from the case and
// the solution of its calculation, as a standalone SVG document.

#include <string>

#include "engine/CalcCase.h"
#include "engine/Solver.h"

namespace deprimo::drawing {

// Dimensions in the case's unit system, texts in its language; `separator`
// is the decimal separator of the numbers shown.
std::string elementDrawingSvg(const CalcCase& c, const Solution& s, char separator);

}  // namespace deprimo::drawing
