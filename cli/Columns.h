#pragma once
// The members a batch writes when --columns names them: case fields and
// results, each optionally in a unit ("boreDiam20[in]"), as JSON objects or
// CSV rows.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/Calculation.h"
#include "cli/CsvInput.h"

namespace deprimo::cli {

struct OutputColumn {
  enum class Source { Case, Result, Error, ErrorCode };
  std::string label;  // as asked, the name in the output
  Source source = Source::Case;
  const CaseField* field = nullptr;  // Case
  int result = -1;                   // Result: index in the results table
  ColumnUnit unit;
};

// A comma-separated list ("boreDiam20[mm],beta,dischargeCoefficient"); a
// unit's own commas inside brackets stay in it. A plain name is a case member
// first, then a result; "case." and "results." choose. An error text names
// the entry at fault.
std::variant<std::vector<OutputColumn>, std::string> parseColumns(std::string_view list);

// Without --columns a CSV batch writes its input columns, then the results
// and the error.
std::vector<OutputColumn> defaultCsvColumns(const CsvHeader& header);

// {"case":{asked members},"results":{asked members}} (error columns left out).
void writeColumnsJson(std::string& out, const std::vector<OutputColumn>& columns, const CalcCase& c,
                      const RunResult& r);

void writeCsvHeaderRow(std::string& out, const std::vector<OutputColumn>& columns, char separator);
// A row of a calculated case (r not null) or of a failed one (c and r null
// when the row could not be read).
void writeCsvRow(std::string& out, const std::vector<OutputColumn>& columns, const CalcCase* c, const RunResult* r,
                 int errorCode, std::string_view error, char separator);

}  // namespace deprimo::cli
