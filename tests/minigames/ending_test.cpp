// The end of each mini-game as a player meets it: the result's buttons wait a moment, so the
// taps still coming for the game cannot claim it; a bomb says it ended the game, clear of the
// result; the ball
// game counts its seconds down.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "PromptOnScreen.h"
#include "minigames/fishing/DiaoyuDialog.h"
#include "minigames/tapping/GunDialog.h"
#include "minigames/whack/DadishuDialog.h"
#include "minigames/whack/DadishuRender.h"

namespace {

constexpr const char* kTime = "GunDialog/Panel/box/txt_time";

class Ending : public MiniGameTest {
 public:
  // Plays game `type` to its end, the quick way a player could: the ball run left to end,
  // whack-a-mole on its last second, one missed cast of fishing.
  MiniGameDialog* PlayToTheEnd(int type) {
    switch (type) {
      case 1:
        Open<GunDialog>(1);
        Driver().Tap("GunDialog/Panel/box/btn_start");
        break;
      case 2: {
        auto* d = Open<DadishuDialog>(2);
        Driver().Tap("DadishuDialog/Panel/box/btn_start");
        d->time = 1;
        break;
      }
      default: {
        random.fixed[{0, 106}] = 0;  // a miss, in the zone or out of it
        random.fixed[{0, 85}] = 0;
        auto* d = Open<DiaoyuDialog>(3);
        Driver().Tap("DiaoyuDialog/Panel/box/btn_start");
        EXPECT_TRUE(Until([&] { return d->CanReel(); }));
        d->num = 1;
        Driver().Tap("DiaoyuDialog/Panel/box/tran_caozuo/btn_diaoyu");
        break;
      }
    }
    EXPECT_TRUE(Until([&] { return PopupShown(); }, 12));
    return Popup() ? dynamic_cast<MiniGameDialog*>(Top()) : nullptr;
  }
  BaseDialog* Top() {
    for (const char* path :
         {MiniGameEntry::kGunPath, MiniGameEntry::kDadishuPath, MiniGameEntry::kDiaoyuPath}) {
      BaseDialog* d = SceneTool::GetDialog(path);
      if (d && d->isShow()) return d;
    }
    return nullptr;
  }
};

// Taps on the claim button in the first second after the end do nothing; after it, a tap
// claims the reward and closes the game.
TEST_F(Ending, TheResultsButtonsWaitASecondAfterEveryGame) {
  for (int type : {1, 2, 3}) {
    SCOPED_TRACE(type);
    MiniGameDialog* game = PlayToTheEnd(type);
    ASSERT_NE(game, nullptr);
    TurntableItemDialog* popup = Popup();
    for (int tap = 0; tap < 3; ++tap) {  // at 0, 0.4 and 0.8 s
      if (tap > 0) scene->Seconds(0.4);
      Driver().Tap(kClaim);
      EXPECT_TRUE(PopupShown()) << "tap " << tap << " claimed";
      EXPECT_FALSE(popup->isGetJL) << "tap " << tap << " paid";
    }
    scene->Seconds(0.3);  // 1.1 s after the end
    EXPECT_TRUE(Driver().Tap(kClaim));
    EXPECT_TRUE(popup->isGetJL);
    scene->Seconds(0.3);
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(game->isShow());
  }
}

// A bomb's end says so in the result, above its rewards, for as long as the result stands, and
// no prompt lies over the result's amounts; the clock's end says nothing, also in the next game.
TEST_F(Ending, ABombSaysItEndedTheGame) {
  constexpr const char* kLine = "TurntableItemDialog/Panel/box/txt_note";
  random.fixed[{0, 12}] = 0;  // the game's own spawns stay on hole 0
  random.fixed[{0, 10}] = 5;
  auto* d = Open<DadishuDialog>(2);
  Driver().Tap("DadishuDialog/Panel/box/btn_start");
  DadishuRender* hole = d->dadishuRenderAry[5];
  hole->move("zha", false);
  ASSERT_TRUE(Until([&] { return hole->moveing == DadishuRender::kUp; }, 1));
  Driver().Tap("DadishuDialog/Panel/box/tran_grid/hole_5");
  ASSERT_TRUE(Until([&] { return PopupShown(); }, 2));
  EXPECT_EQ(Driver().ReadText(kLine), DadishuDialog::kBombPrompt);
  EXPECT_FALSE(PromptOnScreen(DadishuDialog::kBombPrompt));

  scene->Seconds(3);
  EXPECT_EQ(Driver().ReadText(kLine), DadishuDialog::kBombPrompt) << "it stays with the result";
  Driver().Tap(kClaim);
  scene->Seconds(1);
  ASSERT_FALSE(PopupShown());
  PlayToTheEnd(2);
  EXPECT_EQ(Driver().ReadText(kLine), "");
  EXPECT_FALSE(PromptOnScreen(DadishuDialog::kBombPrompt));
}

// The seconds left: 10 from the opening through the start delay, down one a second during
// the run, 0 at its end; the next opening shows 10 again.
TEST_F(Ending, TheBallGameCountsItsSecondsDown) {
  auto* d = Open<GunDialog>(1);
  EXPECT_EQ(Driver().ReadText(kTime), "10s");
  Driver().Tap("GunDialog/Panel/box/btn_start");
  ASSERT_TRUE(Until([&] { return d->isStartMove; }, 1));
  EXPECT_EQ(Driver().ReadText(kTime), "10s");
  scene->Seconds(0.5);
  EXPECT_EQ(Driver().ReadText(kTime), "10s");
  scene->Seconds(3);
  EXPECT_EQ(Driver().ReadText(kTime), "7s");
  scene->Seconds(6.2);
  EXPECT_EQ(Driver().ReadText(kTime), "1s");
  ASSERT_TRUE(Until([&] { return PopupShown(); }, 1));
  EXPECT_EQ(Driver().ReadText(kTime), "0s");
  scene->Seconds(1.2);
  Driver().Tap(kClaim);
  scene->Seconds(0.3);
  ASSERT_FALSE(d->isShow());
  Open<GunDialog>(1);
  EXPECT_EQ(Driver().ReadText(kTime), "10s");
}

}  // namespace
