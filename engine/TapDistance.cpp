#include <string>

#include "engine/Coefficients.h"
#include "units/NumberFormat.h"

namespace deprimo {

std::string tapDistanceText(const TapDistance& t, int unitSystem) {
  switch (t.kind) {
    case TapDistance::Kind::Empty:
      return {};
    case TapDistance::Kind::Label:
      return std::string(t.label);
    case TapDistance::Kind::Length:
      break;
  }
  if (unitSystem == 2) {
    // A zero distance (corner taps) is a real value here, not an empty box.
    const double in = roundSignificant(t.inches, 3);
    return in == 0 ? std::string("0") : plainNumber(in);
  }
  return plainNumber(t.mm);
}

}  // namespace deprimo
