// The calculator's whole input reading: the case members and the uncertainty
// member. An accepted case, written out, must read back to the same output.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "casefile/CaseJson.h"
#include "casefile/Request.h"
#include "fuzz/Check.h"

using namespace deprimo;
using namespace deprimo::casefile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CalcCase c;
  Request request;
  const auto issue = readInput(text, c, request);
  if (issue) {
    (void)describe(*issue);
    return 0;
  }
  std::string out;
  writeOutput(out, c, nullptr);
  const auto written = nlohmann::json::parse(out, nullptr, false);
  FUZZ_CHECK(!written.is_discarded());
  CalcCase again;
  const auto reread = readCase(written.at("case").dump(), again);
  FUZZ_CHECK(!reread);
  std::string out2;
  writeOutput(out2, again, nullptr);
  FUZZ_CHECK(out2 == out);
  return 0;
}
