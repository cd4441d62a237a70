// The natural-gas and industrial-gas composition screens Form15 and Form21.

#include "ui/FluidDataScreen.h"

namespace deprimo {

// Until the composition screens exist the mode is only marked.
void FluidDataScreen::openCompositionScreen(int) {}

}  // namespace deprimo
