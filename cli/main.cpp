// deprimo-calc: the calculation engine from the command line, one case or a
// batch of JSON Lines.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Batch.h"
#include "casefile/AtomicFile.h"
#include "casefile/CaseFile.h"
#include "casefile/CaseJson.h"
#include "cli/Calculation.h"
#include "cli/Columns.h"
#include "cli/CsvInput.h"
#include "cli/Members.h"
#include "deprimo/Version.h"
#include "report/Report.h"

namespace {

using namespace deprimo;
using namespace deprimo::cli;
using namespace deprimo::casefile;

constexpr std::string_view kUsage =
    "Usage: deprimo-calc [--report FILE.html] [CASE.json|-]\n"
    "  or:  deprimo-calc --batch [FILE|FILE.csv|-] [--format json|csv] [--columns LIST]\n"
    "  or:  deprimo-calc --members | --help | --version\n"
    "\n"
    "Calculates one differential-pressure flow element case.\n"
    "\n"
    "Input is a JSON object whose members are case field names in internal units\n"
    "(mm, degC, kPa absolute, Pa, kg/h, m3/h, kg/m3, cP); members left out keep\n"
    "the values of a new case. Output is {\"case\": {...}, \"results\": {...}}.\n"
    "With no file, or with -, the input is read from standard input.\n"
    "\n"
    "--batch reads JSON Lines and writes one line per input line, in order: the\n"
    "result, or {\"error\": {\"code\": N, \"message\": \"...\"}} for a line that fails.\n"
    "A blank input line gives a blank output line. Each line is answered as it\n"
    "arrives, so the calculator can run as a co-process on a pipe.\n"
    "\n"
    "--format csv (or a FILE.csv) reads an instrument list: a header row of case\n"
    "members, each with an optional unit of the application's unit tables in\n"
    "brackets (dpDesign[mbar], flowPressure[bar g], volFlowNor[Nm3/h]), then one\n"
    "case per row; the output is CSV, one row per input row, with an error column.\n"
    "--columns LIST writes only the listed case members and results, each with an\n"
    "optional unit (boreDiam20[in],beta,dischargeCoefficient), in JSON or CSV.\n"
    "\n"
    "--report FILE.html also writes the calculation report of the case, one page\n"
    "in its language and units (with the uncertainty points it asks for); a case\n"
    "that fails writes none.\n"
    "\n"
    "--members lists every input member with its unit, range, default and\n"
    "meaning, and the codes of the coded members.\n"
    "\n"
    "Exit status: 0 success; 1 some batch lines failed; 2 invalid input, or\n"
    "inputs that lead to a result of no physical meaning; 3 infeasible CEBeta2;\n"
    "4 the calculation did not converge.\n";

// Either text is set, or problem holds a short phrase that runSingle joins with the input's name,
// e.g. "cannot read standard input".
struct ReadCase {
  std::optional<std::string> text;
  std::string problem;  // when there is no text
};

// One case, at most the size of a saved case file: a larger input, or an
// endless one (/dev/zero), is refused after that many bytes.
ReadCase readAll(const char* path) {
  // "-" means standard input, which is never closed here.
  const bool useStdin = std::strcmp(path, "-") == 0;
  std::FILE* f = useStdin ? stdin : std::fopen(path, "rb");
  if (!f) return {std::nullopt, "cannot read"};
  std::string text;
  struct stat st {};
  // A directory can be opened with fopen, so it is refused here with "cannot read". For a regular
  // file the size only guides the reserve, capped one byte past the limit; a pipe or terminal
  // reserves nothing.
  if (fstat(fileno(f), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      if (!useStdin) std::fclose(f);
      return {std::nullopt, "cannot read"};
    }
    if (S_ISREG(st.st_mode) && st.st_size > 0)
      text.reserve(std::min(static_cast<std::size_t>(st.st_size), kMaxCaseFileBytes + 1));
  }
  char buf[1 << 16];
  std::size_t n;
  while (text.size() <= kMaxCaseFileBytes && (n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  const bool failed = std::ferror(f) != 0;
  if (!useStdin) std::fclose(f);
  // The size is checked before the read error, so an oversized input that also failed to read is
  // reported by its size.
  if (text.size() > kMaxCaseFileBytes) return {std::nullopt, "larger than 1 MiB, the limit of a case"};
  if (failed) return {std::nullopt, "cannot read"};
  return {std::move(text), {}};
}

std::string inputName(const char* path) {
  return std::strcmp(path, "-") == 0 ? "standard input" : path;
}

void writeAll(std::string_view s) {
  // Short writes are not checked here; outputWritten catches them later through fflush and ferror.
  if (!s.empty()) std::fwrite(s.data(), 1, s.size(), stdout);
}

void reportError(std::string_view message) {
  std::string line = "deprimo-calc: ";
  line += message;
  // Some texts of the screens run over several lines; stderr gets one.
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::replace(line.begin(), line.end(), '\r', ' ');
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// Everything written to stdout reached it: a full disk or a closed pipe is an
// error, not a success with the answer cut short.
bool outputWritten(int error = 0) {
  // Flushing first pushes out buffered bytes, so a full disk or closed pipe shows up now. A caller
  // can pass the errno of a write made outside stdio. When neither that nor errno names a cause,
  // EIO stands in.
  const bool ok = error == 0 && std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  if (!ok) {
    const int why = error != 0 ? error : errno != 0 ? errno : EIO;
    reportError(std::string("cannot write standard output: ") + std::strerror(why));
  }
  return ok;
}

// Local time as the report shows it.
std::string now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  // localtime_r is the reentrant POSIX form. strftime returns 0 when the text does not fit, and
  // then the date is empty; "YYYY-MM-DD HH:MM" takes 16 characters.
  localtime_r(&t, &local);
  char buf[32];
  return std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &local) ? buf : "";
}

bool writeReport(const char* file, const CalcCase& c, const Request& request, const RunResult& r) {
  report::ReportInput in;
  in.calc = &c;
  // solution is null when the run did not solve. The uncertainty input and sweep are passed only
  // when the request asked for one and the run produced it.
  in.solution = r.solved ? &r.solution : nullptr;
  in.date = now();
  in.version = std::string(kVersion);
  in.warnings = r.warnings;
  if (request.uncertainty && r.uncertainty) {
    in.uncertaintyInput = request.uncertainty->input;
    in.sweep = *r.uncertainty;
  }
  // writeFileAtomically returns an empty string on success and a message otherwise.
  const std::string error = writeFileAtomically(file, report::reportHtml(in));
  if (!error.empty()) reportError(error);
  return error.empty();
}

int runSingle(const char* path, const std::vector<OutputColumn>* columns, const char* reportFile) {
  const ReadCase read = readAll(path);
  if (!read.text) {
    reportError(read.problem + " " + inputName(path));
    return ExitInvalidInput;
  }
  const std::string* text = &*read.text;
  CalcCase c;
  Request request;
  if (const auto issue = readInput(*text, c, request)) {
    reportError(describe(*issue));
    return ExitInvalidInput;
  }
  RunResult r = runCase(c, request);
  // A failed run exits with its own code (2, 3 or 4 as the usage lists) and writes nothing to
  // standard output.
  if (r.code != ExitOk) {
    reportError(r.message);
    return r.code;
  }
  std::string out;
  out.reserve(8192);
  if (columns) writeColumnsJson(out, *columns, c, r);
  else writeOutput(out, c, r.solved ? &r.solution : nullptr, moreResults(r));
  out += '\n';
  writeAll(out);
  if (!outputWritten()) return ExitInvalidInput;
  // The report is written only after the answer reached standard output; a failed report still
  // makes the exit status invalid input.
  if (reportFile && !writeReport(reportFile, c, request, r)) return ExitInvalidInput;
  return ExitOk;
}

bool blank(std::string_view line) {
  // Only space, tab and CR count as blank, so a CRLF line with nothing else on it is blank.
  return std::all_of(line.begin(), line.end(), [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; });
}

// Appends the answer to one input line; false when the line failed.
bool processLine(std::string_view line, std::string& out, const std::vector<OutputColumn>* columns) {
  // A blank line is answered with a blank line, so output line N always answers input line N.
  if (blank(line)) {
    out += '\n';
    return true;
  }
  // Each line starts from a new case, so no value carries over from the line before.
  CalcCase c;
  Request request;
  bool ok = false;
  if (const auto issue = readInput(line, c, request)) {
    writeError(out, ExitInvalidInput, describe(*issue));
  } else {
    RunResult r = runCase(c, request);
    if (r.code != ExitOk) {
      writeError(out, r.code, r.message);
    } else if (columns) {
      writeColumnsJson(out, *columns, c, r);
      ok = true;
    } else {
      writeOutput(out, c, r.solved ? &r.solution : nullptr, moreResults(r));
      ok = true;
    }
  }
  out += '\n';
  return ok;
}

// Line breaks in a message become blanks, and trailing blanks are dropped, so the error cell stays
// on one line of the CSV answer.
std::string oneLine(std::string s) {
  std::replace(s.begin(), s.end(), '\n', ' ');
  std::replace(s.begin(), s.end(), '\r', ' ');
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A failed row shows what it was given, not the values a calculation would
// have replaced: a bore of 0 next to the tag reads like a result.
std::vector<OutputColumn> givenOnly(const std::vector<OutputColumn>& columns, const CsvHeader& header) {
  // A Case column whose member is not in the input header is switched to Result. Since writeCsvRow
  // then gets no result, the cell stays empty; members the row gave still show their values as
  // read.
  std::vector<OutputColumn> given = columns;
  for (OutputColumn& col : given) {
    if (col.source != OutputColumn::Source::Case) continue;
    const bool inRow = std::any_of(header.columns.begin(), header.columns.end(),
                                   [&](const CsvColumn& in) { return in.field == col.field; });
    if (!inRow) col.source = OutputColumn::Source::Result;  // no results: left empty
  }
  return given;
}

// Every field blank (an empty line, or a spreadsheet's ",,,,").
bool emptyRow(std::string_view record, char separator) {
  // The vector is reused from row to row. A record that does not split (a quote left open) does
  // not count as empty, so parseCsvRow reports it.
  thread_local std::vector<std::string> fields;
  if (splitCsvRecord(record, separator, fields)) return false;
  return std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return blank(f); });
}

// Appends the row answering one CSV record (row counts the header as 1).
bool processRow(const CsvHeader& header, const std::vector<OutputColumn>& columns, std::string_view record,
                std::size_t row, std::string& out) {
  // The header is row 1, so the first data row is 2, matching the start passed to streamBatch.
  const std::string where = "row " + std::to_string(row) + ": ";
  // Answered in its place, so that row N of the answer stays row N of the list.
  if (emptyRow(record, header.separator)) {
    writeCsvRow(out, columns, nullptr, nullptr, 0, where + "empty row", header.separator);
    return true;
  }
  CalcCase c;
  if (const auto issue = parseCsvRow(header, record, c)) {
    writeCsvRow(out, columns, nullptr, nullptr, ExitInvalidInput, oneLine(where + describe(*issue)), header.separator);
    return false;
  }
  // Copied before runCase fills in results, so a failed row writes the values it was given rather
  // than partly computed ones.
  const CalcCase asRead = c;
  const RunResult r = runCase(c);
  if (r.code != ExitOk) {
    writeCsvRow(out, givenOnly(columns, header), &asRead, nullptr, r.code, oneLine(where + r.message),
                header.separator);
    return false;
  }
  writeCsvRow(out, columns, &c, &r, ExitOk, {}, header.separator);
  return true;
}

int runBatch(const char* path, bool csv, const std::vector<OutputColumn>* columns) {
  const bool useStdin = std::strcmp(path, "-") == 0;
  // O_CLOEXEC keeps the descriptor out of any child process. fstat also rejects a directory, which
  // open accepts read-only.
  const int fd = useStdin ? STDIN_FILENO : open(path, O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    if (fd >= 0 && !useStdin) close(fd);
    reportError("cannot read " + inputName(path));
    return ExitInvalidInput;
  }
  RecordReader reader(fd, csv);
  const std::string tooLong = "longer than " + std::to_string(kMaxRecordBytes) + " bytes";
  StreamResult r;
  if (csv) {
    std::string text;
    std::vector<std::size_t> overlong;
    // The header is read alone, before streaming, because its separator must be set on the reader
    // first. No record, an over-long one, or a blank first line all mean there is no header.
    const bool read = reader.next(text, overlong, 1) == 1;
    if (!read || !overlong.empty() || blank(splitRecords(text, true).front())) {
      if (!useStdin) close(fd);
      reportError(inputName(path) + ": " + (!overlong.empty() ? "header " + tooLong : "no header row"));
      return ExitInvalidInput;
    }
    auto parsed = parseCsvHeader(splitRecords(text, true).front());
    if (auto* e = std::get_if<std::string>(&parsed)) {
      if (!useStdin) close(fd);
      reportError(inputName(path) + ": " + *e);
      return ExitInvalidInput;
    }
    const CsvHeader header = std::get<CsvHeader>(std::move(parsed));
    reader.setSeparator(header.separator);
    std::vector<OutputColumn> chosen = columns ? *columns : defaultCsvColumns(header);
    // An error column is added unless the chosen columns already have one, so every answer row can
    // carry a failure.
    if (std::none_of(chosen.begin(), chosen.end(), [](const OutputColumn& c) { return c.source == OutputColumn::Source::Error; }))
      chosen.push_back({"error", OutputColumn::Source::Error, nullptr, -1, {}});
    std::string head;
    writeCsvHeaderRow(head, chosen, header.separator);
    writeAll(head);
    // The header row is checked before any case runs, so a closed output stops at once instead of
    // computing the whole list.
    if (std::ferror(stdout)) {
      if (!useStdin) close(fd);
      outputWritten();
      return ExitInvalidInput;
    }
    // An over-long row is answered with an error row in its place instead of being parsed, keeping
    // row numbers aligned.
    r = streamBatch(reader, true, 2, [&](std::string_view record, std::size_t row, bool overLimit, std::string& out) {
      if (!overLimit) return processRow(header, chosen, record, row, out);
      writeCsvRow(out, chosen, nullptr, nullptr, ExitInvalidInput, "row " + std::to_string(row) + ": " + tooLong,
                  header.separator);
      return false;
    });
  } else {
    // An over-long JSON line gets an error object and its own line feed, so there is still one
    // answer per line.
    r = streamBatch(reader, false, 1, [&](std::string_view line, std::size_t, bool overLimit, std::string& out) {
      if (!overLimit) return processLine(line, out, columns);
      writeError(out, ExitInvalidInput, "the line is " + tooLong);
      out += '\n';
      return false;
    });
  }
  if (!useStdin) close(fd);
  // A write failure is checked first; when both writing and reading failed, only the write is
  // reported.
  if (!outputWritten(r.writeFailed ? r.writeError : 0)) return ExitInvalidInput;
  if (r.readFailed) {
    reportError("cannot read " + inputName(path));
    return ExitInvalidInput;
  }
  // Any failed line or row, even with every other one answered, gives ExitBatchFailures.
  return r.allAnswered ? ExitOk : ExitBatchFailures;
}

int usageError(std::string_view message) {
  reportError(std::string(message) + " (see --help)");
  return ExitInvalidInput;
}

}  // namespace

int main(int argc, char** argv) {
  // A closed pipe is a failed write with a message, not a silent end.
  signal(SIGPIPE, SIG_IGN);
  bool batch = false;
  const char* path = nullptr;
  std::optional<bool> csv;
  std::optional<std::vector<OutputColumn>> columns;
  const char* reportFile = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      writeAll(kUsage);
      return outputWritten() ? ExitOk : ExitInvalidInput;
    }
    if (a == "--members") {
      writeAll(membersReference());
      return outputWritten() ? ExitOk : ExitInvalidInput;
    }
    if (a == "--version") {
      writeAll("deprimo-calc " + std::string(kVersion) + "\n" + std::string(kCopyrightLines));
      return outputWritten() ? ExitOk : ExitInvalidInput;
    }
    if (a == "--batch") {
      if (batch) return usageError("--batch given twice");
      batch = true;
    } else if (a == "--format") {
      // --format at the end of the arguments reads as "", which gives the usage error.
      const std::string_view f = i + 1 < argc ? argv[++i] : "";
      if (f != "json" && f != "csv") return usageError("--format takes json or csv");
      // A repeated --format, --columns or --report replaces the earlier one without an error.
      csv = f == "csv";
    } else if (a == "--columns") {
      if (i + 1 >= argc) return usageError("--columns takes a list of members");
      auto parsed = parseColumns(argv[++i]);
      if (auto* e = std::get_if<std::string>(&parsed)) return usageError(*e);
      columns = std::get<std::vector<OutputColumn>>(std::move(parsed));
    } else if (a == "--report") {
      if (i + 1 >= argc) return usageError("--report takes a file name");
      reportFile = argv[++i];
    } else if (a.size() > 1 && a[0] == '-') {
      return usageError("unknown option " + std::string(a));
    } else {
      if (path) return usageError("more than one input file");
      path = argv[i];
    }
  }
  if (!path) path = "-";
  if (!csv) {
    const std::string_view p = path;
    // Without --format, a name ending in .csv or .CSV is read as CSV, but only with something
    // before the extension: ".csv" alone is not.
    csv = p.size() > 4 && (p.ends_with(".csv") || p.ends_with(".CSV"));
  }
  const auto* chosen = columns ? &*columns : nullptr;
  // A CSV list is a batch of cases whether or not --batch says so.
  if (reportFile && (batch || *csv)) return usageError("--report takes one case, not a batch");
  if (reportFile && std::strcmp(path, "-") != 0) {
    std::error_code ec;
    // equivalent sets ec and returns false when either path cannot be resolved, e.g. a report file
    // not yet created, so only an existing same file is refused.
    if (std::filesystem::equivalent(path, reportFile, ec))
      return usageError("--report names the case being read, " + std::string(path));
  }
  return batch || *csv ? runBatch(path, *csv, chosen) : runSingle(path, chosen, reportFile);
}
