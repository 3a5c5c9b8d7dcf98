// Damaged save files on disk: what the start-up uses, what it keeps aside, and what the next
// write may replace.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "SaveTestSupport.h"

namespace {

using nlohmann::json;
using savetest::SaveTest;

class SaveDamageTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    std::filesystem::create_directories(folder.path());
  }
  void fresh() {
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    logLines.clear();
  }
  std::vector<std::string> setAsideNames() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.path())) {
      const std::string name = e.path().filename();
      if (name.find(".bad-") != std::string::npos) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  void saveGold(int64_t gold) {
    gm().gold = gold;
    store().saveBaseData();
    store().saveData();
    ASSERT_TRUE(store().flush());
  }
};

const char* const kBlanks[] = {"", "\n", "\r\n", "  \n"};

TEST_F(SaveDamageTest, ABlankMainSaveWithABackupBesideItIsDamageAndTheBackupIsUsed) {
  const std::string backup = enc(R"({"base_key":"{\"gold\":100}"})");
  for (const char* blank : kBlanks) {
    SCOPED_TRACE(json(blank).dump());
    fresh();
    putRaw("gamejm.json", blank);
    putRaw("gamejm.json.bak", backup);
    restart();
    EXPECT_EQ(gm().gold, 100);
    EXPECT_EQ(raw("gamejm.json.bad-1700000000"), blank);
    EXPECT_TRUE(logged("using the backup"));
    // The blank file never becomes the backup: after one write and then another, the
    // backup holds a save that was read or written whole.
    saveGold(101);
    EXPECT_EQ(raw("gamejm.json.bak"), backup);
    const auto written = raw("gamejm.json");
    saveGold(102);
    EXPECT_EQ(raw("gamejm.json.bak"), written);
    restart();
    EXPECT_EQ(gm().gold, 102);
  }
}

TEST_F(SaveDamageTest, ABlankTimeSaveWithABackupBesideItIsDamageAndTheBackupIsUsed) {
  const std::string backup = enc(R"({"heartTime":1700000000,"tlNum":7,"tlTimeCount":0})");
  for (const char* blank : kBlanks) {
    SCOPED_TRACE(json(blank).dump());
    fresh();
    putRaw("timejm.json", blank);
    putRaw("timejm.json.bak", backup);
    restart();  // reads the time save, then writes the heartbeat
    EXPECT_EQ(gm().tlNum, 7);
    EXPECT_EQ(raw("timejm.json.bak"), backup);
    EXPECT_EQ(raw("timejm.json.bad-1700000000"), blank);
  }
}

TEST_F(SaveDamageTest, ABlankSaveWithoutABackupIsNoSaveAndIsNeverKeptAsTheBackup) {
  for (const char* blank : kBlanks) {
    SCOPED_TRACE(json(blank).dump());
    fresh();
    putRaw("gamejm.json", blank);
    putRaw("timejm.json", blank);
    restart();
    EXPECT_EQ(gm().gold, 0);
    EXPECT_EQ(gm().tlNum, gm().tlMax);
    EXPECT_TRUE(setAsideNames().empty());
    EXPECT_TRUE(logLines.empty()) << logLines.front();
    // The heartbeat and the first save replace the blank files without keeping them.
    EXPECT_FALSE(raw("timejm.json.bak"));
    saveGold(5);
    EXPECT_FALSE(raw("gamejm.json.bak"));
  }
}

}  // namespace
