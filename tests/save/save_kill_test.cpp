#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "SaveTestSupport.h"

namespace {

using savetest::SaveTest;

// The child: loads what the last one left, then changes the state and saves it in a tight
// loop, reporting each counter on `report` once its write is complete. Never returns.
[[noreturn]] void SaveInALoop(LocalManager& store, int report) {
  store.loadAtStartup();
  auto& gm = GameManager::Instance();
  if (gm.gameWoVoAry.empty()) {
    savefixtures::BuildLateGame(gm);
    gm.gold = 0;
    savefixtures::RefreshAll(store, gm);
  }
  for (int64_t counter = gm.gold + 1;; ++counter) {
    // The counter goes into two keys, so a write that mixed two states would show.
    gm.gold = counter;
    gm.petGoldMap["pet_10001"] = counter;
    store.saveBaseData();
    store.savePetGoldData(gm.petGoldMap);
    store.saveData();
    if (!store.flush()) _exit(3);
    if (write(report, &counter, sizeof counter) != sizeof counter) _exit(4);
  }
}

class SaveKillTest : public SaveTest {};

TEST_F(SaveKillTest, AKillAtAnyMomentLeavesASaveTheGameCompleted) {
  std::mt19937 rng(20231114);
  std::uniform_int_distribution<int> delayUs(0, 8000);
  int64_t loaded = 0;
  int fromBackup = 0;
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      GameManager::ResetForTests();
      savefixtures::FillTables(*gm().configManager);
      auto s = makeStore();
      SaveInALoop(*s, fds[1]);
    }
    close(fds[1]);
    // Three rounds in four let the child finish one write first, so most kills land among
    // the writes; the others may land while it is still loading.
    int64_t reported = loaded;
    int64_t value = 0;
    if (round % 4 != 0) {
      ASSERT_EQ(read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value));
      reported = value;
    }
    usleep(static_cast<useconds_t>(delayUs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child stopped by itself with " << status;
    // The last counter whose write the child finished and reported.
    while (read(fds[0], &value, sizeof value) == sizeof value) reported = value;
    close(fds[0]);

    logLines.clear();
    restart();
    // The write after the last reported one may have completed just before the kill.
    EXPECT_GE(gm().gold, reported);
    EXPECT_LE(gm().gold, reported + 1);
    EXPECT_EQ(gm().petGoldMap["pet_10001"], gm().gold);
    if (gm().gold > 0) {
      EXPECT_EQ(gm().gameWoVoAry.size(), 35u);
      EXPECT_EQ(gm().gamePetVoAry.size(), 47u);
    }
    for (const auto& line : logLines) {
      EXPECT_NE(line.find("using the backup"), std::string::npos) << line;
    }
    if (!logLines.empty()) ++fromBackup;
    loaded = gm().gold;
  }
  for (const auto& e : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_EQ(e.path().filename().string().find(".bad-"), std::string::npos) << e.path();
  }
  RecordProperty("rounds_loaded_from_backup", fromBackup);
}

}  // namespace
