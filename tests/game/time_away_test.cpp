// Time away as a player meets it across restarts: the game closed, the clock moved, the game
// started again from the files the last run left, and the offline reward claimed in its dialog.

#include <map>
#include <string>

#include "GameScene.h"
#include "services/ads/ADTool.h"

using namespace game_test;

namespace {
using Files = std::map<std::string, std::string>;

constexpr const char* kOffline = "LixianDialog/Panel/box/btn_linqu";
constexpr int64_t kHour = 3600;
constexpr int64_t kGoldPerMinute = 500;

int64_t Now(GameScene& scene) { return static_cast<int64_t>(scene.clock.Now()); }

// A played game earning 500 gold a minute, `tlNum` stamina, the heartbeat stamped now and
// everything written. Returns the files and the heartbeat.
Files PlayedGame(int64_t& beat, int stamina = 30) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  GameManager& gm = scene.gm();
  scene.EarnFiveHundredAMinute();
  gm.localManager->savePetData(gm.gamePetVoAry);
  gm.localManager->saveData();
  gm.tlNum = stamina;
  gm.tlTimeCount = 0;
  gm.heartTime = Now(scene);
  gm.localManager->saveTimeData();
  gm.localManager->writeTimeData();
  scene.Frames(1);
  beat = gm.heartTime;
  return scene.SaveFiles();
}

// Claims the waiting offline reward plainly through its dialog.
void ClaimOffline(GameScene& scene) {
  scene.View().onOpen("LixianDialog");
  scene.Seconds(0.5);
  scene.Tap(kOffline);
  scene.Seconds(0.5);
}
}  // namespace

// One short session under a clock set a year back, then the real clock again: only the real
// time away counts, with no second offline cap and no stamina refill.
TEST(TimeAway, ASessionUnderAClockMovedBackAddsNoTimeAway) {
  int64_t beat = 0;
  Files files = PlayedGame(beat, 18);
  {
    GameScene scene;
    scene.clock.Set(static_cast<double>(beat - 365 * 24 * kHour));
    scene.StartFrom(files);
    scene.Open();
    scene.Seconds(61);  // one minute heartbeat under the wrong clock
    EXPECT_EQ(scene.gm().heartTime, beat);
    files = scene.SaveFiles();
  }
  GameScene scene;
  scene.clock.Set(static_cast<double>(beat + 120));
  scene.StartFrom(files);
  EXPECT_EQ(scene.gm().lixianTime, 120);
  EXPECT_EQ(scene.gm().lixianGold, 120 * kGoldPerMinute / 100);
  EXPECT_EQ(scene.gm().tlNum, 18);
}

// Two absences in a row, the first claimed or left waiting: what the second start offers.
TEST(TimeAway, OfflineTimeAddsUpToTheCapAndAClaimStartsItAgain) {
  struct Case {
    const char* name;
    int64_t first;
    bool claimFirst;
    int64_t second;
    int64_t offered;  // offline seconds waiting after the second absence
  };
  const Case cases[] = {
      // Unclaimed time from the earlier absence plus the new one still stops at 8 hours.
      {"6h left unclaimed, then 5h", 6 * kHour, false, 5 * kHour, 8 * kHour},
      {"2h left unclaimed, then 3h", 2 * kHour, false, 3 * kHour, 5 * kHour},
      // After a claim the next absence pays only its own time.
      {"3h claimed, then 1h", 3 * kHour, true, kHour, kHour},
      {"10h claimed, then 2h", 10 * kHour, true, 2 * kHour, 2 * kHour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int64_t beat = 0;
    Files files = PlayedGame(beat);
    {
      GameScene scene;
      scene.clock.Set(static_cast<double>(beat + c.first));
      scene.StartFrom(files);
      GameManager& gm = scene.gm();
      const int64_t waiting = std::min<int64_t>(c.first, 8 * kHour);
      EXPECT_EQ(gm.lixianTime, waiting);
      scene.Open();
      if (c.claimFirst) {
        const int64_t gold = gm.gold;
        ClaimOffline(scene);
        EXPECT_EQ(gm.gold - gold, waiting * kGoldPerMinute / 100);
      }
      beat = gm.heartTime;
      files = scene.SaveFiles();
    }
    GameScene scene;
    scene.clock.Set(static_cast<double>(beat + c.second));
    scene.StartFrom(files);
    EXPECT_EQ(scene.gm().lixianTime, c.offered);
    EXPECT_EQ(scene.gm().lixianGold, c.offered * kGoldPerMinute / 100);
  }
}

// A kill after any write of the offline claim: the next start has either paid the reward (and
// offers it no more) or still offers all of it.
TEST(TimeAway, AKillDuringTheOfflineClaimNeitherLosesNorRepaysIt) {
  int64_t beat = 0;
  Files files = PlayedGame(beat);
  constexpr int64_t kAway = 2 * kHour;
  constexpr int64_t kPay = kAway * kGoldPerMinute / 100;
  std::vector<Files> kills;
  int64_t goldBefore = 0;
  {
    GameScene scene;
    scene.clock.Set(static_cast<double>(beat + kAway));
    scene.StartFrom(files);
    scene.Open();
    scene.Seconds(0.2);
    goldBefore = scene.gm().gold;
    beat = scene.gm().heartTime;
    scene.Storage().keepWrites = true;
    ClaimOffline(scene);
    ASSERT_EQ(scene.gm().gold - goldBefore, kPay);
    kills = scene.Storage().afterEachWrite;
  }
  ASSERT_FALSE(kills.empty());
  for (size_t i = 0; i < kills.size(); ++i) {
    SCOPED_TRACE("killed after write " + std::to_string(i + 1));
    GameScene scene;
    scene.clock.Set(static_cast<double>(beat));  // no further time away
    scene.StartFrom(kills[i]);
    const int64_t paid = scene.gm().gold - goldBefore;
    const int64_t waiting = scene.gm().lixianTime;
    EXPECT_TRUE((paid == kPay && waiting == 0) || (paid == 0 && waiting == kAway))
        << "paid " << paid << ", still offered " << waiting << " s";
  }
}
