#pragma once
// Members of a calculator input that are not case fields: the uncertainty
// evaluation and its options.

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

struct Request {
  std::optional<UncertaintyRequest> uncertainty;
};

// Reads a case object and, when present, its "uncertainty" member.
std::optional<InputIssue> readInput(std::string_view text, CalcCase& c, Request& request);

}  // namespace deprimo::casefile
