#pragma once
// The drain or vent hole of the selection screen and the calculator: one rule
// for which elements take one and what it does to the case.

#include "engine/CalcCase.h"

namespace deprimo::session {

// The elements whose discharge coefficient a drain or vent hole corrects;
// every other element is calculated without a hole, whatever was chosen.
bool holeCorrectsElement(int elementType);

// No hole: mode, diameter and correction factor back to "none".
void clearHole(CalcCase& c);

// Continue's rule: an element that takes no hole gets none.
void applyNoHoleRule(CalcCase& c);

// A calculated hole for the bore at 20 °C (beta × D): its diameter and factor.
void applyCalculatedHole(CalcCase& c);

// A given hole diameter: its factor against the bore at flowing temperature.
void applySpecifiedHole(CalcCase& c);

// Directions 2 and 3, where the bore is known before solving: the hole of the
// case's mode. Direction 1 sizes the hole with the bore in the solver.
void applyHoleForKnownBore(CalcCase& c);

}  // namespace deprimo::session
