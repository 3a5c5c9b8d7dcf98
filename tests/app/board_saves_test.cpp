// Saves made for the board, played by the real game: two nested pets earning for a minute,
// and the strip's clamps with two and with three regions open.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "StartupFixture.h"
#include "core/config/WoVo.h"
#include "game/board/Chongwuwo.h"
#include "game/board/Wo.h"

using namespace startup_test;

TEST_F(StartupTest, TwoNestedPetsEarnWhatTheRulesGiveInAMinute) {
  TempDir dir;
  UseSettings({{"data_dir", dir.file("data")}});
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  Chongwuwo* board = Chongwuwo::Current();
  ASSERT_NE(board, nullptr);
  // The save: an ordinary nest and the double nest (id 35), one pet each, food running.
  gm().initCar = "YES";
  gm().woSuoIndex = 2;
  Wo* plain = board->woAry[0];
  Wo* twice = board->woAry[34];
  ASSERT_EQ(twice->gameWoVo->woVo->rate, 2);
  plain->zhijiesuo();
  twice->zhijiesuo();
  auto cat = gm().CreateGamePetVo(1, false);  // 12 gold a minute
  auto dog = gm().CreateGamePetVo(4, false);  // 10 gold a minute
  plain->setPet(cat->id);
  twice->setPet(dog->id);
  gm().foodTime = 1'750'000'000 + 36'000;
  gm().foodbs = 0.5f;
  gm().foodIndex = 1;
  const int catPerMinute = cat->GetGoldMinutes(true, 1);
  const int dogPerMinute = dog->GetGoldMinutes(true, 2);
  EXPECT_EQ(catPerMinute, 18);  // 12 × 1.5
  EXPECT_EQ(dogPerMinute, 30);  // 10 × 2 × 1.5
  gm().petGoldMap.clear();
  gm().localManager->saveBaseData();
  gm().localManager->savePetData(gm().gamePetVoAry);
  gm().localManager->saveWoData(gm().gameWoVoAry);
  gm().localManager->savePetGoldData(gm().petGoldMap);
  gm().localManager->saveData();
  Quit();

  WriteFileText(dir.file("play.txt"), "until GameView 20\nwait 60\nstate s.json\nquit\n");
  const GameRun run = RunGame({"--script", "play.txt", "--data-dir", dir.file("data"), "--clock",
                               "1750000100", "--seed", "7"},
                              dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json dump = nlohmann::json::parse(ReadFileText(dir.file("s.json")));
  const nlohmann::json& pending = dump["petGold_key"];
  // The first tick comes after 10 s and each tick pays for the interval it draws, so a
  // minute's ticks pay for 60, 70 or 80 s: per-minute × (6, 7 or 8) ÷ 6 (no rounding here).
  for (auto [pet, perMinute] : {std::pair{cat, catPerMinute}, std::pair{dog, dogPerMinute}}) {
    const std::string key = "pet_" + std::to_string(pet->id);
    ASSERT_TRUE(pending.contains(key)) << dump.dump();
    const int64_t gold = pending[key].get<int64_t>();
    EXPECT_TRUE(gold * 6 == perMinute * 6 || gold * 6 == perMinute * 7 || gold * 6 == perMinute * 8)
        << key << ": " << gold << " for " << perMinute << " a minute";
  }
}

// With two regions open the strip reaches the second region's nests on the left and stops
// short of the third region; with three it reaches both ends.
TEST_F(StartupTest, TheStripStopsAtTheClampsOfTheOpenRegions) {
  struct Case {
    int woSuoIndex;
    const char* checks;
  } cases[] = {
      {1,
       "expect-visible \"jiesuo2/Wo (4)/img_wo\"\nexpect-hidden \"jiesuo1/Wo/img_wo\"\n"
       "LEFT\nexpect-hidden \"jiesuo3/Wo (1)/img_wo\"\nexpect-visible \"jiesuo1/Wo (3)/img_wo\"\n"},
      {2,
       "expect-visible \"jiesuo2/Wo (4)/img_wo\"\n"
       "LEFT\nexpect-visible \"jiesuo3/Wo (3)/img_wo\"\nexpect-hidden \"jiesuo1/Wo (3)/img_wo\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.woSuoIndex);
    TempDir dir;
    UseSettings({{"data_dir", dir.file("data")}});
    ASSERT_TRUE(Launch()) << startError;
    ASSERT_TRUE(StepUntilMainView());
    Chongwuwo* board = Chongwuwo::Current();
    ASSERT_NE(board, nullptr);
    gm().initCar = "YES";
    gm().woSuoIndex = c.woSuoIndex;
    for (int i = 0; i < (c.woSuoIndex == 1 ? 13 : 25); ++i) board->woAry[i]->zhijiesuo();
    gm().localManager->saveBaseData();
    gm().localManager->saveData();
    Quit();

    const std::string right = "dragat 150 600 650 600\n";
    const std::string left = "dragat 650 600 150 600\n";
    std::string checks = c.checks;
    checks.replace(checks.find("LEFT"), 4, left + left + left + left + left + left + "wait 1");
    WriteFileText(dir.file("play.txt"), "until GameView 20\n" + right + right + right + right +
                                            "wait 1\n" + checks + "quit\n");
    const GameRun run =
        RunGame({"--script", "play.txt", "--data-dir", dir.file("data")}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
  }
}

// After a restart the board is as it was; and a pet taken out of its nest after the restart
// goes back to the pen (the nest's pet is the pet list's record, not a copy).
TEST_F(StartupTest, ARestartKeepsTheBoardAndItsPets) {
  TempDir dir;
  const std::vector<std::string> fixed = {"--data-dir", dir.file("data"), "--seed", "3"};
  auto play = [&](const std::string& text, const std::string& at) {
    WriteFileText(dir.file("play.txt"), text);
    std::vector<std::string> args = {"--script", "play.txt", "--clock", at};
    args.insert(args.end(), fixed.begin(), fixed.end());
    return RunGame(args, dir.path());
  };
  // First run: the starter boxes opened into nests 1 and 2, a little production.
  GameRun first = play(
      "until GameView 20\nwait 1\ntap btn_go\nwait 7\n"
      "tapat 375 1049\nwait 1\ntapat 105 904\nwait 1\n"
      "tapat 185 1049\nwait 1\ntapat 285 904\nwait 12\nstate a.json\nquit\n",
      "1750000000");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  GameRun second = play(
      "until GameView 20\nstate b.json\nwait 1\nevent removepet_wo 1\nwait 1\nstate c.json\nquit\n",
      "1750000030");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const auto a = nlohmann::json::parse(ReadFileText(dir.file("a.json")));
  const auto b = nlohmann::json::parse(ReadFileText(dir.file("b.json")));
  const auto c = nlohmann::json::parse(ReadFileText(dir.file("c.json")));
  for (const char* key : {"wo_key", "pet_key", "petGold_key", "gift_key"})
    EXPECT_EQ(a[key], b[key]) << key;
  EXPECT_EQ(a["base_key"]["gold"], b["base_key"]["gold"]);
  ASSERT_EQ(b["pet_key"].size(), 2u);
  EXPECT_EQ(b["pet_key"][0]["pos"], 1);
  // Taken out after the restart: in the pen, and nest 1 is empty.
  EXPECT_EQ(c["pet_key"][0]["pos"], 0);
  EXPECT_TRUE(c["wo_key"][0]["saveGamePetVo"].is_null());
  EXPECT_EQ(c["pet_key"].size(), 2u);
}
