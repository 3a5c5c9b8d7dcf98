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

// A save with one unreadable key and one key that is not a text.
std::string PartlyReadableSave() {
  const json doc = {{"base_key", R"({"gold":77})"},
                    {"pet_key", "[{\"id\":"},
                    {"one_key", R"({"pet_1":"YES"})"},
                    {"gk_key", json::array({1})}};
  return doc.dump();
}

TEST_F(SaveDamageTest, APartlyReadableSaveHasItsDamageKeptAsideOnceAndNeverBecomesTheBackup) {
  putRaw("gamejm.json", enc(PartlyReadableSave()));
  restart();
  EXPECT_EQ(gm().gold, 77);
  EXPECT_EQ(gm().oneMap.at("pet_1"), "YES");
  ASSERT_EQ(setAsideNames(), std::vector<std::string>{"gamejm.json.bad-1700000000"});
  // Only the damaged keys, as the file held them.
  EXPECT_EQ(json::parse(*plain("gamejm.json.bad-1700000000")),
            (json{{"pet_key", "[{\"id\":"}, {"gk_key", json::array({1})}}));
  EXPECT_TRUE(logged("kept the damaged part as"));

  // The start-up leaves the save due: the first flush writes a whole, good file, without
  // rotating the partly readable one into the backup.
  ASSERT_TRUE(store().hasPendingWrite());
  ASSERT_TRUE(store().flush());
  EXPECT_FALSE(raw("gamejm.json.bak"));
  const json written = json::parse(*plain("gamejm.json"));
  EXPECT_EQ(written.at("pet_key"), "[]");
  EXPECT_EQ(written.at("gk_key"), "[]");
  EXPECT_EQ(written.at("base_key"), R"({"gold":77})");
  const auto good = raw("gamejm.json");
  saveGold(78);
  EXPECT_EQ(raw("gamejm.json.bak"), good);

  // Later starts read a good file: nothing more is set aside, nothing is logged.
  for (int start = 0; start < 3; ++start) {
    clock.Advance(60);
    logLines.clear();
    restart();
    EXPECT_EQ(gm().gold, 78);
    EXPECT_TRUE(logLines.empty()) << logLines.front();
  }
  EXPECT_EQ(setAsideNames().size(), 1u);
}

// A base record that cannot be read at all is dropped from the next write, not carried on.
TEST_F(SaveDamageTest, AnUnreadableRecordIsNotWrittenBackOnceKeptAside) {
  putRaw("gamejm.json", enc(R"({"base_key":"{\"gold\":","one_key":"{}"})"));
  restart();
  ASSERT_TRUE(store().flush());
  EXPECT_FALSE(json::parse(*plain("gamejm.json")).contains("base_key"));
  EXPECT_EQ(json::parse(*plain("gamejm.json.bad-1700000000")).at("base_key"), R"({"gold":)");
}

TEST_F(SaveDamageTest, AtMostAFewSetAsideCopiesAreKeptTheOldestGoFirst) {
  for (int start = 0; start < 6; ++start) {
    putRaw("gamejm.json", "not a save " + std::to_string(start));
    putRaw("timejm.json", "not a time save");
    restart();
    // Twice in the same second: the second copy gets a counter and still counts.
    putRaw("gamejm.json", "again " + std::to_string(start));
    restart();
    clock.Advance(100);
  }
  const auto names = setAsideNames();
  // The time save is written whole at every start, so it has one copy a start.
  EXPECT_EQ(names,
            (std::vector<std::string>{"gamejm.json.bad-1700000400-1", "gamejm.json.bad-1700000500",
                                      "gamejm.json.bad-1700000500-1", "timejm.json.bad-1700000300",
                                      "timejm.json.bad-1700000400", "timejm.json.bad-1700000500"}))
      << ::testing::PrintToString(names);
  EXPECT_EQ(raw("gamejm.json.bad-1700000500-1"), "again 5");
  EXPECT_TRUE(logged("removed, 3 newer copies are kept"));
}

}  // namespace
