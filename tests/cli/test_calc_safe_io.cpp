// What the calculator writes never destroys what was there, a failed write is
// an error, every input has a cap, and a CSV list is answered row for row.

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/CsvInput.h"
#include "tests/cli/CalcRun.h"

namespace deprimo::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct TempDir {
  fs::path path;
  TempDir() {
    char name[] = "/tmp/deprimo-io-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array rather than a
    // literal.
    path = mkdtemp(name);
  }
  ~TempDir() { fs::remove_all(path); }
};

void writeText(const fs::path& file, const std::string& text) {
  // Binary mode writes the bytes unchanged, including NULs and '\r'.
  std::ofstream f(file, std::ios::binary);
  f << text;
}

json liquidCase() { return sample("liquid-orifice.json"); }

// The calculator with stdout on a file that takes nothing (/dev/full) or on a
// pipe nobody reads; stderr and the exit status as usual.
CalcRun runIntoBrokenOutput(const std::vector<std::string>& args, const std::string& input, bool closedPipe) {
  const std::string in = tempPath(), err = tempPath();
  writeText(in, input);
  int fds[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard input comes from the temp file holding the case; stderr goes to another temp file
  // that is read back.
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  if (closedPipe) {
    EXPECT_EQ(pipe(fds), 0);
    // With the read end closed before the spawn, every write to the child's stdout fails with
    // EPIPE or raises SIGPIPE.
    close(fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  } else {
    // Every write to /dev/full fails with ENOSPC.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_TRUNC, 0);
  std::vector<std::string> all{DEPRIMO_CALC_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // posix_spawn needs non-const char* arguments, and the strings in all must outlive the spawn.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  CalcRun r;
  pid_t pid = 0;
  if (posix_spawn(&pid, DEPRIMO_CALC_PATH, &actions, nullptr, argv.data(), environ) == 0) {
    // The parent drops its copy of the write end, leaving the child as the only holder of a pipe
    // with no reader.
    if (closedPipe) close(fds[1]);
    int ws = 0;
    waitpid(pid, &ws, 0);
    r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  }
  posix_spawn_file_actions_destroy(&actions);
  r.err = readFile(err);
  std::remove(in.c_str());
  std::remove(err.c_str());
  return r;
}

TEST(calcSafeIo, TheReportNeverReplacesWhatIsNotARegularFileOrIsTheInput) {
  TempDir dir;
  const fs::path input = dir.path / "case.json";
  const std::string caseText = liquidCase().dump();
  writeText(input, caseText);
  const fs::path fifo = dir.path / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path folder = dir.path / "folder.html";
  fs::create_directory(folder);
  // The relative target "case.json" resolves inside the same folder, so the link leads to the
  // input.
  fs::create_symlink("case.json", dir.path / "link-to-input.html");

  struct Row {
    const char* what;
    fs::path report;
    const char* message;
  };
  const Row rows[] = {
      {"a named pipe", fifo, "not a regular file"},
      {"a folder", folder, "not a regular file"},
      {"the case being read", input, "the case being read"},
      {"a link to the case being read", dir.path / "link-to-input.html", "the case being read"},
      {"a full device", "/dev/full", "No space left on device"},
      {"standard output, a file here", "/dev/stdout", "own output"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const CalcRun r = runCalc({"--report", row.report.string(), input.string()});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
    // A refused report must not spill its HTML onto standard output either.
    EXPECT_EQ(r.out.find("<html"), std::string::npos);
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  // After every refusal the targets keep their kind and the input keeps its exact text.
  EXPECT_EQ(readFile(input.string()), caseText);
  // A name containing ".new-" would be a leftover temporary file from a write that did not finish.
  for (const auto& e : fs::directory_iterator(dir.path))
    EXPECT_EQ(e.path().filename().string().find(".new-"), std::string::npos) << "temporary file left behind";
}

TEST(calcSafeIo, TheReportFollowsALinkAndWritesADevice) {
  TempDir dir;
  const fs::path input = dir.path / "case.json";
  writeText(input, liquidCase().dump());
  // A dangling link: the file it names is created, as a shell's ">" does.
  fs::create_symlink("made.html", dir.path / "link.html");
  CalcRun r = runCalc({"--report", (dir.path / "link.html").string(), input.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  // The link stays a link, and the report lands in the file it names.
  EXPECT_TRUE(fs::is_symlink(dir.path / "link.html"));
  EXPECT_NE(readFile((dir.path / "made.html").string()).find("<html"), std::string::npos);
  // A character device is written in place.
  r = runCalc({"--report", "/dev/null", input.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  // Writing in place leaves /dev/null a character device.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(calcSafeIo, AFailedWriteToStandardOutputIsAnError) {
  const std::string line = liquidCase().dump() + "\n";
  std::string batch;
  for (int i = 0; i < 2000; ++i) batch += line;
  const std::string csv =
      "tagText,direction,fluidState,flowKind,elementType,pipeDiam20,massFlowNor,massFlowFE,dpDesign,flowDensity,"
      "flowViscosity\nFE-1,1,1,2,21,100,20000,25000,25000,998,1\n";
  struct Row {
    const char* what;
    std::vector<std::string> args;
    std::string input;
  };
  const Row rows[] = {
      {"one case", {}, line},
      {"a JSON Lines batch", {"--batch"}, batch},
      {"a CSV batch", {"--batch", "--format", "csv"}, csv},
      {"the member list", {"--members"}, ""},
  };
  for (const Row& row : rows) {
    // Each way of producing output is tried against both /dev/full and a pipe with no reader.
    for (const bool closedPipe : {false, true}) {
      SCOPED_TRACE(std::string(row.what) + (closedPipe ? " into a closed pipe" : " into /dev/full"));
      const CalcRun r = runIntoBrokenOutput(row.args, row.input, closedPipe);
      EXPECT_NE(r.status, 0);
      // Exiting with a status below 128 means the program handled the failed write and was not
      // killed by SIGPIPE.
      EXPECT_LT(r.status, 128) << "ended by a signal, without a word";
      EXPECT_NE(r.err.find("cannot write standard output"), std::string::npos) << r.err;
    }
  }
}

TEST(calcSafeIo, OneCaseIsReadUpToTheCaseFileLimit) {
  TempDir dir;
  const fs::path big = dir.path / "big.json";
  // (1 << 20) + 1 = 1048577 bytes is one byte over 1 MiB.
  writeText(big, std::string((1 << 20) + 1, ' '));
  // /dev/zero never ends, so the cap on the read is the only thing that stops it.
  for (const std::string& path : {big.string(), std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    const CalcRun r = runCalc({path});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("larger than 1 MiB"), std::string::npos) << r.err;
  }
  // Just under the limit is read (and refused for what it holds, not its size).
  writeText(big, liquidCase().dump() + std::string((1 << 20) - 4096, ' '));
  EXPECT_EQ(runCalc({big.string()}).status, 0);
}

TEST(calcSafeIo, TheSameJsonKeyIsNeverAskedTwice) {
  // Each list names one JSON key twice: first by a short name and its qualified form, in both
  // orders, then as a plain repeat.
  for (const char* list : {"beta,case.beta", "results.epsFE,epsFE", "beta,beta"}) {
    SCOPED_TRACE(list);
    const CalcRun r = runCalc({"--columns", list}, liquidCase().dump());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("asked more than once"), std::string::npos) << r.err;
  }
  // A case member and a result of one name live in different objects.
  EXPECT_EQ(runCalc({"--columns", "case.beta,dischargeCoefficient"}, liquidCase().dump()).status, 0);
}

const std::string kHeader =
    "tagText,direction,fluidState,flowKind,elementType,pipeDiam20,massFlowNor,massFlowFE,dpDesign,flowDensity,"
    "flowViscosity\n";
std::string row(const std::string& tag, double pipe = 100) {
  // std::to_string(double) writes six decimals, so the default pipe diameter becomes "100.000000".
  return tag + ",1,1,2,21," + std::to_string(pipe) + ",20000,25000,25000,998,1\n";
}

// Row N of the answer is row N of the list, whatever the TAGs hold.
TEST(calcSafeIo, CsvRowsKeepTheirOrder) {
  struct Row {
    const char* what;
    std::string list;
    std::vector<std::string> tags;  // the first cell of each answer row; "" for a failed or empty row
  };
  const std::string longQuoted = "\"" + std::string(1 << 20, 'x') + "\n" + row("FE-INSIDE").substr(0, 40) + "\"";
  const Row rows[] = {
      {"inch marks in unquoted TAGs",
       kHeader + row("FT-4\"-03") + row("FT-2\"-01") + row("FT-6\"") + row("FT-8"),
       {"FT-4\"-03", "FT-2\"-01", "FT-6\"", "FT-8"}},
      {"an inch mark in a semicolon list",
       "tagText;direction;fluidState;flowKind;elementType;pipeDiam20;massFlowNor;massFlowFE;dpDesign;flowDensity;"
       "flowViscosity\nFT-1\"x;1;1;2;21;100;20000;25000;25000;998;1\nFT-2;1;1;2;21;100;20000;25000;25000;998;1\n",
       {"FT-1\"x", "FT-2"}},
      {"a quoted field over the limit with a row-like line inside",
       kHeader + row("FE-1") + longQuoted + ",1,1,2,21,100,20000,25000,25000,998,1\n" + row("FE-3"),
       {"FE-1", "", "FE-3"}},
      {"empty rows answered in their place", kHeader + row("FE-1") + ",,,,,,,,,,\n\n" + row("FE-4"),
       {"FE-1", "", "", "FE-4"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const CalcRun run = runCalc({"--batch", "--format", "csv", "--columns", "tagText,beta,error"}, r.list);
    const auto lines = run.lines();
    // The answer holds one header line plus one line per input row, failed or empty rows included.
    ASSERT_EQ(lines.size(), r.tags.size() + 1) << run.out.substr(0, 2000);
    for (std::size_t i = 0; i < r.tags.size(); ++i) {
      std::vector<std::string> cells;
      // The list's separator is whichever of ';' and ',' comes first. The semicolon list has no
      // ',', so find returns npos and ';' wins.
      const char sep = r.list.find(';') < r.list.find(',') ? ';' : ',';
      ASSERT_FALSE(cli::splitCsvRecord(lines[i + 1], sep, cells)) << lines[i + 1];
      ASSERT_EQ(cells.size(), 3u) << lines[i + 1];
      EXPECT_EQ(cells[0], r.tags[i]) << "row " << i + 2;
      // Rows with a tag must have an empty error cell; failed or empty rows must carry an error
      // text.
      if (!r.tags[i].empty()) EXPECT_EQ(cells[2], "") << "row " << i + 2 << ": " << cells[2];
      else EXPECT_NE(cells[2], "") << "row " << i + 2;
    }
    EXPECT_EQ(run.out.find("FE-INSIDE"), std::string::npos);
  }
}

TEST(calcSafeIo, ControlCharactersInTextsAreReplacedInCsv) {
  // The literal is split after \x01 because a hex escape takes every hex digit that follows, so
  // "\x017" would be one character.
  const CalcRun r = runCalc({"--batch", "--format", "csv"}, kHeader + "\"FE\x1b[2J\x01" + "7\",1,1,2,21,100,20000,25000,25000,998,1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(r.out.find('\x01'), std::string::npos);
  // Each control character becomes '?', so ESC and \x01 turn "FE\x1b[2J\x017" into "FE?[2J?7".
  EXPECT_NE(r.out.find("FE?[2J?7"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace deprimo::testing
