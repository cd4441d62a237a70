// deprimo-calc: the calculation engine from the command line, one case or a
// batch of JSON Lines.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Batch.h"
#include "cli/CaseJson.h"
#include "cli/Calculation.h"
#include "cli/Members.h"

namespace {

using namespace deprimo;
using namespace deprimo::cli;

constexpr std::string_view kUsage =
    "Usage: deprimo-calc [CASE.json|-]\n"
    "       deprimo-calc --batch [FILE|-]\n"
    "       deprimo-calc --members | --help | --version\n"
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
    "A blank input line gives a blank output line.\n"
    "\n"
    "--members lists every input member with its unit, range, default and\n"
    "meaning, and the codes of the coded members.\n"
    "\n"
    "Exit status: 0 success; 1 some batch lines failed; 2 invalid input;\n"
    "3 infeasible CEBeta2; 4 the calculation did not converge.\n";

std::optional<std::string> readAll(const char* path) {
  const bool useStdin = std::strcmp(path, "-") == 0;
  std::FILE* f = useStdin ? stdin : std::fopen(path, "rb");
  if (!f) return std::nullopt;
  std::string text;
  struct stat st {};
  if (fstat(fileno(f), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      if (!useStdin) std::fclose(f);
      return std::nullopt;
    }
    if (S_ISREG(st.st_mode) && st.st_size > 0) text.reserve(static_cast<std::size_t>(st.st_size));
  }
  char buf[1 << 16];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  const bool failed = std::ferror(f) != 0;
  if (!useStdin) std::fclose(f);
  if (failed) return std::nullopt;
  return text;
}

std::string inputName(const char* path) {
  return std::strcmp(path, "-") == 0 ? "standard input" : path;
}

void writeAll(std::string_view s) {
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

int runSingle(const char* path) {
  const auto text = readAll(path);
  if (!text) {
    reportError("cannot read " + inputName(path));
    return ExitInvalidInput;
  }
  CalcCase c;
  Request request;
  if (const auto issue = readInput(*text, c, request)) {
    reportError(describe(*issue));
    return ExitInvalidInput;
  }
  RunResult r = runCase(c, request);
  if (r.code != ExitOk) {
    reportError(r.message);
    return r.code;
  }
  std::string out;
  out.reserve(8192);
  writeOutput(out, c, r.solved ? &r.solution : nullptr, moreResults(r));
  out += '\n';
  writeAll(out);
  return std::fflush(stdout) == 0 ? ExitOk : ExitInvalidInput;
}

bool blank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; });
}

// Appends the answer to one input line; false when the line failed.
bool processLine(std::string_view line, std::string& out) {
  if (blank(line)) {
    out += '\n';
    return true;
  }
  CalcCase c;
  Request request;
  bool ok = false;
  if (const auto issue = readInput(line, c, request)) {
    writeError(out, ExitInvalidInput, describe(*issue));
  } else {
    RunResult r = runCase(c, request);
    if (r.code != ExitOk) {
      writeError(out, r.code, r.message);
    } else {
      writeOutput(out, c, r.solved ? &r.solution : nullptr, moreResults(r));
      ok = true;
    }
  }
  out += '\n';
  return ok;
}

int runBatch(const char* path) {
  const bool useStdin = std::strcmp(path, "-") == 0;
  const int fd = useStdin ? STDIN_FILENO : open(path, O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    if (fd >= 0 && !useStdin) close(fd);
    reportError("cannot read " + inputName(path));
    return ExitInvalidInput;
  }
  RecordReader reader(fd, false);
  const StreamResult r = streamBatch(reader, false, 1, [](std::string_view line, std::size_t, bool tooLong, std::string& out) {
    if (!tooLong) return processLine(line, out);
    writeError(out, ExitInvalidInput, "the line is longer than " + std::to_string(kMaxRecordBytes) + " bytes");
    out += '\n';
    return false;
  });
  if (!useStdin) close(fd);
  if (std::fflush(stdout) != 0) return ExitInvalidInput;
  if (r.readFailed) {
    reportError("cannot read " + inputName(path));
    return ExitInvalidInput;
  }
  return r.allAnswered ? ExitOk : ExitBatchFailures;
}

int usageError(std::string_view message) {
  reportError(std::string(message) + " (see --help)");
  return ExitInvalidInput;
}

}  // namespace

int main(int argc, char** argv) {
  bool batch = false;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      writeAll(kUsage);
      return ExitOk;
    }
    if (a == "--members") {
      writeAll(membersReference());
      return std::fflush(stdout) == 0 ? ExitOk : ExitInvalidInput;
    }
    if (a == "--version") {
      writeAll("deprimo-calc " DEPRIMO_VERSION "\n");
      return ExitOk;
    }
    if (a == "--batch") {
      if (batch) return usageError("--batch given twice");
      batch = true;
    } else if (a.size() > 1 && a[0] == '-') {
      return usageError("unknown option " + std::string(a));
    } else {
      if (path) return usageError("more than one input file");
      path = argv[i];
    }
  }
  if (!path) path = "-";
  return batch ? runBatch(path) : runSingle(path);
}
