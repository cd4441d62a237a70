#pragma once
// Runs the built calculator as a process: input from a file, output and errors
// captured to files, so no pipe can fill up and block either side.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace deprimo::testing {

struct CalcRun {
  int status = -1;  // exit status; 128 + signal when killed
  std::string out;
  std::string err;

  nlohmann::json json() const { return nlohmann::json::parse(out); }
  // Lines of stdout without their line feeds.
  std::vector<std::string> lines() const {
    std::vector<std::string> result;
    std::istringstream s(out);
    for (std::string l; std::getline(s, l);) result.push_back(l);
    return result;
  }
};

inline std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

inline std::string tempPath() {
  char name[] = "/tmp/deprimo-calc-test-XXXXXX";
  const int fd = mkstemp(name);
  if (fd >= 0) close(fd);
  return name;
}

inline CalcRun runCalc(const std::vector<std::string>& args, const std::string& input = {}) {
  const std::string in = tempPath(), out = tempPath(), err = tempPath();
  {
    std::ofstream f(in, std::ios::binary);
    f << input;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_TRUNC, 0);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_TRUNC, 0);
  std::vector<std::string> all{DEPRIMO_CALC_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  CalcRun r;
  pid_t pid = 0;
  if (posix_spawn(&pid, DEPRIMO_CALC_PATH, &actions, nullptr, argv.data(), environ) == 0) {
    int ws = 0;
    waitpid(pid, &ws, 0);
    r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  }
  posix_spawn_file_actions_destroy(&actions);
  r.out = readFile(out);
  r.err = readFile(err);
  std::remove(in.c_str());
  std::remove(out.c_str());
  std::remove(err.c_str());
  return r;
}

inline CalcRun runCase(const nlohmann::json& c) { return runCalc({}, c.dump()); }

inline nlohmann::json sample(const std::string& name) {
  return nlohmann::json::parse(readFile(std::string(DEPRIMO_SAMPLES_DIR) + "/" + name));
}

// A copy of base with the members of patch set and the named members removed.
inline nlohmann::json with(nlohmann::json base, const nlohmann::json& patch,
                           const std::vector<std::string>& remove = {}) {
  for (auto it = patch.begin(); it != patch.end(); ++it) base[it.key()] = it.value();
  for (const auto& k : remove) base.erase(k);
  return base;
}

}  // namespace deprimo::testing
