// Repeating timers owned by behaviours: the view's 1 s, 2 s and 60 s ticks and the nests'
// production ticks. A long frame fires a timer once, not once per period it spanned.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneTree.h"
#include "engine/schedule/Scheduler.h"

namespace {

constexpr float kDt = 1 / 30.f;

class TimerTest : public ::testing::Test {
 protected:
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 30 + 0.5); i < n; ++i) tree.Step(kDt);
  }
  SceneTree tree;
  Node* node = tree.Root()->CreateChild("GameView");
  Behaviour* view = node->AddComponent<Behaviour>();
};

struct Period {
  double seconds;
  int ticksIn120s;
};

class TimerPeriods : public TimerTest, public ::testing::WithParamInterface<Period> {};

TEST_P(TimerPeriods, TicksOncePerPeriodOfGameTime) {
  int ticks = 0;
  view->StartTimer(GetParam().seconds, [&] { ++ticks; });
  Seconds(GetParam().seconds - kDt);
  EXPECT_EQ(ticks, 0);
  Seconds(kDt);
  EXPECT_EQ(ticks, 1);
  Seconds(120 - GetParam().seconds);
  EXPECT_EQ(ticks, GetParam().ticksIn120s);
}

INSTANTIATE_TEST_SUITE_P(ViewTicks, TimerPeriods,
                         ::testing::Values(Period{1, 120}, Period{2, 60}, Period{60, 2}));

TEST_F(TimerTest, ALongFrameFiresOnceAndCountingStartsAgainFromZero) {
  int ticks = 0;
  view->StartTimer(1, [&] { ++ticks; });
  Seconds(0.5);
  tree.Step(3.2f);  // three periods and more in one frame
  EXPECT_EQ(ticks, 1);
  Seconds(1 - kDt);
  EXPECT_EQ(ticks, 1);
  Seconds(kDt);
  EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, StandsStillWhileInactiveOrDisabledAndGoesOnWhereItStood) {
  int ticks = 0;
  view->StartTimer(1, [&] { ++ticks; });
  Seconds(0.6);
  node->SetActive(false);
  Seconds(5);
  node->SetActive(true);
  view->SetEnabled(false);
  Seconds(5);
  view->SetEnabled(true);
  EXPECT_EQ(ticks, 0);
  Seconds(0.4);
  EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, ATickMayDrawTheNextIntervalOfItsOwnTimer) {
  // A nest's production tick: 10 s, then the interval it draws (here 20 s, then 30 s).
  std::vector<double> at;
  std::vector<double> next = {20, 30, 10};
  TaskHandle tick;
  tick = view->StartTimer(10, [&] {
    at.push_back(tree.Time());
    view->SetTimerPeriod(tick, next[(at.size() - 1) % next.size()]);
  });
  Seconds(61);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_NEAR(at[0], 10, 0.05);
  EXPECT_NEAR(at[1], 30, 0.05);
  EXPECT_NEAR(at[2], 60, 0.05);
  EXPECT_NEAR(view->TimerElapsed(tick), 1, 0.05);
}

TEST_F(TimerTest, StoppingOrDestroyingTheOwnerEndsItAndSparesTheOthers) {
  // 35 nests, each with its own production timer.
  std::vector<Behaviour*> nests;
  std::vector<int> ticks(35, 0);
  for (int i = 0; i < 35; ++i) {
    auto* wo = node->CreateChild("wo" + std::to_string(i))->AddComponent<Behaviour>();
    wo->StartTimer(10, [&ticks, i] { ++ticks[i]; });
    nests.push_back(wo);
  }
  int viewTicks = 0;
  TaskHandle second = view->StartTimer(1, [&] { ++viewTicks; });
  Seconds(5);
  nests[3]->GetNode()->Destroy();
  view->StopTimer(second);
  EXPECT_FALSE(second.Valid());
  Seconds(25);
  EXPECT_EQ(viewTicks, 5);
  EXPECT_EQ(ticks[3], 0);
  for (int i = 0; i < 35; ++i)
    if (i != 3) {
      EXPECT_EQ(ticks[i], 3) << "nest " << i;
    }
  EXPECT_EQ(tree.Delays().PendingCount(), 34);
}

TEST_F(TimerTest, ATimerStartedInAFrameCountsFromTheNextAndADyingOwnerGetsNone) {
  int ticks = 0;
  view->StartTimer(0, [&] { ++ticks; });  // a zero period ticks once a frame
  EXPECT_EQ(ticks, 0);
  tree.Step(kDt);
  tree.Step(kDt);
  EXPECT_EQ(ticks, 2);
  node->Destroy();
  EXPECT_FALSE(view->StartTimer(1, [&] { ++ticks; }).Valid());
  tree.Step(kDt);
  EXPECT_EQ(ticks, 2);
}

}  // namespace
