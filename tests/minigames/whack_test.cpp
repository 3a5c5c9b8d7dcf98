// Whack-a-mole as a player meets it: the clock and the spawn rhythm, moles, bubbles, lamps and
// bombs under the hammer, the end of the game and its reward, and closing mid-game.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "core/state/GameGkVo.h"
#include "core/state/GameManager.h"
#include "minigames/whack/DadishuDialog.h"
#include "minigames/whack/DadishuRender.h"
#include "ui/widgets/Effect.h"

namespace {

constexpr const char* kStart = "DadishuDialog/Panel/box/btn_start";
constexpr const char* kClose = "DadishuDialog/Panel/box/btn_close";

// Targets appear in two ways: the game spawns them by itself, and a test puts one up with Raise.
// Tests that check scores call SpawnOnlyOnHoleZero before Start and use other holes, so the game's
// own spawns can't take the hole being tested.
class Whack : public MiniGameTest {
 public:
  DadishuDialog* Start() {
    DadishuDialog* d = Open<DadishuDialog>(2);
    EXPECT_NE(d, nullptr);
    EXPECT_TRUE(Driver().Tap(kStart));
    return d;
  }
  // Every spawn goes to hole 0 as a plain mole (lost while that hole is busy).
  void SpawnOnlyOnHoleZero() {
    // A fixed entry is keyed by the range asked for and gives the value to return: the first picks
    // the hole, the second the kind of target.
    random.fixed[{0, 12}] = 0;
    random.fixed[{0, 10}] = 5;
  }
  std::string Hole(int i) { return "DadishuDialog/Panel/box/tran_grid/hole_" + std::to_string(i); }
  // Raises a target in hole i and waits until it is fully up.
  void Raise(DadishuDialog* d, int i, const char* type, bool bubble = false) {
    DadishuRender* hole = d->dadishuRenderAry[i];
    hole->move(type, bubble);
    // A target still rising can't be hit, so a test that taps too early would only swing the
    // hammer.
    ASSERT_TRUE(Until([&] { return hole->moveing == DadishuRender::kUp; }, 1));
  }
};

// Starting uses up one whack-a-mole entry; the other games' entries (and a puzzle's) stay.
TEST_F(Whack, StartingUsesUpTheWhackEntryOnly) {
  // A reference to the live list, so what Start removes is missing from it afterwards.
  auto& entries = gm().gameGkVoAry;
  entries.clear();
  for (int type : {GameGkVo::kTap, GameGkVo::kWhack, GameGkVo::kFishing, GameGkVo::kPuzzle}) {
    entries.push_back(std::make_shared<GameGkVo>());
    entries.back()->type = type;
  }
  Start();
  std::vector<int> left;
  for (const auto& entry : entries) left.push_back(entry->type);
  EXPECT_EQ(left, (std::vector<int>{GameGkVo::kTap, GameGkVo::kFishing, GameGkVo::kPuzzle}));
}

TEST_F(Whack, TwelveHolesAndAFiftySecondClock) {
  DadishuDialog* d = Open<DadishuDialog>(2);
  ASSERT_EQ(d->dadishuRenderAry.size(), 12u);
  EXPECT_FALSE(d->dadishuObj->ActiveSelf());
  EXPECT_EQ(Driver().ReadText("txt_time"), "50s");
  EXPECT_EQ(Driver().ReadText("txt_score"), "0");
  EXPECT_EQ(Driver().ReadText("txt_maxscore"), "最高分：0");
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(Driver().IsHittable(Hole(i))) << i;
  Driver().Tap(kStart);
  scene->Seconds(1.0);
  EXPECT_EQ(Driver().ReadText("txt_time"), "49s");
}

TEST_F(Whack, TheSpawnIntervalShrinksByTheRuleToFourTenthsAndLampsAndBombsComeLate) {
  DadishuDialog* d = Start();
  float interval = d->cxtime;
  int changes = 0;
  std::map<std::string, int> early, late;
  std::vector<int> before(12, DadishuRender::kIdle);
  // Steps one frame at a time so that no change of interval and no spawn is passed over. The
  // spawns are not pinned here, since the mix of kinds is what is tested.
  while (d->isStart) {
    // Taken before the frame, so a spawn is filed under the time at which the frame began.
    const float timeLeft = d->time;
    scene->Frames(1);
    if (d->cxtime != interval) {
      ++changes;
      // Each change takes off a twentieth of the seconds already played: with 40 seconds left, (50
      // - 40) / 20 = 0.5 comes off. The steps therefore grow as the game goes on, until 0.4 stops
      // them.
      const float want = std::max(0.4f, interval - (50 - d->time) / 20);
      ASSERT_NEAR(d->cxtime, want, 1e-5) << "at " << d->time << " s left";
      interval = d->cxtime;
    }
    for (int i = 0; i < 12; ++i) {
      DadishuRender* hole = d->dadishuRenderAry[i];
      // Only the change from idle to rising is a new target; looking at the state alone would
      // count the same one on every frame of its rise.
      if (before[i] == DadishuRender::kIdle && hole->moveing == DadishuRender::kRising)
        ++(timeLeft >= 30 ? early : late)[hole->type];
      before[i] = hole->moveing;
    }
  }
  // Exact equality holds because the lower limit itself is stored at the end, not a sum that comes
  // near it.
  EXPECT_EQ(interval, 0.4f);
  EXPECT_GE(changes, 3);
  // Checked before the map is indexed, because operator[] adds an entry for a key that is not
  // there and would change the size.
  EXPECT_EQ(early.size(), 1u) << "only moles in the first 20 s";
  EXPECT_GT(early["dishu"], 5);
  EXPECT_GT(late["deng"] + late["zha"], 0);
  ASSERT_TRUE(PopupShown()) << "the clock ran out";
  EXPECT_EQ(Driver().ReadText("txt_time"), "0s");
}

TEST_F(Whack, AMoleScoresTenOnceAndABubbledMoleNeedsTwoHits) {
  SpawnOnlyOnHoleZero();
  DadishuDialog* d = Start();
  Raise(d, 4, "dishu");
  Driver().Tap(Hole(4));
  EXPECT_EQ(d->score, 10);
  EXPECT_EQ(Driver().ReadText("txt_score"), "10");
  EXPECT_TRUE(d->dadishuRenderAry[4]->tran_dishu2->ActiveSelf()) << "the hit mole shows";
  // The struck mole is still showing at this moment, so the second tap lands on a target that has
  // already paid.
  Driver().Tap(Hole(4));
  EXPECT_EQ(d->score, 10) << "a target scores once";

  Raise(d, 7, "dishu", true);
  Driver().Tap(Hole(7));
  EXPECT_EQ(d->score, 10) << "the first hit only pops the bubble";
  EXPECT_TRUE(d->dadishuRenderAry[7]->tran_qipao->isPlay);
  Driver().Tap(Hole(7));
  EXPECT_EQ(d->score, 20);
}

TEST_F(Whack, ATapOnARisingTargetOnlySwingsTheHammer) {
  SpawnOnlyOnHoleZero();
  DadishuDialog* d = Start();
  DadishuRender* hole = d->dadishuRenderAry[9];
  hole->move("dishu", false);
  // Two frames are enough to begin the rise and too few to finish it, which the next line makes
  // sure of.
  scene->Frames(2);
  ASSERT_EQ(hole->moveing, DadishuRender::kRising);
  Driver().Tap(Hole(9));
  EXPECT_EQ(d->score, 0);
  EXPECT_TRUE(hole->tran_cui->ActiveSelf()) << "the hammer swings";
  scene->Seconds(0.2f);
  EXPECT_FALSE(hole->tran_cui->ActiveSelf());
}

TEST_F(Whack, ALampCostsFiveAndTheFinalScoreNeverGoesBelowZero) {
  SpawnOnlyOnHoleZero();
  DadishuDialog* d = Start();
  Raise(d, 5, "deng");
  Driver().Tap(Hole(5));
  EXPECT_EQ(d->score, -5);
  EXPECT_EQ(Driver().ReadText("txt_score"), "-5");
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "audio/posui"), 1);
  // Cuts the clock to its last second instead of playing out all fifty.
  d->time = 1;  // let the clock run out
  ASSERT_TRUE(Until([&] { return PopupShown(); }, 2));
  // The score may be negative during play and is raised to 0 at the end, before the high score and
  // the diamonds are worked out from it.
  EXPECT_EQ(d->score, 0);
  EXPECT_EQ(gm().gameMinGameVo->ddsHighScore, 0);
  EXPECT_EQ(Amount(PopupList(), "zuan"), 0);
}

TEST_F(Whack, SoundsPlayOnTheAppsEffectChannel) {
  // Takes away the hook that collects sounds for the other tests, so that the sound goes on to the
  // app's own channel.
  MiniGameDialog::SetSoundHook(nullptr);
  std::vector<std::string> played;
  Driver().GetApp().SetClickSoundHook([&](const std::string& key) { played.push_back(key); });
  SpawnOnlyOnHoleZero();
  DadishuDialog* d = Start();
  Raise(d, 5, "deng");
  Driver().Tap(Hole(5));
  EXPECT_NE(std::find(played.begin(), played.end(), "audio/posui"), played.end());
  // The hook holds a reference to the local list, so it must be gone before the list is.
  Driver().GetApp().SetClickSoundHook(nullptr);
}

TEST_F(Whack, ABombEndsTheGameWhenItsExplosionHasPlayed) {
  SpawnOnlyOnHoleZero();
  DadishuDialog* d = Start();
  Raise(d, 2, "dishu");
  Driver().Tap(Hole(2));
  Raise(d, 3, "zha");
  Driver().Tap(Hole(3));
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "audio/baozha"), 1);
  // The tap on the bomb does not end the game at once; isStart falls only after the explosion,
  // within the two seconds allowed below.
  EXPECT_TRUE(d->isStart) << "the explosion plays first";
  ASSERT_TRUE(Until([&] { return !d->isStart; }, 2));
  ASSERT_TRUE(PopupShown());
  // The ten points from the mole are kept: a bomb ends the game but takes nothing off.
  EXPECT_EQ(d->score, 10);
  EXPECT_EQ(gm().gameMinGameVo->ddsHighScore, 10);
  EXPECT_EQ(store->Count("saveMinGameData"), 1);
  const auto list = PopupList();
  EXPECT_EQ(list.front().type, "zuan");
  EXPECT_EQ(list.back().type, "petbox");
  scene->Seconds(3);
  EXPECT_EQ(store->Count("saveMinGameData"), 1) << "the game ended once";
}

TEST_F(Whack, DiamondsAreTheScoreOverThirtyFiveRoundedDown) {
  SpawnOnlyOnHoleZero();
  // 69 / 35 is cut to 1 and 70 / 35 is exactly 2, so the pair stands on both sides of a step; 0
  // checks a game that earns none.
  for (const auto& [score, diamonds] : std::vector<std::pair<int, int>>{{69, 1}, {70, 2}, {0, 0}}) {
    SCOPED_TRACE(score);
    DadishuDialog* d = Start();
    d->score = score;
    d->time = 1;
    ASSERT_TRUE(Until([&] { return PopupShown(); }, 2));
    EXPECT_EQ(Amount(PopupList(), "zuan"), diamonds);
    // Diamonds add up over the three rounds, so each claim is measured against the amount just
    // before it.
    const int zuan = gm().zuan;
    scene->Seconds(1.2f);
    Driver().Tap(kClaim);
    EXPECT_EQ(gm().zuan, zuan + diamonds);
    EXPECT_FALSE(d->isShow());
  }
}

TEST_F(Whack, ClosingMidGamePaysNothing) {
  DadishuDialog* d = Start();
  scene->Seconds(5);
  Driver().Tap(kClose);
  scene->Seconds(0.4f);
  // The close button only asks; the game goes on until the question is confirmed.
  EXPECT_TRUE(d->isStart) << "asks first";
  EXPECT_TRUE(Driver().Tap(kAlertOk));
  EXPECT_FALSE(d->isShow());
  EXPECT_FALSE(d->isStart);
  // Longer than the whole fifty-second clock, so a game still running unseen would have ended and
  // paid by now.
  scene->Seconds(60);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(store->Count("saveMinGameData"), 0);
  for (DadishuRender* hole : d->dadishuRenderAry) EXPECT_EQ(hole->moveing, DadishuRender::kIdle);
}

}  // namespace
