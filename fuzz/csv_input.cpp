// Instrument lists as CSV: the first line is the header, every further record
// a row read into a case. A record split into fields and written back field by
// field splits into the same fields again; the records of the rest, joined by
// line feeds, are the rest again, so no byte is lost or moved between rows.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/Batch.h"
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
  const std::string_view rest = text.substr(firstEnd + 1);
  const std::vector<std::string_view> records = splitRecords(rest, true, h.separator);
  std::string joined;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i) joined += '\n';
    joined += records[i];
    CalcCase c;
    if (const auto issue = parseCsvRow(h, records[i], c)) (void)describe(*issue);
  }
  // The last line feed ends the last record, unless a quote left open takes
  // it into the record.
  FUZZ_CHECK(joined == rest || joined + '\n' == rest);
  return 0;
}
