// The lifecycle order of components, checked with a behaviour that logs its calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneTree.h"

namespace {

// Shared by all behaviours in this test program, so it records the order of calls across
// components and outlives the ones that are freed.
std::vector<std::string> g_log;

// Writes each lifecycle call to the log as "tag.Hook". Updates are counted instead of logged,
// which keeps the expected logs the same however many frames a test runs.
class Counting : public Behaviour {
 public:
  explicit Counting(std::string tag, bool wantsUpdate = true)
      : tag_(std::move(tag)), wantsUpdate_(wantsUpdate) {}
  int updates = 0;
  std::function<void()> onAwake;
  std::function<void()> onUpdate;
  std::function<void()> onDestroyHook;

 protected:
  void Awake() override {
    g_log.push_back(tag_ + ".Awake");
    if (onAwake) onAwake();
  }
  void OnEnable() override { g_log.push_back(tag_ + ".OnEnable"); }
  void Start() override { g_log.push_back(tag_ + ".Start"); }
  void Update(float) override {
    ++updates;
    if (onUpdate) onUpdate();
  }
  void OnDisable() override { g_log.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override {
    g_log.push_back(tag_ + ".OnDestroy");
    if (onDestroyHook) onDestroyHook();
  }
  bool WantsUpdate() const override { return wantsUpdate_; }

 private:
  std::string tag_;
  bool wantsUpdate_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  // The log is global, so entries from the previous test would otherwise spoil the comparisons.
  void SetUp() override { g_log.clear(); }
  // A parent with two children, each carrying a counting behaviour, not yet attached.
  std::unique_ptr<Node> MakeFamily() {
    // The family belongs to the returned pointer and is outside any tree, so adding components
    // here triggers no hooks until AddChild takes it over.
    auto parent = Node::MakeWorld("parent");
    parent->AddComponent<Counting>("P");
    parent->CreateChild("a")->AddComponent<Counting>("A");
    parent->CreateChild("b")->AddComponent<Counting>("B");
    return parent;
  }
  SceneTree tree;
};

using Log = std::vector<std::string>;

TEST_F(LifecycleTest, NothingRunsUntilTheNodeIsInTheTree) {
  auto family = MakeFamily();
  EXPECT_TRUE(g_log.empty());
  tree.Root()->AddChild(std::move(family));
  // Each node finishes both Awake and OnEnable before its children begin, and the children follow
  // in the order they were created.
  EXPECT_EQ(g_log,
            (Log{"P.Awake", "P.OnEnable", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
}

TEST_F(LifecycleTest, StartRunsOnceOnTheFirstFrameThenUpdatesEveryFrame) {
  Node* n = tree.Root()->CreateChild("n");
  auto* c = n->AddComponent<Counting>("C");
  // On an active node already in the tree, AddComponent runs both hooks before it returns. Start
  // waits for a frame.
  EXPECT_EQ(g_log, (Log{"C.Awake", "C.OnEnable"}));
  EXPECT_EQ(c->updates, 0);
  tree.Step(1 / 30.f);
  tree.Step(1 / 30.f);
  EXPECT_EQ(g_log, (Log{"C.Awake", "C.OnEnable", "C.Start"}));
  EXPECT_EQ(c->updates, 2);
}

TEST_F(LifecycleTest, OnlyBehavioursThatWantUpdateAreOnTheUpdateList) {
  Node* n = tree.Root()->CreateChild("n");
  n->AddComponent<Counting>("quiet", false);
  auto* busy = n->AddComponent<Counting>("busy", true);
  // Both behaviours are enabled, but the quiet one answers false to WantsUpdate and so isn't
  // counted.
  EXPECT_EQ(tree.UpdateListSize(), 1);
  tree.Step(0.1f);
  EXPECT_EQ(busy->updates, 1);
}

TEST_F(LifecycleTest, DeactivationWalksChildrenFirstAndReactivationParentFirst) {
  Node* parent = tree.Root()->AddChild(MakeFamily());
  tree.Step(0.1f);
  g_log.clear();
  parent->SetActive(false);
  // The exact reverse of activation: the last child goes first and the parent last.
  EXPECT_EQ(g_log, (Log{"B.OnDisable", "A.OnDisable", "P.OnDisable"}));
  g_log.clear();
  parent->SetActive(true);
  EXPECT_EQ(g_log, (Log{"P.OnEnable", "A.OnEnable", "B.OnEnable"}));
}

TEST_F(LifecycleTest, AnInactiveNodeAwakesOnlyWhenFirstActivated) {
  Node* n = tree.Root()->CreateChild("n");
  n->SetActive(false);
  // The component joins an inactive node, so even a whole frame leaves it without Awake.
  auto* c = n->AddComponent<Counting>("C");
  tree.Step(0.1f);
  EXPECT_TRUE(g_log.empty());
  EXPECT_FALSE(c->HasAwoken());
  n->SetActive(true);
  EXPECT_EQ(g_log, (Log{"C.Awake", "C.OnEnable"}));
  tree.Step(0.1f);
  EXPECT_EQ(g_log.back(), "C.Start");
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndGoesChildrenFirst) {
  Node* parent = tree.Root()->AddChild(MakeFamily());
  tree.Step(0.1f);
  g_log.clear();
  parent->Destroy();
  EXPECT_TRUE(g_log.empty());
  // Until the frame ends the node is still attached and its hooks have not run.
  EXPECT_EQ(tree.Root()->ChildCount(), 1);
  tree.Step(0.1f);
  // Unlike deactivation this takes the children in creation order, and each component gets
  // OnDisable and OnDestroy together before the next one.
  EXPECT_EQ(g_log, (Log{"A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy", "P.OnDisable",
                        "P.OnDestroy"}));
  EXPECT_EQ(tree.Root()->ChildCount(), 0);
}

TEST_F(LifecycleTest, DestroyingDuringUpdateStopsFurtherUpdatesAndFreesAtFrameEnd) {
  Node* a = tree.Root()->CreateChild("a");
  Node* b = tree.Root()->CreateChild("b");
  auto* ca = a->AddComponent<Counting>("A");
  auto* cb = b->AddComponent<Counting>("B");
  // The plain pointer b dangles once the node is freed; the reference turns false instead, so it
  // can be tested afterwards.
  NodeRef refB = b->Ref();
  // Counted in a local because B and its own counter are gone by the time of the check.
  int bUpdates = 0;
  cb->onUpdate = [&] { ++bUpdates; };
  tree.Step(0.1f);
  // A was added before B and updates first, so B is already marked for destruction when its turn
  // comes in this frame.
  ca->onUpdate = [b] { b->Destroy(); };
  tree.Step(0.1f);
  EXPECT_EQ(bUpdates, 1);  // only the first frame
  EXPECT_FALSE(refB);
}

TEST_F(LifecycleTest, ChildrenAddedDuringUpdateStartOnTheNextFrame) {
  Node* a = tree.Root()->CreateChild("a");
  auto* ca = a->AddComponent<Counting>("A");
  Counting* added = nullptr;
  ca->onUpdate = [&] {
    // Update runs in the second frame as well, and the check keeps it from adding another child.
    if (!added) added = a->CreateChild("late")->AddComponent<Counting>("L");
  };
  tree.Step(0.1f);
  ASSERT_NE(added, nullptr);
  EXPECT_FALSE(added->HasStarted());
  EXPECT_EQ(added->updates, 0);
  tree.Step(0.1f);
  EXPECT_TRUE(added->HasStarted());
  EXPECT_EQ(added->updates, 1);
}

TEST_F(LifecycleTest, DisablingAComponentBeforeItsFirstFrameDelaysStart) {
  Node* n = tree.Root()->CreateChild("n");
  auto* c = n->AddComponent<Counting>("C");
  // Awake and OnEnable have already run by now, so what this holds back is Start.
  c->SetEnabled(false);
  tree.Step(0.1f);
  EXPECT_FALSE(c->HasStarted());
  c->SetEnabled(true);
  tree.Step(0.1f);
  EXPECT_TRUE(c->HasStarted());
  EXPECT_EQ(c->updates, 1);
}

TEST_F(LifecycleTest, ReparentingKeepsComponentsEnabledWithoutHooks) {
  Node* a = tree.Root()->CreateChild("a");
  Node* b = tree.Root()->CreateChild("b");
  a->AddComponent<Counting>("A");
  g_log.clear();
  // Both parents are active and in the same tree, so the move changes nothing about whether the
  // component is enabled.
  a->SetParent(b);
  EXPECT_TRUE(g_log.empty());
  EXPECT_EQ(a->Parent(), b);
}

TEST_F(LifecycleTest, DetachingDisablesAndFreeingADetachedNodeDestroys) {
  Node* a = tree.Root()->CreateChild("a");
  a->AddComponent<Counting>("A");
  g_log.clear();
  // Detach hands ownership to the caller. Leaving the tree disables the component, and OnDestroy
  // waits until the node is really freed.
  auto owned = a->Detach();
  EXPECT_EQ(g_log, (Log{"A.OnDisable"}));
  owned.reset();
  EXPECT_EQ(g_log, (Log{"A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingTheSceneTreeTearsEverythingDown) {
  {
    SceneTree local;
    local.Root()->AddChild(MakeFamily());
    g_log.clear();
  }
  // Three components with OnDisable and OnDestroy each make six entries, with the parent's
  // OnDestroy closing the list.
  EXPECT_EQ(g_log.size(), 6u);
  EXPECT_EQ(g_log.back(), "P.OnDestroy");
}

TEST_F(LifecycleTest, AComponentThatDestroysItselfIsRemovedAtFrameEnd) {
  Node* n = tree.Root()->CreateChild("n");
  auto* c = n->AddComponent<Counting>("C");
  tree.Step(0.1f);
  c->onUpdate = [c] { c->Destroy(); };
  tree.Step(0.1f);
  // Just the component is removed; its node stays in the tree and can still be asked for its
  // count.
  EXPECT_EQ(n->ComponentCount(), 0);
  EXPECT_EQ(g_log.back(), "C.OnDestroy");
}

}  // namespace
