#include "report/Report.h"

namespace deprimo::report {

std::string reportHtml(const ReportInput&) { return "<!DOCTYPE html>\n<html><body></body></html>\n"; }

}  // namespace deprimo::report
