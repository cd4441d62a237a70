#pragma once
// How values of a case relate to each other, judged on the values as the case
// holds them: a level or diameter kept in single precision is only known to
// single precision, so two equal typed values never count as one above the other.

namespace deprimo {

struct CalcCase;

// The flow levels of one kind (mass or volume). Minimum and maximum are held in
// double, the full scale in single; the normal level in double for mass flows
// and in single for volume flows. A minimum or maximum of 0 is not given.
struct FlowLevels {
  double min = 0, nor = 0, max = 0, fe = 0;
  bool singleNormal = false;
};
FlowLevels massFlowLevels(const CalcCase& c);
FlowLevels volumeFlowLevels(const CalcCase& c);

bool minAboveNormal(const FlowLevels& l);
bool normalAboveFullScale(const FlowLevels& l);
bool normalAboveMax(const FlowLevels& l);     // false without a maximum
bool maxAboveFullScale(const FlowLevels& l);  // false without a maximum

// The bore against the pipe, both in the same unit as typed and stored in
// single precision: refused only above 0.95·D or below 0.01·D.
enum class BoreLimit { Within, AboveLimit, BelowLimit };
BoreLimit boreAgainstPipe(float bore, float pipe);

}  // namespace deprimo
