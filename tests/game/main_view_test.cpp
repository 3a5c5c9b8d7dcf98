// The main view's clock and buttons: the flying gift balloon's timing, the car button, the
// heartbeat, ticks that never catch up, and buttons that always answer.

#include "GameScene.h"
#include "core/events/GameEvent.h"
#include "core/state/GameGiftVo.h"
#include "game/board/Box.h"
#include "ui/widgets/Effect.h"
#include "ui/widgets/Pingpong.h"

using namespace game_test;

namespace {
void UnlockNests(GameScene& scene, int count) {
  for (int i = 0; i < count; ++i) scene.Unlock(i);
}
}  // namespace

// With 3 unlocked nests the balloon never comes; with 4 it comes after 180 s.
TEST(FlyingGift, LaunchesAfter180SecondsOnlyWithMoreThanThreeNests) {
  for (int nests : {3, 4}) {
    GameScene scene;
    scene.Veteran();
    scene.Open();
    UnlockNests(scene, nests);
    scene.Seconds(179);
    EXPECT_EQ(scene.View().isFlylibao, 0) << nests;
    scene.Seconds(1.5);
    EXPECT_EQ(scene.View().isFlylibao, nests > 3 ? 1 : 0) << nests;
  }
}

// The balloon is seen, drifts at 50 units a second and stays on the screen canvas.
TEST(FlyingGift, DriftsWithinTheScreen) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  UnlockNests(scene, 4);
  scene.Seconds(180.05);
  ASSERT_EQ(scene.View().isFlylibao, 1);
  Node* balloon = scene.View().effect_flylibao->GetNode();
  const Vector2 start = balloon->AnchoredPosition();
  scene.Seconds(1);
  EXPECT_TRUE(scene.Driver().IsVisibleNode(balloon->Find("res"))) << "the balloon is seen";
  EXPECT_NEAR((balloon->AnchoredPosition() - start).Magnitude(), 50, 3);
  for (int i = 0; i < 60; ++i) {
    scene.Seconds(1);
    const Vector2 p = balloon->AnchoredPosition();
    EXPECT_LE(std::fabs(p.x), 375 + 2);
    EXPECT_LE(std::fabs(p.y), 667 + 2);
  }
}

// A gift arriving makes the car button bounce in that tick; the next tick with nothing
// arriving shows the nearest travelling gift's time, or hides the timer.
TEST(MainClock, TheCarButtonFollowsTheGiftsOnTheWay) {
  GameScene scene;
  scene.Veteran();
  GameManager& gm = scene.gm();
  const auto now = static_cast<int64_t>(scene.clock.Now());
  for (int64_t arrival : {now + 5, now + 90}) {
    auto gift = std::make_shared<GameGiftVo>();
    gift->giftVo = gm.configManager->GetGiftVoBy(1);
    gift->state = 1;
    gift->time = arrival;
    gm.gameGiftVoAry.push_back(gift);
  }
  scene.Open();
  scene.Seconds(1.05);
  EXPECT_TRUE(scene.View().tran_car->ActiveSelf());
  EXPECT_EQ(scene.View().txt_cartime->GetText(), "00:05");
  scene.clock.Advance(6);
  scene.Seconds(1.0);
  EXPECT_EQ(gm.gameGiftVoAry[0]->state, 2);
  EXPECT_TRUE(scene.View().car_pp->isPlaying);
  EXPECT_FALSE(scene.View().tran_car->ActiveSelf());
}

// A frame longer than a period fires each tick once: one online second, one heartbeat.
TEST(MainClock, AFrameLongerThanAPeriodFiresOneTick) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  const int online = scene.gm().zaixianTimeCount;
  scene.Tree().Step(125.f);
  EXPECT_EQ(scene.gm().zaixianTimeCount, online + 1);
  EXPECT_EQ(scene.gm().heartTime, static_cast<int64_t>(scene.clock.Now()));
}

// A bottom button opens its window; the shop asks for more nests first.
TEST(MainButtons, ButtonsOpenTheirWindowsAndTheShopWaitsForFourNests) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  scene.Tap("bottomCtn/btn_1");
  scene.Seconds(0.5);
  EXPECT_TRUE(scene.Driver().IsVisible("SanheyiDialog/Panel/box"));
  scene.Tap("SanheyiDialog/Panel/box/btn_close");
  scene.Seconds(1);
  scene.Tap("bottomCtn/btn_5");
  EXPECT_TRUE(scene.Prompted("还需解锁4个小窝"));
}

// Role mode hides the board and the bottom bar; the back button returns to the board.
TEST(MainButtons, RoleModeAndBack) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  scene.Tap("bottomCtn/btn_0");
  scene.Seconds(0.6);
  EXPECT_TRUE(scene.View().IsRoleMode());
  EXPECT_FALSE(scene.View().bottomCtn->ActiveSelf());
  EXPECT_GT(scene.View().petCtn->LocalPosition().x, 1000);
  scene.Tap("roleUI/ui/btn_back");
  EXPECT_FALSE(scene.View().IsRoleMode());
  EXPECT_TRUE(scene.View().bottomCtn->ActiveSelf());
  EXPECT_EQ(scene.View().petCtn->LocalPosition().x, 0);
}

// A fresh game: the car brings the two starter gifts into boxes 0 and 1 and the first two
// nests open; the guide then points at the first box.
TEST(FirstRun, TheCarBringsTwoStarterGifts) {
  GameScene scene;
  scene.Open();
  scene.Seconds(7);
  EXPECT_EQ(scene.gm().initCar, std::optional<std::string>("YES"));
  EXPECT_TRUE(scene.Nest(0).IsUnlocked());
  EXPECT_TRUE(scene.Nest(1).IsUnlocked());
  EXPECT_FALSE(scene.Board().boxAry[0]->empty());
  EXPECT_FALSE(scene.Board().boxAry[1]->empty());
  EXPECT_TRUE(scene.Board().boxAry[2]->empty());
  EXPECT_EQ(scene.gm().ydIndex, 1);
}

// Tapping the balloon freezes it while its window is open; once the window has closed, the
// next balloon comes 300 s later.
TEST(FlyingGift, AfterItsWindowTheNextBalloonWaits300Seconds) {
  GameScene scene;
  // A stand-in for the flying gift's window (the game's own arrives with its feature).
  TemplateLibrary::Instance().Add("prefab/scene/game/dialog#FlylibaoDialog",
                                  nlohmann::json::parse(R"({
    "name": "FlylibaoDialog", "kind": "interface", "anchors": "stretch", "size": [0, 0],
    "components": [{"type": "BaseDialog"}],
    "children": [{"name": "Panel", "anchors": "stretch", "size": [0, 0],
                  "children": [{"name": "box", "size": [400, 300]}]}]})"));
  scene.Veteran();
  scene.Open();
  UnlockNests(scene, 4);
  scene.Seconds(180.05);
  ASSERT_EQ(scene.View().isFlylibao, 1);
  scene.Tap("rect_flylibao");
  EXPECT_EQ(scene.View().isFlylibao, 2);
  const Vector2 frozen = scene.View().effect_flylibao->GetNode()->AnchoredPosition();
  scene.Seconds(2);
  EXPECT_EQ(scene.View().effect_flylibao->GetNode()->AnchoredPosition().x, frozen.x);
  auto* dialog = dynamic_cast<BaseDialog*>(SceneTool::Get().dialogMap.begin()->second.Get());
  ASSERT_NE(dialog, nullptr);
  dialog->hide();
  EXPECT_EQ(scene.View().isFlylibao, 0);
  scene.Seconds(299);
  EXPECT_EQ(scene.View().isFlylibao, 0);
  scene.Seconds(1.5);
  EXPECT_EQ(scene.View().isFlylibao, 1);
}
