// The tapping challenge as a player meets it: the start delay, ten seconds of taps on the
// rolling ball, the gold they earn, the reward, and closing before or during the run.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "core/state/GameGkVo.h"
#include "minigames/tapping/GunDialog.h"

namespace {

constexpr const char* kStart = "GunDialog/Panel/box/btn_start";
constexpr const char* kBall = "GunDialog/Panel/box/track/qiu";
constexpr const char* kClose = "GunDialog/Panel/box/btn_close";

// A test normally goes through OpenAt, StartRun, TapBall and ClaimReward in that order. Taps made
// before StartRun has returned may not count, and ClaimReward waits for the run to end by itself.
class Tapping : public MiniGameTest {
 public:
  // The rate is set after opening because opening puts in its own, which is 0 when no pets are in
  // nests.
  GunDialog* OpenAt(int64_t goldMinutes) {
    GunDialog* d = Open<GunDialog>(1);
    EXPECT_NE(d, nullptr);
    d->goldMinutes = goldMinutes;  // as if the nests earned this much a minute
    return d;
  }
  // Starts the run and waits out the start delay.
  void StartRun(GunDialog* d) {
    ASSERT_TRUE(Driver().Tap(kStart));
    // The tap on the button only begins the start delay; isStartMove turns true when taps begin to
    // count.
    ASSERT_TRUE(Until([&] { return d->isStartMove; }, 1));
  }
  void TapBall(int times) {
    for (int i = 0; i < times; ++i) Driver().Tap(kBall);
  }
  // Waits for the end of the run and claims the reward plainly.
  void ClaimReward() {
    // One second more than the run can last, counted from its start.
    ASSERT_TRUE(Until([&] { return PopupShown(); }, 11));
    // Lets the popup finish appearing before its button is tapped.
    scene->Seconds(1.5f);
    Driver().Tap(kClaim);
  }
};

TEST_F(Tapping, GoldIsTapsSquaredTimesGoldPerMinuteOver1200InWholeNumbers) {
  struct Case {
    int taps;
    int64_t perMinute;
    int64_t gold;
  };
  // 60 × 60 × 100 / 1200 is exactly 300. One tap gives 100 / 1200, which is cut to 0, and 49 ×
  // 1234567 / 1200 = 50411.48 is cut to 50411. In the last case the true result is about 33 times
  // 2^62, too big for int64_t, so the largest value is expected in its place.
  for (const Case& c : std::vector<Case>{{60, 100, 300},
                                         {1, 100, 0},
                                         {0, 100, 0},
                                         {7, 1234567, 50411},
                                         {100, 3, 25},
                                         {200, int64_t{1} << 62, INT64_MAX}})
    EXPECT_EQ(GunDialog::GoldFor(c.taps, c.perMinute), c.gold)
        << c.taps << " taps at " << c.perMinute;
}

TEST_F(Tapping, SixtyTapsAtAHundredAMinutePayExactly300Gold) {
  gm().gameGkVoAry.push_back(std::make_shared<GameGkVo>());
  gm().gameGkVoAry.back()->type = GameGkVo::kTap;
  GunDialog* d = OpenAt(100);
  EXPECT_EQ(Driver().ReadText("txt_high"), "最高点击数：0");
  StartRun(d);
  EXPECT_TRUE(gm().gameGkVoAry.empty());
  // The recorder is made after the start, so it hears only the flights set off by the taps, one
  // for each.
  EventRecorder flights({GameEvent::gold_fly});
  TapBall(60);
  EXPECT_EQ(Driver().ReadText("txt_click"), "点击数：60");
  EXPECT_EQ(Driver().ReadText("txt_gold"), "300");
  EXPECT_EQ(flights.Count(GameEvent::gold_fly), 60);
  ClaimReward();
  EXPECT_EQ(gm().gold, 300);
  EXPECT_EQ(gm().gameMinGameVo->gunHighScore, 60);
  EXPECT_FALSE(d->isShow());
}

TEST_F(Tapping, ARunWithNoTapsPaysNothingEvenAfterAPayingRun) {
  GunDialog* d = OpenAt(100);
  StartRun(d);
  TapBall(60);
  ClaimReward();
  ASSERT_EQ(gm().gold, 300);

  d = OpenAt(100);
  EXPECT_EQ(Driver().ReadText("txt_gold"), "0");
  StartRun(d);
  // ClaimReward is not used here because the reward list has to be read before it is claimed.
  ASSERT_TRUE(Until([&] { return PopupShown(); }, 11));
  EXPECT_EQ(Amount(PopupList(), "gold"), 0);
  scene->Seconds(1.5f);
  Driver().Tap(kClaim);
  EXPECT_EQ(gm().gold, 300);
  EXPECT_EQ(gm().gameMinGameVo->gunHighScore, 60) << "the best tap count stays";
}

TEST_F(Tapping, TapsBeforeTheRunOrAfterItCountNothing) {
  GunDialog* d = OpenAt(100);
  Driver().Tap(kStart);
  // The handler is called directly, so the count must be refused by the dialog itself and not
  // merely because the ball can't be hit.
  d->onClickQiu();  // within the start delay
  EXPECT_EQ(d->clickCount, 0);
  ASSERT_TRUE(Until([&] { return d->isStartMove; }, 1));
  TapBall(3);
  ASSERT_TRUE(Until([&] { return PopupShown(); }, 11));
  d->onClickQiu();
  EXPECT_EQ(d->clickCount, 3);
  EXPECT_TRUE(Driver().IsVisible(kStart)) << "the start button is back";
}

TEST_F(Tapping, TheRunLastsTenSecondsAndTheBallRollsAcross) {
  GunDialog* d = OpenAt(0);
  StartRun(d);
  scene->Seconds(5);
  // Half the time means half the way, so the ball rolls at an even speed; the tolerance covers
  // whole frames.
  EXPECT_NEAR(d->qiu->AnchoredPosition().x, (GunDialog::kBallFrom + GunDialog::kBallTo) / 2, 10);
  EXPECT_NEAR(d->qiu->LocalRotation(), GunDialog::kBallTurn / 2, 20);
  EXPECT_FALSE(PopupShown());
  // Together with the five seconds above this allows 10.2 seconds, a small margin over the ten.
  ASSERT_TRUE(Until([&] { return PopupShown(); }, 5.2));
  EXPECT_EQ(d->qiu->AnchoredPosition().x, GunDialog::kBallTo);
}

TEST_F(Tapping, WithNoPetsInNestsTheOpeningTakesZeroGoldAMinute) {
  GunDialog* d = Open<GunDialog>(1);
  EXPECT_EQ(d->goldMinutes, 0);
  StartRun(d);
  TapBall(5);
  EXPECT_EQ(Driver().ReadText("txt_gold"), "0");
  EXPECT_EQ(Driver().ReadText("txt_click"), "点击数：5");
}

// Closing in the start delay or during the run plays nothing hidden and pays nothing.
TEST_F(Tapping, ClosingBeforeOrDuringTheRunPaysNothing) {
  // The first time falls within the start delay, the second in the middle of the run.
  for (float after : {0.1f, 4.0f}) {
    SCOPED_TRACE(after);
    GunDialog* d = OpenAt(100);
    Driver().Tap(kStart);
    scene->Seconds(after);
    // Twenty taps would be worth 400 × 100 / 1200 = 33 gold, so gold paid by mistake would show
    // below.
    if (d->isStartMove) TapBall(20);
    Driver().Tap(kClose);
    scene->Seconds(0.4f);
    ASSERT_TRUE(Driver().Tap(kAlertOk));
    EXPECT_FALSE(d->isShow());
    // Longer than a whole run, so one left going unseen would have ended and shown its popup by
    // now.
    scene->Seconds(12);
    EXPECT_FALSE(d->isStartMove) << "no hidden run";
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(gm().gold, 0);
    EXPECT_EQ(gm().gameMinGameVo->gunHighScore, 0);
    EXPECT_EQ(store->Count("saveMinGameData"), 0);
    EXPECT_EQ(d->qiu->AnchoredPosition().x, GunDialog::kBallFrom) << "positions reset";
  }
}

TEST_F(Tapping, TheRulesPictureShowsOnceAfterTheOpening) {
  // Without this mark the opening counts as the first one and shows the picture.
  gm().oneMap.erase("dy1_desc");
  Open<GunDialog>(1);
  EXPECT_EQ(gm().oneMap["dy1_desc"], "1");
  EXPECT_EQ(store->Count("saveOneData"), 1);
  auto* pic = SceneTool::GetTopDialog(MiniGameEntry::kPicPath);
  ASSERT_NE(pic, nullptr);
  EXPECT_TRUE(pic->isShow());
  pic->hide();
  scene->Seconds(0.2f);
  auto* d = Open<GunDialog>(1);  // already open: left as it is, no picture
  EXPECT_FALSE(pic->isShow());
  // The opening after this one is a real one, so it is the stored mark that now holds the picture
  // back.
  d->CloseNow();
  Open<GunDialog>(1);
  EXPECT_FALSE(pic->isShow());
  EXPECT_EQ(store->Count("saveOneData"), 1);
}

TEST_F(Tapping, AnotherOpenEventDuringARunLeavesTheRunAlone) {
  GunDialog* d = OpenAt(100);
  StartRun(d);
  TapBall(10);
  Open<GunDialog>(1);
  EXPECT_TRUE(d->isStartMove);
  EXPECT_EQ(d->clickCount, 10);
  // A fresh opening would have set the rate to 0, as there are no pets here. The 10 taps before
  // and the 50 after then make the 60 that pay 300.
  EXPECT_EQ(d->goldMinutes, 100);
  TapBall(50);
  ClaimReward();
  EXPECT_EQ(gm().gold, 300);
}

TEST_F(Tapping, OtherGameNumbersOpenNothing) {
  for (int type : {0, 4, -1}) EXPECT_EQ(MiniGameEntry::Open(type), nullptr) << type;
  EXPECT_FALSE(BaseDialog::isViewAllShow());
}

}  // namespace
