// The stamina, flying gift and side-bar dialogs as a player meets them, videos skipped
// (debug) so that a video button pays at once, and the clock moved between days.

#include "GameScene.h"
#include "core/events/GameEvent.h"
#include "game/stamina/CBDialog.h"
#include "game/stamina/FlylibaoDialog.h"
#include "services/ads/ADTool.h"

using namespace game_test;

namespace {
struct SkippedAds {
  SkippedAds() {
    ADTool::Reset();
    GameManager::isDebug = true;
  }
  ~SkippedAds() {
    GameManager::isDebug = false;
    ADTool::Reset();
  }
};

void LateReward(const char* placement) {
  auto vo = std::make_shared<BaseEventVo>(std::string(placement));
  vo->valint = 1;
  EventBus::Instance().post(AppEvent::AD_jl, vo);
}

constexpr const char* kTiliButton = "TiliDialog/Panel/box/btn_video";
constexpr const char* kTiliCount = "TiliDialog/Panel/box/txt_num";
}  // namespace

// Three videos a day give 8 stamina each, above the regeneration maximum, and the dialog shows
// the stamina had; the fourth is refused; the next day the count reads 3 left again.
TEST(StaminaVideos, ThreeADayThenRefusedThenResetNextDay) {
  GameScene scene;
  SkippedAds ads;
  scene.Veteran();
  scene.Open();
  GameManager& gm = scene.gm();
  gm.tlNum = gm.tlMax;
  EventBus::Instance().post(GameEvent::open_tili);
  scene.Seconds(0.5);
  EXPECT_EQ(scene.Driver().ReadText(kTiliCount), "(3/3)");
  EXPECT_EQ(scene.Driver().ReadText("TiliDialog/Panel/box/txt_tlnum"), "x8");
  EXPECT_EQ(scene.Driver().ReadText("TiliDialog/Panel/box/txt_have"), "当前体力：30");
  for (int i = 0; i < 3; ++i) scene.Tap(kTiliButton);
  EXPECT_EQ(gm.tlNum, gm.tlMax + 24);
  EXPECT_EQ(scene.Driver().ReadText("TiliDialog/Panel/box/txt_have"), "当前体力：54");
  EXPECT_EQ(scene.Driver().ReadText(kTiliCount), "(0/3)");
  EXPECT_TRUE(scene.Driver().IsVisible("TiliDialog/Panel/box"));  // stays open
  scene.Tap(kTiliButton);
  LateReward("tili");
  EXPECT_EQ(gm.tlNum, gm.tlMax + 24);
  EXPECT_TRUE(scene.Prompted("今日次数已达上限"));

  scene.View().onOpen("TiliDialog");  // already open: shown again, same day
  scene.Seconds(0.5);
  EXPECT_EQ(scene.Driver().ReadText(kTiliCount), "(0/3)");
  scene.clock.Advance(24 * 3600);
  scene.View().onOpen("TiliDialog");
  scene.Seconds(0.5);
  EXPECT_EQ(scene.Driver().ReadText(kTiliCount), "(3/3)");
  // Left open past the next midnight, the dialog offers the new day's videos.
  scene.Tap(kTiliButton);
  EXPECT_EQ(scene.Driver().ReadText(kTiliCount), "(2/3)");
  scene.Tap(kTiliButton);
  scene.Tap(kTiliButton);
  scene.clock.Advance(24 * 3600);
  scene.Tap(kTiliButton);
  EXPECT_EQ(gm.tlNum, gm.tlMax + 24 + 32);
  EXPECT_EQ(scene.Driver().ReadText(kTiliCount), "(2/3)");
}

// The balloon's 150 diamonds are paid once, whatever reward events follow.
TEST(FlyingGiftDialog, PaysOncePerBalloon) {
  GameScene scene;
  SkippedAds ads;
  scene.Veteran();
  scene.Open();
  GameManager& gm = scene.gm();
  scene.View().isFlylibao = 1;  // a balloon on screen
  scene.View().onOpen("FlylibaoDialog");
  scene.Seconds(0.5);
  EXPECT_EQ(scene.Driver().ReadText("FlylibaoDialog/Panel/box/txt_info"), "x150");
  const int diamonds = gm.zuan;
  scene.Tap("FlylibaoDialog/Panel/box/btn_video");
  scene.Seconds(0.5);
  EXPECT_EQ(gm.zuan, diamonds + 150);
  LateReward("flylibao");
  LateReward("flylibao");
  EXPECT_EQ(gm.zuan, diamonds + 150);
  EXPECT_EQ(scene.View().isFlylibao, 0);  // the balloon is over
}

// Outside a side-bar launch the button reads "进入侧边栏" and pays nothing; launched from the
// card it pays 5 tickets once a day; a stamp of today or later (clock moved back) refuses.
TEST(SideBar, PaysOncePerDayOnlyFromTheCard) {
  GameScene scene;
  scene.Veteran();
  const std::string before = GameManager::platformType;
  GameManager::platformType = GameTool::Douyin;
  scene.Open();
  GameManager& gm = scene.gm();
  const int tickets = gm.travelNum;
  constexpr const char* kButton = "CBDialog/Panel/box/btn_cb";
  scene.View().onOpen("CBDialog");
  scene.Seconds(0.5);
  EXPECT_EQ(scene.Driver().ReadText(kButton), "进入侧边栏");
  scene.Driver().Find("CBDialog")->GetComponent<CBDialog>()->hide();
  scene.Seconds(0.5);

  gm.isCBEnter = true;
  scene.View().onOpen("CBDialog");
  scene.Seconds(0.5);
  EXPECT_EQ(scene.Driver().ReadText(kButton), "领取奖励");
  scene.Tap(kButton);
  scene.Seconds(0.5);
  EXPECT_EQ(gm.travelNum, tickets + 5);
  scene.View().onOpen("CBDialog");
  scene.Seconds(0.5);
  EXPECT_EQ(scene.Driver().ReadText(kButton), "已领取");
  scene.Tap(kButton);
  EXPECT_TRUE(scene.Prompted("明日再来"));
  // The clock set back a day: the stamp lies in the future and still refuses.
  scene.clock.Advance(-24 * 3600);
  scene.Tap(kButton);
  EXPECT_EQ(gm.travelNum, tickets + 5);
  scene.clock.Advance(48 * 3600);
  scene.Tap(kButton);
  EXPECT_EQ(gm.travelNum, tickets + 10);
  GameManager::platformType = before;
}
