/*
 * Starts the defaults tool as a child process with posix_spawn, taking standard input from
 * /dev/null and writing standard output and error to two files in the data root. It waits for the
 * tool to end, reads both files back and deletes them. Only PATH is passed in the environment.
 * status holds the exit code, or 128 plus the signal number when a signal ended the tool, or -1
 * when the tool could not be started.
 */
#pragma once
// Runs the built defaults tool as a process on a data root, output and errors
// captured to files.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace deprimo::testing {

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Reads the whole file in binary; a missing file yields an empty string.
inline std::string slurp(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The tool with `args`, after "--data-root root"; no display, so no dialog.
inline ToolRun runTool(const std::filesystem::path& root, const std::vector<std::string>& args) {
  const std::filesystem::path out = root / "tool.out", err = root / "tool.err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> all{DEPRIMO_DEFAULTS_PATH, "--data-root", root.string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers point into `all`, which stays alive until the spawn has happened.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env{"PATH=/usr/bin:/bin"};
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  ToolRun r;
  pid_t pid = 0;
  if (posix_spawn(&pid, DEPRIMO_DEFAULTS_PATH, &actions, nullptr, argv.data(), envp.data()) == 0) {
    int ws = 0;
    waitpid(pid, &ws, 0);
    r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  }
  posix_spawn_file_actions_destroy(&actions);
  // The files are read even when the spawn failed; in that case they may be absent and the texts
  // empty.
  r.out = slurp(out);
  r.err = slurp(err);
  // Removing the files leaves the root holding only what the tool itself wrote.
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return r;
}

}  // namespace deprimo::testing
