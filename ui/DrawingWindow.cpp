#include "ui/DrawingWindow.h"

namespace deprimo {

void showElementDrawing(MainFrame&) {}

}  // namespace deprimo
