#include "session/DrainVent.h"

#include "engine/Catalogue.h"
#include "engine/Derived.h"

namespace deprimo::session {

bool holeCorrectsElement(int elementType) {
  return element::isStandardOrifice(elementType) || element::isNozzle(elementType);
}

void clearHole(CalcCase& c) {
  c.drainVentMode = NoDrainVent;
  c.drainVentDiam = 0;
  c.drainVentFactor = 1;
}

void applyNoHoleRule(CalcCase& c) {
  if (!holeCorrectsElement(c.elementType)) c.drainVentMode = NoDrainVent;
  if (c.drainVentMode == NoDrainVent) clearHole(c);
}

void applyCalculatedHole(CalcCase& c) {
  const double bore = static_cast<double>(c.beta) * c.pipeDiam20;
  const double hole = drainVentHoleFor(bore);
  c.drainVentDiam = static_cast<float>(hole);
  c.drainVentFactor = static_cast<float>(drainVentFactorFor(c.elementType, hole, bore));
}

void applySpecifiedHole(CalcCase& c) {
  c.drainVentFactor = static_cast<float>(drainVentFactorFor(c.elementType, c.drainVentDiam, c.boreDiamFlow));
}

void applyHoleForKnownBore(CalcCase& c) {
  switch (c.drainVentMode) {
    case DrainCalculated:
    case VentCalculated:
      applyCalculatedHole(c);
      break;
    case DrainSpecified:
    case VentSpecified:
      applySpecifiedHole(c);
      break;
    default:
      c.drainVentFactor = 1;
      break;
  }
}

}  // namespace deprimo::session
