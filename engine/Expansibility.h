#pragma once

#include "engine/Coefficients.h"

namespace deprimo {

// Expansibility factor of a compressible fluid for one differential pressure.
// P is the flowing pressure (kPa abs) at the tap named by pressureBasis (1, 2:
// upstream; above 2: downstream, and the result is referred to the downstream
// density); dp in Pa. Liquids never call this: their factor is 1. NaN when the
// pressure at the downstream tap would be negative.
double expansibilityFactor(ExpansibilityFamily family, double beta, double kappa, double P, int pressureBasis,
                           double dp);

}  // namespace deprimo
