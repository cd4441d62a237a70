// deprimo-calc: the calculation engine from the command line, one case or a
// batch of JSON Lines.

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Lines are answered in chunks by worker threads; the main thread writes the
// chunks in input order as they complete, and workers stay a bounded number
// of chunks ahead so memory does not grow with the batch.
class Batch {
 public:
  explicit Batch(const std::vector<std::string_view>& lines) : lines_(lines) {
    chunks_ = (lines.size() + kChunkLines - 1) / kChunkLines;
    out_.resize(chunks_);
    done_.assign(chunks_, 0);
  }

  bool run() {
    const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers = std::min<std::size_t>({hw, 16, chunks_});
    if (workers <= 1) {
      for (std::size_t i = 0; i < chunks_; ++i) {
        process(i);
        writeAll(out_[i]);
        std::string().swap(out_[i]);
      }
      return !failed_;
    }
    maxAhead_ = 4 * workers;
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < workers; ++t) threads.emplace_back([this] { work(); });
    for (std::size_t i = 0; i < chunks_; ++i) {
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return done_[i] != 0; });
      }
      writeAll(out_[i]);
      std::string().swap(out_[i]);
      {
        std::lock_guard lock(mutex_);
        written_ = i + 1;
      }
      changed_.notify_all();
    }
    for (auto& t : threads) t.join();
    return !failed_;
  }

 private:
  static constexpr std::size_t kChunkLines = 512;

  void work() {
    for (;;) {
      std::size_t i;
      {
        std::unique_lock lock(mutex_);
        if (next_ >= chunks_) return;
        i = next_++;
        changed_.wait(lock, [&] { return i < written_ + maxAhead_; });
      }
      process(i);
      {
        std::lock_guard lock(mutex_);
        done_[i] = 1;
      }
      changed_.notify_all();
    }
  }

  void process(std::size_t chunk) {
    const std::size_t first = chunk * kChunkLines;
    const std::size_t last = std::min(first + kChunkLines, lines_.size());
    std::string& out = out_[chunk];
    out.reserve((last - first) * 5000);
    bool allOk = true;
    for (std::size_t l = first; l < last; ++l) allOk = processLine(lines_[l], out) && allOk;
    if (!allOk) failed_ = true;
  }

  const std::vector<std::string_view>& lines_;
  std::size_t chunks_ = 0;
  std::vector<std::string> out_;
  std::vector<char> done_;
  std::size_t next_ = 0, written_ = 0, maxAhead_ = 0;
  std::atomic<bool> failed_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
};

int runBatch(const char* path) {
  const auto text = readAll(path);
  if (!text) {
    reportError("cannot read " + inputName(path));
    return ExitInvalidInput;
  }
  const auto lines = splitLines(*text);
  Batch batch(lines);
  const bool ok = batch.run();
  if (std::fflush(stdout) != 0) return ExitInvalidInput;
  return ok ? ExitOk : ExitBatchFailures;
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
