#include "ui/ReportWindow.h"

namespace deprimo {

void showReport(MainFrame&) {}

}  // namespace deprimo
