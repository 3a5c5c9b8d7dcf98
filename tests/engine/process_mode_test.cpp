// Process modes: a paused subtree stands still (updates, tweens, delayed calls, timers, frame
// animations, physics) and goes on where it stood; an "always" node runs under a paused
// parent; cancelling what a subtree runs drops it without callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Signal.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/TimerDelay.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float kDt = 1 / 30.f;

// A mini-game's behaviour: counts its frames, runs a delay, a timer and two tweens.
class Game : public Behaviour {
 public:
  int updates = 0;
  int delayed = 0;
  int ticks = 0;
  int tweened = 0;
  void Begin(Node* elsewhere) {
    StartCoroutine(TimerDelay::DelayToInvoke([this] { ++delayed; }, 0.5f));
    StartTimer(0.2, [this] { ++ticks; });
    Tweens::LocalMoveX(GetNode(), 3, 1.f).SetEase(Ease::Linear).OwnedBy(this).OnComplete([this] {
      ++tweened;
    });
    // A tween on a node outside the game, owned by it (a coin flying to the HUD).
    Tweens::LocalMoveX(elsewhere, 3, 1.f).SetEase(Ease::Linear).OwnedBy(this);
  }

 protected:
  void Update(float) override { ++updates; }
  bool WantsUpdate() const override { return true; }
};

class ProcessModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = dialog->CreateChild("game")->AddComponent<Game>();
    Frames(1);  // started
    game->Begin(hud);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) tree.Step(kDt);
  }
  SceneTree tree;
  Node* dialog = tree.Root()->CreateChild("DadishuDialog");
  Node* hud = tree.Root()->CreateChild("txt_gold");
  Game* game = nullptr;
};

TEST_F(ProcessModeTest, APausedSubtreeStandsStillAndGoesOnWhereItStood) {
  Frames(9);  // 0.3 s
  const float x = game->GetNode()->LocalPosition().x;
  const float hudX = hud->LocalPosition().x;
  const int updates = game->updates;
  EXPECT_EQ(game->ticks, 1);

  dialog->SetProcessMode(ProcessMode::Paused);
  EXPECT_TRUE(game->GetNode()->IsPaused());
  Frames(60);
  EXPECT_EQ(game->updates, updates);
  EXPECT_EQ(game->ticks, 1);
  EXPECT_EQ(game->delayed, 0);
  EXPECT_FLOAT_EQ(game->GetNode()->LocalPosition().x, x);
  EXPECT_FLOAT_EQ(hud->LocalPosition().x, hudX);

  dialog->SetProcessMode(ProcessMode::Inherit);
  Frames(6);  // 0.5 s of running time in all
  EXPECT_EQ(game->delayed, 1);
  EXPECT_EQ(game->ticks, 2);
  EXPECT_EQ(game->tweened, 0);
  Frames(15);  // 1 s of running time: the tween ends on time, not 2 s late
  EXPECT_EQ(game->tweened, 1);
  EXPECT_FLOAT_EQ(hud->LocalPosition().x, 3);
  EXPECT_EQ(game->updates, updates + 21);
}

TEST_F(ProcessModeTest, AlwaysRunsUnderAPausedParentAndAMovedNodeTakesItsNewParentsState) {
  Node* clock = dialog->CreateChild("clock");
  clock->SetProcessMode(ProcessMode::Always);
  auto* running = clock->AddComponent<Game>();
  dialog->SetProcessMode(ProcessMode::Paused);
  Frames(3);
  EXPECT_EQ(running->updates, 3);
  EXPECT_FALSE(clock->IsPaused());

  game->GetNode()->SetParent(tree.Root());  // out of the paused dialog
  EXPECT_FALSE(game->GetNode()->IsPaused());
  const int before = game->updates;
  Frames(2);
  EXPECT_EQ(game->updates, before + 2);
  game->GetNode()->SetParent(dialog);
  EXPECT_TRUE(game->GetNode()->IsPaused());
}

TEST_F(ProcessModeTest, CancellingWhatASubtreeRunsDropsItWithoutCallbacks) {
  Frames(3);
  int clicks = 0;
  Signal<> button;
  button.AddListener(game, [&] { ++clicks; });
  dialog->CancelRunning();
  Frames(60);
  EXPECT_EQ(game->delayed, 0);
  EXPECT_EQ(game->ticks, 0);
  EXPECT_EQ(game->tweened, 0);
  EXPECT_EQ(tree.Tweens().ActiveCount(), 0);
  EXPECT_EQ(tree.Delays().PendingCount(), 0);
  EXPECT_LT(hud->LocalPosition().x, 3);  // the owned tween elsewhere went too
  button.Invoke();                       // listeners stay
  EXPECT_EQ(clicks, 1);
  game->Begin(hud);  // and the game can start again
  Frames(16);
  EXPECT_EQ(game->delayed, 1);
}

// A ball rolling through a goal (a trigger) when its level is paused halfway through.
class Goal : public Component, public ContactListener {
 public:
  std::vector<ContactPhase> heard;
  void OnContact(Collider*, Collider*, ContactPhase phase) override { heard.push_back(phase); }
};

TEST(ProcessModePhysics, APausedBodyIsHeldItsGoalHearsNothingAndItGoesOnAsItWent) {
  SceneTree tree;
  PhysicsSystem physics(tree, WorldDef{{0, 0}});
  Node* level = tree.Root()->CreateChild("GK1040");
  Node* ball = level->CreateChild("ball");
  auto* body = ball->AddComponent<PhysicsBody>();
  ball->AddComponent<CircleCollider>()->radius = 0.25f;
  Node* goal = level->CreateChild("img_gou");
  goal->SetLocalPosition({0.6f, 0, 0});
  goal->AddComponent<BoxCollider>()->isTrigger = true;
  auto* heard = goal->AddComponent<Goal>();
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      tree.Step(kDt);
      physics.Step(kDt);
    }
  };
  frames(1);
  body->SetVelocity({3, 0});  // 0.1 world units a frame
  frames(3);                  // touching the goal by now
  ASSERT_FALSE(heard->heard.empty());
  EXPECT_EQ(heard->heard.front(), ContactPhase::Enter);
  const float x = ball->WorldPosition().x;
  level->SetProcessMode(ProcessMode::Paused);
  const size_t before = heard->heard.size();
  frames(30);
  EXPECT_FLOAT_EQ(ball->WorldPosition().x, x);
  EXPECT_EQ(heard->heard.size(), before);
  EXPECT_NEAR(body->Velocity().x, 3, 1e-3);  // what it will go on with
  level->SetProcessMode(ProcessMode::Inherit);
  frames(3);
  EXPECT_NEAR(ball->WorldPosition().x, x + 0.3f, 0.02f);
  frames(20);  // through and out of the goal: one enter and one exit in all, no repeats
  EXPECT_EQ(std::count(heard->heard.begin(), heard->heard.end(), ContactPhase::Enter), 1);
  EXPECT_EQ(std::count(heard->heard.begin(), heard->heard.end(), ContactPhase::Exit), 1);
}

}  // namespace
