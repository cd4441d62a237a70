#pragma once
// Members of a calculator input that are not case fields: the uncertainty
// evaluation and its options, and what the application keeps in a saved case.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "casefile/CaseJson.h"
#include "engine/CalcCase.h"
#include "installation/Uncertainty.h"

namespace deprimo::casefile {

struct UncertaintyRequest {
  std::vector<double> flowPercents;  // one point each
  uncertainty::Input input;
};

// The "application" member of a saved case: which version saved it, when, and
// each screen's texts by control name. The calculator reads and ignores it.
struct SavedApplication {
  std::string version;
  std::string saved;  // date and time, ISO 8601 in UTC
  std::map<std::string, std::map<std::string, std::string>> screens;
};

struct Request {
  std::optional<UncertaintyRequest> uncertainty;
  std::optional<SavedApplication> application;
};

// Reads a case object and, when present, its "uncertainty" and "application" members.
std::optional<InputIssue> readInput(std::string_view text, CalcCase& c, Request& request);

}  // namespace deprimo::casefile
