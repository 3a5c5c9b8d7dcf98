#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/input/HitArea.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Image.h"
#include "ui/relays/BodyTrigger.h"
#include "ui/relays/DragArea.h"
#include "ui/relays/DragCompArea.h"

namespace {

// A world object with a hit box and a DragArea counting its three events.
class WorldDrag : public ::testing::Test {
 protected:
  ConnectionScope scope_;  // owns the listeners the tests add
  void SetUp() override {
    Node* nest = scene.Tree().Root()->CreateChild("wo", Node::Kind::World);
    nest->SetLocalPosition({1, 1, 0});
    nest->AddComponent<HitArea>()->size = {1.5f, 1.5f};
    area = nest->AddComponent<DragArea>();
    area->downEvent.AddListener(scope_, [this] { log.push_back("down"); });
    area->dragEvent.AddListener(scope_, [this] { log.push_back("drag"); });
    area->upEvent.AddListener(scope_, [this] { log.push_back("up"); });
    scene.Frames(1);
    at = scene.ScreenOf(nest);
  }
  UiScene scene;
  DragArea* area = nullptr;
  std::vector<std::string> log;
  Vector2 at;
};

TEST_F(WorldDrag, ReleaseFiresUpWithoutAnyDrag) {
  scene.Tap(at);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(area->lastMousePosition, Vector3(at));
}

TEST_F(WorldDrag, OnlyRealMovesFireDragSteps) {
  scene.Down(at);
  scene.Move(at + Vector2{30, 0});  // past the drag threshold: the drag begins
  scene.Move(at + Vector2{30, 0});  // the same point again: no step
  scene.Move(at + Vector2{45, 5});
  scene.Up(at + Vector2{45, 5});
  EXPECT_EQ(log, (std::vector<std::string>{"down", "drag", "drag", "up"}));
  EXPECT_EQ(area->lastMousePosition, Vector3(at + Vector2{45, 5}));
}

TEST(DragThreshold, TheMovementTestUsesTheSquaredDistance) {
  ConnectionScope listeners;
  UiScene scene;
  Node* node = scene.dialogLayer->CreateChild("piece", Node::Kind::Interface);
  node->AddComponent<Image>();
  auto* area = node->AddComponent<DragCompArea>();
  std::vector<Node*> moved;
  area->mouseMoveEvent.AddListener(listeners, [&](Node* n) { moved.push_back(n); });
  PointerEvent e;
  e.position = {100, 100};
  area->OnPointerDown(e);
  area->OnDrag(e);                    // not moved
  e.position = {100.f + 2e-5f, 100};  // 4e-10 squared: counts
  area->OnDrag(e);
  e.position.x += 5e-6f;  // 2.5e-11 squared: does not
  area->OnDrag(e);
  EXPECT_EQ(moved, (std::vector<Node*>{node}));
  EXPECT_EQ(area->lastMousePosition.x, e.position.x);  // remembered either way
}

TEST(InterfaceDrag, EventsHandOverTheDraggedObject) {
  ConnectionScope listeners;
  UiScene scene;
  Node* piece = scene.dialogLayer->CreateChild("img_gold", Node::Kind::Interface);
  piece->SetSize({120, 120});
  piece->AddComponent<Image>();
  auto* area = piece->AddComponent<DragCompArea>();
  std::vector<std::string> log;
  area->mouseDownEvent.AddListener(listeners, [&](Node* n) { log.push_back("down:" + n->Name()); });
  area->mouseMoveEvent.AddListener(listeners, [&](Node* n) { log.push_back("move:" + n->Name()); });
  area->mouseUpEvent.AddListener(listeners, [&](Node* n) { log.push_back("up:" + n->Name()); });
  scene.Frames(1);
  Vector2 at = scene.ScreenOf(piece);
  scene.Drag(at, at + Vector2{0, 200}, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"down:img_gold", "move:img_gold", "move:img_gold",
                                           "up:img_gold"}));
  EXPECT_EQ(area->pointerPosition, Vector3(at + Vector2{0, 200}));
}

TEST(ContactRelay, ReportsEnterStayAndExitWithItsOwnNode) {
  ConnectionScope listeners;
  UiScene scene;
  PhysicsSystem physics(scene.Tree(), WorldDef{{0, 0}});
  Node* root = scene.Tree().Root();
  Node* ball = root->CreateChild("img_bing", Node::Kind::World);
  ball->AddComponent<PhysicsBody>();
  ball->AddComponent<CircleCollider>()->radius = 0.5f;
  auto* trigger = ball->AddComponent<BodyTrigger>();
  Node* goal = root->CreateChild("img_gou", Node::Kind::World);
  goal->SetLocalPosition({3, 0, 0});
  goal->AddComponent<BoxCollider>()->size = {1, 1};
  goal->GetComponent<BoxCollider>()->isTrigger = true;

  std::vector<std::string> log;
  trigger->contactEvent.AddListener(listeners, [&](Collider* other, Node* self, std::string kind) {
    log.push_back(other->GetNode()->Name() + "/" + self->Name() + "/" + kind);
  });
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      scene.Frames(1);
      physics.Step(UiScene::kDt);
    }
  };
  frames(2);
  EXPECT_TRUE(log.empty());
  ball->SetLocalPosition({2.8f, 0, 0});
  frames(2);
  ball->SetLocalPosition({-3, 0, 0});
  frames(2);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.front(), "img_gou/img_bing/enter");
  EXPECT_EQ(log[1], "img_gou/img_bing/stay");
  EXPECT_EQ(log.back(), "img_gou/img_bing/exit");
}

}  // namespace
