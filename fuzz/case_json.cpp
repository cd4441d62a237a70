// The calculator's whole input reading: the case members, the uncertainty
// member and a saved case's application member. An accepted case, written out
// by the calculator or as a saved case, must read back to the same output.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "casefile/CaseFile.h"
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

  std::optional<uncertainty::Input> unc;
  if (request.uncertainty) unc = request.uncertainty->input;
  const SavedApplication app = request.application.value_or(SavedApplication{});
  const std::string saved = caseFileText(c, unc, app);
  CalcCase fromFile;
  Request fileRequest;
  const auto refused = readInput(saved, fromFile, fileRequest);
  FUZZ_CHECK(!refused);
  std::string out3;
  writeOutput(out3, fromFile, nullptr);
  FUZZ_CHECK(out3 == out);
  FUZZ_CHECK(fileRequest.application.has_value());
  return 0;
}
