// Each mini-game in the middle of play, drawn and looked at; the pictures must show what the
// player needs to read the game at a glance.
#include <gtest/gtest.h>

#include "MiniGamePicture.h"
#include "PromptOnScreen.h"
#include "minigames/fishing/DiaoyuDialog.h"
#include "minigames/tapping/GunDialog.h"
#include "minigames/whack/DadishuDialog.h"
#include "minigames/whack/DadishuRender.h"
#include "ui/dialogs/TurnItemRender.h"
#include "ui/dialogs/TurntableItemDialog.h"
#include "ui/widgets/Effect.h"

namespace {

// These judge one pixel by its channels. Count takes a node, half the side of a square and such a
// test, and returns how many samples pass.
bool Red(SDL_Color c) { return c.r > 180 && c.g < 110 && c.b < 110; }
bool Green(SDL_Color c) { return c.g > 150 && c.r < 170 && c.b < 140; }

TEST_F(MiniGamePicture, FishingWithTheMarkerRunning) {
  auto* d = Open<DiaoyuDialog>(3);
  ASSERT_NE(d, nullptr);
  Driver().Tap("DiaoyuDialog/Panel/box/btn_start");
  // The marker can be caught only some time after the start, so the test waits for that state
  // instead of a fixed time.
  ASSERT_TRUE(Until([&] { return d->CanReel(); }));
  scene->Frames(4);
  Shoot("fishing_marker.png");
  EXPECT_GT(Count(d->huakuai, 6, Red), 10) << "the red marker";
  EXPECT_GT(Count(d->tran_jd, 15, Green), 40) << "the green zone";
  // The reel button must have taken the start button's place, so the player sees only the one that
  // applies.
  EXPECT_TRUE(Driver().IsVisible("tran_caozuo/btn_diaoyu"));
  EXPECT_FALSE(Driver().IsVisible("btn_start"));
}

TEST_F(MiniGamePicture, WhackAMoleWithMolesALampAndABombUp) {
  // These must be set before the game starts. Hole 0 then takes the random spawns and is left out
  // of the checks, so the other holes hold only what the test puts there.
  random.fixed[{0, 12}] = 0;  // the game's own spawns all go to hole 0
  random.fixed[{0, 10}] = 5;
  auto* d = Open<DadishuDialog>(2);
  ASSERT_NE(d, nullptr);
  Driver().Tap("DadishuDialog/Panel/box/btn_start");
  // Targets go straight into the even holes from 2 to 10, while 1, 3, 5 and 9 stay empty for
  // comparison. The second argument gives a mole its bubble, here only in hole 2.
  d->dadishuRenderAry[2]->move("dishu", true);
  d->dadishuRenderAry[4]->move("dishu", false);
  d->dadishuRenderAry[6]->move("deng", false);
  d->dadishuRenderAry[8]->move("zha", false);
  d->dadishuRenderAry[10]->move("dishu", false);
  // A target can be hit only when fully up, so the tap must wait for the rise to finish.
  scene->Seconds(0.4f);
  Driver().Tap("tran_grid/hole_10");  // hit: the stunned mole and its stars
  scene->Frames(1);
  Shoot("whack_mid_play.png");
  auto yellowFace = [](SDL_Color c) { return c.r > 230 && c.g > 170 && c.b < 90; };
  auto brown = [](SDL_Color c) { return c.r < 110 && c.g < 80 && c.b < 60; };
  for (int i : {1, 3, 5, 9})
    EXPECT_GT(Count(d->dadishuRenderAry[i]->GetNode(), 20, brown), 10) << "an empty hole " << i;
  // The gap of more than 50 between red and blue keeps greys out: (180, 170, 140) fails on its gap
  // of 40, while (200, 150, 100) passes.
  auto tan = [](SDL_Color c) { return c.r > 170 && c.g > 110 && c.b < 150 && c.r - c.b > 50; };
  EXPECT_GT(Count(d->dadishuRenderAry[4]->tran_dishu, 40, tan), 20) << "the mole is up";
  // A pale blue: blue must beat red by more than 15, so pure white doesn't count as bubble.
  auto bubble = [](SDL_Color c) { return c.b > 200 && c.g > 190 && c.r < 230 && c.b > c.r + 15; };
  EXPECT_GT(Count(d->dadishuRenderAry[2]->tran_dishu, 50, bubble), 20) << "the bubble";
  EXPECT_GT(Count(d->dadishuRenderAry[10]->tran_dishu2, 40, yellowFace), 20) << "the hit mole";
  auto dark = [](SDL_Color c) { return c.r < 70 && c.g < 70 && c.b < 90; };
  EXPECT_GT(Count(d->dadishuRenderAry[8]->tran_zha, 40, dark), 20) << "the bomb is up";
  auto yellow = [](SDL_Color c) { return c.r > 220 && c.g > 200 && c.b < 120; };
  EXPECT_GT(Count(d->dadishuRenderAry[6]->GetNode(), 60, yellow), 10) << "the lamp is up";
  // Just the one plain mole in hole 10 was hit, so the score is its ten points.
  EXPECT_EQ(Driver().ReadText("txt_score"), "10");
}

TEST_F(MiniGamePicture, TappingWithTheFigureChasingTheBall) {
  auto* d = Open<GunDialog>(1);
  ASSERT_NE(d, nullptr);
  // Set after opening, with a value that makes the gold easy to check: 12 taps give 12 * 12 * 1000
  // / 1200 = 120.
  d->goldMinutes = 1000;
  Driver().Tap("GunDialog/Panel/box/btn_start");
  ASSERT_TRUE(Until([&] { return d->isStartMove; }, 1));
  scene->Seconds(3);
  // The tap names the ball rather than a point on the screen, so it still lands after three
  // seconds of rolling.
  for (int i = 0; i < 12; ++i) Driver().Tap("GunDialog/Panel/box/track/qiu");
  Shoot("tapping_mid_run.png");
  EXPECT_EQ(Driver().ReadText("txt_click"), "点击数：12");
  EXPECT_EQ(Driver().ReadText("txt_gold"), "120");
  // The ball (black and white) and the figure chasing it are on screen, the figure behind.
  auto blackOrWhite = [](SDL_Color c) {
    // The gap between the largest and smallest channel shows how grey a pixel is. (230, 225, 220)
    // has a gap of 10 and is bright enough to pass; a middle grey such as (150, 150, 150) is
    // neither dark nor light enough.
    const int spread = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
    return spread < 30 && (c.r < 80 || c.r > 220);
  };
  EXPECT_GT(Count(d->qiu, 40, blackOrWhite), 40) << "the ball";
  auto fur = [](SDL_Color c) { return c.r > 150 && c.g > 90 && c.b < 120 && c.r - c.b > 60; };
  EXPECT_GT(Count(d->skl_1->GetNode(), 60, fur), 20) << "the figure";
  const Vector2 ball = Driver().ScreenPositionOf(d->qiu);
  const Vector2 figure = Driver().ScreenPositionOf(d->skl_1->GetNode());
  // Behind means further right here. Together with the two checks below, this puts both centres
  // between 0 and 750 across the screen.
  EXPECT_GT(figure.x, ball.x);
  EXPECT_GT(ball.x, 0);
  EXPECT_LT(figure.x, 750);
}

// The end by a bomb: the reward popup over the game, the note saying what ended the game
// above its rewards, and their amounts and names clear to read.
TEST_F(MiniGamePicture, WhackAMoleEndedByABomb) {
  random.fixed[{0, 12}] = 0;
  random.fixed[{0, 10}] = 5;
  auto* d = Open<DadishuDialog>(2);
  ASSERT_NE(d, nullptr);
  Driver().Tap("DadishuDialog/Panel/box/btn_start");
  DadishuRender* hole = d->dadishuRenderAry[7];
  hole->move("zha", false);
  ASSERT_TRUE(Until([&] { return hole->moveing == DadishuRender::kUp; }, 1));
  Driver().Tap("tran_grid/hole_7");
  ASSERT_TRUE(Until([&] { return PopupShown(); }, 2));
  scene->Seconds(1.2f);  // every cell has popped in
  Shoot("whack_bomb_end.png");
  auto white = [](SDL_Color c) { return c.r > 220 && c.g > 220 && c.b > 220; };
  auto red = [](SDL_Color c) { return c.r > 170 && c.g < 110 && c.b < 90; };
  Node* note = Driver().Find("TurntableItemDialog/Panel/box/txt_note");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(Driver().ReadText("TurntableItemDialog/Panel/box/txt_note"),
            DadishuDialog::kBombPrompt);
  EXPECT_GT(Count(note, 15, red), 8) << "the note's letters";
  EXPECT_FALSE(PromptOnScreen(DadishuDialog::kBombPrompt));
  // Every amount and name of the result on its cell's light ground, nothing dark over it.
  auto dark = [](SDL_Color c) { return c.r < 100 && c.g < 100 && c.b < 100; };
  auto brown = [](SDL_Color c) { return c.r > 80 && c.r < 140 && c.g < 100 && c.b < 70; };
  int cells = 0;
  for (TurnItemRender* cell : Popup()->renderAry) {
    if (!cell->GetNode()->ActiveInHierarchy()) continue;
    ++cells;
    EXPECT_GT(Count(cell->txt_num->GetNode(), 12, white), 3) << cell->txt_num->GetText();
    EXPECT_LT(Count(cell->txt_num->GetNode(), 12, dark), 3) << cell->txt_num->GetText();
    EXPECT_GT(Count(cell->txt_name->GetNode(), 10, brown), 3) << cell->txt_name->GetText();
  }
  EXPECT_GE(cells, 2);
  // The popup's claim button, in its yellow.
  auto yellow = [](SDL_Color c) { return c.r > 230 && c.g > 160 && c.b < 90; };
  EXPECT_GT(Count(Driver().Find(kClaim), 30, yellow), 20) << "the claim button";
}

// The result over the ball game when its time is up, and over fishing after its last cast:
// the popup's cells and buttons in front of the game's final score.
TEST_F(MiniGamePicture, TheResultOverTheTappingAndFishingGames) {
  auto* gun = Open<GunDialog>(1);
  ASSERT_NE(gun, nullptr);
  Driver().Tap("GunDialog/Panel/box/btn_start");
  ASSERT_TRUE(Until([&] { return PopupShown(); }, 12));
  scene->Seconds(1.2f);
  Shoot("tapping_result.png");
  auto yellow = [](SDL_Color c) { return c.r > 230 && c.g > 160 && c.b < 90; };
  EXPECT_GT(Count(Driver().Find(kClaim), 30, yellow), 20) << "the claim button";
  EXPECT_EQ(Driver().ReadText("GunDialog/Panel/box/txt_time"), "0s");
  Driver().Tap(kClaim);
  scene->Seconds(0.5f);

  random.fixed[{0, 106}] = 0;  // a miss
  random.fixed[{0, 85}] = 0;
  auto* fishing = Open<DiaoyuDialog>(3);
  ASSERT_NE(fishing, nullptr);
  Driver().Tap("DiaoyuDialog/Panel/box/btn_start");
  ASSERT_TRUE(Until([&] { return fishing->CanReel(); }));
  fishing->num = 1;
  Driver().Tap("DiaoyuDialog/Panel/box/tran_caozuo/btn_diaoyu");
  ASSERT_TRUE(Until([&] { return PopupShown(); }, 3));
  scene->Seconds(1.2f);
  Shoot("fishing_result.png");
  EXPECT_GT(Count(Driver().Find(kClaim), 30, yellow), 20) << "the claim button";
  EXPECT_EQ(Driver().ReadText("DiaoyuDialog/Panel/box/txt_time"), "0");
}

// The ball game's seconds left, big above the track, mid-run.
TEST_F(MiniGamePicture, TappingCountsItsSecondsDown) {
  auto* d = Open<GunDialog>(1);
  ASSERT_NE(d, nullptr);
  Driver().Tap("GunDialog/Panel/box/btn_start");
  ASSERT_TRUE(Until([&] { return d->isStartMove; }, 1));
  scene->Seconds(6.5f);
  Shoot("tapping_countdown.png");
  EXPECT_EQ(Driver().ReadText("GunDialog/Panel/box/txt_time"), "4s");
  // White figures with a red outline, on the sky.
  Node* time = Driver().Find("GunDialog/Panel/box/txt_time");
  auto red = [](SDL_Color c) { return c.r > 170 && c.g < 90 && c.b < 90; };
  auto white = [](SDL_Color c) { return c.r > 235 && c.g > 235 && c.b > 235; };
  EXPECT_GT(Count(time, 30, red), 15) << "the outline";
  EXPECT_GT(Count(time, 30, white), 10) << "the figures";
}

}  // namespace
