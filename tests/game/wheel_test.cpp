// The lucky wheel as a player meets it: today's spins (free, then by video, ten at most, a new
// local day starts again), where the wheel stops and what it pays, luck and its tiers, and a
// spin that is never cut short.

#include <cmath>

#include "GameScene.h"
#include "game/wheel/TurntableDialog.h"
#include "ui/dialogs/RewardLabel.h"
#include "ui/dialogs/TurntableItemDialog.h"
#include "ui/widgets/Pingpong.h"

using namespace game_test;

namespace {
constexpr const char* kSpin = "TurntableDialog/Panel/box/btn_start";
constexpr const char* kClose = "TurntableDialog/Panel/box/btn_close";
constexpr const char* kClaim = "TurntableItemDialog/Panel/box/btn_linqu";

// The main view with four nests (the wheel button shows from four on).
struct WheelScene : GameScene {
  explicit WheelScene(bool offscreen = false) : GameScene(offscreen) {
    Veteran();
    Open();
    for (int i = 0; i < 4; ++i) Unlock(i);
    Seconds(0.2);
  }
  TurntableDialog* Wheel() {
    Node* node = Driver().Find("TurntableDialog");
    return node ? node->GetComponent<TurntableDialog>() : nullptr;
  }
  void OpenWheel() {
    Tap("leftctn/tran_zhuanpan");
    Seconds(0.4);
  }
  std::string Count() { return Driver().ReadText("TurntableDialog/Panel/box/txt_num"); }
  bool VideoMark() { return Driver().IsVisible("TurntableDialog/Panel/box/btn_start/gk"); }
  // The next draws: r (0–89) for the segment, then the number of full turns.
  void NextSpin(int r, int turns) {
    random.Push(r);
    random.Push(turns);
  }
  // Presses spin, lets the wheel stop and takes the prize.
  void SpinAndClaim() {
    Tap(kSpin);
    Seconds(4);
    ASSERT_FALSE(Wheel()->isStart);
    Seconds(1.2);
    Tap(kClaim);
    Seconds(0.3);
  }
};
}  // namespace

// Ten spins a day: the first is free, the others need a video, the eleventh is refused; the
// next local day the count starts again.
TEST(LuckyWheel, TenSpinsADayFirstFreeThenByVideo) {
  WheelScene scene;
  scene.OpenWheel();
  ASSERT_NE(scene.Wheel(), nullptr);
  EXPECT_EQ(scene.Count(), "(10/10)");
  EXPECT_FALSE(scene.VideoMark());
  EXPECT_TRUE(scene.Driver().IsVisible("TurntableDialog/Panel/box/btn_start/txt_start"));

  scene.SpinAndClaim();
  EXPECT_EQ(scene.gm().turntableNum, 1);
  EXPECT_EQ(scene.Count(), "(9/10)");
  EXPECT_TRUE(scene.VideoMark());
  EXPECT_FALSE(scene.Driver().IsVisible("TurntableDialog/Panel/box/btn_start/txt_start"));

  // No video ready: nothing turns, nothing is counted.
  scene.Tap(kSpin);
  EXPECT_TRUE(scene.Prompted("广告正在加载中"));
  EXPECT_FALSE(scene.Wheel()->isStart);
  EXPECT_EQ(scene.gm().turntableNum, 1);

  GameManager::isDebug = true;  // videos are skipped: each press is a watched video
  for (int spin = 2; spin <= 10; ++spin) scene.SpinAndClaim();
  EXPECT_EQ(scene.gm().turntableNum, 10);
  EXPECT_EQ(scene.Count(), "(0/10)");
  scene.Tap(kSpin);
  EXPECT_TRUE(scene.Prompted("今日次数已达上限"));
  EXPECT_FALSE(scene.Wheel()->isStart);
  EXPECT_EQ(scene.gm().turntableLuck, 50);

  scene.Tap(kClose);
  scene.Seconds(0.3);
  scene.clock.Advance(86400);
  scene.OpenWheel();
  EXPECT_EQ(scene.Count(), "(10/10)");
  EXPECT_FALSE(scene.VideoMark());
  GameManager::isDebug = false;
}

// The draw picks the segment by weight; the wheel turns two or three full turns and stops on
// the centre of that segment, whose prize then stands under the pointer; luck grows by 5 and
// the prize is paid once.
TEST(LuckyWheel, StopsOnTheDrawnSegmentUnderThePointer) {
  struct Case {
    int r, turns, segment;
  };
  for (const Case& c :
       {Case{0, 2, 0}, Case{25, 3, 0}, Case{26, 2, 1}, Case{36, 3, 2}, Case{50, 2, 3},
        Case{51, 3, 4}, Case{65, 2, 5}, Case{85, 3, 6}, Case{86, 2, 7}, Case{89, 3, 7}}) {
    EXPECT_EQ(GameManager::WheelSegmentFor(c.r), c.segment) << c.r;
  }
  for (const Case& c : {Case{40, 2, 2}, Case{88, 3, 7}, Case{10, 3, 0}}) {
    WheelScene scene;
    scene.gm().turntableTime = TimeTool::GetTimeDate();
    scene.gm().turntableNum = 0;
    const int tickets = scene.gm().travelNum;
    const int diamonds = scene.gm().zuan;
    scene.OpenWheel();
    scene.NextSpin(c.r, c.turns);
    scene.Tap(kSpin);
    TurntableDialog& wheel = *scene.Wheel();
    ASSERT_TRUE(wheel.isStart);
    EXPECT_EQ(wheel.itemIndex, c.segment);
    EXPECT_FLOAT_EQ(wheel.angle, c.segment * 45 + 22.5f + 360.f * c.turns);
    scene.Seconds(4);
    ASSERT_FALSE(wheel.isStart);
    EXPECT_FLOAT_EQ(wheel.pan->LocalRotation(), wheel.angle);
    EXPECT_EQ(scene.gm().turntableLuck, 5);
    EXPECT_EQ(scene.Driver().ReadText("TurntableDialog/Panel/box/luck/txt_luck"), "5");
    // The drawn segment's prize is straight above the wheel's centre, upright.
    Node* prize = wheel.pan->Find("prize_" + std::to_string(c.segment));
    ASSERT_NE(prize, nullptr);
    const Vector3 centre = wheel.pan->WorldPosition();
    const Vector3 at = prize->WorldPosition();
    EXPECT_NEAR(at.x, centre.x, 0.02f) << c.segment;
    EXPECT_GT(at.y, centre.y + 1.0f) << c.segment;
    scene.Seconds(1.2);
    scene.Tap(kClaim);
    scene.Seconds(0.3);
    const int wantTickets = c.segment == 2 ? 5 : c.segment == 7 ? 10 : 0;
    EXPECT_EQ(scene.gm().travelNum, tickets + wantTickets);
    EXPECT_EQ(scene.gm().zuan, diamonds + (c.segment == 0 ? 10 : 0));
    // Closing the prize puts the wheel back at rest.
    EXPECT_FLOAT_EQ(wheel.pan->LocalRotation(), 0);
  }
}

// Every segment says on the wheel what its prize is and how much: the prize's own name
// ("皮肤碎片") and amount (the two fragment amounts of a skin prize as "4+6").
TEST(LuckyWheel, EverySegmentNamesItsPrize) {
  WheelScene scene;
  scene.OpenWheel();
  for (int i = 0; i < TurntableDialog::kSegments; ++i) {
    const std::string prize = "TurntableDialog/Panel/box/pan/prize_" + std::to_string(i);
    SCOPED_TRACE(prize);
    const std::vector<ChildParamVo> rewards = GameManager::WheelPrize(i);
    ASSERT_FALSE(rewards.empty());
    int64_t total = 0;
    for (const ChildParamVo& reward : rewards) {
      EXPECT_EQ(reward.type, rewards[0].type);
      total += reward.paramLong;
    }
    EXPECT_TRUE(scene.Driver().IsVisible(prize + "/txt_name"));
    EXPECT_EQ(scene.Driver().ReadText(prize + "/txt_name"), RewardLabel(rewards[0]));
    const std::string amount = scene.Driver().ReadText(prize + "/txt");
    if (rewards[0].type == "buildskin") {
      const size_t plus = amount.find('+');
      ASSERT_NE(plus, std::string::npos) << amount;
      EXPECT_EQ(std::stoi(amount.substr(0, plus)) + std::stoi(amount.substr(plus + 1)), total);
    } else {
      EXPECT_EQ(amount, "x" + std::to_string(total));
    }
  }
}

// A spin under way is never reset: opening the wheel again continues it, a press during it is
// refused, and it is counted and paid once when it stops.
TEST(LuckyWheel, ARunningSpinIsNeverReset) {
  WheelScene scene;
  scene.OpenWheel();
  scene.NextSpin(40, 3);
  scene.Tap(kSpin);
  scene.Seconds(0.5);
  TurntableDialog& wheel = *scene.Wheel();
  const float turned = wheel.totalAngle;
  ASSERT_GT(turned, 100);
  scene.Tap(kSpin);  // refused
  EXPECT_FLOAT_EQ(wheel.angle, 2 * 45 + 22.5f + 3 * 360.f);
  EXPECT_EQ(wheel.itemIndex, 2);

  scene.Tap(kClose);
  scene.Seconds(0.3);
  scene.OpenWheel();
  EXPECT_TRUE(wheel.isStart);
  EXPECT_GE(wheel.totalAngle, turned);
  EXPECT_EQ(wheel.itemIndex, 2);
  scene.Seconds(4);
  EXPECT_FALSE(wheel.isStart);
  EXPECT_EQ(scene.gm().turntableNum, 1);
  EXPECT_EQ(scene.gm().turntableLuck, 5);
}

// Closed during its spin, the wheel still stops and pays.
TEST(LuckyWheel, ASpinFinishesWhileTheWheelIsClosed) {
  WheelScene scene;
  const int tickets = scene.gm().travelNum;
  scene.OpenWheel();
  scene.NextSpin(40, 2);
  scene.Tap(kSpin);
  scene.Seconds(0.3);
  scene.Tap(kClose);
  scene.Seconds(4);
  EXPECT_FALSE(scene.Wheel()->isStart);
  EXPECT_EQ(scene.gm().turntableNum, 1);
  scene.Seconds(1.2);
  scene.Tap(kClaim);
  EXPECT_EQ(scene.gm().travelNum, tickets + 5);
}

// Each luck tier pays its bonus once, from its threshold on; below it the player is told.
TEST(LuckyWheel, LuckTiersPayOnceFromTheirThreshold) {
  struct Case {
    int tier, threshold;
  };
  for (const Case& c : {Case{0, 15}, Case{1, 35}, Case{2, 65}, Case{3, 100}}) {
    WheelScene scene;
    GameManager& gm = scene.gm();
    const std::string tier = "TurntableDialog/Panel/box/tiers/img_luck" + std::to_string(c.tier);
    auto snapshot = [&gm] {
      auto skin = gm.getGameBuildSkinVoById(1015);
      return std::tuple(gm.travelNum, gm.gameGiftVoAry.size(), skin ? skin->num : 0);
    };
    gm.turntableLuck = c.threshold - 1;
    scene.OpenWheel();
    const auto before = snapshot();
    scene.Tap(tier);
    EXPECT_TRUE(scene.Prompted("幸运值不足")) << c.tier;
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(gm.turnTableLuckJL[c.tier], 0);

    gm.turntableLuck = c.threshold;
    scene.Tap(kClose);
    scene.Seconds(0.3);
    scene.OpenWheel();
    EXPECT_TRUE(scene.Driver().IsVisible(tier + "/ling_1")) << c.tier;
    scene.Tap(tier);
    EXPECT_TRUE(scene.Prompted("领取成功"));
    EXPECT_EQ(gm.turnTableLuckJL[c.tier], 1);
    EXPECT_TRUE(scene.Driver().IsVisible(tier + "/ling_2"));
    EXPECT_FALSE(scene.Driver().IsVisible(tier + "/ling_1"));
    const auto paid = snapshot();
    switch (c.tier) {
      case 0:
        EXPECT_EQ(std::get<0>(paid), std::get<0>(before) + 10);
        break;
      case 1:
        EXPECT_EQ(std::get<0>(paid), std::get<0>(before) + 20);
        break;
      case 2:
        EXPECT_EQ(std::get<1>(paid), std::get<1>(before) + 1);
        break;
      default:
        EXPECT_GT(std::get<2>(paid), std::get<2>(before));
        break;
    }
    scene.Tap(tier);  // once only
    EXPECT_EQ(snapshot(), paid);
  }
}

// The wheel button bounces while today's free spin is open or a reached tier is unclaimed.
TEST(LuckyWheel, TheButtonBouncesWhileSomethingWaits) {
  WheelScene scene;
  Pingpong* bounce =
      scene.View().tran_zhuanpan->FindDescendant("pingpong")->GetComponent<Pingpong>();
  EXPECT_TRUE(bounce->isPlaying);
  scene.OpenWheel();
  scene.SpinAndClaim();
  scene.Tap(kClose);
  scene.Seconds(0.3);
  EXPECT_FALSE(bounce->isPlaying);
  scene.gm().turntableLuck = 15;
  scene.OpenWheel();
  scene.Tap(kClose);
  scene.Seconds(0.3);
  EXPECT_TRUE(bounce->isPlaying);
}

// A kill after any write of a spin, before or after its popup pays: the next start has the
// spin and its prize both, or neither. A prize whose popup never closed is paid at that start.
TEST(LuckyWheel, AKillBeforeThePrizePopupClosesStillPaysTheSpinOnce) {
  ASSERT_EQ(GameManager::WheelSegmentFor(1), 0);  // 10 diamonds
  std::vector<std::map<std::string, std::string>> kills;
  int zuan = 0;
  {
    WheelScene scene;
    scene.OpenWheel();
    zuan = scene.gm().zuan;
    scene.NextSpin(1, 3);
    scene.Storage().keepWrites = true;
    scene.SpinAndClaim();
    ASSERT_EQ(scene.gm().zuan - zuan, 10);
    kills = scene.Storage().afterEachWrite;
  }
  ASSERT_FALSE(kills.empty());
  for (size_t i = 0; i < kills.size(); ++i) {
    SCOPED_TRACE("killed after write " + std::to_string(i + 1));
    GameScene scene;
    scene.StartFrom(kills[i]);
    const int spins = scene.gm().turntableNum;
    EXPECT_EQ(scene.gm().zuan - zuan, spins == 1 ? 10 : 0) << spins << " spins";
    EXPECT_TRUE(scene.gm().jiangliOwed.empty());
    // Started once more: nothing is paid again.
    scene.Frames(1);
    const auto files = scene.SaveFiles();
    GameScene again;
    again.StartFrom(files);
    EXPECT_EQ(again.gm().zuan, scene.gm().zuan);
  }
}
