// The humidity screen Form22.

#include "ui/FluidDataScreen.h"

namespace deprimo {

// Until the humidity screen exists the flowing conditions stand for where the
// humidity was stated (the hand-off applies them).
void FluidDataScreen::openHumidityScreen() {}

}  // namespace deprimo
