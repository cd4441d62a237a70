// The uncertainty member alone: the bytes become its value in an otherwise
// empty case, so the fuzzer spends its time inside the member.

#include <cstddef>
#include <cstdint>
#include <string>

#include "casefile/CaseJson.h"
#include "casefile/Request.h"
#include "fuzz/Check.h"

using namespace deprimo;
using namespace deprimo::casefile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text = "{\"uncertainty\":";
  text.append(reinterpret_cast<const char*>(data), size);
  text += '}';
  CalcCase c;
  Request request;
  const auto issue = readInput(text, c, request);
  if (issue) {
    (void)describe(*issue);
    return 0;
  }
  // Accepted: the member was read into a request of 1 to 1000 points in 0-100 %.
  FUZZ_CHECK(request.uncertainty.has_value());
  const auto& points = request.uncertainty->flowPercents;
  FUZZ_CHECK(!points.empty() && points.size() <= 1000);
  for (const double q : points) FUZZ_CHECK(q >= 0 && q <= 100);
  return 0;
}
