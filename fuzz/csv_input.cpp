// Instrument lists as CSV: the first line is the header, every further line a
// row read into a case. A record split into fields and written back field by
// field splits into the same fields again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/CsvInput.h"
#include "fuzz/Check.h"

using namespace deprimo;
using namespace deprimo::cli;
using namespace deprimo::casefile;

namespace {

void roundTrip(std::string_view record, char separator) {
  std::vector<std::string> fields;
  if (splitCsvRecord(record, separator, fields)) return;
  std::string written;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) written += separator;
    appendCsvField(written, fields[i], separator);
  }
  std::vector<std::string> again;
  FUZZ_CHECK(!splitCsvRecord(written, separator, again));
  FUZZ_CHECK(again == fields);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t firstEnd = text.find('\n');
  const std::string_view head = text.substr(0, firstEnd);
  roundTrip(head, ',');
  roundTrip(head, ';');

  auto header = parseCsvHeader(head);
  if (!std::holds_alternative<CsvHeader>(header) || firstEnd == std::string_view::npos) return 0;
  const CsvHeader& h = std::get<CsvHeader>(header);
  std::string_view rest = text.substr(firstEnd + 1);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view row = rest.substr(0, end);
    CalcCase c;
    if (const auto issue = parseCsvRow(h, row, c)) (void)describe(*issue);
    if (end == std::string_view::npos) break;
    rest = rest.substr(end + 1);
  }
  return 0;
}
