// Connections made from code belong to an owner and die with it: a listener or a tween
// callback written as a lambda capturing `this` never runs once that behaviour is destroyed,
// even when the signal or the tweened node lives on (a puzzle level destroyed on every
// opening, wired to the buttons of the frame that stays).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Signal.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float kDt = 1 / 30.f;

// The frame's button: a signal on a node that outlives the level.
class FrameButton : public Behaviour {
 public:
  Signal<> onClick;
};

// A level that, like a real view, wires itself to the frame's button and tweens the
// frame's hint in its start step, writing into its own fields from the callbacks.
class Level : public Behaviour {
 public:
  FrameButton* button = nullptr;
  Node* hint = nullptr;
  int* heard = nullptr;  // outside the level, so the test can read it after the level is gone
  int clicks = 0;
  bool hinted = false;

 protected:
  void Start() override {
    button->onClick.AddListener(this, [this] {
      ++clicks;
      ++*heard;
    });
    Tweens::Scale(hint, 2, 0.3f).OwnedBy(this).OnComplete([this] {
      hinted = true;
      ++*heard;
    });
  }
};

class OwnedConnections : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) tree.Step(kDt);
  }
  Level* OpenLevel() {
    Node* node = tree.Root()->CreateChild("GK1001");
    auto* level = node->AddComponent<Level>();
    level->button = button;
    level->hint = hint;
    level->heard = &heard;
    Frames(1);  // start step
    return level;
  }

  SceneTree tree;
  Node* frame = tree.Root()->CreateChild("NaodongDialog");
  FrameButton* button = frame->CreateChild("btn_ts")->AddComponent<FrameButton>();
  Node* hint = frame->CreateChild("img_ts");
  int heard = 0;
};

TEST_F(OwnedConnections, WhileTheOwnerLivesItsConnectionsCallBack) {
  Level* level = OpenLevel();
  button->onClick.Invoke();
  Frames(10);
  EXPECT_EQ(level->clicks, 1);
  EXPECT_TRUE(level->hinted);
  EXPECT_EQ(heard, 2);
}

// Every way a level goes: its node destroyed (queued to the end of the frame, then freed),
// or the behaviour alone removed from a node that stays.
struct Ending {
  const char* name;
  std::function<void(Level*)> end;
};

class OwnerEnds : public OwnedConnections, public ::testing::WithParamInterface<Ending> {};

TEST_P(OwnerEnds, NothingItConnectedCallsBackAfterwards) {
  Level* level = OpenLevel();
  GetParam().end(level);
  // Still inside the frame the owner was destroyed in: already cut off.
  button->onClick.Invoke();
  EXPECT_EQ(heard, 0);
  Frames(1);  // the owner is freed at the end of this frame
  button->onClick.Invoke();
  Frames(15);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(button->onClick.ListenerCount(), 0);
  EXPECT_EQ(tree.Tweens().ActiveCount(), 0);
  // The hint stopped where it stood instead of running on to the end.
  EXPECT_LT(hint->LocalScale().x, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, OwnerEnds,
    ::testing::Values(Ending{"NodeDestroyed", [](Level* l) { l->GetNode()->Destroy(); }},
                      Ending{"BehaviourRemoved", [](Level* l) { l->Destroy(); }},
                      Ending{"ParentDestroyed",
                             [](Level* l) {
                               // The level sits under a container that goes as a whole.
                               Node* box = l->Tree()->Root()->CreateChild("ctn");
                               l->GetNode()->SetParent(box);
                               box->Destroy();
                             }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(OwnedConnections, AListenerWhoseOwnerAnEarlierListenerDestroysIsSkipped) {
  Level* level = OpenLevel();
  Node* closer = tree.Root()->CreateChild("closer");
  auto* closerView = closer->AddComponent<Behaviour>();
  // Added before the level's own listener would be: move the level's listener after it.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(closerView, [level] { level->GetNode()->Destroy(); });
  button->onClick.AddListener(level, [&] { ++heard; });
  button->onClick.Invoke();
  EXPECT_EQ(heard, 0);
}

TEST_F(OwnedConnections, ADyingOrMissingOwnerIsRefused) {
  Level* level = OpenLevel();
  level->GetNode()->Destroy();
  EXPECT_EQ(button->onClick.AddListener(level, [&] { ++heard; }), 0);
  EXPECT_EQ(button->onClick.AddListener(static_cast<Component*>(nullptr), [&] { ++heard; }), 0);
  EXPECT_FALSE(Tweens::Scale(hint, 3, 0.1f).OwnedBy(level).IsActive());
  button->onClick.Invoke();
  Frames(5);
  EXPECT_EQ(heard, 0);
}

TEST_F(OwnedConnections, AScopeOwnsConnectionsOfCodeThatIsNoComponent) {
  auto scope = std::make_unique<ConnectionScope>();
  button->onClick.AddListener(*scope, [&] { ++heard; });
  Tween t = Tweens::Scale(hint, 2, 0.3f).OwnedBy(*scope).OnComplete([&] { heard += 10; });
  button->onClick.Invoke();
  EXPECT_EQ(heard, 1);
  scope->Drop();  // a dropped scope cuts what it made, and can connect again
  button->onClick.Invoke();
  EXPECT_FALSE(t.IsActive());
  button->onClick.AddListener(*scope, [&] { heard += 100; });
  scope.reset();  // and a scope that goes takes its connections along
  button->onClick.Invoke();
  Frames(15);
  EXPECT_EQ(heard, 1);
}

TEST_F(OwnedConnections, ASequenceTakesOverTheOwnerOfItsSteps) {
  Level* level = OpenLevel();
  Tween seq = Tweens::Sequence(hint);
  seq.Append(Tweens::Scale(hint, 3, 0.1f).OwnedBy(level)).AppendCallback([&] { ++heard; });
  level->Destroy();
  Frames(10);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(heard, 0);
}

}  // namespace
