// Dated generations of the main save: one a day of play, the newest three kept, and the last
// way back when the save and its backup are both gone bad.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "SaveTestSupport.h"

namespace {

using savetest::SaveTest;

class SaveGenerationsTest : public SaveTest {
 protected:
  std::vector<std::string> generations() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.path())) {
      const std::string name = e.path().filename();
      if (name.rfind("gamejm.json.20", 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // A day of play: a restart, some gold, a write.
  void playDay(int64_t gold) {
    restart();
    gm().gold = gold;
    store().saveBaseData();
    store().saveData();
    ASSERT_TRUE(store().flush());
    clock.Advance(86400);
  }
  int64_t goldAfterRestart() {
    restart();
    return gm().gold;
  }
};

TEST_F(SaveGenerationsTest, EachDayOfPlayKeepsItsLastSaveAndOnlyTheNewestThreeStay) {
  for (int day = 1; day <= 5; ++day) playDay(100 * day);
  const std::vector<std::string> kept = generations();
  ASSERT_EQ(kept.size(), 3u);
  // Days 3, 4 and 5, each with that day's gold.
  for (size_t i = 0; i < kept.size(); ++i) {
    auto text = plain(kept[i]);
    ASSERT_TRUE(text) << kept[i];
    EXPECT_NE(text->find("\\\"gold\\\":" + std::to_string(300 + 100 * i)), std::string::npos)
        << kept[i] << ": " << *text;
  }
  // Files that only look like generations are left alone.
  putRaw("gamejm.json.notes", "mine");
  playDay(600);
  EXPECT_TRUE(raw("gamejm.json.notes"));
  EXPECT_EQ(generations().size(), 3u);
}

TEST_F(SaveGenerationsTest, WithinADayTheGenerationFollowsTheSaveAtMostOnceAMinute) {
  restart();
  for (int64_t gold : {10, 20}) {
    gm().gold = gold;
    store().saveBaseData();
    store().saveData();
    ASSERT_TRUE(store().flush());
    clock.Advance(5);
  }
  ASSERT_EQ(generations().size(), 1u);
  EXPECT_NE(plain(generations()[0])->find("\\\"gold\\\":10"), std::string::npos);
  clock.Advance(EncryptedSaveFile::kGenerationInterval);
  gm().gold = 30;
  store().saveBaseData();
  store().saveData();
  ASSERT_TRUE(store().flush());
  EXPECT_NE(plain(generations()[0])->find("\\\"gold\\\":30"), std::string::npos);
}

TEST_F(SaveGenerationsTest, ABadSaveAndABadBackupFallBackToTheNewestGoodGeneration) {
  for (int day = 1; day <= 3; ++day) playDay(100 * day);
  const std::vector<std::string> kept = generations();
  ASSERT_EQ(kept.size(), 3u);
  putRaw("gamejm.json", "not a save at all");
  putRaw("gamejm.json.bak", enc("[1, 2, 3]"));
  EXPECT_EQ(goldAfterRestart(), 300);
  EXPECT_TRUE(logged("using " + path(kept[2]))) << ::testing::PrintToString(logLines);
  // The newest generation gone bad as well: the one before it.
  putRaw(kept[2], "garbage");
  EXPECT_EQ(goldAfterRestart(), 200);
  // The first flush leaves a whole save again, which the next start reads itself.
  ASSERT_TRUE(store().flush());
  logLines.clear();
  EXPECT_EQ(goldAfterRestart(), 200);
  EXPECT_FALSE(logged("using"));
}

// The host file system can neither list nor remove: dated copies there could never be pruned
// or found again, so none are made.
TEST_F(SaveGenerationsTest, TheHostFileSystemKeepsNoGenerations) {
  const std::string hostFolder = folder.path() + "/host";
  for (int day = 0; day < 2; ++day) {
    restart();
    store().setHostFileSystem(std::make_unique<FolderHostFileSystem>(hostFolder));
    gm().gold = 10 + day;
    store().saveBaseData();
    store().saveData();
    ASSERT_TRUE(store().flush());
    clock.Advance(86400);
  }
  bool any = false, dated = false;
  for (const auto& e : std::filesystem::recursive_directory_iterator(hostFolder)) {
    const std::string name = e.path().filename();
    any = any || name.find("gamejm.json") != std::string::npos;
    dated = dated || name.find("gamejm.json.20") != std::string::npos;
  }
  EXPECT_TRUE(any);
  EXPECT_FALSE(dated);
}

}  // namespace
