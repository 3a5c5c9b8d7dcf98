#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace startup_test {

// One run of the real game binary (build/petnest) in `cwd`, its output kept.
struct GameRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Starts the game in `cwd` with its output going to files there, `env` ("NAME=value") added to
// its environment; the child's pid.
inline pid_t StartGame(const std::vector<std::string>& args, const std::string& cwd,
                       std::vector<std::string> env = {}) {
  const std::string game = std::string(PETNEST_BINARY_DIR) + "/petnest";
  const std::string outPath = cwd + "/.stdout", errPath = cwd + "/.stderr";
  // Everything the child needs is made before the fork (no allocation after it).
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(game.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (char** e = environ; *e; ++e) env.push_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(127);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0) _exit(127);
    dup2(out, 1);
    dup2(err, 2);
    execve(game.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  return pid;
}

// Waits for a game started in `cwd`; after `limitSeconds` it is killed (exit code -1).
inline GameRun WaitGame(pid_t pid, const std::string& cwd, int limitSeconds = 120) {
  GameRun run;
  int status = 0;
  for (int waited = 0; pid > 0; ++waited) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
      break;
    }
    if (done < 0) break;
    if (waited >= limitSeconds * 20) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    usleep(50'000);
  }
  run.out = ReadFileText(cwd + "/.stdout");
  run.err = ReadFileText(cwd + "/.stderr");
  return run;
}

inline GameRun RunGame(const std::vector<std::string>& args, const std::string& cwd) {
  return WaitGame(StartGame(args, cwd), cwd);
}

inline void WriteFileText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace startup_test
