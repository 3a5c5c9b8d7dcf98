// The shipped program as the player's system runs it: its exit status, what it
// says on stderr, and what it leaves in the save folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "StartupFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kGame = std::string(PETNEST_BINARY_DIR) + "/petnest";

using startup_test::TempDir;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One run of the game; its output goes to files in `logs`.
class GameProcess {
 public:
  GameProcess(const TempDir& logs, std::vector<std::string> args) : logs_(logs) {
    pid_ = fork();
    if (pid_ == 0) {
      const int out = ::open(logs.file("stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = ::open(logs.file("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(out, 1);
      dup2(err, 2);
      std::vector<char*> argv{const_cast<char*>(kGame.c_str())};
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(kGame.c_str(), argv.data());
      _exit(127);
    }
  }
  ~GameProcess() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  // The wait status once the program has ended within `limit`, else nullopt (it
  // is killed).
  std::optional<int> Wait(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) return status_ = status;
      std::this_thread::sleep_for(20ms);
    }
    return std::nullopt;
  }
  void Signal(int sig) const { kill(pid_, sig); }
  std::string Stderr() const { return ReadAll(logs_.file("stderr")); }

 private:
  const TempDir& logs_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

bool WaitForFile(const std::string& path, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (fs::exists(path)) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

TEST(GameProcessTest, ASaveThatCannotBeWrittenAtExitFailsTheRunAndSaysWhy) {
  TempDir folder;
  { std::ofstream(folder.file("a-file")) << "in the way"; }
  GameProcess game(folder, {"--headless", "--fast", "--seconds", "0.2", "--data-dir",
                            folder.file("a-file/data")});
  const auto status = game.Wait(30s);
  ASSERT_TRUE(status) << "the game did not end";
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_NE(WEXITSTATUS(*status), 0);
  const std::string err = game.Stderr();
  EXPECT_NE(err.find("petnest: the game could not be saved"), std::string::npos) << err;
  EXPECT_NE(err.find("cannot create folder " + folder.file("a-file/data") + ": Not a directory"),
            std::string::npos)
      << err;
}

TEST(GameProcessTest, ARunThatSavesExitsZero) {
  TempDir folder;
  GameProcess game(folder,
                   {"--headless", "--fast", "--seconds", "0.2", "--data-dir", folder.file("data")});
  const auto status = game.Wait(30s);
  ASSERT_TRUE(status) << "the game did not end";
  ASSERT_TRUE(WIFEXITED(*status)) << *status;
  EXPECT_EQ(WEXITSTATUS(*status), 0) << game.Stderr();
  EXPECT_TRUE(fs::exists(folder.file("data/timejm.json")));
}

// Each quit signal ends the game as closing its window does: the heartbeat and
// what is due are written, and the exit status is 0.
TEST(GameProcessTest, QuitSignalsSaveAndExitZero) {
  const struct {
    const char* name;
    int signal;
  } cases[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    const std::string timeSave = folder.file("data/timejm.json");
    GameProcess game(folder, {"--headless", "--seconds", "600", "--data-dir", folder.file("data")});
    // The start-up writes the first heartbeat; the signal comes while frames
    // run.
    ASSERT_TRUE(WaitForFile(timeSave, 30s)) << game.Stderr();
    const auto started = fs::last_write_time(timeSave);
    std::this_thread::sleep_for(300ms);
    game.Signal(c.signal);
    const auto status = game.Wait(10s);
    ASSERT_TRUE(status) << "the game went on running";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by the signal, status " << *status;
    EXPECT_EQ(WEXITSTATUS(*status), 0) << game.Stderr();
    EXPECT_GT(fs::last_write_time(timeSave), started) << "no save at the end";
  }
}

}  // namespace
