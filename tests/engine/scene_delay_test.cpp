// Delayed calls owned by behaviours (TimerDelay::DelayToInvoke + StartCoroutine).
#include <gtest/gtest.h>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneTree.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/TimerDelay.h"

namespace {

// Thirty frames a second, so 0.1 s is 3 frames and 0.5 s is 15.
constexpr float kDt = 1 / 30.f;

// Lets a test run its own code inside the Update step of a frame, and otherwise just serves as an
// owner for delayed calls.
class Waiter : public Behaviour {
 public:
  std::function<void()> onUpdate;

 protected:
  void Update(float) override {
    if (onUpdate) onUpdate();
  }
  bool WantsUpdate() const override { return true; }
};

class DelayTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) tree.Step(kDt);
  }
  SceneTree tree;
  // These members are initialised in the order they are declared, each from the one before it, so
  // the order must stay. The tree owns both the node and the component.
  Node* node = tree.Root()->CreateChild("view");
  Waiter* view = node->AddComponent<Waiter>();
};

TEST_F(DelayTest, FiresOnceAfterItsDelayInGameTime) {
  int calls = 0;
  view->StartCoroutine(TimerDelay::DelayToInvoke([&] { ++calls; }, 0.5f));
  // 14 frames make about 0.467 s, just short of the delay.
  Frames(14);
  EXPECT_EQ(calls, 0);
  Frames(1);  // 15 × 1/30 s = 0.5 s
  EXPECT_EQ(calls, 1);
  Frames(30);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayTest, ZeroDelayRunsOnALaterFrameNotAtOnce) {
  int calls = 0;
  int64_t madeIn = -1, ranIn = -1;
  view->onUpdate = [&] {
    // Update runs again in the second frame; without this guard it would start another call.
    if (madeIn >= 0) return;
    madeIn = tree.FrameCount();
    view->StartCoroutine(TimerDelay::DelayToInvoke(
        [&] {
          ++calls;
          ranIn = tree.FrameCount();
        },
        0));
  };
  // The call is made during this frame's Update, so even with no delay it has to wait for the next
  // one.
  Frames(1);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_GT(ranIn, madeIn);
}

TEST_F(DelayTest, ZeroDelayMadeBetweenFramesRunsInTheNextFrame) {
  int calls = 0;
  view->StartCoroutine(TimerDelay::DelayToInvoke([&] { ++calls; }, 0));
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayTest, DeactivatingTheViewCancelsForGood) {
  int calls = 0;
  view->StartCoroutine(TimerDelay::DelayToInvoke([&] { ++calls; }, 0.2f));
  Frames(2);
  node->SetActive(false);
  // More than enough frames for the 0.2 s to pass while inactive. Switching back on must neither
  // resume the call nor start it over.
  Frames(10);
  node->SetActive(true);
  Frames(20);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tree.Delays().PendingCount(), 0);
}

TEST_F(DelayTest, DeactivatingAnAncestorCancelsToo) {
  int calls = 0;
  Node* child = node->CreateChild("cell");
  auto* cell = child->AddComponent<Waiter>();
  cell->StartCoroutine(TimerDelay::DelayToInvoke([&] { ++calls; }, 0.1f));
  // The cell itself is left active, so the cancelling has to reach it through its parent.
  node->SetActive(false);
  Frames(10);
  EXPECT_EQ(calls, 0);
}

TEST_F(DelayTest, DestroyingTheViewCancelsEvenBeforeTheFrameEnds) {
  int calls = 0;
  Node* other = tree.Root()->CreateChild("other");
  auto* killer = other->AddComponent<Waiter>();
  view->StartCoroutine(TimerDelay::DelayToInvoke([&] { ++calls; }, 0.1f));
  Frames(2);
  // Destroyed in the very frame the delay falls due: the node still exists until the end
  // of the frame, but its call must not run.
  killer->onUpdate = [&] {
    if (tree.FrameCount() == 3) node->Destroy();
  };
  Frames(5);
  EXPECT_EQ(calls, 0);
}

TEST_F(DelayTest, StopCoroutineCancelsOneCall) {
  int a = 0, b = 0;
  TaskHandle first = view->StartCoroutine(TimerDelay::DelayToInvoke([&] { ++a; }, 0.1f));
  view->StartCoroutine(TimerDelay::DelayToInvoke([&] { ++b; }, 0.1f));
  EXPECT_TRUE(view->IsRunning(first));
  view->StopCoroutine(first);
  // StopCoroutine also clears the caller's handle, so it can't be used to refer to the call again.
  EXPECT_FALSE(first.Valid());
  Frames(5);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST_F(DelayTest, CallsDueInTheSameFrameRunInTheOrderTheyWereMade) {
  std::string order;
  view->StartCoroutine(TimerDelay::DelayToInvoke([&] { order += "a"; }, 0.1f));
  view->StartCoroutine(TimerDelay::DelayToInvoke([&] { order += "b"; }, 0.1f));
  // Made last but due first: 0.05 s is one and a half frames, so it runs in frame 2, while the
  // other two run in frame 3.
  view->StartCoroutine(TimerDelay::DelayToInvoke([&] { order += "c"; }, 0.05f));
  Frames(3);
  EXPECT_EQ(order, "cab");
}

TEST_F(DelayTest, AnInactiveViewCannotStartACall) {
  node->SetActive(false);
  int calls = 0;
  // The call is dropped, not queued for later, and the invalid handle is the sign of it.
  TaskHandle h = view->StartCoroutine(TimerDelay::DelayToInvoke([&] { ++calls; }, 0));
  EXPECT_FALSE(h.Valid());
  node->SetActive(true);
  Frames(3);
  EXPECT_EQ(calls, 0);
}

// Starts a call from its creation hook, and may switch itself off right there.
class EarlyStarter : public Behaviour {
 public:
  // Static, so the count can still be read after the component is freed. It carries over between
  // tests, so each test that uses it sets it to 0 first.
  static inline int calls = 0;
  bool disableInAwake = false;

 protected:
  void Awake() override {
    StartCoroutine(TimerDelay::DelayToInvoke([] { ++calls; }, 0.1f));
    if (disableInAwake) SetEnabled(false);
  }
};

TEST_F(DelayTest, CallsMayStartInAwake) {
  EarlyStarter::calls = 0;
  tree.Root()->CreateChild("early")->AddComponent<EarlyStarter>();
  Frames(5);
  EXPECT_EQ(EarlyStarter::calls, 1);
}

TEST_F(DelayTest, AComponentThatNeverGotEnabledTakesItsCallsAlongWhenDestroyed) {
  EarlyStarter::calls = 0;
  Node* n = tree.Root()->CreateChild("early");
  // Being inactive holds Awake back until disableInAwake has been set.
  n->SetActive(false);
  auto* e = n->AddComponent<EarlyStarter>();
  e->disableInAwake = true;
  n->SetActive(true);  // Awake starts a call, then disables: OnEnable never runs
  n->Destroy();
  Frames(10);  // the scheduler must not reach the freed component
  EXPECT_EQ(EarlyStarter::calls, 0);
  EXPECT_EQ(tree.Delays().PendingCount(), 0);
}

TEST_F(DelayTest, ACallMayStartTheNextOne) {
  int ticks = 0;
  // A std::function rather than auto, because the lambda has to name itself to start the next
  // call.
  std::function<void()> tick = [&] {
    if (++ticks < 3) view->StartCoroutine(TimerDelay::DelayToInvoke(tick, 0.1f));
  };
  view->StartCoroutine(TimerDelay::DelayToInvoke(tick, 0.1f));
  // Three delays of 3 frames each need about 9 frames; the rest is slack and would also reveal a
  // fourth tick.
  Frames(12);
  EXPECT_EQ(ticks, 3);
}

}  // namespace
