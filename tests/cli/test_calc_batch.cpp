// Batches as a stream: answers while the input is still open, in order
// whatever the pieces the input arrives in.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/CalcRun.h"

namespace deprimo::testing {
namespace {

using nlohmann::json;

// The calculator on both ends of pipes, as a co-process.
class CoProcess {
 public:
  explicit CoProcess(const std::vector<std::string>& args) {
    signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    EXPECT_EQ(pipe(in), 0);
    EXPECT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> all{DEPRIMO_CALC_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid_, DEPRIMO_CALC_PATH, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    toCalc_ = in[1];
    fromCalc_ = out[0];
  }
  ~CoProcess() {
    closeInput();
    close(fromCalc_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }

  void send(std::string_view s) {
    while (!s.empty()) {
      const ssize_t n = write(toCalc_, s.data(), s.size());
      if (n <= 0) return;
      s.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  void closeInput() {
    if (toCalc_ >= 0) close(toCalc_);
    toCalc_ = -1;
  }

  // One line of output, or "(none)" when none comes within the guard time
  // (a guard against a hang, not a measure of speed).
  std::string readLine() {
    for (;;) {
      if (const auto nl = buffer_.find('\n'); nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return line;
      }
      pollfd p{fromCalc_, POLLIN, 0};
      if (poll(&p, 1, 60000) <= 0) return "(none)";
      char buf[65536];
      const ssize_t n = read(fromCalc_, buf, sizeof buf);
      if (n <= 0) return "(none)";
      buffer_.append(buf, static_cast<std::size_t>(n));
    }
  }

  int wait() {
    closeInput();
    int ws = 0;
    waitpid(pid_, &ws, 0);
    pid_ = -1;
    return WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  }

 private:
  pid_t pid_ = -1;
  int toCalc_ = -1, fromCalc_ = -1;
  std::string buffer_;
};

json gasBore() { return sample("gas-orifice.json"); }

std::string tag(int i) {
  std::string t = "T";
  t += std::to_string(i);
  return t;
}

TEST(batchStream, EachLineIsAnsweredWhileTheInputStaysOpen) {
  CoProcess calc({"--batch"});
  calc.send(gasBore().dump() + "\n");
  const std::string first = calc.readLine();
  ASSERT_NE(first, "(none)") << "no answer before the input ended";
  EXPECT_EQ(json::parse(first).at("case").at("tagText"), "FE-101");
  calc.send("{\"bogus\": 1}\n");
  EXPECT_EQ(json::parse(calc.readLine()).at("error").at("code"), 2);
  EXPECT_EQ(calc.wait(), 1);
}

TEST(batchStream, OrderHoldsWhateverPiecesTheInputArrivesIn) {
  // Pieces cut anywhere, a line feed or a line in two, with failures between.
  const int n = 2000;
  std::string input;
  for (int i = 0; i < n; ++i) {
    if (i % 11 == 5) input += "{\"pipeDiam20\": -1}\n";
    else input += with(gasBore(), {{"tagText", tag(i)}, {"volFlowNor", 15000 + i}}).dump() + "\n";
  }
  CoProcess calc({"--batch", "-"});
  std::thread feeder([&] {
    std::mt19937 random(7);
    for (std::size_t at = 0; at < input.size();) {
      const std::size_t piece = std::min<std::size_t>(input.size() - at, 1 + random() % 3000);
      calc.send(std::string_view(input).substr(at, piece));
      at += piece;
    }
    calc.closeInput();
  });
  std::vector<std::string> lines;
  for (int i = 0; i < n; ++i) lines.push_back(calc.readLine());
  feeder.join();
  EXPECT_EQ(calc.readLine(), "(none)");  // nothing more than one answer a line
  EXPECT_EQ(calc.wait(), 1);
  for (int i = 0; i < n; ++i) {
    const json line = json::parse(lines[static_cast<std::size_t>(i)]);
    if (i % 11 == 5) EXPECT_EQ(line.at("error").at("code"), 2) << i;
    else EXPECT_EQ(line.at("case").at("tagText"), tag(i)) << i;
  }
}

TEST(batchStream, AnOverlongLineIsRefusedAndTheBatchGoesOn) {
  const std::string good = gasBore().dump() + "\n";
  const std::string huge = "{\"tagText\":\"" + std::string(3 << 20, 'x') + "\"}\n";
  const CalcRun r = runCalc({"--batch"}, good + huge + good);
  EXPECT_EQ(r.status, 1);
  const auto lines = r.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(json::parse(lines[1]).at("error").at("code"), 2);
  EXPECT_NE(lines[1].find("longer than"), std::string::npos) << lines[1];
  EXPECT_EQ(json::parse(lines[2]).at("case").at("tagText"), "FE-101");
}

}  // namespace
}  // namespace deprimo::testing
