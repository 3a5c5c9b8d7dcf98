// The app loop: the order of a frame's phases and its pacing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL.h>

#include "engine/app/App.h"
#include "engine/input/HitArea.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Canvas.h"
#include "engine/schedule/TimerDelay.h"
#include "engine/testing/TestDriver.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

std::vector<std::string> g_order;

class Phases : public Behaviour, public IPointerDownHandler {
 public:
  void OnPointerDown(PointerEvent&) override { g_order.push_back("input"); }

 protected:
  void Start() override {
    g_order.push_back("start");
    StartCoroutine(TimerDelay::DelayToInvoke([] { g_order.push_back("delay"); }, 0));
    Tweens::To(
        GetNode(), [] { return 0.f; }, [](float) { g_order.push_back("tween"); }, 1, 0.01f);
  }
  void Update(float) override { g_order.push_back("update"); }
  bool WantsUpdate() const override { return true; }
};

TEST(AppLoopTest, OneFrameRunsItsPhasesInOrder) {
  App app;
  Node* n = app.Tree().Root()->CreateChild("n");
  n->AddComponent<HitArea>()->size = {20, 20};
  n->AddComponent<Phases>();
  app.AddFrameHook([] { g_order.push_back("hook"); });
  app.SetPhysicsStep([](float dt) {
    EXPECT_FLOAT_EQ(dt, 1 / 30.f);
    g_order.push_back("physics");
  });
  app.StepFrame();  // start (the delay and tween begin counting next frame)
  g_order.clear();
  app.Post(InputEvent::Pointer(InputEvent::Type::PointerDown, {375, 667}));
  app.StepFrame();
  EXPECT_EQ(g_order,
            (std::vector<std::string>{"input", "hook", "update", "tween", "delay", "physics"}));
}

TEST(AppLoopTest, AViewMadeBetweenFramesStartsBeforeTheNextFramesInput) {
  App app;
  app.StepFrame();
  // Made by code outside the frame (or late in the last one): its start is pending.
  Node* n = app.Tree().Root()->CreateChild("n");
  n->AddComponent<HitArea>()->size = {20, 20};
  n->AddComponent<Phases>();
  g_order.clear();
  app.Post(InputEvent::Pointer(InputEvent::Type::PointerDown, {375, 667}));
  app.StepFrame();
  ASSERT_GE(g_order.size(), 2u);
  EXPECT_EQ(g_order[0], "start");
  EXPECT_EQ(g_order[1], "input");
}

// A dialog that wires its buttons in its start step, as the game's dialogs do.
class Popup : public Behaviour {
 public:
  int oks = 0;

 protected:
  void Start() override {
    Find("btn_ok")->GetComponent<Button>()->onClick.AddListener(this, [this] { ++oks; });
  }
};

TEST(AppLoopTest, TheFirstTapOnAFreshlyOpenedDialogIsNotLost) {
  TestDriver driver;
  Node* canvas = driver.Tree().Root()->CreateChild("Canvas", Node::Kind::Interface);
  canvas->AddComponent<Canvas>();
  driver.StepFrames(1);
  // The dialog opens (say from a bus event) after the frame's starts have run...
  Node* dialog = canvas->CreateChild("AlertDialog");
  Node* ok = dialog->CreateChild("btn_ok");
  ok->SetSize({200, 80});
  ok->AddComponent<Image>();
  ok->AddComponent<Button>();
  auto* popup = dialog->AddComponent<Popup>();
  // ...and the player's finger goes down and up on OK before the next frame.
  Vector2 at = driver.ScreenPosition("AlertDialog/btn_ok");
  driver.GetApp().Post(InputEvent::Pointer(InputEvent::Type::PointerDown, at));
  driver.GetApp().Post(InputEvent::Pointer(InputEvent::Type::PointerUp, at));
  driver.StepFrames(1);
  EXPECT_EQ(popup->oks, 1);
}

// Something on screen that works every frame, so no frame is idle.
class EveryFrame : public Behaviour {
 protected:
  void Update(float) override {}
  bool WantsUpdate() const override { return true; }
};

TEST(AppLoopTest, SleepsUntilTheNextFrameInsteadOfSpinning) {
  ManualFrameClock clock;
  App app;
  app.SetClock(&clock);
  app.Tree().Root()->AddComponent<EveryFrame>();
  // Each frame "works" 10 ms of wall time.
  app.AddFrameHook([&] { clock.Advance(0.010); });
  EXPECT_EQ(app.Run(30), 30);
  EXPECT_EQ(clock.Sleeps(), 30);
  EXPECT_NEAR(clock.Slept(), 30 * (1 / 30.0 - 0.010), 1e-6);
  EXPECT_NEAR(clock.Now(), 1.0, 1e-6);  // 30 frames took one second of wall time
  EXPECT_NEAR(app.Tree().Time(), 1.0, 1e-5);
}

TEST(AppLoopTest, AStallDoesNotMakeTheLoopRaceToCatchUp) {
  ManualFrameClock clock;
  App app;
  app.SetClock(&clock);
  app.Tree().Root()->AddComponent<EveryFrame>();
  int frame = 0;
  app.AddFrameHook([&] { clock.Advance(++frame == 3 ? 0.5 : 0.001); });
  app.Run(10);
  // After the half-second stall the loop keeps its rhythm: the frames after it still wait.
  EXPECT_GE(clock.Sleeps(), 8);
  EXPECT_NEAR(app.Tree().Time(), 10 / 30.0, 1e-5);  // game time is frames, not wall time
}

// A delayed call that notes the game time and frame it ran at.
class Later : public Behaviour {
 public:
  double delay = 0.5;
  double ranAt = -1;
  int64_t ranInFrame = -1;

 protected:
  void Start() override {
    StartCoroutine(TimerDelay::DelayToInvoke(
        [this] {
          ranAt = GetNode()->Tree()->Time();
          ranInFrame = GetNode()->Tree()->FrameCount();
        },
        delay));
  }
};

// With nothing due the paced loop sleeps through whole spans of frames instead of waking
// for each, and counts them when it wakes: game time, frames and delayed calls come out as
// if every frame had run.
TEST(AppLoopTest, SleepsThroughFramesWithNothingDueAndCountsThem) {
  ManualFrameClock clock;
  App app;
  app.SetClock(&clock);
  auto* later = app.Tree().Root()->AddComponent<Later>();
  int worked = 0;
  app.AddFrameHook([&] { ++worked; });
  EXPECT_EQ(app.Run(60), 60);
  EXPECT_NEAR(app.Tree().Time(), 2.0, 1e-5);
  EXPECT_EQ(app.FramesRun(), 60);
  EXPECT_NEAR(clock.Now(), 2.0, 1e-6);
  EXPECT_LE(clock.Sleeps(), 12) << "one wake-up a frame";
  EXPECT_LE(worked, 14) << "frames with nothing due ran in full";

  // The delayed call ran in the frame it runs in when every frame is stepped.
  App stepped(AppConfig{.fast = true});
  auto* reference = stepped.Tree().Root()->AddComponent<Later>();
  stepped.Run(60);
  EXPECT_EQ(later->ranInFrame, reference->ranInFrame);
  EXPECT_NEAR(later->ranAt, 0.5, 1.0 / 30 + 1e-6);
}

// Input ends a sleep early: the frame that takes it runs at once, not when the sleep would
// have ended.
TEST(AppLoopTest, InputWakesASleepingLoop) {
  ManualFrameClock clock;
  App app;
  app.SetClock(&clock);
  std::vector<double> worked;
  app.AddFrameHook([&] { worked.push_back(clock.Now()); });
  clock.InputAfter(0.1);  // during the first sleep, on the time of the fourth frame
  app.Run(30);
  ASSERT_GE(worked.size(), 2u);
  EXPECT_NEAR(worked[1], 0.1, 1e-6);
}

// While something moves, every frame runs: a tween on screen keeps the loop at 30 a second.
TEST(AppLoopTest, ARunningTweenKeepsEveryFrame) {
  ManualFrameClock clock;
  App app;
  app.SetClock(&clock);
  Node* n = app.Tree().Root()->CreateChild("pulse");
  Tweens::Scale(n, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo);
  int worked = 0;
  app.AddFrameHook([&] { ++worked; });
  app.Run(30);
  EXPECT_EQ(worked, 30);
  EXPECT_EQ(clock.Sleeps(), 30);
}

TEST(AppLoopTest, FastModeNeverSleepsAndQuitEndsTheLoop) {
  ManualFrameClock clock;
  AppConfig config;
  config.fast = true;
  App app(config);
  app.SetClock(&clock);
  int frames = 0;
  app.AddFrameHook([&] {
    if (++frames == 5) app.Post(InputEvent::Of(InputEvent::Type::Quit));
  });
  EXPECT_EQ(app.Run(), 6);  // the quit event is handled at the start of the next frame
  EXPECT_EQ(clock.Sleeps(), 0);
}

TEST(AppLoopTest, KeysReachTheHandlerAndTiltTheKeyboardAccelerometer) {
  App app;
  std::vector<int> keys;
  app.SetKeyHandler([&](const InputEvent& e) {
    if (e.type == InputEvent::Type::KeyDown) keys.push_back(e.key);
  });
  app.Post(InputEvent::Key(InputEvent::Type::KeyDown, SDLK_RIGHT));
  app.StepFrame();
  EXPECT_EQ(keys, (std::vector<int>{SDLK_RIGHT}));
  EXPECT_EQ(app.KeyboardTilt().Read(), (Vector3{1, 0, 0}));
}

}  // namespace
