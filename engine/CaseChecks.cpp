#include "engine/CaseChecks.h"

#include <cmath>
#include <limits>

#include "engine/CalcCase.h"

namespace deprimo {
namespace {

// Compared at the coarser precision of the two levels.
bool exceeds(double level, double other, bool single) {
  if (single) return static_cast<float>(level) > static_cast<float>(other);
  return level > other;
}

// The ends of the interval of typed values that a single stores as x.
double lowestTyped(float x) {
  return (static_cast<double>(x) + std::nextafter(x, -std::numeric_limits<float>::infinity())) / 2;
}
double highestTyped(float x) {
  return (static_cast<double>(x) + std::nextafter(x, std::numeric_limits<float>::infinity())) / 2;
}

}  // namespace

FlowLevels massFlowLevels(const CalcCase& c) {
  return {val(c.massFlowMin), c.massFlowNor, val(c.massFlowMax), c.massFlowFE, false};
}

FlowLevels volumeFlowLevels(const CalcCase& c) {
  return {val(c.volFlowMin), c.volFlowNor, val(c.volFlowMax), c.volFlowFE, true};
}

bool minAboveNormal(const FlowLevels& l) { return exceeds(l.min, l.nor, l.singleNormal); }
bool normalAboveFullScale(const FlowLevels& l) { return exceeds(l.nor, l.fe, true); }
bool normalAboveMax(const FlowLevels& l) { return l.max != 0 && exceeds(l.nor, l.max, l.singleNormal); }
bool maxAboveFullScale(const FlowLevels& l) { return l.max != 0 && exceeds(l.max, l.fe, true); }

BoreLimit boreAgainstPipe(float bore, float pipe) {
  // Refused only when no pair of typed values stored as these can meet the
  // limit. The ends carry 25 significant bits, so 19·, 20· and 100· are exact.
  if (20 * lowestTyped(bore) > 19 * highestTyped(pipe)) return BoreLimit::AboveLimit;
  if (100 * highestTyped(bore) < lowestTyped(pipe)) return BoreLimit::BelowLimit;
  return BoreLimit::Within;
}

}  // namespace deprimo
